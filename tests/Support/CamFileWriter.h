#pragma once
// Writes camera-animation files (".CAM") of every version the client reads,
// from a plain description, for test fixtures and the sample's compiler: the
// legacy layout (its chunk header's length field carries the marker
// 0x20130507) and the current one, short-frame and axis-frame tracks, and,
// on request, counts and bytes that do not match (a name too long, a count
// larger than the file, a file cut anywhere). Header only: it needs the
// platform's chunk-file writer alone.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/VChunkFile.h"

namespace camwriter {

constexpr std::uint32_t kLegacyMarker = 0x20130507u;
constexpr std::uint32_t kVersionLegacyEndTime = 0x20130507u;
constexpr std::uint32_t kVersionTrackFlags = 0x20130604u;
constexpr std::uint32_t kVersionAxisFrames = 0x20150423u;

struct Vec {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// One key frame. Before the axis versions: position and target; from them:
// the three axis columns and the position.
struct Frame {
    float time = 0.0f;
    float fov = 1.57f;  // radians, as in the file
    Vec position;
    Vec target;
    Vec xAxis{1.0f, 0.0f, 0.0f}, yAxis{0.0f, 0.0f, 1.0f}, zAxis{0.0f, 1.0f, 0.0f};
};

struct Track {
    std::string name = "Camera01";
    std::uint32_t flags = 0;  // written from kVersionTrackFlags on
    float rangeStart = 0.0f, rangeEnd = 0.0f;
    std::uint32_t kind = 1;
    float baseFov = 1.57f;  // radians
    float nearClip = 1.0f, farClip = 50000.0f;
    float endTime = 0.0f;  // written up to kVersionLegacyEndTime
    std::vector<Frame> frames;
    // The count written; by default the frames' number.
    bool overrideFrameCount = false;
    std::int32_t frameCount = 0;
};

struct File {
    std::uint32_t version = kVersionAxisFrames;
    bool legacy = false;  // the marker in the chunk's length field, one track
    float duration = 0.0f;
    std::vector<Track> tracks;
    bool overrideTrackCount = false;
    std::uint32_t trackCount = 0;
};

// The payload (everything after the chunk header).
inline void WriteTrack(VChunkFileWriter& w, std::uint32_t v, const Track& t) {
    w.WriteString(t.name);
    if (v >= kVersionTrackFlags) {
        w.WriteDWord(t.flags);
        w.WriteFloat(t.rangeStart);
        w.WriteFloat(t.rangeEnd);
    }
    w.WriteDWord(t.kind);
    w.WriteFloat(t.baseFov);
    w.WriteFloat(t.nearClip);
    w.WriteFloat(t.farClip);
    const std::int32_t count = t.overrideFrameCount ? t.frameCount : static_cast<std::int32_t>(t.frames.size());
    w.WriteInt(count);
    if (count <= 0) return;
    if (v <= kVersionLegacyEndTime) w.WriteFloat(t.endTime);
    auto vec = [&w](const Vec& p) {
        w.WriteFloat(p.x);
        w.WriteFloat(p.y);
        w.WriteFloat(p.z);
    };
    for (const Frame& f : t.frames) {
        w.WriteFloat(f.time);
        w.WriteFloat(f.fov);
        if (v < kVersionAxisFrames) {
            vec(f.position);
            vec(f.target);
        } else {
            vec(f.xAxis);
            vec(f.yAxis);
            vec(f.zAxis);
            vec(f.position);
        }
    }
}

// The whole file's bytes.
inline std::string Write(const File& file) {
    VChunkFileWriter w;
    w.StartChunk(VChunkFile::MakeId("VCAM"));
    w.WriteDWord(file.version);
    if (file.legacy) {
        if (!file.tracks.empty()) WriteTrack(w, file.version, file.tracks[0]);
    } else {
        w.WriteDWord(file.overrideTrackCount ? file.trackCount : static_cast<std::uint32_t>(file.tracks.size()));
        w.WriteFloat(file.duration);
        for (const Track& t : file.tracks) WriteTrack(w, file.version, t);
    }
    w.EndChunk();
    std::string bytes = w.GetBytes();
    if (file.legacy) {
        // The legacy marker stands where the length would.
        for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((kLegacyMarker >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The first `size` bytes of a file, the chunk's length field made to fit
// them (unless it holds the legacy marker), as a file cut short would be
// written by a tool that stopped.
inline std::string Cut(std::string bytes, std::size_t size) {
    if (size >= bytes.size()) return bytes;
    bytes.resize(size);
    if (bytes.size() >= 8) {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + 4, 4);
        if (length != kLegacyMarker) {
            const auto fitted = static_cast<std::uint32_t>(bytes.size() - 8);
            for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((fitted >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

inline bool Save(const std::string& bytes, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A one-track file of the given duration from `from` to `to`, looking at
// `target` (placement-local units): frames at 0 and at the duration, in the
// oldest current layout (its tracks leave the camera's up vector alone).
inline File Straight(float duration, Vec from, Vec to, Vec target = {}) {
    File file;
    file.version = kVersionTrackFlags;
    file.duration = duration;
    Track track;
    track.frames.push_back({0.0f, 1.57f, from, target});
    track.frames.push_back({duration, 1.57f, to, target});
    file.tracks.push_back(track);
    return file;
}

}  // namespace camwriter

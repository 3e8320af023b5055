// Camera-animation files of every version, written by the fixture writer and
// read back as a player of the file would find them: tracks, frames, the
// unit conversions, the refusals, and no file left open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Camera/MaxCameraAnimation.h"
#include "Engine/VChunkFile.h"
#include "Support/CamFileWriter.h"
#include "Support/TestSupport.h"

namespace {

using camwriter::File;
using camwriter::Frame;
using camwriter::Track;

// A track of frames at the given times (positions along x), kind 1.
Track TrackAt(std::vector<float> times) {
    // Position x is ten times the time, so the frame at 1.0 stands at (10, 0, 0) with its target
    // at (10, 100, 0), the values that the check on kind 5 expects.
    Track t;
    for (float time : times) {
        Frame f;
        f.time = time;
        f.position = {time * 10.0f, 0.0f, 0.0f};
        f.target = {time * 10.0f, 100.0f, 0.0f};
        t.frames.push_back(f);
    }
    return t;
}

// The default duration of 2.0 differs from the last frame times of 1.0 and 1.5 that the loading
// cases use, so a check can tell the file's duration from one worked out from the frames.
File Current(std::uint32_t version, std::vector<Track> tracks, float duration = 2.0f) {
    File f;
    f.version = version;
    f.duration = duration;
    f.tracks = std::move(tracks);
    return f;
}

// Takes one track and no duration: for these files the duration read back follows the end time of
// the track.
File Legacy(std::uint32_t version, Track track) {
    File f;
    f.version = version;
    f.legacy = true;
    f.tracks = {std::move(track)};
    return f;
}

struct LoadCase {
    const char* what;
    std::function<std::string()> bytes;
    bool loads;
    std::function<void(const MaxCameraAnimation&)> check;  // when it loads
};

class CameraAnimationFile : public ::testing::Test {
protected:
    // Loads the bytes as a file; checks that the load leaves no file open.
    bool Load(const std::string& bytes, std::unique_ptr<MaxCameraAnimation>& out) {
        const std::string path = m_dir / "test.CAM";
        qmtest::WriteFile(path, bytes);
        // The count is compared with one taken before, not with zero, and while the animation is
        // still alive, so the file has to be closed by the end of Load and not by the destructor.
        const int open = VChunkFile::GetOpenFileCount();
        out = std::make_unique<MaxCameraAnimation>(nullptr, 7, path.c_str(), "test.CAM");
        const bool loaded = out->Load();
        EXPECT_EQ(VChunkFile::GetOpenFileCount(), open) << "a file was left open";
        return loaded;
    }
    qmtest::TempDir m_dir;
};

TEST_F(CameraAnimationFile, EveryVersionLoadsOrIsRefusedAsItsRulesSay) {
    const LoadCase cases[] = {
        {"legacy marker, version 0x20130507: the end time is the file's", [] {
             Track t = TrackAt({0.0f, 1.0f});
             // Larger than the last frame time of 1.0, so 3.5 cannot have been worked out from the
             // frames.
             t.endTime = 3.5f;
             return camwriter::Write(Legacy(0x20130507u, t));
         }, true, [](const MaxCameraAnimation& a) {
             ASSERT_EQ(a.GetTrackCount(), 1);
             EXPECT_FLOAT_EQ(a.GetDuration(), 3.5f);
             EXPECT_EQ(a.GetTrack(0)->m_iFrameCount, 2);
             EXPECT_TRUE(a.GetTrack(0)->m_bNoUpVector);
             EXPECT_EQ(a.GetTrack(0)->m_uiFlags, 0u);
         }},
        {"legacy marker, version 0x20130600: no end time, duration 0", [] {
             return camwriter::Write(Legacy(0x20130600u, TrackAt({0.0f, 1.0f, 2.0f})));
         }, true, [](const MaxCameraAnimation& a) {
             ASSERT_EQ(a.GetTrackCount(), 1);
             EXPECT_EQ(a.GetTrack(0)->m_iFrameCount, 3);
             EXPECT_FLOAT_EQ(a.GetTrack(0)->m_fEndTime, 0.0f);
             // The frames run to 2.0, but in this version the track's end time stays 0 and the
             // duration follows it.
             EXPECT_FLOAT_EQ(a.GetDuration(), 0.0f);
         }},
        {"current layout below 0x20130604 is refused",
         [] { return camwriter::Write(Current(0x20130603u, {TrackAt({0.0f, 1.0f})})); }, false, nullptr},
        {"0x20130604 reads the flags and the range, insists on kind 1 and carries no up vector", [] {
             Track t = TrackAt({0.0f, 1.5f});
             t.flags = 1;
             t.rangeStart = 0.25f;
             t.rangeEnd = 1.25f;
             return camwriter::Write(Current(0x20130604u, {t}));
         }, true, [](const MaxCameraAnimation& a) {
             const MaxCamera& t = *a.GetTrack(0);
             EXPECT_EQ(t.m_uiFlags, 1u);
             EXPECT_FLOAT_EQ(t.m_fRangeStart, 0.25f);
             EXPECT_FLOAT_EQ(t.m_fRangeEnd, 1.25f);
             EXPECT_TRUE(t.m_bNoUpVector);
             EXPECT_FLOAT_EQ(t.m_fEndTime, 1.5f);  // the largest frame time
             // End time and duration have separate sources here: 1.5 comes from the frames, 2.0
             // from the file's own duration.
             EXPECT_FLOAT_EQ(a.GetDuration(), 2.0f);
         }},
        {"0x20130604 with kind 2 is refused", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.kind = 2;
             return camwriter::Write(Current(0x20130604u, {t}));
         }, false, nullptr},
        {"0x20140101 accepts kind 5; its frames carry a zero up vector", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.kind = 5;
             return camwriter::Write(Current(0x20140101u, {t}));
         }, true, [](const MaxCameraAnimation& a) {
             const MaxCamera& t = *a.GetTrack(0);
             EXPECT_FALSE(t.m_bNoUpVector);
             ASSERT_EQ(t.m_Frames.size(), 2u);
             // The vector is zero although m_bNoUpVector is false, so the flag alone does not tell
             // that m_vUp holds a usable direction.
             EXPECT_EQ(t.m_Frames[1].m_vUp, hkvVec3(0, 0, 0));
             EXPECT_EQ(t.m_Frames[1].m_vPosition, hkvVec3(10, 0, 0));
             EXPECT_EQ(t.m_Frames[1].m_vTarget, hkvVec3(10, 100, 0));
         }},
        {"0x20150423 reads four axis columns: the target stands 200 along minus z", [] {
             Track t;
             Frame f;
             f.time = 0.5f;
             f.xAxis = {1, 0, 0};
             f.yAxis = {0, 0, 1};
             f.zAxis = {0, -1, 0};
             f.position = {10, 0, 0};
             t.frames = {f};
             return camwriter::Write(Current(0x20150423u, {t}));
         }, true, [](const MaxCameraAnimation& a) {
             const MaxCameraAnimationFrame& f = a.GetTrack(0)->m_Frames.at(0);
             EXPECT_EQ(f.m_vPosition, hkvVec3(10, 0, 0));
             // The target is the position less 200 times the z axis: (10, 0, 0) - 200 * (0, -1, 0)
             // = (10, 200, 0). The up vector is the y axis column as it stands.
             EXPECT_EQ(f.m_vTarget, hkvVec3(10, 200, 0));
             EXPECT_EQ(f.m_vUp, hkvVec3(0, 0, 1));
             EXPECT_FALSE(a.GetTrack(0)->m_bNoUpVector);
         }},
        {"near clip 0.001 is raised to 0.01; fields of view are degrees", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.nearClip = 0.001f;
             t.farClip = 12345.0f;
             t.baseFov = 1.57f;
             t.frames[0].fov = 1.57f;
             t.frames[1].fov = 0.785f;
             return camwriter::Write(Current(0x20140101u, {t}));
         }, true, [](const MaxCameraAnimation& a) {
             const MaxCamera& t = *a.GetTrack(0);
             EXPECT_FLOAT_EQ(t.m_fNearClip, 0.01f);
             EXPECT_FLOAT_EQ(t.m_fFarClip, 12345.0f);
             // The conversion takes 1.57 for a right angle, so 0.785 gives 45. A factor of 180 /
             // pi would give about 89.95 here, outside the tolerance of 0.0001.
             EXPECT_NEAR(t.m_fBaseFov, 90.0f, 1e-4f);
             EXPECT_FLOAT_EQ(t.m_Frames[0].m_fFov, 90.0f);
             EXPECT_FLOAT_EQ(t.m_Frames[1].m_fFov, 45.0f);
         }},
        {"frame counts 0 and -3 give tracks without frames", [] {
             Track none, negative;
             negative.overrideFrameCount = true;
             negative.frameCount = -3;
             // The good track stands last, so its two frames are found only if the reader has used
             // exactly the bytes of the two tracks before it.
             return camwriter::Write(Current(0x20140101u, {none, negative, TrackAt({0.0f, 1.0f})}));
         }, true, [](const MaxCameraAnimation& a) {
             ASSERT_EQ(a.GetTrackCount(), 3);
             EXPECT_TRUE(a.GetTrack(0)->m_Frames.empty());
             EXPECT_TRUE(a.GetTrack(1)->m_Frames.empty());
             // A negative count is stored as 0, so m_iFrameCount agrees with the empty list.
             EXPECT_EQ(a.GetTrack(1)->m_iFrameCount, 0);
             EXPECT_EQ(a.GetTrack(2)->m_Frames.size(), 2u);  // read on after them
         }},
        {"all frame times negative: the end time stays 0",
         [] { return camwriter::Write(Current(0x20140101u, {TrackAt({-3.0f, -2.0f, -1.0f})})); }, true,
         [](const MaxCameraAnimation& a) { EXPECT_FLOAT_EQ(a.GetTrack(0)->m_fEndTime, 0.0f); }},
        {"a legacy track of kind 2 loads as one track without frames", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.kind = 2;
             t.endTime = 4.0f;
             return camwriter::Write(Legacy(0x20130507u, t));
         }, true, [](const MaxCameraAnimation& a) {
             ASSERT_EQ(a.GetTrackCount(), 1);
             EXPECT_TRUE(a.GetTrack(0)->m_Frames.empty());
             // The end time of 4 in the file does not reach the duration when the kind is not 1.
             // The current layout at 0x20130604 is stricter and refuses the whole file for kind 2.
             EXPECT_FLOAT_EQ(a.GetDuration(), 0.0f);
         }},
        {"track count 0 is refused", [] {
             File f = Current(0x20140101u, {TrackAt({0.0f, 1.0f})});
             f.overrideTrackCount = true;
             // The track itself is still in the file; the count alone decides.
             f.trackCount = 0;
             return camwriter::Write(f);
         }, false, nullptr},
        {"a name of 80 bytes is read", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.name = std::string(80, 'n');
             return camwriter::Write(Current(0x20140101u, {t}));
         }, true, [](const MaxCameraAnimation& a) { EXPECT_EQ(a.GetTrack(0)->m_Frames.size(), 2u); }},
        {"a name of 81 bytes is refused", [] {
             Track t = TrackAt({0.0f, 1.0f});
             // One byte over the longest accepted name; with the case before it, this pins both
             // sides of the limit.
             t.name = std::string(81, 'n');
             return camwriter::Write(Current(0x20140101u, {t}));
         }, false, nullptr},
        {"a frame count larger than the bytes left is refused", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.overrideFrameCount = true;
             // Two frames are in the file, so the claimed third one has no bytes.
             t.frameCount = 3;
             return camwriter::Write(Current(0x20150423u, {t}));
         }, false, nullptr},
        {"a track count larger than the bytes left is refused", [] {
             File f = Current(0x20140101u, {TrackAt({0.0f, 1.0f})});
             f.overrideTrackCount = true;
             f.trackCount = 0x40000000u;
             return camwriter::Write(f);
         }, false, nullptr},
        {"a file cut inside its last frame is refused", [] {
             const std::string whole = camwriter::Write(Current(0x20150423u, {TrackAt({0.0f, 1.0f})}));
             return camwriter::Cut(whole, whole.size() - 5);
         }, false, nullptr},
        {"a legacy file cut inside its last frame is refused", [] {
             Track t = TrackAt({0.0f, 1.0f});
             t.endTime = 1.0f;
             const std::string whole = camwriter::Write(Legacy(0x20130507u, t));
             // One missing byte is enough: the first frame is whole, but the file is refused
             // rather than loaded in part.
             return camwriter::Cut(whole, whole.size() - 1);
         }, false, nullptr},
        {"a chunk whose length runs past the file is refused", [] {
             const std::string whole = camwriter::Write(Current(0x20140101u, {TrackAt({0.0f, 1.0f})}));
             // substr leaves the length field as it was written, so the chunk claims 4 bytes more
             // than the file holds.
             return whole.substr(0, whole.size() - 4);
         }, false, nullptr},
        {"an empty file is refused", [] { return std::string(); }, false, nullptr},
    };
    for (const LoadCase& c : cases) {
        // Adds the case's text to any failure below, including those raised inside Load and the
        // check.
        SCOPED_TRACE(c.what);
        std::unique_ptr<MaxCameraAnimation> animation;
        const bool loaded = Load(c.bytes(), animation);
        EXPECT_EQ(loaded, c.loads);
        // The refused cases have a null check, and calling an empty std::function throws, so both
        // conditions are tested.
        if (loaded && c.check) c.check(*animation);
    }
}

TEST_F(CameraAnimationFile, AMissingFileIsRefusedAndOpensNothing) {
    // Taken before the constructor runs, so a file opened there and kept would be noticed as well.
    const int open = VChunkFile::GetOpenFileCount();
    MaxCameraAnimation animation(nullptr, 0, (m_dir / "none.CAM").c_str());
    EXPECT_FALSE(animation.Load());
    EXPECT_EQ(VChunkFile::GetOpenFileCount(), open);
}

// The chunk reader's legacy marker: only the reader that names it takes a
// length field equal to it as "to the end"; everyone else reads a length.
TEST(ChunkFileLegacyMarker, OnlyTheNamedMarkerRunsToTheEnd) {
    std::string bytes = "VCAM";
    const std::uint32_t marker = 0x20130507u;
    // Low byte first, as the length field is stored: 0x20130507 becomes 07 05 13 20.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((marker >> (8 * i)) & 0xFF);
    bytes += std::string(12, 'x');
    VChunkFile file;
    ASSERT_TRUE(file.OpenFromMemory(bytes.data(), bytes.size()));
    // Read as a length, the marker is over 500 million bytes against the 12 that follow. The
    // refusal must leave the reader where it was, since the next call opens the same chunk.
    EXPECT_EQ(file.OpenChunk(nullptr, nullptr), 0) << "a length past the file";
    std::uint32_t length = 0;
    ASSERT_EQ(file.OpenChunk(nullptr, &length, -1, marker), 1);
    // The length handed back is the raw marker, not a size; the real 12 comes from GetBytesLeft.
    EXPECT_EQ(length, marker);
    EXPECT_EQ(file.GetBytesLeft(), 12u);
    file.Close();
    // A real length is still a length with the marker named.
    VChunkFileWriter w;
    w.StartChunk(VChunkFile::MakeId("VCAM"));
    w.WriteDWord(1);
    w.EndChunk();
    // The extra bytes lie beyond the chunk. The count left is 4 and not 8, which shows that a real
    // length still bounds the chunk.
    const std::string real = w.GetBytes() + "tail";
    ASSERT_TRUE(file.OpenFromMemory(real.data(), real.size()));
    ASSERT_EQ(file.OpenChunk(nullptr, &length, -1, marker), 1);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(file.GetBytesLeft(), 4u);
    file.Close();
}

}  // namespace

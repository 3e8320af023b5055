#pragma once
// Sound projects of this build: a small text file per project that lists its
// events (category, length, loop, designer volume, parameters), its music
// cues and its music parameters. A project named "Sounds/QM_Project" is the
// file "Sounds/QM_Project.sndproj" of the engine's data directories.
//
//   # comment
//   event <name> [category=<name>] [length=<seconds>] [loop=0|1] [volume=<0..1>] [params=<a,b,...>]
//   cue <name>
//   musicparam <name>
//
// Names are 1..255 printable characters without blanks. A project is taken
// whole or not at all: any malformed line refuses the file.
#include <cstddef>
#include <string>
#include <vector>

struct SoundProjectEvent {
    std::string name;
    std::string category;  // empty: no category
    float length = 1.0f;   // seconds
    bool loop = false;
    float volume = 1.0f;  // designer volume
    std::vector<std::string> parameters;
};

struct SoundProject {
    std::vector<SoundProjectEvent> events;
    std::vector<std::string> cues;
    std::vector<std::string> musicParameters;

    const SoundProjectEvent* FindEvent(const std::string& name) const;
};

namespace SoundProjectReader {
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::size_t kMaxLineLength = 1024;
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kMaxParameters = 16;
constexpr float kMaxLength = 86400.0f;
constexpr const char* kExtension = ".sndproj";

// Parses project text; on failure `error` names the line and the reason and
// `out` is left empty.
bool Parse(const char* data, std::size_t size, SoundProject& out, std::string& error);
}  // namespace SoundProjectReader

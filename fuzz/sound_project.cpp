// Sound project files: any bytes are either taken whole, with every event and
// entry inside the reader's bounds, or refused with nothing kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Sound/SoundProject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SoundProject project;
    std::string error;
    const bool ok = SoundProjectReader::Parse(reinterpret_cast<const char*>(data), size, project, error);
    const std::size_t entries = project.events.size() + project.cues.size() + project.musicParameters.size();
    if (!ok && (entries != 0 || error.empty())) std::abort();
    if (ok && entries > SoundProjectReader::kMaxEntries) std::abort();
    for (const SoundProjectEvent& e : project.events) {
        if (e.name.empty() || e.name.size() > SoundProjectReader::kMaxNameLength) std::abort();
        if (!(e.length >= 0.0f && e.length <= SoundProjectReader::kMaxLength)) std::abort();
        if (!(e.volume >= 0.0f && e.volume <= 1.0f)) std::abort();
        if (e.parameters.size() > SoundProjectReader::kMaxParameters) std::abort();
        if (project.FindEvent(e.name) != &e) std::abort();  // names are unique
    }
    return 0;
}

// Fuzzes the character effect description reader: bounded, all-or-nothing,
// unique sequence names, and particle files that stay below the data
// directories.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
// No leading separator or drive, no ".." between separators.
bool StaysBelow(const std::string& path) {
    // front() needs a non-empty path, so the caller has to test p.file.empty() before it calls
    // this. The ':' test refuses a drive prefix such as "C:x" even without a separator after it.
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) return false;
    std::size_t start = 0;
    // Walks the components between separators. "a/../b" gives "a", then ".." from position 2 to 4,
    // and fails; "a..b" is one component and passes. With no separator left, end becomes size(),
    // so start moves past it and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CharacterParticleDataManager::SequenceList sequences;
    std::string error;
    const bool ok = CharacterParticleDataManager::Parse(reinterpret_cast<const char*>(data), size, sequences, error);
    // A refused input must leave no partial list and must give a reason; a success puts no
    // condition on the error text.
    Check(ok || (sequences.empty() && !error.empty()));
    Check(sequences.size() <= CharacterParticleDataManager::kMaxSequences);
    std::set<std::string> names;
    for (const auto& [name, particles] : sequences) {
        // insert().second is false for a name already in the set, so a repeated sequence name
        // traps here.
        Check(!name.empty() && name.size() <= CharacterParticleDataManager::kMaxText && names.insert(name).second);
        Check(particles.size() <= CharacterParticleDataManager::kMaxParticlesPerSequence);
        for (const CharacterParticleData& p : particles) {
            Check(!p.file.empty() && p.file.size() <= CharacterParticleDataManager::kMaxText);
            Check(StaysBelow(p.file));
            Check(p.bone.size() <= CharacterParticleDataManager::kMaxText);
            Check(std::isfinite(p.delay) && p.delay >= 0.0f && p.delay <= 3600.0f);
        }
    }
    return 0;
}

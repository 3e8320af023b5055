/*
 * Turns effect description XML into particle lists by sequence name, and shares one data manager
 * per pair of description and change text. A load runs _Read, which fetches the file and hands it
 * to Parse, then _Merge, which moves the result into the manager. Parsing fills local lists first,
 * so a damaged file never leaves half its sequences behind. LoadFromXML starts the collection
 * afresh, so LoadFromXMLChangeInfo has to come after it to have any lasting effect.
 */
#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"

#include <tinyxml2.h>

#include <cstring>
#include <set>
#include <string_view>

#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"

namespace {

constexpr float kMaxDelay = 3600.0f;

// A missing optional attribute succeeds and leaves `out` as it was; a required one must be present
// and not empty. Text over kMaxText bytes fails in both cases.
bool ReadText(const tinyxml2::XMLElement* e, const char* name, std::string& out, bool required) {
    const char* text = e->Attribute(name);
    if (!text) return !required;
    if (std::strlen(text) > CharacterParticleDataManager::kMaxText) return false;
    out = text;
    return !required || !out.empty();
}

// A relative path that stays below the data directories.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
    // Checks whole segments between either kind of slash: "a/../b" yields "a", then ".." from 2 to
    // 4 and is refused, while a name such as "..x" passes.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool CharacterParticleDataManager::Parse(const char* data, std::size_t size, SequenceList& out, std::string& error) {
    // Cleared before the first check, so that each failure returns an empty list; the sequences
    // move in only at the end.
    out.clear();
    if (!data || size == 0 || size > kMaxFileBytes) {
        error = "empty or too large";
        return false;
    }
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, data, size, "effects", error);
    if (!root) return false;
    SequenceList sequences;
    std::set<std::string, std::less<>> names;
    for (const tinyxml2::XMLElement* s = root->FirstChildElement("sequence"); s; s = s->NextSiblingElement("sequence")) {
        if (sequences.size() >= kMaxSequences) {
            error = "too many sequences";
            return false;
        }
        std::string name;
        if (!ReadText(s, "name", name, true)) {
            error = "bad sequence name";
            return false;
        }
        // insert reports false in `second` when the name is already in the set, so a repeated name
        // fails the whole file.
        if (!names.insert(name).second) {
            error = "sequence named twice: " + name;
            return false;
        }
        ParticleList particles;
        for (const tinyxml2::XMLElement* p = s->FirstChildElement("particle"); p; p = p->NextSiblingElement("particle")) {
            if (particles.size() >= kMaxParticlesPerSequence) {
                error = "too many particles in " + name;
                return false;
            }
            CharacterParticleData entry;
            const char* delay = p->Attribute("delay");
            // The order matters: the path check reads entry.file, which ReadText has just filled.
            // Without a delay attribute the entry keeps its 0.
            if (!ReadText(p, "file", entry.file, true) || !IsSafeRelativePath(entry.file) ||
                !ReadText(p, "bone", entry.bone, false) ||
                (delay && (!ReadXmlFloats(delay, &entry.delay, 1, kMaxDelay) || entry.delay < 0.0f))) {
                error = "bad particle in " + name;
                return false;
            }
            particles.push_back(std::move(entry));
        }
        sequences.emplace_back(std::move(name), std::move(particles));
    }
    out = std::move(sequences);
    return true;
}

bool CharacterParticleDataManager::_Read(const char* file, SequenceList& out) {
    std::string content;
    if (!file || !*file || !VisFile_cl::LoadFile(file, content, kMaxFileBytes)) {
        m_strLastError = std::string("missing file ") + (file ? file : "");
        return false;
    }
    std::string error;
    if (!Parse(content.data(), content.size(), out, error)) {
        m_strLastError = std::string("damaged file ") + file + ": " + error;
        return false;
    }
    return true;
}

// A known name gets its whole particle list replaced and keeps its place in the name order. With
// A, B loaded, merging B, C gives A, B, C, with B's particles from the second file.
void CharacterParticleDataManager::_Merge(SequenceList&& sequences) {
    for (auto& [name, particles] : sequences) {
        auto it = m_Sequences.find(name);
        if (it == m_Sequences.end()) {
            // The name is copied here before the next line moves it away; swapped, the list would
            // receive a moved-from string.
            m_SequenceNames.push_back(name);
            m_Sequences.emplace(std::move(name), std::move(particles));
        } else {
            it->second = std::move(particles);
        }
    }
}

bool CharacterParticleDataManager::LoadFromXML(const char* file, int /*mode*/) {
    SequenceList sequences;
    // Read into a local list before anything is cleared, so a failed reload keeps the earlier
    // sequences. A null file name is refused here too, which the assignment to m_strFile below
    // relies on.
    if (!_Read(file, sequences)) return false;
    m_SequenceNames.clear();
    m_Sequences.clear();
    _Merge(std::move(sequences));
    // A manager constructed with a file name keeps it, whichever file is read later.
    if (m_strFile.empty()) m_strFile = file;
    m_bLoaded = true;
    return true;
}

bool CharacterParticleDataManager::LoadAkashicParticleFromXML(const char* file, ParticleDictionary& out) {
    // _Read needs an object to put its error text in; this temporary one takes the text with it
    // when the function returns.
    CharacterParticleDataManager reader;
    SequenceList sequences;
    if (!reader._Read(file, sequences)) return false;
    ParticleDictionary read;
    for (auto& [name, particles] : sequences) read[name] = std::move(particles);
    out = std::move(read);
    return true;
}

bool CharacterParticleDataManager::LoadFromXMLChangeInfo(const char* changeText, int /*mode*/) {
    if (!changeText || !*changeText) return true;
    SequenceList sequences;
    if (!_Read(changeText, sequences)) return false;
    _Merge(std::move(sequences));
    return true;
}

const CharacterParticleDataManager::ParticleList* CharacterParticleDataManager::GetParticleDataList(
    const char* sequence) const {
    if (!sequence) return nullptr;
    // The map's std::less<> allows a lookup by string_view without building a std::string. The
    // list returned belongs to this manager, and a later load can clear it or replace its
    // contents.
    const auto it = m_Sequences.find(std::string_view(sequence));
    return it == m_Sequences.end() ? nullptr : &it->second;
}

int CharacterParticleDataManager::GetUniqueHandle() {
    static int s_iLastHandle = 0;
    // Wraps before the increment, which would overflow a signed int: after 2147483647 the next
    // handle is 1, and handles may then repeat.
    if (s_iLastHandle == 0x7FFFFFFF) s_iLastHandle = 0;
    return ++s_iLastHandle;
}

VCharacterParticleComponentManager& VCharacterParticleComponentManager::GlobalManager() {
    static VCharacterParticleComponentManager manager;
    return manager;
}

CharacterParticleDataManager* VCharacterParticleComponentManager::GetParticleDataManager(const char* file,
                                                                                         const char* changeText) {
    if (!file || !*file) return nullptr;
    auto& managers = GlobalManager().m_Managers;
    // A null change text and an empty one give the same key, hence the same manager.
    std::pair<std::string, std::string> key(file, changeText ? changeText : "");
    auto it = managers.find(key);
    if (it == managers.end())
        it = managers.emplace(key, std::make_unique<CharacterParticleDataManager>(key.first, key.second)).first;
    // The map owns the manager through a unique_ptr, so the pointer stays valid as further
    // managers are added, until Reset.
    return it->second.get();
}

#pragma once
// Effect descriptions of characters ("FXs\<name>.XML"): for each animation
// sequence, the particle effects it plays. The files are XML of our own:
//
//   <effects>
//     <sequence name="B_N_Attack_01">
//       <particle file="Particles/Slash.xwfx" bone="Bip01 R Hand" delay="0.1"/>
//     </sequence>
//   </effects>
//
// A sequence needs a name (unique in the file); a particle needs a file, a
// relative path without parent steps; bone (empty: the character's origin)
// and delay (seconds, 0 to 3600) are optional. Reading is bounded and
// all-or-nothing.
//
// A second description, named by the character's effect-change text (for
// example "FXs\Equalizer_01.XML"), replaces the sequences of the same name
// and adds the others. The plug-in keeps one data manager per description
// and change text (VCharacterParticleComponentManager).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct CharacterParticleData {
    std::string file;
    std::string bone;
    float delay = 0.0f;
};

class CharacterParticleDataManager {
public:
    using ParticleList = std::vector<CharacterParticleData>;
    using SequenceList = std::vector<std::pair<std::string, ParticleList>>;
    // Particle lists by sequence name (the akashic effect data).
    using ParticleDictionary = std::map<std::string, ParticleList, std::less<>>;

    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxSequences = 4096;
    static constexpr std::size_t kMaxParticlesPerSequence = 64;
    static constexpr std::size_t kMaxText = 255;

    CharacterParticleDataManager() = default;
    CharacterParticleDataManager(std::string file, std::string changeText)
        : m_strFile(std::move(file)), m_strChangeText(std::move(changeText)) {}

    // Reads a description text into its sequences, in file order. False
    // (with `error`, `out` empty) for any damage.
    static bool Parse(const char* data, std::size_t size, SequenceList& out, std::string& error);

    const std::string& GetFileName() const { return m_strFile; }
    const std::string& GetChangeText() const { return m_strChangeText; }
    // True once a description was read.
    bool IsLoaded() const { return m_bLoaded; }
    // Reads the description file (mode 1: at once, the only mode there is).
    // False, nothing changed, when the file is missing or damaged.
    bool LoadFromXML(const char* file, int mode);
    // Reads the second description the change text names over the first.
    // An empty text has nothing to read (true); a missing or damaged file
    // changes nothing (false).
    bool LoadFromXMLChangeInfo(const char* changeText, int mode);
    // The sequence names, in the order they were first read.
    const std::vector<std::string>& GetSequenceListOnLoaded() const { return m_SequenceNames; }
    // The particles of a sequence, or null for a name the descriptions lack.
    const ParticleList* GetParticleDataList(const char* sequence) const;
    // The last failure ("missing file ..." or "damaged file ...: reason").
    const std::string& GetLastError() const { return m_strLastError; }

    // Reads an akashic effect description (the same format) into the
    // dictionary, which it replaces, keyed by sequence name. False, the
    // dictionary unchanged, when the file is missing or damaged.
    static bool LoadAkashicParticleFromXML(const char* file, ParticleDictionary& out);

    // Handles for meshes the movers attach from effect rows: 1, 2, 3, ...
    // (never 0 or -1).
    static int GetUniqueHandle();

private:
    bool _Read(const char* file, SequenceList& out);
    void _Merge(SequenceList&& sequences);

    std::string m_strFile;
    std::string m_strChangeText;
    std::string m_strLastError;
    std::vector<std::string> m_SequenceNames;
    std::map<std::string, ParticleList, std::less<>> m_Sequences;
    bool m_bLoaded = false;
};

class VCharacterParticleComponentManager {
public:
    static VCharacterParticleComponentManager& GlobalManager();
    // The data manager of a description and change text; made on first use,
    // not loaded (the caller loads it). Null for an empty file name.
    static CharacterParticleDataManager* GetParticleDataManager(const char* file, const char* changeText);
    // Forgets every data manager (engine shutdown, tests).
    void Reset() { m_Managers.clear(); }
    std::size_t GetManagerCount() const { return m_Managers.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::unique_ptr<CharacterParticleDataManager>> m_Managers;
};

#pragma once
// A small main sound project for window tests. The sound stand-in starts
// (and journals the start of) only the events a loaded project lists; this
// fixture writes a project with the given event names into a folder of its
// own, makes the folder a data directory of the engine for its life and lets
// the sound manager read projects afresh, so the windows' sounds really play.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "Sound/VFmodManager.h"
#include "Support/TestSupport.h"

namespace qmtest {

class ScopedUiSoundProject {
public:
    // Every event lasts a second, in the SFX category, with the given
    // project attributes besides (for example "params=Mat_Act").
    explicit ScopedUiSoundProject(std::initializer_list<const char*> events, const char* attributes = "") {
        const std::string sounds = m_dir / "Sounds";
        std::filesystem::create_directories(sounds);
        std::ofstream out(sounds + "/QM_Project.sndproj");
        out << "# the windows' sounds\n";
        for (const char* event : events)
            out << "event " << event << " category=SFX length=1" << (*attributes ? " " : "") << attributes << "\n";
        out.close();
        m_added = VisFile_cl::AddDataDirectory(m_dir.path().c_str());
        VFmodManager::GlobalManager().ResetForTests();
    }
    ~ScopedUiSoundProject() {
        if (m_added) (void)VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        VFmodManager::GlobalManager().ResetForTests();
    }
    ScopedUiSoundProject(const ScopedUiSoundProject&) = delete;
    ScopedUiSoundProject& operator=(const ScopedUiSoundProject&) = delete;

    bool IsLoaded() const { return m_added; }
    // The events started since the journal was last cleared, in order.
    static std::vector<std::string> Started() {
        std::vector<std::string> out;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start))
            out.push_back(e.name);
        return out;
    }

private:
    TempDir m_dir;
    bool m_added = false;
};

}  // namespace qmtest

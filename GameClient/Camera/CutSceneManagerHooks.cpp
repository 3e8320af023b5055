// The cutscene player's operations that belong to the cutscene work, not
// built yet: each records its call in the script hook journal.
#include "Camera/CutSceneManager_cl.h"
#include "Script/ScriptHookJournal.h"

namespace {
// A null pointer passed for %s is undefined behaviour in printf-style formatting, so a null name
// is recorded as a readable marker.
const char* Text(const char* s) { return s ? s : "(nil)"; }
}  // namespace

bool CutSceneManager_cl::IsGroupPlay(const char* group) const {
    // A group counts as playing only while there is a current cutscene and m_bPlay is set; a null
    // group is never playing.
    if (!group || !HasCurrentCutscene() || !m_bPlay) return false;
    const std::vector<std::string>* list = FindGroup(group);
    if (!list) return false;
    // Membership is decided by name: with a group of a and b, a current cutscene named b gives
    // true and one named c gives false.
    for (const std::string& name : *list)
        if (name == m_strCurrentName) return true;
    return false;
}

void CutSceneManager_cl::Clear() { ScriptHookJournal::Record("CutSceneManager_cl.Clear"); }
void CutSceneManager_cl::Start(const char* name) { ScriptHookJournal::Record("CutSceneManager_cl.Start %s", Text(name)); }
void CutSceneManager_cl::AddGroup(const char* group, const char* name) {
    ScriptHookJournal::Record("CutSceneManager_cl.AddGroup %s %s", Text(group), Text(name));
}
void CutSceneManager_cl::StartGroup(const char* group) {
    ScriptHookJournal::Record("CutSceneManager_cl.StartGroup %s", Text(group));
}
void CutSceneManager_cl::Skip() { ScriptHookJournal::Record("CutSceneManager_cl.Skip"); }
void CutSceneManager_cl::Pause() { ScriptHookJournal::Record("CutSceneManager_cl.Pause"); }
void CutSceneManager_cl::Resume() { ScriptHookJournal::Record("CutSceneManager_cl.Resume"); }
void CutSceneManager_cl::RequestSkip() {
    // Without a current cutscene nothing is recorded.
    if (!HasCurrentCutscene()) return;
    ScriptHookJournal::Record("CutSceneManager_cl.RequestSkip %s", m_strCurrentName.c_str());
}

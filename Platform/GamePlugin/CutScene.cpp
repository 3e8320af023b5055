/*
 * Loads a cut scene description from XML and runs its play state. Loading checks the name, reads
 * the file below the cut folder and parses it into local values, which reach the members only when
 * all of them are valid. Events then switch the play state, updates advance the elapsed time while
 * playing, and messages come due against that time through a cursor into their list. Events and
 * sound stops are also written to a bounded journal that all cut scenes share.
 */
#include "GamePlugin/CutScene.h"

#include <tinyxml2.h>

#include <cstring>
#include <deque>
#include <string_view>

#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"
#include "GamePlugin/CDebugLog.h"

namespace {

std::deque<std::string>& CutSceneJournalLines() {
    static std::deque<std::string> lines;
    return lines;
}

// A cut name names a file below the cut folder: no absolute path, no ".."
// step, no empty name.
bool IsCutSceneNameInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // Refuses drive prefixes such as "C:".
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // Whole path steps are compared, so "a/../b" is refused while "a..b" passes. The last step,
    // which has no separator after it, is checked as well.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool HasCutSceneExtension(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    // A dot in a folder name does not count: "v1.2/intro" has no extension and gets ".xml" from
    // the loader, while "v1/intro.xml" is left as it is.
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

bool ReadCutSceneFlag(const tinyxml2::XMLElement* e, const char* name, bool& value) {
    const char* text = e->Attribute(name);
    // An absent attribute is fine and leaves the caller's default; only a present but malformed
    // one fails.
    if (!text) return true;
    int v = 0;
    if (!ReadXmlInt(text, v, 0, 1)) return false;
    value = v != 0;
    return true;
}

bool ReadCutSceneText(const tinyxml2::XMLElement* e, const char* name, std::string& value) {
    const char* text = e->Attribute(name);
    if (!text) return true;
    const std::string_view view(text);
    if (view.size() > CutScene::kMaxText) return false;
    value = view;
    return true;
}

}  // namespace

void CutScene::_Record(const std::string& line) {
    std::deque<std::string>& lines = CutSceneJournalLines();
    // Dropping the oldest line before adding keeps the journal at kJournalSize lines at most.
    if (lines.size() == kJournalSize) lines.pop_front();
    lines.push_back(line);
}

std::vector<std::string> CutScene::Journal() {
    const std::deque<std::string>& lines = CutSceneJournalLines();
    return {lines.begin(), lines.end()};
}

void CutScene::ClearJournal() { CutSceneJournalLines().clear(); }

// Restores the description's defaults and rewinds time and messages. The play state and file name
// are not touched.
void CutScene::_ResetDescription() {
    m_fDuration = 0.0f;
    m_fElapsed = 0.0f;
    m_bSkip = false;
    m_bWait = false;
    m_bShowPlayersEffects = true;
    m_bShowMonstersEffects = true;
    m_iCameraType = 0;
    m_sCameraPath.clear();
    m_sCameraTarget.clear();
    m_Clips.clear();
    m_Messages.clear();
    m_uNextMessage = 0;
}

bool CutScene::Load(const char* name) { return XMLFileLoad(name); }

bool CutScene::XMLFileLoad(const char* name) {
    m_sFileName = name ? name : "";
    // Resetting before the name check means that a refused name or an unreadable file also ends
    // with an empty description, not the previous one.
    _ResetDescription();
    if (!IsCutSceneNameInside(m_sFileName)) {
        CDebugLog::ShowLog(2, "CutScene::XMLFileLoad>> refused name \"%s\"", m_sFileName.c_str());
        return false;
    }
    std::string path = std::string(kFolder) + "/" + m_sFileName;
    if (!HasCutSceneExtension(m_sFileName)) path += ".xml";
    std::string content;
    if (!VisFile_cl::LoadFile(path.c_str(), content, kMaxFileBytes)) {
        CDebugLog::ShowLog(2, "CutScene::XMLFileLoad>> no file %s", path.c_str());
        return false;
    }
    if (!ParseText(content.data(), content.size())) {
        CDebugLog::ShowLog(2, "CutScene::XMLFileLoad>> damaged file %s", path.c_str());
        return false;
    }
    return true;
}

bool CutScene::ParseText(const char* text, std::size_t length) {
    // Direct callers get the same reset, so text that fails to parse leaves the defaults in the
    // members.
    _ResetDescription();
    if (!text) return false;
    tinyxml2::XMLDocument doc;
    std::string error;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, text, length, "cutscene", error);
    if (!root) return false;
    // Read into a copy: a damaged file changes nothing.
    float duration = 0.0f;
    bool skip = false, wait = false, players = true, monsters = true;
    int cameraType = 0;
    std::string cameraPath, cameraTarget;
    std::vector<int> clips;
    bool ok = true;
    if (const char* d = root->Attribute("duration")) {
        ok = ReadXmlFloats(d, &duration, 1, kMaxDuration) && duration >= 0.0f;
    }
    // ok is tested first, so a good attribute here cannot hide a bad duration before it.
    if (const char* c = root->Attribute("cameraType")) ok = ok && ReadXmlInt(c, cameraType, 0, 2);
    ok = ok && ReadCutSceneFlag(root, "skip", skip) && ReadCutSceneFlag(root, "wait", wait) &&
         ReadCutSceneFlag(root, "showPlayersEffects", players) &&
         ReadCutSceneFlag(root, "showMonstersEffects", monsters) &&
         ReadCutSceneText(root, "cameraPath", cameraPath) && ReadCutSceneText(root, "cameraTarget", cameraTarget);
    for (const tinyxml2::XMLElement* clip = root->FirstChildElement("clip"); ok && clip;
         clip = clip->NextSiblingElement("clip")) {
        int type = 0;
        const char* t = clip->Attribute("type");
        // Exactly kMaxClips clips are accepted; one more, a missing type or a type outside 0 to
        // 255 rejects the whole description.
        if (!t || clips.size() == kMaxClips || !ReadXmlInt(t, type, 0, 255)) {
            ok = false;
            break;
        }
        clips.push_back(type);
    }
    std::vector<Message> messages;
    for (const tinyxml2::XMLElement* message = root->FirstChildElement("message"); ok && message;
         message = message->NextSiblingElement("message")) {
        Message m;
        const char* name = message->Attribute("name");
        const char* at = message->Attribute("at");
        const char* arg = message->Attribute("arg");
        // Only the name is required. Without "at" the message keeps its default time, and a
        // negative time is refused.
        if (!name || messages.size() == kMaxMessages || std::strlen(name) > kMaxText ||
            (arg && std::strlen(arg) > kMaxText) || (at && !(ReadXmlFloats(at, &m.at, 1, kMaxDuration) && m.at >= 0.0f))) {
            ok = false;
            break;
        }
        m.name = name;
        m.argument = arg ? arg : "";
        messages.push_back(std::move(m));
    }
    if (!ok) return false;
    m_fDuration = duration;
    m_bSkip = skip;
    m_bWait = wait;
    m_bShowPlayersEffects = players;
    m_bShowMonstersEffects = monsters;
    m_iCameraType = cameraType;
    m_sCameraPath = std::move(cameraPath);
    m_sCameraTarget = std::move(cameraTarget);
    m_Clips = std::move(clips);
    m_Messages = std::move(messages);
    m_uNextMessage = 0;
    return true;
}

// Hands out each due message once; the cursor goes back only on a reset, a new parse, a prepare or
// a fresh play.
std::vector<CutScene::Message> CutScene::TakeDueMessages() {
    std::vector<Message> due;
    for (std::size_t i = 0; i < m_Messages.size(); ++i) {
        if (i < m_uNextMessage) continue;
        // Messages go out in file order, and the first one not yet due stops the scan. If one at 5
        // seconds stands before one at 2, both wait until 5.
        if (m_Messages[i].at > m_fElapsed) break;
        due.push_back(m_Messages[i]);
        m_uNextMessage = i + 1;
    }
    return due;
}

void CutScene::StopSound() {
    ++m_iSoundStops;
    _Record(m_sFileName + " StopSound");
}

void CutScene::OnEvent(int code, void* data) {
    (void)data;
    _Record(m_sFileName + " OnEvent " + std::to_string(code));
    switch (code) {
        case kEventPrepare:
            m_fElapsed = 0.0f;
            m_uNextMessage = 0;
            m_eEvent = eCutPlayEvent_Waiting;
            break;
        case kEventPlay:
            // Play after a pause resumes with the elapsed time and message cursor kept; from any
            // other state it starts again from zero.
            if (m_eEvent == eCutPlayEvent_Paused) {
                m_eEvent = eCutPlayEvent_Playing;
            } else {
                m_fElapsed = 0.0f;
                m_uNextMessage = 0;
                // With the wait flag set, play enters the waiting state, in which updates do not
                // advance the time.
                m_eEvent = m_bWait ? eCutPlayEvent_Waiting : eCutPlayEvent_Playing;
            }
            break;
        case kEventPause:
            // Only a playing scene can pause. Otherwise a stopped or waiting one could become
            // paused, and the next play would resume it instead of rewinding it.
            if (m_eEvent == eCutPlayEvent_Playing) m_eEvent = eCutPlayEvent_Paused;
            break;
        case kEventStop:
            m_eEvent = eCutPlayEvent_Stopped;
            break;
        default:
            break;
    }
}

void CutScene::SetCurrentPlayEvent(int event) {
    // Values outside the enumeration's range are ignored. Unlike OnEvent, this sets the state
    // alone, leaving elapsed time and message cursor as they are.
    if (event >= eCutPlayEvent_None && event <= eCutPlayEvent_Paused) m_eEvent = static_cast<CutScenePlayerEvent>(event);
}

// Returns true while the scene is waiting, paused or playing, and false once it has ended or was
// never started.
bool CutScene::OnUpdate(float dt) {
    switch (m_eEvent) {
        case eCutPlayEvent_Waiting:
        case eCutPlayEvent_Paused:
            return true;
        case eCutPlayEvent_Playing:
            // A negative or NaN step does not change the time.
            if (dt > 0.0f) m_fElapsed += dt;
            // With a duration of 2.0 and 1.9 elapsed, a step of 0.2 gives 2.1 and stops the scene.
            // A duration of 0 stops it on its first playing update.
            if (m_fElapsed < m_fDuration) return true;
            m_eEvent = eCutPlayEvent_Stopped;
            return false;
        default:
            return false;
    }
}

bool CutScene::IsExistenceClipType(int type) const {
    for (int clip : m_Clips)
        if (clip == type) return true;
    return false;
}

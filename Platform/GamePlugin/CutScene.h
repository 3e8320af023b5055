#pragma once
// One cutscene ("cut") of the game plug-in: a small XML file of our own in
// "Cutscene/" below the client root that the cutscene manager loads and
// advances. Nothing is drawn; a cut keeps its description, its play event
// and the time it has played, and every event it is sent goes to a journal.
//
//   <cutscene duration="2.0" skip="1" cameraType="1" cameraPath="Camera/Intro.CAM"
//             cameraTarget="" showPlayersEffects="1" showMonstersEffects="1" wait="0">
//     <clip type="20"/>
//     <message at="0.5" name="ShowBossString" arg="10190034"/>
//   </cutscene>
//
// duration: seconds, 0 to 3600 (default 0); skip: the player may skip it
// (0/1); cameraType: 0 none, 1 the own player, 2 the entity of cameraTarget;
// cameraPath: the camera file the cut plays (empty: none); wait: the cut
// waits (play event 2) when it is played; clip: at most 64, each a type 0
// to 255; message: at most 32, each a name and an argument (text, at most
// 255 bytes each) the cut hands out once it has played `at` seconds (0 to
// 3600). Unknown attributes and elements are ignored. A name without an
// extension gets ".xml"; an absolute name or one with ".." steps is not
// read. A missing or damaged file leaves the cut at its defaults (length 0:
// it ends at its first update while playing).
#include <cstddef>
#include <string>
#include <vector>

class VisBaseEntity_cl;

class CutScene {
public:
    // The cut's play event.
    enum CutScenePlayerEvent : int {
        eCutPlayEvent_None = 0,
        eCutPlayEvent_Stopped = 1,
        eCutPlayEvent_Waiting = 2,
        eCutPlayEvent_Playing = 3,
        eCutPlayEvent_Paused = 4,
    };
    // The codes OnEvent takes: prepare (the cut waits), play or resume,
    // pause, stop.
    enum EventCode : int { kEventPrepare = 1, kEventPlay = 3, kEventPause = 4, kEventStop = 7 };
    static constexpr const char* kFolder = "Cutscene";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr std::size_t kMaxClips = 64;
    static constexpr std::size_t kMaxText = 255;
    static constexpr float kMaxDuration = 3600.0f;
    static constexpr std::size_t kMaxMessages = 32;

    // A message of the cut to the client (a caption, a line of text).
    struct Message {
        float at = 0.0f;
        std::string name;
        std::string argument;
    };

    CutScene() = default;
    ~CutScene() = default;
    CutScene(const CutScene&) = delete;
    CutScene& operator=(const CutScene&) = delete;

    // Both read the cut file of the name (the name is kept either way);
    // false when it is missing or damaged, with the cut at its defaults.
    bool Load(const char* name);
    bool XMLFileLoad(const char* name);
    // Reads a cut description from text; false (and the cut at its
    // defaults) for a text that is not one.
    bool ParseText(const char* text, std::size_t length);
    // The resources of the cut are loaded with it here: nothing to do.
    bool PreLoad() { return true; }
    void StopSound();

    const std::string& GetCutSceneFileName() const { return m_sFileName; }
    // The own player's entity the cut plays with (only whether there is
    // one is kept: the cut outlives frames, the entity may not).
    void SetPlayer(VisBaseEntity_cl* player) { m_bHasPlayer = player != nullptr; }
    bool HasPlayer() const { return m_bHasPlayer; }

    // 1 prepare: the cut waits (event 2); 3 play or resume (event 3, or 2
    // for a cut that waits); 4 pause (event 4, while playing); 7 stop.
    // Every event is journalled.
    void OnEvent(int code, void* data);
    CutScenePlayerEvent GetCurrentPlayEvent() const { return m_eEvent; }
    void SetCurrentPlayEvent(int event);
    // Advances a playing cut; false once it has played its duration or
    // has been stopped.
    bool OnUpdate(float dt);

    bool GetSkip() const { return m_bSkip; }
    int GetCameraType() const { return m_iCameraType; }
    const std::string& GetCameraPath() const { return m_sCameraPath; }
    const std::string& GetCameraTargetObjectKey() const { return m_sCameraTarget; }
    bool IsExistenceClipType(int type) const;
    const std::vector<Message>& GetMessages() const { return m_Messages; }
    // The messages whose time has come since the last call, in file order;
    // each is handed out once per play.
    std::vector<Message> TakeDueMessages();
    bool IsShowPlayersEffects() const { return m_bShowPlayersEffects; }
    bool IsShowMonstersEffects() const { return m_bShowMonstersEffects; }
    float GetDuration() const { return m_fDuration; }
    float GetElapsedTime() const { return m_fElapsed; }
    int GetSoundStops() const { return m_iSoundStops; }

    // The journal of every cut's events ("<name> OnEvent <code>" and
    // "<name> StopSound"), a ring of the last kJournalSize lines.
    static constexpr std::size_t kJournalSize = 256;
    static std::vector<std::string> Journal();
    static void ClearJournal();

private:
    void _ResetDescription();
    static void _Record(const std::string& line);

    std::string m_sFileName;
    bool m_bHasPlayer = false;
    CutScenePlayerEvent m_eEvent = eCutPlayEvent_None;
    float m_fDuration = 0.0f;
    float m_fElapsed = 0.0f;
    bool m_bSkip = false;
    bool m_bWait = false;
    bool m_bShowPlayersEffects = true;
    bool m_bShowMonstersEffects = true;
    int m_iCameraType = 0;
    std::string m_sCameraPath;
    std::string m_sCameraTarget;
    std::vector<int> m_Clips;
    std::vector<Message> m_Messages;
    std::size_t m_uNextMessage = 0;
    int m_iSoundStops = 0;
};

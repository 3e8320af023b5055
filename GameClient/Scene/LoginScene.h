#pragma once
// The login scene: the intro movies and the out-game panels in a fixed order
// of steps (log-in, server select, character select, class select,
// customising, class confirm). Every change of step runs the out-game scene
// change effect: the start effect covers the screen, the step is entered and
// its panel made current, the end effect uncovers it. Its input skips the
// intro and lets the game pad drive the Windows cursor.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Network/Records/CharacterRecords.h"
#include "Scene/AbstractScene.h"
#include "Scene/ReceiveTable.h"

class CGeneral;
class GameVideo;
class VGamePlugInListener_cl;
class XPacket;

// Pad 0 was connected when the login scene set the pad up.
extern bool g_bGamePadConnected;
// The account has a representative character (from the character list and
// its change answer).
extern bool g_bRepresentativeCharacter;

enum VPanelStep : std::int32_t {
    VPanelStep_None = 0,
    VPanelStep_Logo = 1,
    VPanelStep_TestClient = 2,
    VPanelStep_Login = 3,
    VPanelStep_ServerSelect = 4,
    VPanelStep_CharacterSelect = 5,
    VPanelStep_ClassSelect = 6,
    VPanelStep_Custormizing = 7,
    VPanelStep_ClassConfirm = 8,
    VPanelStep_End = 9,
};

class LoginScene : public AbstractScene {
public:
    // Bits of the flags word that drive the panel transition.
    static constexpr unsigned kFlagTestEntry = 0x2;
    static constexpr unsigned kFlagShiftPending = 0x10000;
    static constexpr unsigned kFlagShifted = 0x20000;
    static constexpr unsigned kFlagStartEffect = 0x40000;
    static constexpr unsigned kFlagEndEffect = 0x80000;
    static constexpr unsigned kFlagNoShiftEffect = 0x100000;
    static constexpr unsigned kFlagBackgroundOnly = 0x200000;
    static constexpr unsigned kFlagReapplyBackground = 0x400000;
    // Intro states.
    static constexpr int kIntroNone = 0;
    static constexpr int kIntroLogoDelay = 1;
    static constexpr int kIntroLogo = 2;
    static constexpr int kIntroLoginMovie = 5;
    static constexpr int kIntroServerMovie = 6;
    // Input triggers.
    static constexpr int kTriggerSkip = 0;
    static constexpr int kTriggerSkipMouse = 1;
    static constexpr int kTriggerPadCursorX = 84;
    static constexpr int kTriggerPadCursorY = 85;
    static constexpr int kTriggerPadLeftButton = 96;
    static constexpr int kTriggerPadRightButton = 97;
    static constexpr int kTriggerPadSlow = 98;
    // How long the own character's data waits for the server's load sync.
    static constexpr float kDBLoadSyncWaitSeconds = 5.0f;
    // The district whose music plays behind the login steps.
    static constexpr std::uint32_t kLoginDistrict = 1102;
    // The start-up feature switch of the game pad.
    static constexpr int kGamePadFeature = 4;

    // One step: its name (null for the logo), the panel it shows, and the
    // intro state entering it sets (-1: unchanged).
    struct StepRow {
        VPanelStep step;
        const char* name;
        const char* panel;
        int introState;
    };
    static const StepRow* FindStep(int step);
    // A pad layout: the text a device name holds (null: any pad) and the pad
    // control of each of the triggers 92 to 98.
    struct PadLayoutRow {
        const char* match;
        bool caseInsensitive;  // matched against the lower-cased name
        unsigned controls[7];
    };
    static const PadLayoutRow& FindPadLayout(const std::string& deviceName);

    LoginScene();
    ~LoginScene() override;

    int ActivateScene() override;
    int DeactivateScene() override;
    void DoUpdateScene(float dt) override;
    void GamePadSetup() override;
    void OnKeyInput(int keyState, int key) override;
    void ProcessPadCursorInput() override;
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override {
        AbstractScene::OnServerError(snapshot, errorCode);
    }
    // Views the current message (the scenes after this one still receive it)
    // and runs the handler of its (main, sub); other messages are ignored.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;
    using ReceiveFunction = ReceiveEntry<LoginScene>::Handler;
    // The handled messages, in ascending key order.
    static std::span<const ReceiveEntry<LoginScene>> GetReceiveTable();
    // The handlers, one per row of Scene/LoginSceneMessages.inc.
#define QM_RECEIVE(command) void receive_##command(XPacket& packet);
#include "Scene/LoginSceneMessages.inc"

    // The text of a kick-out: the reason's text, the server's text for reason
    // 6, else the server's text (or the shutdown text) with "-[reason]".
    static std::wstring KickOutText(std::uint32_t reason, const std::wstring& serverText);

    // Fills the character selection panel's slots from a character list and
    // selects its preselected character; without an argument from the list
    // kept while a new character is made.
    void RefreshCharacterSelectPanel(const STCharacterList& list);
    void RefreshCharacterSelectPanel() { RefreshCharacterSelectPanel(m_CharacterList); }
    // The kept character list goes to the selection panel, which becomes
    // current with the change effect (the end of the class-selected scene).
    void ApplyStoredCharacterList();
    const STCharacterList& GetCharacterList() const { return m_CharacterList; }
    // Preset characters of the last character list. Choosing one (when it
    // exists and the class selection panel does) goes on to the customising
    // step with it.
    bool SelectPresetCharacter(int slot, std::int32_t value);
    void ClearPresetSelection() {
        m_nPresetSlot = 0;
        m_nPresetValue = -1;
    }
    // Null for a slot outside the list.
    const STCharacterListEntry* GetPresetCharacter(int slot) const;
    void SetPresetCharacters(const std::vector<STCharacterListEntry>& presets) { m_PresetCharacters = presets; }
    std::int32_t GetPresetSlot() const { return m_nPresetSlot; }
    std::int32_t GetPresetValue() const { return m_nPresetValue; }
    // Empties the character selection panel's slots (back to the lobby).
    void ReopenCharacterSlots();
    // Set when play returned to the lobby.
    void SetBackFromPlay(std::uint8_t value) { m_byBackFromPlay = value; }
    std::uint8_t GetBackFromPlay() const { return m_byBackFromPlay; }
    std::int32_t GetRepresentativeValue() const { return m_nRepresentativeValue; }
    std::int64_t GetRepresentativeTime() const { return m_nRepresentativeTime; }
    // The last representative check refused a change.
    bool IsRepresentativeChangeBlocked() const { return m_bRepresentativeCheckFailed; }

    // The first operation of the login line: a query that answers false.
    virtual bool IsLoginQuery() const { return false; }

    // Requests a step: carried out when the start effect has covered the
    // screen, or at once without the effect.
    void SetLoginPanel(VPanelStep step, bool withShiftEffect);
    // Enters a step: its camera, movie and intro state; the panel follows on
    // the next update.
    void OnTransitionPanelStep(VPanelStep step);
    // The step's name; null for the logo and for unknown values.
    static const char* GetPanelStepName(int step);
    // The per-frame transition driver; true when the rest of the frame is
    // skipped.
    bool UpdatePanelTransition();
    // Makes the current step's panel the current UI panel.
    void ShiftCurrentPanel();
    void UpdateIntroMovie(float dt);
    // Replaces the held movie by a new one of the path; none when the video
    // cannot be made.
    void PlayIntroMovie(const char* path, int left, int top, int right, int bottom, bool loop);

    // The own character's answer: the world decision (true when the world
    // changed: stored in the world resource handler, scene reserved, maze
    // flags and place kind set) ...
    bool ApplyFirstWorld(std::uint8_t worldType, std::int16_t recordWorldId);
    // ... and the record's values on the own player, its position as the
    // last setting position, its input locked after a world change, the main
    // camera on it.
    void ApplyOwnPlayer(const STMyCharInfoEx& record, std::uint8_t playerState, bool worldChanged);
    // ... and the record's balances and bag sizes on the windows that show
    // them: the inventory's money, soul points, ether and its two own values,
    // the cube inventory's rows (four and one per bought row, twelve slots
    // each), the roulette's cost lines of those currencies. A balance past
    // the signed range is held at its top.
    static void ApplyOwnBalances(const STMyCharInfoEx& record);
    // The lock bit of the own player's input that the world entry sets.
    static constexpr std::uint32_t kOwnInputLock = 2;

    // The developer test entry (step TestClient): the test character of
    // the start-up configuration becomes the own player and the scene
    // changes to its world without a server.
    void TestLoadScene();
    // The test character: fixed values, and class, position, world and
    // equipment from the start-up configuration.
    struct TestCharacter {
        const wchar_t* name;
        std::uint32_t id;
        std::uint8_t level;
        std::int32_t hitPoints;    // the first gauge pair
        std::int32_t secondGauge;  // the second gauge pair
        std::uint32_t firstWeapon;  // of class 1; each further class adds the step
        std::uint32_t weaponClassStep;
        int weaponClasses;  // classes with a weapon of their own; others take class 1's
    };
    static const TestCharacter kTestCharacter;
    static void BuildTestCharacter(const CGeneral& general, STMyCharInfoEx& record);
    // The test client's world ([Test Info] TestSceneType): 0 the district
    // TestScene straight into the play scene, 1 the district through the
    // loading scene, 2 the maze TestScene through the loading scene.
    static bool IsTestPlaySceneEntry(const CGeneral& general);
    static bool IsTestMazeEntry(const CGeneral& general);

    // Loads a login background's scene ("World/Scenes/<name>.vscene") in
    // place of the world: the world's objects go first; on success the
    // camera takes the scene's "Camera_Position" and the world flags read
    // as loaded. False (nothing changed) without a scene name; false after a
    // failed load.
    bool LoadLoginWorld(std::uint32_t backgroundId);
    // The scene file of a login background; empty without a row or name.
    static std::string BackgroundSceneFile(std::uint32_t backgroundId);
    // The main camera for the login steps: made when missing, placed at the
    // configured position and angle, field of view 60.
    void SetupLoginCamera();
    // The main camera takes the scene's "Camera_Position" marker, when the
    // camera and the marker exist.
    static void PlaceCameraAtMarker();
    // The scene's render flag of the main render context, off while the logo
    // waits and on with the logo.
    static void SetSceneRendering(bool on);
    // Once per process: the play scene loads its in-game panel hidden.
    static void PreloadInGamePanel();
    static bool IsInGamePanelPreloaded() { return s_bInGamePanelPreloaded; }
    // Back to a process that has not preloaded (tests).
    static void ForgetInGamePanelPreload() { s_bInGamePanelPreloaded = false; }
    // Back to the out-game state an earlier visit to the game may have left:
    // the own player's lobby equipment display, the place kind, the graphic
    // options again, the share points and the force.
    static void ResetOutGameState();

    // Input.
    bool MapLoginKeys();
    void InitGamePad();
    void UpdateGamePad();

    VPanelStep GetCurrentPanelStep() const { return m_eCurrentPanelStep; }
    VPanelStep GetBeforePanelStep() const { return m_eBeforePanelStep; }
    VPanelStep GetReservedPanelStep() const { return m_eReservedPanelStep; }
    int GetIntroState() const { return m_nIntroState; }
    bool IsIntroDone() const { return m_bIntroDone; }
    int GetLogoDelayFrames() const { return m_nLogoDelayFrames; }
    // The intro movie while the video system has it (every scene load
    // deletes the videos); null otherwise.
    GameVideo* GetMovie() const;
    VGamePlugInListener_cl* GetGamePluginListener() const { return m_pGamePluginListener.get(); }
    float GetDBLoadSyncDeadline() const { return m_fDBLoadSyncDeadline; }
    void SetDBLoadSyncDeadline(float time) { m_fDBLoadSyncDeadline = time; }
    void SetSoundNoticeShown(bool shown) { m_bSoundNoticeShown = shown; }
    // 7 while a class video of character creation plays.
    static constexpr int kVideoStateClassVideo = 7;
    int GetVideoState() const { return m_nVideoState; }
    void SetVideoState(int state) { m_nVideoState = state; }
    // Set by a successful prologue answer (a new character's first entry),
    // cleared by a selection answer; the character information that follows
    // gives the own player the intro-camera mark for a district.
    bool IsPrologueEntered() const { return m_bPrologueEntered; }

private:
    static inline bool s_bInGamePanelPreloaded = false;
    // The engine timer's current time; 0 without a timer.
    static float _Now();
    void _SetCurrentPanelStep(VPanelStep step);
    void _DropMovie();
    static void _SendToWindow(unsigned message, unsigned wParam, int x, int y);
    // The customising panel gets the class to make: the class selection's,
    // or the chosen preset's with its value and name.
    void _PrepareCustomizing();
    // The login district's music, unless it plays already.
    static void _PlayLoginMusic();

    std::uint32_t m_uMovie = 0;  // GameVideoSystem handle of the intro movie; 0: none
    VPanelStep m_eReservedPanelStep = VPanelStep_None;
    VPanelStep m_eBeforePanelStep = VPanelStep_None;
    VPanelStep m_eCurrentPanelStep = VPanelStep_None;
    int m_nIntroState = kIntroNone;
    float m_fPadLeftButton = 0.0f;
    float m_fPadRightButton = 0.0f;
    float m_fDBLoadSyncDeadline = 0.0f;
    bool m_bIntroDone = false;
    bool m_bSoundNoticeShown = false;
    bool m_bPrologueEntered = false;
    std::int32_t m_nRepresentativeValue = 0;
    std::int64_t m_nRepresentativeTime = 0;
    bool m_bRepresentativeCheckFailed = false;
    STCharacterList m_CharacterList;
    std::vector<STCharacterListEntry> m_PresetCharacters;
    std::int32_t m_nPresetSlot = 0;
    std::int32_t m_nPresetValue = -1;
    std::int32_t m_nLogoDelayFrames = 3;
    int m_nVideoState = 0;
    std::uint8_t m_byBackFromPlay = 0;
    // Registered with the game plug-in's callbacks while the scene is active.
    std::unique_ptr<VGamePlugInListener_cl> m_pGamePluginListener;
};

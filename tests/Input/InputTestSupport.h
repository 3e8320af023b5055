#pragma once
// Fixtures of the input tests: a manual engine clock, a recording fake of
// every area port, probe windows at in-game panel indexes, and a client in
// the play scene with its in-game panel current and bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/hkvMath.h"
#include "Support/TestSupport.h"
#include "System/AreaPorts.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"

class InGamePanel_cl;
class VScaleformMovieInstance;

namespace inputtest {

// The engine timer, at a time the test sets.
class ManualTimer : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};
void SetEngineTime(float seconds);

using Log = std::vector<std::string>;

// Recording fakes of every area port: each call is a line in one shared log
// ("player input 157 1"), each answer a field. Installed while the object
// lives.
struct RecordingPorts {
    RecordingPorts();
    ~RecordingPorts();
    RecordingPorts(const RecordingPorts&) = delete;
    RecordingPorts& operator=(const RecordingPorts&) = delete;

    Log calls;
    // Lines that start with `prefix`.
    std::vector<std::string> CallsWith(const std::string& prefix) const;

    struct Player : IPlayerPort {
        Log* log;
        bool exists = true;
        bool usesKeys = false;
        std::uint32_t flags = 0;
        bool blocked = false;
        bool personalShop = false;
        bool ownInputOnly = false;
        bool keyMotion = false;
        std::uint8_t tradeState = 0;
        std::uint32_t id = 0x01020304;
        int level = 30;
        std::int64_t money = 0;
        int argument = 0;  // its address is the player as window argument
        // Every release passes ReleaseEventObject; recorded only when set.
        bool logRelease = false;
        bool Exists() override { return exists; }
        bool InputProcess(int key, int state) override;
        void ReleaseEventObject() override {
            if (logRelease) log->push_back("release event object");
        }
        std::uint32_t GetStateFlags() override { return flags; }
        bool IsInBlockedState() override { return blocked; }
        bool IsPersonalShopMode() override { return !exists || personalShop; }
        bool IsOwnInputOnly() override { return ownInputOnly; }
        bool HasKeyMotion() override { return keyMotion; }
        void EndKeyMotion() override { log->push_back("end key motion"); }
        std::uint8_t GetTradeState() override { return tradeState; }
        std::uint32_t GetObjectId() override { return id; }
        int GetLevel() override { return level; }
        std::int64_t GetMoney() override { return money; }
        void* GetWindowArgument() override { return &argument; }
        void SetPerformanceVisible(bool visible) override;
        void AddAlphaObject(void* object) override;
        void RemoveAlphaObject(void* entity) override;
    } player;

    struct Bindings : IKeyBindingPort {
        std::map<int, std::set<int>> keys;  // action -> keys
        bool IsKeyBoundToAction(int action, int key) override;
        int GetActionKey(int action) override;
    } bindings;
    void Bind(int action, int key) { bindings.keys[action].insert(key); }

    struct Community : ICommunityPort {
        bool coolTime = false;
        bool ownRoom = false;
        bool hasRoom = false;
        bool leagueMember = false;
        bool IsRoomEnterCoolTime() override { return coolTime; }
        bool IsOwnRoom() override { return ownRoom; }
        bool HasRoom() override { return hasRoom; }
        bool IsLeagueMember() override { return leagueMember; }
    } community;

    struct Chat : IChatPort {
        Log* log;
        bool exists = true;
        bool visible = true;
        bool focused = false;
        bool Exists() override { return exists; }
        bool IsVisible() override { return visible; }
        bool IsWritingFocused() override { return focused; }
        void SetDisableChattingWritableMode() override { log->push_back("chat writing off"); }
        void SendMacroChat(int index) override { log->push_back("macro chat " + std::to_string(index)); }
        void AddSystemLine(const std::wstring& text) override;
        void AddSystemMessage(std::uint32_t id) override { log->push_back("chat text " + std::to_string(id)); }
    } chat;

    struct Hud : IHudPort {
        Log* log;
        bool slot2TakesKeys = false;
        bool mazeEnterTakesKeys = false;
        bool infiniteTowerOpen = false;
        bool cashShopOpen = false;
        bool voiceRing = false;
        bool HandleSlot2Key(int, int) override { return slot2TakesKeys; }
        bool MazeEnterHandleKey(int, int) override { return mazeEnterTakesKeys; }
        bool IsInfiniteTowerEnterOpen() override { return infiniteTowerOpen; }
        bool IsCashShopOpen() override { return cashShopOpen; }
        void ShowCashShop() override { log->push_back("show cash shop"); }
        void ExpandQuickMenu() override { log->push_back("expand quick menu"); }
        bool IsVoiceRingVisible() override { return voiceRing; }
        void SetVisibleVoiceRing(bool visible) override;
        void SetCrossHairVisible(bool visible) override;
    } hud;

    struct Camera : ICameraPort {
        Log* log;
        bool exists = true;
        int mode = 0;
        bool Exists() override { return exists; }
        int GetMode() override { return mode; }
        void SetTargetToPlayer() override { log->push_back("camera target player"); }
        void SetFollowCameraEnable(bool enable) override;
        void SetVectors(const hkvVec3& first, const hkvVec3& second) override;
    } camera;

    struct CutScene : ICutScenePort {
        bool exists = true;
        bool plays = false;
        bool takesKeys = false;
        bool Exists() override { return exists; }
        bool IsPlay() override { return plays; }
        bool HandleKey(int, int) override { return takesKeys; }
    } cutScene;

    struct World : IWorldPort {
        Log* log;
        int type = kTown;
        int mazeNumber = 0;
        int mazeKind = 22;
        std::uint8_t mode = 0;
        bool skillWindowAllowed = true;
        // Enters a maze of a kind (number 7).
        void EnterMaze(int kind) {
            type = kMaze;
            mazeNumber = 7;
            mazeKind = kind;
        }
        int GetWorldType() override { return type; }
        int GetCurrentMazeNumber() override { return mazeNumber; }
        int GetCurrentMazeKind() override { return mazeKind; }
        std::uint8_t GetWorldMode() override { return mode; }
        bool IsSkillWindowAllowed() override { return skillWindowAllowed; }
        void RequestDirection(int kind) override { log->push_back("request direction " + std::to_string(kind)); }
        void StopDirection(int kind) override { log->push_back("stop direction " + std::to_string(kind)); }
        std::vector<std::pair<VTypedObject*, bool>> picks;
        void OnPick(VTypedObject* object, bool press) override { picks.emplace_back(object, press); }
    } world;

    struct Objects : IObjectRegistryPort {
        Log* log;
        void SetObjectsVisible(bool v) override { log->push_back(std::string("objects visible ") + (v ? "true" : "false")); }
        void SetOtherObjectsVisible(bool v) override {
            log->push_back(std::string("other objects visible ") + (v ? "true" : "false"));
        }
        void ShowNpcs() override { log->push_back("npcs shown"); }
        void HideNpcs() override { log->push_back("npcs hidden"); }
    } objects;

    struct ServerOptions : IServerOptionPort {
        std::set<int> on;
        std::uint8_t GetOption(int index) override { return on.count(index) ? 1 : 0; }
    } serverOptions;

    struct HelpPopups : IHelpPopupPort {
        Log* log;
        void ShowHelpPopup(int id) override { log->push_back("help popup " + std::to_string(id)); }
    } helpPopups;

    // Windows and boxes; the answers of the boxes shown, by message id.
    struct Windows : IWindowPort {
        Log* log;
        bool inputBlocked = false;
        bool escapeDoesSomething = false;
        std::uint32_t interactionState = 0;
        std::map<int, Answer> open;
        bool IsInputBlocked() override { return inputBlocked; }
        bool HandleEscape() override;
        std::uint32_t GetUIInteractionState() override { return interactionState; }
        void SetQuestWindowFlag(int value) override { log->push_back("quest flag " + std::to_string(value)); }
        void ShowMessageBox(int messageId, Answer answer) override;
        void ReserveMessageBox(int messageId) override { log->push_back("reserve box " + std::to_string(messageId)); }
    } windows;
    // Presses a button of a box shown; false when none of that id was shown.
    bool Answer(int messageId, int button);
};

// A window of the in-game panel; its toggles appear in the movie journal as
// "Invoke GameContainer/W<index>.onToggleUI()".
class ProbeWindow : public QuillmarchDialogBase_cl {
public:
    explicit ProbeWindow(int index);
    const char* GetClassName() const override { return m_sClassName.c_str(); }
    std::span<const UICallbackEntry> GetCallbackTable() const override { return {&m_Entry, 1}; }
    void Create() override;
    void Open(void* data) override {
        QuillmarchDialogBase_cl::Open(data);
        openedWith = data;
    }
    void* openedWith = nullptr;

private:
    std::string m_sClassName;
    std::string m_sRootName;
    std::string m_sLoadName;
    UICallbackEntry m_Entry;
};

// The client in the play scene: configuration of the sample root, the UI
// manager with the in-game panel current and bound, probe windows at the
// indexes of WindowIndexes(), the recording ports, the engine clock at 0.
class PlaySceneTest : public ::testing::Test {
protected:
    PlaySceneTest();
    void SetUp() override;
    void TearDown() override;
    virtual std::vector<int> WindowIndexes() const { return {}; }

public:
    // The window indexes toggled, from the movie journal, in order.
    std::vector<int> Toggles() const;
    ProbeWindow* Window(int index) const;
    // Opens a probe window directly.
    void OpenWindow(int index);
    bool PanelVisible() const;

    qmtest::ScopedCurrentDirectory m_cwd;
    RecordingPorts ports;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    std::map<int, ProbeWindow*> windows;
};

}  // namespace inputtest

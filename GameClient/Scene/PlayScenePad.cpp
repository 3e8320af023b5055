// The play scene's game pad: in game mode the pad's buttons and sticks are
// matched against the pad bindings and re-issued as the key, mouse-button and
// direction events keyboard and mouse make; in UI cursor mode the pad drives
// a virtual mouse on the engine window and keeps the cursor on the focused
// button of the window with pad focus.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/COptionManager.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneCallbacks.h"
#include "Scene/SceneManager.h"
#include "Scene/VObjectPickingTestListener_cl.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/PadFocusWindow.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/WinMouseMessages.h"
#include "Win32/Window.h"

namespace {

using A = CKeyOption::Action;
constexpr int kKeyDown = 1;
// OnInputKey takes these two. The keyboard buffer's OnKeyEvent in ProcessPadInput counts the other
// way round, 0 for a press and 1 for a release, so the constants must not be passed to it.
constexpr int kKeyUp = 0;
// OnPadAxis's flag: 1 for the horizontal axis (Left / Right), 0 for the
// vertical one (Up / Down).
constexpr int kHorizontal = 1;
constexpr int kVertical = 0;
constexpr int kStart = 90, kSelect = 91, kB = 93, kY = 95, kL2 = 96, kR2 = 97, kL1 = 98;
constexpr int kLeftX = 84, kLeftY = 85, kRightY = 88;
constexpr float kWheelInterval = 0.2f;
constexpr int kWheelDelta = 120;
constexpr float kAimNudge = 7.0f;

// The first list fills controls 92 to 99 in order, see GamePadSetup. So kY (95) takes its fourth
// entry, 29 here and 28 in the generic layout, and kL2 (96) its fifth, 15 here and 14 there, while
// kB (93) takes 27 in both.
constexpr PlayScene::PadLayout kXboxLayout = {{26, 27, 28, 29, 15, 25, 14, 24}, {19, 20}, {17, 18}};
constexpr PlayScene::PadLayout kGenericLayout = {{26, 27, 29, 28, 14, 24, 15, 25}, {17, 18}, {20, 19}};
// Lower case is required: FindPadLayout lowers the device name before it searches it for these
// words.
constexpr const char* kXboxNames[] = {"xbox", "edge", "wireless controller"};

// UseAkashic1-5, BreakSkill, NaviSkill, UseSkill1-6, UIModeChange, PickupItem,
// Jump, the three attacks, TurnAround, SetTarget, the supporter, KeyHelp,
// ShowWeapon, UIHide, the windows, MacroChat1-10, RadioChat1-6, action 81,
// Trade, Memorial, AkashicModeChange, UseItem1-4, AutoRun, MazeRetry, 35.
constexpr int kPriority[] = {23, 24, 25, 26, 27, 11, 12, 13, 14, 15, 16, 17, 18, 42, 28, 4,  9,  10, 8,  7,  31, 32,
                             33, 59, 30, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 57, 58, 63, 64, 65, 66, 67, 68,
                             69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 81, 56, 55, 29, 19, 20, 21, 22, 6,  34, 35};
// Stops the build when an entry is added or dropped without a look at the order, which decides
// both which action wins and which ones are released first. It does not notice a duplicate.
static_assert(std::size(kPriority) == 65);

struct FocusRow {
    int index;
    const char* name;
};
// UpdatePadFocusWindow turns a dialog index into a name here and later looks that name up in
// kFocusWindows, so a name added here needs a row there with the same spelling. Without one the
// cursor is not placed and the window counts as closed at the next check.
constexpr FocusRow kFocusNames[] = {
    {0, "Inventory"},      {1, "Equip"},         {2, "Bank"},           {3, "Skill"},          {5, "Shop"},
    {7, "Upgrade"},        {8, "Quest"},         {12, "MazeResult"},    {13, "NpcTalk"},       {16, "Status"},
    {21, "Production"},    {23, "Community"},    {27, "Socket"},        {28, "PostBox"},       {34, "Memorial"},
    {36, "SystemMenu"},    {37, "LeagueManager"}, {38, "Achievement"},  {40, "Help"},          {41, "Option"},
    {44, "PackageBox"},    {49, "RegionalMovement"}, {50, "AkashicManager"}, {52, "CubeInventory"}, {54, "Helper"},
    {55, "LeagueInfo"},    {56, "LeagueList"},   {57, "AnotherLeagueInfo"}, {58, "LeagueApplicant"},
    {59, "AttendanceCheck"},
};
// Windows that build their own pad layout instead of the navigation's.
struct OwnLayoutRow {
    const char* name;
    int index;
};
// The names must match kFocusNames exactly, since ApplyWindowPadLayout compares them with the
// chosen focus name. A pop-up name such as TradePasswordPopup matches no row and therefore goes to
// the navigation.
constexpr OwnLayoutRow kOwnLayoutWindows[] = {{"Inventory", 0}, {"Bank", 2},        {"Upgrade", 7},
                                              {"LeagueManager", 37}, {"Shop", 5}, {"SystemMenu", 36},
                                              {"Help", 40},      {"RegionalMovement", 49}};

// Windows and HUD parts outside the flagged set that the pad reaches.
constexpr int kQuickMenuIndex = InGameWindowIndex::kQuickMenu, kMazeEnterIndex = 118, kPadHelperIndex = 120,
              kCashShopIndex = InGameWindowIndex::kCashShop,
              kInfiniteTowerIndex = 123;

// How a focus name counts as open for the cursor placement.
enum class Open {
    Visible,          // its window exists and is visible
    SubFocus,         // its window shows the pop-up of that name
    Exists,           // its window exists
    VisibleOrExists,  // open while visible; its position whenever it exists
    MessageBox,       // a message box is up
    ContextMenu,      // the panel's context menu is open (its position)
    DivideBox,        // the panel's divide box is open (its position)
    RoomSetup,        // the room's set-up mode (centred entry rectangle)
    RoomMenu,         // the room's menu mode (entry rectangle at the right edge)
};
// How a focus name counts as still open while it keeps the focus.
enum class Keep {
    Never,    // not kept: the choice runs again
    Visible,  // its window exists and is visible
    Exists,   // its window exists
    AsOpen,   // as for the placement
};
// A row with index -1 needs a Keep of Never or AsOpen: for Visible and Exists IsPadFocusWindowOpen
// hands the index to GetDialog unchecked, while GetPadFocusWindowPosition tests it first.
struct FocusWindow {
    const char* name;
    int index;  // the in-game UI index, -1 for none
    Open open;
    bool placed;  // the window's position offsets the focus point
    Keep keep;
};
// Open and Keep may differ on purpose of the row: Helper is placed as soon as its window exists
// but keeps the focus only while visible, and CashShop is never kept, so each check runs the
// choice again.
constexpr FocusWindow kFocusWindows[] = {
    {"Status", 16, Open::Visible, true, Keep::Visible},
    {"Equip", 1, Open::Visible, true, Keep::Visible},
    {"Inventory", 0, Open::Visible, true, Keep::Visible},
    {"CubeInventory", 52, Open::Visible, true, Keep::Visible},
    {"LeagueList", 56, Open::Visible, true, Keep::Visible},
    {"LeagueApplicant", 58, Open::Visible, true, Keep::Visible},
    {"AnotherLeagueInfo", 57, Open::Visible, true, Keep::Visible},
    {"AkashicManager", 50, Open::Visible, true, Keep::Visible},
    {"Achievement", 38, Open::Visible, true, Keep::Visible},
    {"Shop", 5, Open::Visible, true, Keep::Visible},
    {"Quest", 8, Open::Visible, true, Keep::Visible},
    {"Memorial", 34, Open::Visible, true, Keep::Visible},
    {"Community", 23, Open::Visible, true, Keep::Visible},
    {"PostBox", 28, Open::Visible, true, Keep::Visible},
    {"Option", 41, Open::Visible, true, Keep::Visible},
    {"Bank", 2, Open::Visible, true, Keep::Visible},
    {"Upgrade", 7, Open::Visible, true, Keep::Visible},
    {"Production", 21, Open::Visible, true, Keep::Visible},
    {"Socket", 27, Open::Visible, true, Keep::Visible},
    {"AttendanceCheck", 59, Open::Visible, true, Keep::Visible},
    {"LeagueInfo", 55, Open::Visible, true, Keep::Visible},
    {"LeagueManager", 37, Open::Visible, true, Keep::Visible},
    {"PackageBox", 44, Open::Visible, true, Keep::Visible},
    {"SystemMenu", 36, Open::Visible, true, Keep::Visible},
    {"RegionalMovement", 49, Open::Visible, true, Keep::Visible},
    {"TradePasswordPopup", 0, Open::SubFocus, true, Keep::AsOpen},
    {"LeagueMasterMenu", 55, Open::SubFocus, true, Keep::AsOpen},
    {"LeagueSetupPost", 55, Open::SubFocus, true, Keep::AsOpen},
    {"NpcTalk", 13, Open::Visible, false, Keep::Visible},
    {"Skill", 3, Open::Visible, false, Keep::Visible},
    {"MazeResult", 12, Open::Visible, false, Keep::Visible},
    {"RewardPopup", 43, Open::Visible, false, Keep::Visible},
    {"CashShop", kCashShopIndex, Open::Visible, false, Keep::Never},
    {"MazeEnter", kMazeEnterIndex, Open::Visible, false, Keep::Visible},
    {"MessageBox", -1, Open::MessageBox, false, Keep::AsOpen},
    {"ContextMenu", -1, Open::ContextMenu, false, Keep::AsOpen},
    {"DivideBox", -1, Open::DivideBox, false, Keep::AsOpen},
    {"Help", 40, Open::VisibleOrExists, true, Keep::Visible},
    {"Helper", 54, Open::Exists, true, Keep::Visible},
    {"menu", kQuickMenuIndex, Open::Exists, false, Keep::Exists},
    {"MyRoomSetup", -1, Open::RoomSetup, false, Keep::AsOpen},
    {"MyRoomMenu", -1, Open::RoomMenu, false, Keep::AsOpen},
};

// The pointer leads into the constant table, so it stays valid for the whole run. The comparison
// is exact and case-sensitive; the quick menu's name, for one, is all lower case.
const FocusWindow* FindFocusWindow(const std::string& name) {
    for (const FocusWindow& row : kFocusWindows)
        if (name == row.name) return &row;
    return nullptr;
}

// A null panel or an absent dialog counts as not shown, so callers need no test of their own.
bool IsShown(InGamePanel_cl* panel, int index) {
    QuillmarchUIBase_cl* ui = panel ? panel->GetDialog(index) : nullptr;
    return ui && ui->IsVisible();
}

// Null has three causes: no panel, no dialog at that index, or a dialog that doesn't implement
// IPadFocusWindow. Callers treat them alike.
IPadFocusWindow* PadWindow(InGamePanel_cl* panel, int index) {
    return panel ? dynamic_cast<IPadFocusWindow*>(panel->GetDialog(index)) : nullptr;
}

// The box object can exist while no box is up, so the current id decides and not the pointer
// alone.
bool IsMessageBoxOpen() {
    const MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    return box && box->GetCurrentBoxId() != MessageBoxDialog_cl::kNoBox;
}

// With start set, a press is reported once and there is no dead zone, as START and SELECT need;
// without it, the sticks get a dead zone of 0.25 so that a slightly off-centre stick reads as
// idle.
VInputOptions PadOptions(bool start) {
    VInputOptions o;
    o.bAnalog = false;
    o.bOnceOnKeyDown = start;
    o.bAlwaysInRange = false;
    o.fDeadZone = start ? 0.0f : 0.25f;
    o.fHoldTime = 0.0f;
    o.fSensitivity = 1.0f;
    o.iOnValue = 1;
    o.iOffValue = -1;
    return o;
}

// Without an input map each control reads 0, which the callers take as released.
float Trigger(const VInputMap* map, int control) { return map ? map->GetTriggerState(control) : 0.0f; }

float EngineTime() {
    return EngineClock::Now();
}

CKeyOption& Keys() { return COptionManager::GetInstance().m_Key; }

void PostToWindow(UINT message, WPARAM flags, int x, int y) {
    // x goes to the low word and y to the high word: 100, 50 becomes 0x00320064. The masks keep a
    // negative x from spilling its sign bits into y.
    const LPARAM lParam = static_cast<LPARAM>((static_cast<unsigned>(x) & 0xFFFFu) | ((static_cast<unsigned>(y) & 0xFFFFu) << 16));
    // SendMessageA returns after the window procedure has handled the message, so a button-up and
    // the move sent after it arrive in that order and before the caller goes on.
    SendMessageA(Vision::Video::GetWindow(), message, flags, lParam);
}

// Cursor mode switched on while the pad is in use: the play scene chooses
// the pad's focus window at once.
class PadFocusOnModeChange : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        const auto* change = dynamic_cast<UIModeChangeDataObject_cl*>(data);
        // Any other callback data makes the cast null and is ignored, as is the switch out of
        // cursor mode. A useGamePad other than 0 also ends it here.
        if (!change || !change->m_bUIMode || COptionManager::GetInstance().m_Control.useGamePad != 0) return;
        // The mode can change while another kind of scene is current; the cast then gives null and
        // nothing happens.
        if (auto* scene = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetCurrentScene()))
            scene->UpdatePadFocusWindow();
    }
};
// Kept for the whole run (the engine's callback lists outlive the scenes).
PadFocusOnModeChange& ModeChangeHandler() {
    // One object for all calls: GamePadSetup relies on the same address coming back when it asks
    // whether the handler is registered.
    static auto* handler = new PadFocusOnModeChange;
    return *handler;
}

}  // namespace

// A substring match without regard to case: "Wireless Controller" is lowered and contains the
// third word, so it gets kXboxLayout. A name with none of the words, an empty one included, gets
// the generic layout.
const PlayScene::PadLayout& PlayScene::FindPadLayout(const std::string& deviceName) {
    std::string lower = deviceName;
    // The cast to unsigned char matters for device names with non-ASCII bytes, because tolower is
    // undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : kXboxNames)
        if (lower.find(word) != std::string::npos) return kXboxLayout;
    return kGenericLayout;
}

// The span views the constant table and copies nothing, so it may be kept for as long as the
// caller likes.
std::span<const int> PlayScene::GetPadPriorityList() { return kPriority; }

// Null means the window has no focus name. UpdatePadFocusWindow then leaves its name empty and
// tries the windows outside the flagged set.
const char* PlayScene::GetPadFocusName(int dialogIndex) {
    for (const FocusRow& row : kFocusNames)
        if (row.index == dialogIndex) return row.name;
    return nullptr;
}

// Reports what the emission walk of ProcessPadInput has pressed and not yet released, which can
// differ from the buttons physically down. The range test comes first, so an action outside the
// table is simply not held.
bool PlayScene::IsPadActionHeld(int action) const {
    return action >= 0 && action < CKeyOption::kActionCount && m_PadHeld[action] != 0;
}

void PlayScene::GamePadSetup() {
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    // With no map or no active pad nothing is mapped or registered, so the setup has to run again
    // once a pad is there.
    if (!m_pInputMap || !pad.IsActive()) return;
    const PadLayout& layout = FindPadLayout(pad.GetName());
    const VInputOptions startOptions = PadOptions(true);
    const VInputOptions axisOptions = PadOptions(false);
    for (unsigned i = 0; i < 4; ++i) m_pInputMap->MapTrigger(80 + static_cast<int>(i), pad, i);
    m_pInputMap->MapTrigger(86, pad, 6);
    m_pInputMap->MapTrigger(89, pad, 16);
    m_pInputMap->MapTrigger(kStart, pad, 4, startOptions);
    m_pInputMap->MapTrigger(kSelect, pad, 5, startOptions);
    // Two pad controls form one signed value, the first for negative and the second for positive.
    // ProcessPadCursorInput reads the sign as left or right, up or down.
    m_pInputMap->MapTriggerAxis(kLeftX, pad, 9, 10, axisOptions);
    m_pInputMap->MapTriggerAxis(kLeftY, pad, 7, 8, axisOptions);
    // This is where the layouts differ: control 92 + i takes buttons[i], so the rest of the code
    // can use kB, kY, kL1, kL2 and kR2 whatever the device is.
    for (int i = 0; i < 8; ++i) m_pInputMap->MapTrigger(92 + i, pad, layout.buttons[i]);
    m_pInputMap->MapTriggerAxis(87, pad, layout.rightX[0], layout.rightX[1], axisOptions);
    m_pInputMap->MapTriggerAxis(kRightY, pad, layout.rightY[0], layout.rightY[1], axisOptions);
    VScaleformManager::GlobalManager().RegisterGamePadTrigger();
    // The setup can run more than once while the handler lives on, so the test keeps one mode
    // change from being handled twice.
    if (!UIEventCallbacks::OnUIModeChanged.IsRegistered(&ModeChangeHandler()))
        UIEventCallbacks::OnUIModeChanged.RegisterCallback(&ModeChangeHandler());
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->ResetInputState();
}

void PlayScene::ProcessPadInput() {
    CMyPlayer* player = GetMyPlayer();
    // A pad that stops being active sends no more stick values, so a moving player would keep
    // walking. Both axes are sent back to zero here, and the lock-on mode is ended as well.
    if (!VInputManagerPC::GetPad(0).IsActive()) {
        if (!player) return;
        if (player->IsMoving()) {
            OnPadAxis(0.0f, m_fInputAxis[0], kHorizontal);
            OnPadAxis(0.0f, m_fInputAxis[1], kVertical);
            m_fInputAxis[0] = m_fInputAxis[1] = 0.0f;
        }
        if (player->IsLockOnMode()) player->SetLockOnMode(false);
        return;
    }
    const CKeyOption& keys = Keys();
    VInputMap* map = m_pInputMap;

    // The three mouse-button actions, to the picking listener.
    const struct {
        int action, button;
    } mouseActions[] = {{A::DefaultAttack, 0}, {A::SpecialAttack, 2}, {A::SubWeaponAttack, 1}};
    // This has to run before the emission walk, which clears m_PadHeld: the button-up is sent on
    // the strength of that flag. The button-down goes out on each call while the action is active,
    // not just on the first.
    for (const auto& m : mouseActions) {
        if (keys.IsPadActionActive(map, m.action))
            (void)InvokeMouseButtonCallback(m_pPicking.get(), &VInputCallbacks::OnMouseButtonDown, m.button);
        else if (m_PadHeld[m.action])
            (void)InvokeMouseButtonCallback(m_pPicking.get(), &VInputCallbacks::OnMouseButtonUp, m.button);
    }

    // The snapshot of held buttons.
    std::uint8_t held[kPadControlCount] = {};
    int heldCount = 0;
    for (int control = kPadFirstControl; control < kPadFirstControl + kPadControlCount; ++control) {
        // Sticks are left out, so a tilted stick neither turns a single press into a chord nor
        // counts as a button itself.
        if (IsPadAxis(control) || Trigger(map, control) == 0.0f) continue;
        held[control - kPadFirstControl] = 1;
        ++heldCount;
    }

    // The choice: the last match for one button, the first chord for more.
    int chosen = -1;
    // The two cases read kPriority in opposite ways. If one button matches actions 28 and 4, which
    // stand in that order, the loop runs on and 4 wins; if a chord matches both, the break makes
    // 28 win.
    if (heldCount == 1) {
        for (int action : kPriority)
            if (keys.IsPadActionHit(held, map, action)) chosen = action;
    } else if (heldCount >= 2) {
        for (int action : kPriority) {
            // With two or more buttons down single-button actions aren't tried. Two of them
            // pressed together therefore choose nothing, and the walk below, finding no chosen
            // action, releases all that it holds.
            if (!keys.IsPadChord(action)) continue;
            if (keys.IsPadActionHit(held, map, action)) {
                chosen = action;
                break;
            }
        }
    }
    // START overrides whatever the buttons matched, so cursor mode can be reached with other
    // buttons held. The walk presses it because UIModeChange is itself in kPriority.
    if (heldCount >= 1 && held[kStart - kPadFirstControl]) chosen = A::UIModeChange;

    // Directions and evade.
    float x = 0.0f, y = 0.0f;
    // Directions are read outside kPriority, so walking goes on whichever button action is chosen.
    // Left wins over Right and Up over Down if both are active; one of each pair gives a diagonal.
    if (keys.IsPadActionActive(map, A::Left))
        x = -1.0f;
    else if (keys.IsPadActionActive(map, A::Right))
        x = 1.0f;
    if (keys.IsPadActionActive(map, A::Up))
        y = -1.0f;
    else if (keys.IsPadActionActive(map, A::Down))
        y = 1.0f;
    // The key-down repeats on each call while the action is active. m_bPadEvadeHeld remembers it
    // so that the key-up is sent exactly once afterwards.
    if (keys.IsPadActionActive(map, A::Evade)) {
        OnInputKey(kKeyDown, A::Evade);
        m_bPadEvadeHeld = 1;
    } else if (m_bPadEvadeHeld) {
        OnInputKey(kKeyUp, A::Evade);
        m_bPadEvadeHeld = 0;
    }
    // OnPadAxis gets the new value together with the previous one, so m_fInputAxis may be
    // overwritten only after both calls; otherwise old and new would be equal and the change lost.
    OnPadAxis(x, m_fInputAxis[0], kHorizontal);
    OnPadAxis(y, m_fInputAxis[1], kVertical);
    m_fInputAxis[0] = x;
    m_fInputAxis[1] = y;

    // The emission walk: release what was held before the chosen action,
    // press the chosen one; later actions wait for a later frame's walk.
    for (int action : kPriority) {
        const int code = keys.GetKey(action);
        if (action == chosen) {
            // An action without a key skips the keyboard buffer but still reaches OnInputKey, so
            // it works from the pad alone. While it stays chosen the press is repeated on each
            // call.
            if (code != CKeyOption::kNoKey && g_pKeyboardBuffer) g_pKeyboardBuffer->OnKeyEvent(code, 0);
            OnInputKey(kKeyDown, action);
            m_PadHeld[action] = 1;
            break;
        }
        if (!m_PadHeld[action]) continue;
        if (code != CKeyOption::kNoKey && g_pKeyboardBuffer) g_pKeyboardBuffer->OnKeyEvent(code, 1);
        OnInputKey(kKeyUp, action);
        m_PadHeld[action] = 0;
    }

    // A ground-aimed skill is aimed with the rotation actions moving the
    // cursor.
    const TB_SKILL* skill = player ? CTableManager::FindSkill(static_cast<std::uint32_t>(player->GetCurSkillRow())) : nullptr;
    const int type = skill ? player->GetSkillType(skill) : 0;
    // Other skill types, and no player or skill at all (type 0), end here with the cursor
    // untouched.
    if (type != 4 && type != 11) return;
    VMousePC& mouse = VInputManagerPC::GetMouse();
    float cx = mouse.GetX(), cy = mouse.GetY();
    const float startX = cx, startY = cy;
    if (keys.IsPadActionActive(map, A::RotationLeft))
        cx -= kAimNudge;
    else if (keys.IsPadActionActive(map, A::RotationRight))
        cx += kAimNudge;
    if (keys.IsPadActionActive(map, A::RotationUp))
        cy -= kAimNudge;
    else if (keys.IsPadActionActive(map, A::RotationDown))
        cy += kAimNudge;
    // The nudge is 7 per call and axis, whatever the stick's tilt, so the aiming speed follows the
    // call rate. Without a nudge the position isn't written back, which leaves the cursor to the
    // real mouse.
    if (cx != startX || cy != startY) mouse.SetPosition(cx, cy);
}

// Entries stay at their control's place and are not packed: with just the third control active,
// out[2] is filled and the result is 1. A caller must go through all kPadControlCount entries and
// not the first count of them.
int PlayScene::CollectPadControlStates(PadControlState (&out)[kPadControlCount]) const {
    int count = 0;
    for (int i = 0; i < kPadControlCount; ++i) {
        out[i] = PadControlState{};
        const int control = kPadFirstControl + i;
        const float state = Trigger(m_pInputMap, control);
        if (state == 0.0f) continue;
        out[i].control = control;
        out[i].button = IsPadAxis(control) ? 0 : 1;
        // A stick at -0.5 gives button 0 and direction -1; a pressed button gives button 1 and
        // direction 0.
        out[i].direction = IsPadAxis(control) ? (state > 0.0f ? 1 : -1) : 0;
        ++count;
    }
    return count;
}

void PlayScene::ProcessPadCursorInput() {
    // While the option window waits for a pad key the controls go to it.
    COptionManager& options = COptionManager::GetInstance();
    if (options.IsCapturingPadKey()) {
        PadControlState states[kPadControlCount];
        const int count = CollectPadControlStates(states);
        COptionManager::PadCaptureRecord records[kPadControlCount];
        for (int i = 0; i < kPadControlCount; ++i)
            records[i] = {states[i].reserved, states[i].control, states[i].button, states[i].direction};
        // At most 20 capture steps per call, ended early when StepPadCapture returns true. The
        // return after it keeps the key being captured from also clicking or moving the cursor.
        for (int i = 0; i < 20; ++i)
            if (options.StepPadCapture(records, count)) break;
        return;
    }
    VMousePC& mouse = VInputManagerPC::GetMouse();
    int x = static_cast<int>(mouse.GetX());
    int y = static_cast<int>(mouse.GetY());
    VInputMap* map = m_pInputMap;

    // The virtual left and right buttons (L2, R2).
    struct Click {
        int control;
        float* stored;
        UINT down, up;
        WPARAM flag;
    };
    const Click clicks[] = {{kL2, &m_fPadLeftClick, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
                            {kR2, &m_fPadRightClick, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON}};
    // Each press or release ends the call, so at most one button changes per call, and stick,
    // wheel and key actions wait for the next one.
    for (const Click& c : clicks) {
        // Y confirms the maze entry window's selection (between the two
        // clicks: a left click goes first).
        if (c.control == kR2 && Trigger(map, kY) > 0.0f) {
            InGamePanel_cl* panel = GetInGamePanel();
            IPadFocusWindow* maze = PadWindow(panel, kMazeEnterIndex);
            if (maze && maze->ConfirmPadSelection()) return;
        }
        const float state = Trigger(map, c.control);
        // The stored value tells a new press from a held one. While a trigger stays down neither
        // branch applies, so the code below still moves the cursor and a drag is possible.
        if (state > 0.0f && *c.stored == 0.0f) {
            PostToWindow(c.down, c.flag, x, y);
            *c.stored = state;
            return;
        }
        if (state <= 0.0f && *c.stored > 0.0f) {
            PostToWindow(c.up, c.flag, x, y);
            // The extra move carries no button flag, so the window sees the cursor at this spot
            // with the button already released.
            PostToWindow(WM_MOUSEMOVE, 0, x, y);
            *c.stored = 0.0f;
            return;
        }
    }

    // Cursor steps from the left stick, 1 pixel while L1 is held.
    const int step = Trigger(map, kL1) > 0.0f ? 1 : 10;
    const float dx = Trigger(map, kLeftX);
    const float dy = Trigger(map, kLeftY);
    // Only the sign of the stick counts: a slight and a full tilt both move 10 pixels per call, or
    // 1 with L1, and a diagonal moves that much on both axes.
    if (dx != 0.0f) x += dx > 0.0f ? step : -step;
    if (dy != 0.0f) y += dy > 0.0f ? step : -step;
    // With the stick idle nothing is written, so the real mouse keeps its place and the fraction
    // cut off in the conversion to int isn't lost.
    if (dx != 0.0f || dy != 0.0f) mouse.SetPosition(static_cast<float>(x), static_cast<float>(y));

    // The wheel from the right stick, one step every 0.2 s at most.
    const float now = EngineTime();
    // A stored time of 0 stands for no step yet; the whole clock time then counts as elapsed.
    const float since = m_fPadWheelTime == 0.0f ? now : now - m_fPadWheelTime;
    if (since > kWheelInterval) {
        const float wheel = Trigger(map, kRightY);
        if (wheel != 0.0f) {
            WPARAM flags = 0;
            if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
            if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
            // A positive stick value turns the wheel by -120, which Windows defines as a turn
            // towards the user, and a negative one by 120.
            const int delta = wheel > 0.0f ? -kWheelDelta : kWheelDelta;
            // The wheel amount belongs in the high word: -120 becomes 0xFF88 and then 0xFF880000.
            // Without the 16-bit casts the sign would fill the upper half of a 64-bit WPARAM.
            flags |= static_cast<WPARAM>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta))) << 16;
            PostToWindow(WM_MOUSEWHEEL, flags, x, y);
        }
        // The time is renewed even when the stick is idle, so the steps fall on a running 0.2 s
        // beat and a fresh push may wait for the next one.
        m_fPadWheelTime = now;
    }

    // START, SELECT and B as their key actions.
    const struct {
        int action, control;
    } keyActions[] = {{A::UIModeChange, kStart}, {A::PickupItem, kSelect}, {A::SystemMenuAndClose, kB}};
    for (int i = 0; i < 3; ++i) {
        if (Keys().GetKey(keyActions[i].action) == 0) continue;
        const float state = Trigger(map, keyActions[i].control);
        // The key-down is sent again on each call while the control is on, the key-up once when it
        // goes off. m_fPadKeyStates follows the order of keyActions, so the two must be changed
        // together.
        if (state > 0.0f)
            OnInputKey(kKeyDown, keyActions[i].action);
        else if (m_fPadKeyStates[i] > 0.0f)
            OnInputKey(kKeyUp, keyActions[i].action);
        m_fPadKeyStates[i] = state;
    }
}

// Chooses a name, then lets the window lay itself out or makes it the navigation's active panel,
// and lastly moves the cursor. A failure in the last part leaves the cursor where it is, but the
// active panel has already changed.
void PlayScene::UpdatePadFocusWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    std::string name;
    // The lowest dialog index wins when several flagged windows are visible, not the one opened
    // last.
    for (int index = 0; index < InGamePanel_cl::kDialogCount; ++index) {
        auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
        if (!dialog || !dialog->IsVisible() || (dialog->GetAttribute() & 1u) == 0) continue;
        // The first flagged window ends the walk, with or without a name; a
        // pop-up the window shows over itself takes the focus instead.
        if (const char* focus = GetPadFocusName(index)) {
            const IPadFocusWindow* pad = PadWindow(panel, index);
            const char* sub = pad ? pad->GetPadSubFocusName() : nullptr;
            // With the inventory (index 0) showing its password pop-up, for example, the name
            // becomes TradePasswordPopup, whose row in kFocusWindows carries the same index.
            name = sub ? sub : focus;
        }
        break;
    }
    if (name.empty()) {
        // Windows outside the flagged set, in this order.
        IPadFocusPort& port = PadFocusPort();
        if (IsShown(panel, kMazeEnterIndex)) {
            name = "MazeEnter";
        } else if (port.IsDivideBoxOpen()) {
            name = "DivideBox";
        } else if (IPadFocusWindow* tower = PadWindow(panel, kInfiniteTowerIndex); tower && tower->IsPadMode()) {
            // The tower runs its own pad mode, so the navigation's active panel and the cursor are
            // left alone.
            tower->StartPadMode();
            return;
        } else if (IsShown(panel, kCashShopIndex)) {
            name = "CashShop";
        } else if (port.IsRoomSetupOn()) {
            name = "MyRoomSetup";
        } else if (port.IsRoomMenuOn()) {
            name = "MyRoomMenu";
        } else if (panel->GetDialog(kQuickMenuIndex)) {
            name = "menu";
        }
    }
    // While a message box is up the focus isn't moved to a window behind it.
    if (name.empty() || IsMessageBoxOpen()) return;
    if (ApplyWindowPadLayout(name)) return;
    VScaleformGamePadManager& navigation = VScaleformGamePadManager::GetInstance();
    // From here on CheckPadFocusWindow watches this name; it reads the active panel back from the
    // navigation.
    navigation.SetActivePanel(name);
    PlaySceneServices::Get().padFocusWindow = name;
    float point[2] = {0.0f, 0.0f};
    if (!navigation.GetFocusPosition(name, point[0], point[1])) return;
    int wx = 0, wy = 0;
    if (!GetPadFocusWindowPosition(name, wx, wy)) return;
    // The focus point is adjusted by the window's position, which is 0, 0 for rows that aren't
    // placed.
    ToScreenFocusPosition(point, wx, wy);
    VInputManagerPC::GetMouse().SetPosition(point[0], point[1]);
}

// True means the window has built its layout and the caller must not set up the navigation. False
// covers a name without a row, a hidden window, one without the pad interface and a layout that
// wasn't built.
bool PlayScene::ApplyWindowPadLayout(const std::string& name) {
    InGamePanel_cl* panel = GetInGamePanel();
    for (const OwnLayoutRow& row : kOwnLayoutWindows) {
        if (name != row.name) continue;
        if (!IsShown(panel, row.index)) return false;
        IPadFocusWindow* pad = PadWindow(panel, row.index);
        return pad && pad->BuildGamepadLayout();
    }
    return false;
}

// The result says whether the name counts as open; x and y are its offset and start at 0, so an
// open window without a position of its own gives 0, 0.
bool PlayScene::GetPadFocusWindowPosition(const std::string& name, int& x, int& y) {
    x = y = 0;
    InGamePanel_cl* panel = GetInGamePanel();
    const FocusWindow* row = FindFocusWindow(name);
    if (!row) return false;
    QuillmarchUIBase_cl* dialog = row->index >= 0 && panel ? panel->GetDialog(row->index) : nullptr;
    IPadFocusPort& port = PadFocusPort();
    switch (row->open) {
        case Open::Visible:
            if (!dialog || !dialog->IsVisible()) return false;
            break;
        case Open::SubFocus: {
            const IPadFocusWindow* pad = PadWindow(panel, row->index);
            const char* sub = pad ? pad->GetPadSubFocusName() : nullptr;
            // The pop-up counts as open only while its window reports this very name; another
            // pop-up on the same window doesn't do.
            if (!sub || name != sub) return false;
            break;
        }
        case Open::Exists:
            if (!dialog) return false;
            break;
        case Open::VisibleOrExists:  // open while visible, placed whenever it exists
            if (!dialog) return false;
            // The position is filled in even when the result is false, so here x and y say nothing
            // about being open.
            dialog->GetPosition(x, y);
            return dialog->IsVisible();
        case Open::MessageBox:
            return IsMessageBoxOpen();
        case Open::ContextMenu:
            if (!port.IsContextMenuOpen()) return false;
            port.GetContextMenuPosition(x, y);
            return true;
        case Open::DivideBox:
            if (!port.IsDivideBoxOpen()) return false;
            port.GetDivideBoxPosition(x, y);
            return true;
        case Open::RoomSetup:
        case Open::RoomMenu: {
            if (!(row->open == Open::RoomSetup ? port.IsRoomSetupOn() : port.IsRoomMenuOn())) return false;
            if (row->open == Open::RoomSetup) {
                PlaySceneServices::CentredPadPanel(name, x, y);
            } else {
                int width = 0, height = 0;
                VScaleformGamePadManager::GetInstance().GetEntrySize(name, width, height);
                // An entry 300 wide on a 1280 wide screen starts at x = 980; y stays 0, at the
                // top.
                x = Vision::Video::GetXRes() - width;
            }
            return true;
        }
    }
    if (row->placed && dialog) dialog->GetPosition(x, y);
    return true;
}

void PlaySceneServices::CentredPadPanel(const std::string& name, int& x, int& y) {
    int width = 0, height = 0;
    VScaleformGamePadManager::GetInstance().GetEntrySize(name, width, height);
    // Each half is rounded down separately: 1280 and 301 give 640 - 150 = 490. An entry larger
    // than the screen gets a negative position.
    x = Vision::Video::GetXRes() / 2 - width / 2;
    y = Vision::Video::GetYRes() / 2 - height / 2;
}

bool PlayScene::IsPadFocusWindowOpen(const std::string& name) {
    InGamePanel_cl* panel = GetInGamePanel();
    // The tower has no row in kFocusWindows, so it has to be answered before the lookup, which
    // would report it as closed.
    if (name == "InfiniteTower") {
        const IPadFocusWindow* tower = PadWindow(panel, kInfiniteTowerIndex);
        return tower && tower->IsPadMode();
    }
    const FocusWindow* row = FindFocusWindow(name);
    if (!row) return false;
    switch (row->keep) {
        case Keep::Never:
            return false;
        case Keep::Visible:
            return IsShown(panel, row->index);
        case Keep::Exists:
            return panel && panel->GetDialog(row->index);
        case Keep::AsOpen:
            break;
    }
    // Only the open state is wanted here; the position is thrown away.
    int x = 0, y = 0;
    return GetPadFocusWindowPosition(name, x, y);
}

void PlayScene::CheckPadFocusWindow() {
    // A copy, because UpdatePadFocusWindow can change the active panel. An empty name means no
    // window has been given the focus, and this check doesn't make a first choice.
    const std::string active = VScaleformGamePadManager::GetInstance().GetActivePanel();
    if (active.empty() || IsPadFocusWindowOpen(active)) return;
    UpdatePadFocusWindow();
}

void PlayScene::UpdatePadHelper(bool padInUse, bool cursorMode) {
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* helper = panel ? panel->GetDialog(kPadHelperIndex) : nullptr;
    if (!helper) return;
    const std::string& active = VScaleformGamePadManager::GetInstance().GetActivePanel();
    // The helper is handed the active panel on each call, so it follows a change of focus without
    // being told. If any of the three conditions fails it is hidden, and SetVisible is called only
    // when it is still showing.
    if (padInUse && cursorMode && !active.empty()) {
        if (auto* pad = dynamic_cast<IPadFocusWindow*>(helper)) pad->ShowForPanel(active);
        return;
    }
    if (helper->IsVisible()) helper->SetVisible(false);
}

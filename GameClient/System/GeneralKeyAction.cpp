// CGeneral::OnKeyAction: the client-wide dispatcher of bound keys. A window
// or HUD piece may take the key first; a released key may be a global action
// (open or close a window, hide the UI, screenshot, macro chat, personal
// room, cash shop ...); everything else goes to the local player's input.
#include <cstdint>
#include <span>
#include <string>

#include "Combat/VDamageVisualizer.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneManager.h"
#include "System/AreaPorts.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MYROOM_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kNoKey = 127;
constexpr int kQuickMenuKey = 213;
// Keys the NPC conversation window keeps for itself.
constexpr int kNpcTalkKeys[] = {209, 196, 208, 176, 177, 178};
// Player state flag that stops the key actions at once.
constexpr std::uint32_t kPlayerStopsKeys = 0x8;

// Key-option actions.
enum KeyActionId : int {
    kActPickupItem = 28,
    kActVoiceRing = 35,
    kActUIModeChange = 42,
    kActUIHide = 43,
    kActCharacterInfoUI = 44,
    kActInventoryUI = 46,
    kActSkillUI = 47,
    kActQuestUI = 48,
    kActCommunityUI = 49,
    kActAchievementUI = 50,
    kActLeagueUI = 51,
    kActMyRoom = 52,
    kActHelper = 53,
    kActPartySearch = 54,
    kActMemorial = 55,
    kActTrade = 56,
    kActMapUI = 57,
    kActSystemMenuAndClose = 58,
    kActKeyHelp = 59,
    kActCashShop = 60,
    kActAkashicRecordBook = 61,
    kActRanking = 62,
    kActMacroChat1 = 63,
};
constexpr int kMacroChatCount = 10;

// In-game panel window indexes.
enum WindowIndex : int {
    kWndInventory = 0,
    kWndShape = 1,
    kWndSkill = 3,
    kWndQuest = 8,
    kWndChatting = 9,
    kWndNPCTalk = 13,
    kWndWorldMap = 20,
    kWndCommunity = 23,
    kWndFeralogue = 34,
    kWndSystemMenu = 36,
    kWndAchievement = 38,
    kWndPartySearch = 45,
    kWndPartyAutoSearch = 47,
    kWndHelperInfo = 53,
    kWndLeagueInfo = 55,
    kWndExchange = 64,
    kWndKeyInfo = 69,
    kWndGachaResult = 72,
    kWndRankingList = 73,
    kWndWebCashShop = 93,
    kWndRouletteEvent = 95,
    kWndAkashicRecordBook = 97,
    kWndCardMatchGame = 103,
};

// Message ids.
constexpr int kMsgInteractionBlocksAll = 1537;
constexpr int kMsgInteractionBlocksSkill = 1526;
constexpr int kMsgInteractionBlocksPartySearch = 29119;
constexpr int kMsgRoomEnter = 22004;
constexpr int kMsgRoomLowLevel = 22002;
constexpr int kMsgRoomCreate = 22000;
constexpr int kMsgRoomNoMoney = 22003;
constexpr int kTextRoomNotHere = 29063;
constexpr int kTextRoomIsOwn = 58247;
constexpr int kPopUpNotHere = 52324;
constexpr int kHelpUIModeChange = 103;
constexpr int kHelpWorldMap = 320;
constexpr int kRoomMazeKind = 6;
constexpr int kSoloMazeKind = 1;
constexpr int kCharacterOnlyMazeKind = 15;
constexpr std::uint8_t kNoSystemMenuWorldMode = 9;
constexpr std::uint32_t kMyRoomInfoKey = 1;
// Server options: ranking, cash shop, trade.
constexpr int kServerOptionRanking = 3;
constexpr int kServerOptionCashShop = 4;
constexpr int kServerOptionTrade = 11;

bool IsBound(int action, int key) { return KeyBindingPort().IsKeyBoundToAction(action, key); }

// A window counts as open when its visibility query says so.
bool IsWindowOpen(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* ui = panel ? panel->GetDialog(index) : nullptr;
    return ui && ui->IsVisible();
}

bool InTownOrRoomMaze() {
    IWorldPort& world = WorldPort();
    return world.GetWorldType() == IWorldPort::kTown ||
           (world.GetCurrentMazeNumber() != 0 && world.GetCurrentMazeKind() == kRoomMazeKind);
}

bool AnswerNothing(int) { return true; }

void ShowBox(int messageId) { WindowPort().ShowMessageBox(messageId, &AnswerNothing); }

void PlayerInput(int key, int state) {
    IPlayerPort& player = PlayerPort();
    if (player.Exists()) player.InputProcess(key, state);
}

void TakeScreenShot(CGeneral& general) {
    general.SaveScreenShot(COptionManager::GetInstance().m_Game.screenShotExt == 0);
}

// The text of pop-up 52324 as a system line of the chat window.
void AddNotHereLine() {
    const TB_UI_POPUP* popup = CTableManager::FindUIPopUp(kPopUpNotHere);
    const TB_UI_STRING* text = popup ? CTableManager::FindUIString(popup->bodyTextId) : nullptr;
    if (text && !text->text.empty()) ChatPort().AddSystemLine(text->text);
}

// ---- Personal room ----

void SendRoomEnter() {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_ENTER_REQ(PlayerPort().GetObjectId(), 0);
}

void OpenPersonalRoom() {
    ICommunityPort& rooms = CommunityPort();
    if (rooms.IsRoomEnterCoolTime() || IsWindowOpen(kWndPartyAutoSearch)) return;
    IWorldPort& world = WorldPort();
    const bool inRoomMaze = world.GetWorldType() == IWorldPort::kMaze && world.GetCurrentMazeKind() == kRoomMazeKind;
    const bool allowed = world.GetWorldType() == IWorldPort::kTown || (inRoomMaze && !rooms.IsOwnRoom());
    if (!allowed) {
        ChatPort().AddSystemMessage(inRoomMaze && rooms.IsOwnRoom() ? kTextRoomIsOwn : kTextRoomNotHere);
        return;
    }
    if (rooms.HasRoom()) {
        WindowPort().ShowMessageBox(kMsgRoomEnter, [](int button) {
            if (button == 0) SendRoomEnter();
            return true;
        });
        return;
    }
    IPlayerPort& player = PlayerPort();
    const TB_MYROOM_INFO* row = CTableManager::FindMyroomInfo(kMyRoomInfoKey);
    if (!player.Exists() || !row) return;
    if (static_cast<std::int64_t>(player.GetLevel()) < static_cast<std::int64_t>(row->minimumLevel)) {
        ShowBox(kMsgRoomLowLevel);
        return;
    }
    const std::uint32_t price = row->creationCost;
    WindowPort().ShowMessageBox(kMsgRoomCreate, [price](int button) {
        if (button != 0) return true;
        if (PlayerPort().GetMoney() < static_cast<std::int64_t>(price))
            WindowPort().ReserveMessageBox(kMsgRoomNoMoney);
        else
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_CREATE_REQ(1);
        return true;
    });
}

// ---- The window actions ----

void TradeOrNotHere() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (InTownOrRoomMaze()) {
        if (panel) panel->Toggle(kWndExchange, nullptr);
    } else {
        AddNotHereLine();
    }
}

void CashShopOrNotHere() {
    if (InTownOrRoomMaze()) {
        if (!HudPort().IsCashShopOpen()) HudPort().ShowCashShop();
    } else {
        AddNotHereLine();
    }
}

enum class Argument { None, Player };

// One window action: message boxes by UI interaction state, the conditions
// for the effect, then the effect (a window toggle or an operation).
struct WindowAction {
    int action;
    int boxWhenState3;     // interaction state 3: this box (0: none)
    int boxWhenBusy;       // any other non-zero interaction state (0: none)
    bool (*guard)();       // null: always
    void (*before)();      // runs before the toggle (null: nothing)
    int toggleIndex;       // -1: `effect` instead
    Argument argument;
    void (*effect)();
};

// Tested in this order; the first action bound to the key runs.
constexpr WindowAction kWindowActions[] = {
    {kActInventoryUI, kMsgInteractionBlocksAll, 0, nullptr, nullptr, kWndInventory, Argument::None, nullptr},
    {kActSkillUI, kMsgInteractionBlocksAll, kMsgInteractionBlocksSkill,
     [] { return IsWindowOpen(kWndSkill) || WorldPort().IsSkillWindowAllowed(); }, nullptr, kWndSkill,
     Argument::None, nullptr},
    {kActCharacterInfoUI, kMsgInteractionBlocksAll, 0, nullptr, nullptr, kWndShape, Argument::Player, nullptr},
    {kActLeagueUI, 0, 0, [] { return CommunityPort().IsLeagueMember(); }, nullptr, kWndLeagueInfo, Argument::None,
     nullptr},
    {kActQuestUI, 0, 0, nullptr, [] { WindowPort().SetQuestWindowFlag(1); }, kWndQuest, Argument::Player, nullptr},
    {kActMapUI, 0, 0, nullptr, [] { HelpPopupPort().ShowHelpPopup(kHelpWorldMap); }, kWndWorldMap, Argument::None,
     nullptr},
    {kActCommunityUI, 0, 0, nullptr, nullptr, kWndCommunity, Argument::None, nullptr},
    {kActAchievementUI, 0, 0, nullptr, nullptr, kWndAchievement, Argument::None, nullptr},
    {kActHelper, 0, 0, [] { return CGeneral::GetInstance().IsFeatureEnabled(0); }, nullptr, kWndHelperInfo,
     Argument::None, nullptr},
    {kActPartySearch, kMsgInteractionBlocksPartySearch, kMsgInteractionBlocksPartySearch, nullptr, nullptr,
     kWndPartySearch, Argument::None, nullptr},
    {kActMemorial, 0, 0, nullptr, nullptr, kWndFeralogue, Argument::None, nullptr},
    {kActTrade, 0, 0,
     [] { return PlayerPort().GetTradeState() == 0 && ServerOptionPort().GetOption(kServerOptionTrade) != 0; },
     nullptr, -1, Argument::None, &TradeOrNotHere},
    {kActMyRoom, 0, 0, [] { return CGeneral::GetInstance().IsFeatureEnabled(1); }, nullptr, -1, Argument::None,
     &OpenPersonalRoom},
    {kActAkashicRecordBook, 0, 0,
     [] {
         InGamePanel_cl* panel = GetInGamePanel();
         return panel && panel->GetDialog(kWndAkashicRecordBook) && !IsWindowOpen(kWndAkashicRecordBook);
     },
     nullptr, kWndAkashicRecordBook, Argument::None, nullptr},
    {kActRanking, 0, 0, [] { return ServerOptionPort().GetOption(kServerOptionRanking) != 0; }, nullptr,
     kWndRankingList, Argument::None, nullptr},
    {kActKeyHelp, 0, 0, nullptr, nullptr, kWndKeyInfo, Argument::None, nullptr},
    {kActCashShop, 0, 0,
     [] { return ServerOptionPort().GetOption(kServerOptionCashShop) != 0 && !IsWindowOpen(kWndNPCTalk); },
     nullptr, -1, Argument::None, &CashShopOrNotHere},
};

void RunWindowAction(const WindowAction& row) {
    const std::uint32_t interaction = WindowPort().GetUIInteractionState();
    if (interaction == 3 && row.boxWhenState3) return ShowBox(row.boxWhenState3);
    if (interaction != 0 && row.boxWhenBusy) return ShowBox(row.boxWhenBusy);
    if (row.guard && !row.guard()) return;
    if (row.before) row.before();
    if (row.toggleIndex < 0) {
        if (row.effect) row.effect();
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    panel->Toggle(row.toggleIndex, row.argument == Argument::Player ? PlayerPort().GetWindowArgument() : nullptr);
}

// The first window action bound to the key; false when none is.
bool RunWindowActionOf(int key) {
    for (const WindowAction& row : kWindowActions) {
        if (!IsBound(row.action, key)) continue;
        RunWindowAction(row);
        return true;
    }
    return false;
}

}  // namespace


void CGeneral::OnKeyAction(int key, int state) {
    IPlayerPort& player = PlayerPort();
    COptionManager& options = COptionManager::GetInstance();
    InGamePanel_cl* panel = GetInGamePanel();

    // 1-3: the panel, HUD piece 2 (the tooltip's detail and description
    // keys) or the NPC conversation may take the key.
    if (WindowPort().IsInputBlocked()) return;
    if (HudPort().HandleSlot2Key(key, state)) return;
    if (IsWindowOpen(kWndNPCTalk))
        for (int npcKey : kNpcTalkKeys)
            if (key == npcKey) return;

    // 4-5: presses belong to the player; double presses and releases go to
    // its input directly.
    if (state == 0) {
        if (player.Exists() && player.InputProcess(key, 0) && !IsBound(kActPickupItem, key))
            player.ReleaseEventObject();
        return;
    }
    if (state == 2 || state == 3) return PlayerInput(key, state);
    if (state != 1) return;

    // 6: outside the play scene only the screenshot key acts.
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) {
        if (key == options.m_Game.screenShotKey) TakeScreenShot(*this);
        return;
    }

    // 7: a release in the play scene.
    if (IsWindowOpen(kWndWebCashShop)) return;
    if (player.Exists() && (player.GetStateFlags() & kPlayerStopsKeys)) return;
    const bool blocked = player.Exists() && player.IsInBlockedState();
    const bool outsideShop = !player.IsPersonalShopMode();
    const bool ownInputOnly = player.Exists() && player.IsOwnInputOnly();
    if (!IsBound(kActPickupItem, key) && player.Exists()) player.ReleaseEventObject();
    if (ownInputOnly) return PlayerInput(key, state);

    if (IsBound(kActUIModeChange, key) && panel) {
        if (options.m_Control.useGamePad == 0 && panel->IsUIMode()) WindowPort().HandleEscape();
        panel->SetCursorMode(!panel->IsUIMode());
        HelpPopupPort().ShowHelpPopup(kHelpUIModeChange);
        if (panel->IsUIMode() && player.Exists() && player.HasKeyMotion()) {
            player.EndKeyMotion();
        } else {
            IChatPort& chat = ChatPort();
            if (chat.Exists() && chat.IsVisible() && !chat.IsWritingFocused()) chat.SetDisableChattingWritableMode();
        }
    }

    IWorldPort& world = WorldPort();
    if (IsBound(kActUIHide, key) && panel) {
        if (world.GetWorldType() == IWorldPort::kTown || world.GetCurrentMazeKind() == kRoomMazeKind) {
            // Hidden for two presses, then shown again.
            if (panel->IsVisible()) {
                panel->SetVisible(false);
                m_byUIHideStep = 1;
            } else if (++m_byUIHideStep >= 3) {
                panel->SetVisible(true);
                m_byUIHideStep = 0;
            }
            CameraPort().SetTargetToPlayer();
        } else {
            panel->SetVisible(!panel->IsVisible());
        }
        // Damage texts go and come with the interface.
        g_DamageVisualizer.m_bHidden = !panel->IsVisible();
    }

    ICutScenePort& cutScene = CutScenePort();
    if (IsBound(kActSystemMenuAndClose, key) && cutScene.Exists() && !cutScene.IsPlay() &&
        world.GetWorldMode() != kNoSystemMenuWorldMode) {
        if (!WindowPort().HandleEscape() && panel) panel->Toggle(kWndSystemMenu, nullptr);
    }

    if (key == options.m_Game.screenShotKey) return TakeScreenShot(*this);
    if (IsWindowOpen(kWndAkashicRecordBook) || IsWindowOpen(kWndRouletteEvent)) return;
    if (cutScene.IsPlay() && cutScene.HandleKey(key, state)) return;
    if (world.GetCurrentMazeNumber() != 0 && world.GetCurrentMazeKind() == kSoloMazeKind)
        return PlayerInput(key, state);
    if (CameraPort().Exists() && CameraPort().GetMode() == 1) return;

    if (options.m_iKeyCaptureState == 0) {
        IChatPort& chat = ChatPort();
        for (int i = 0; i < kMacroChatCount; ++i)
            if (key != kNoKey && IsBound(kActMacroChat1 + i, key) && chat.Exists()) chat.SendMacroChat(i);
    }

    if (blocked) return PlayerInput(key, state);
    bool goOn = outsideShop;
    if (world.GetCurrentMazeKind() == kCharacterOnlyMazeKind)
        goOn = goOn && HasLoginResultFlag() && IsBound(kActCharacterInfoUI, key);
    if (IsWindowOpen(kWndCardMatchGame)) goOn = false;
    IHudPort& hud = HudPort();
    if (!goOn || key == kNoKey || IsWindowOpen(kWndGachaResult) || hud.IsCashShopOpen() ||
        hud.IsInfiniteTowerEnterOpen())
        return PlayerInput(key, state);

    if (hud.MazeEnterHandleKey(key, state) || hud.CasualRaidEnterHandleKey(key, state)) return;
    if (key == kQuickMenuKey) return hud.ExpandQuickMenu();
    if (key == KeyBindingPort().GetActionKey(kActVoiceRing) && hud.IsVoiceRingVisible())
        return hud.SetVisibleVoiceRing(false);
    if (RunWindowActionOf(key)) return;
    PlayerInput(key, state);
}

/*
 * Owns the in-game windows and HUD parts in two index-addressed arrays and carries them through
 * building, loading, per-frame update, toggling and teardown. Create fills the arrays and the
 * child list, the container movie's load call then brings in the sub-movies, and windows loaded on
 * demand follow at their first toggle. Movie calls enter through the callback table and go on to a
 * window found by index. The toggles, the open stack and the cursor mode depend on each other:
 * opening a window that needs the cursor switches to UI mode, and closing the last such window
 * switches back. The arrays and the stack hold plain pointers while the child list holds the
 * references, so an object has to leave all of them together.
 */
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UI/InGame/InGamePanel_cl.h"

#include "UI/Framework/VUserInterfaceScaleformPanel.h"
#include "UI/InGame/InGamePanelContainerCalls.h"

#include "Engine/TextConvert.h"
#include "Network/ContentsAdapter.h"
#include "Network/ContentsSnapshot.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"

#include "Combat/CMySkillList.h"

#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Dialog/Items/ItemStoreRouting.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Engine/VInputManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CGameOption.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "System/GameVideoSystem.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIObjectHandle.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "System/CKeyboardBuffer.h"
#include "Win32/Window.h"
#include "System/FrameStageClock.h"

QM_REGISTER_UI_CLASS(InGamePanel_cl);

namespace {

// The order the windows and HUD parts are built in; the empty indexes are
// left out.
constexpr int kDialogBuildOrder[] = {
    0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 20, 19, 21, 22, 23, 24, 25,
    27, 28, 29, 30, 31, 32, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 76, 77, 78,
    79, 72, 73, 74, 75, 81, 82, 83, 84, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 97, 98, 99, 100,
    101, 102, 103, 104, 105};
// These indexes count on from the windows, and Create subtracts kDialogCount to get the slot in
// m_apHUD. An index in neither list is never constructed by Create, so a new part needs an entry
// here as well as its row.
constexpr int kHudBuildOrder[] = {106, 107, 108, 109, 110, 111, 112, 113, 114, 116, 118, 119, 120,
                                  121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132};

// Windows the toggle and the hide consult.
constexpr int kNpcTalkIndex = 13;
// The client's number-format text for the container; nothing assigns it.
const std::wstring g_strNumberFormat;
constexpr int kPersonalTradeIndex = InGameWindowIndex::kPersonalTrade;
constexpr int kQuickMenuIndex = InGameWindowIndex::kQuickMenu;
// This index is in the HUD build order, so GetDialog serves it from m_apHUD and still finds it
// while the windows are suppressed.
constexpr int kContextMenuIndex = 111;
constexpr int kSystemMenuIndex = 36;
constexpr int kPartyAutoSearchIndex = 47;
constexpr int kMazeResultIndex = InGameWindowIndex::kMazeResult;
constexpr int kToolTipIndex = InGameWindowIndex::kToolTip;
constexpr int kCashShopIndex = InGameWindowIndex::kCashShop;

// Texts of the dungeon retry button.
constexpr std::uint32_t kMazeRetryTextIds[] = {67117, 67118, 67119, 67120};

// Takes whatever GetDialog returns: an empty slot, a suppressed window or a HUD part that is no
// dialog all count as not open, so callers need no test of their own.
bool IsOpenPanelDialog(const QuillmarchUIBase_cl* ui) {
    const auto* dialog = dynamic_cast<const QuillmarchDialogBase_cl*>(ui);
    return dialog && dialog->IsOpen();
}

bool IsCutscenePlaying() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

}  // namespace

InGamePanel_cl::InGamePanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {
    m_iScaleMode = kViewScaleMode;
}

// Destroy leaves the engine callbacks; at process exit the callbacks may be
// gone before the panel, so the destructor calls nothing (the handler base
// drops what is left).
InGamePanel_cl::~InGamePanel_cl() = default;

// "onRightMenuClick"(choice, menu type); see the right-menu block at the end.
ScaleformListenerResult_t* InGamePanelRightMenuClick(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                     VOnExternalInterfaceCall* call);
// "onClickRightPartyMenu"(member id), "onClickMyRightPartyMenu"(): the party
// frames' menus; see the right-menu block at the end.
ScaleformListenerResult_t* InGamePanelPartyMemberMenu(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                      VOnExternalInterfaceCall* call);
ScaleformListenerResult_t* InGamePanelPartyOwnMenu(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                   VOnExternalInterfaceCall* call);
// "onMyroomMenuBtnClick"(button): the room menu (InGamePanelMyRoom.cpp).
ScaleformListenerResult_t* InGamePanelMyRoomMenuClick(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                      VOnExternalInterfaceCall* call);
// "onMyroomButtonClick"(open), "onMyroomSettingBtnClick"(kind, name): the
// room button and the room settings (InGamePanelMyRoom.cpp).
ScaleformListenerResult_t* InGamePanelMyRoomButtonClick(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                        VOnExternalInterfaceCall* call);
ScaleformListenerResult_t* InGamePanelMyRoomSettingClick(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                         VOnExternalInterfaceCall* call);
ScaleformListenerResult_t* InGamePanelMyRoomArrangeClick(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                         VOnExternalInterfaceCall* call);

// "onItemDurabilityMouseOver"(), "onItemDurabilityMouseOut"(),
// "onOverButtonToolTip"(text), "onOutButtonToolTip"(): the tooltip's calls
// of the container (InGamePanelTooltips.cpp).
ScaleformListenerResult_t* InGamePanelDurabilityOver(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                     VOnExternalInterfaceCall* call);
ScaleformListenerResult_t* InGamePanelTooltipOut(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                 VOnExternalInterfaceCall* call);
ScaleformListenerResult_t* InGamePanelButtonTooltip(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                    VOnExternalInterfaceCall* call);

// "onClickDropItem"(serial as decimal text): the drop list's entry clicked;
// the own player picks that drop up.
ScaleformListenerResult_t* InGamePanelClickDropItem(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                                    VOnExternalInterfaceCall* call) {
    // An unsigned 64-bit serial has at most 20 decimal digits, so 32 units hold it with room to
    // spare.
    constexpr std::size_t kSerialUnits = 32;
    // The converted text is a temporary that lives until the end of this statement, so the pointer
    // is good only during the call.
    ContentsAdapter::GetInstance().PickUpDropById(TextConvert::WideToUtf8(UIArgText(call, 0, kSerialUnits)).c_str());
    return nullptr;
}

// "DeleteEtherInfo": the ether gain display has gone, so the next ether
// picked up starts a new sum (the loading panel's turn leaves the sum).
ScaleformListenerResult_t* InGamePanelEtherInfoGone(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                                    VOnExternalInterfaceCall*) {
    if (!IsLoadingPanelCurrent()) ContentsSnapshot::GetInstance().GetDropObjectHandler().ResetEtherCounter();
    return nullptr;
}

// The table is static, so the returned span stays valid after the call. Each row pairs a movie
// name with a handler and an argument pattern, and some handlers lean on the pattern:
// onLoadGameContainer reads its first argument without a test because its row demands an object.
// Loosening a pattern therefore means adding checks to the handler.
std::span<const UICallbackEntry> InGamePanel_cl::CallbackTable() {
    namespace Calls = InGamePanelCalls;
    // The container's names in the order the panel inserts them.
    static constexpr UICallbackEntry kTable[] = {
        UICallback<&InGamePanel_cl::onLoadGameContainer>("onLoadGameContainer", "o*"),
        UICallbackEntry{"onClickDropItem", &InGamePanelClickDropItem, "*", nullptr},
        UICallback<&InGamePanel_cl::onClickDivideBoxOK>("onClickDivideBoxOK", "*"),
        UICallback<&InGamePanel_cl::onClickDivideBoxDragIconOK>("onClickDivideBoxDragIconOK", "*"),
        // The skill-break effect's end needs nothing of the client.
        UICallbackEntry{"BrakeSkillUIEffectComplete", &Calls::NoAnswer, "*", nullptr},
        // The personal shop's amount box: the panel holds no personal shop
        // window, so there is nobody to take the amount.
        UICallbackEntry{"onClickPersonalShopDivideBoxOK", &Calls::NoAnswer, "*", nullptr},
        UICallbackEntry{"onClickPersonalShopDivideBoxRemove", &Calls::NoAnswer, "*", nullptr},
        UILoadCallback("onLoadIconManager", "IconManager"),
        UICallback<&InGamePanel_cl::DeleteIcon>("DeleteIcon", "*"),
        UICallbackEntry{"DeleteIconError", &Calls::NoAnswer, "*", nullptr},
        UICallback<&InGamePanel_cl::DragIcon>("DragIcon", "*"),
        UICallback<&InGamePanel_cl::onSlotShiftClick>("onSlotShiftClick", "*"),
        UICallback<&InGamePanel_cl::MoveIcon>("MoveIcon", "*"),
        UICallback<&InGamePanel_cl::DivideIcon>("DivideIcon", "*"),
        UICallback<&InGamePanel_cl::RClickIcon>("RClickIcon", "*"),
        UICallback<&InGamePanel_cl::onDoubleClick>("onDoubleClick", "*"),
        UICallback<&InGamePanel_cl::onOverSlot>("onOverSlot", "*"),
        UICallback<&InGamePanel_cl::onOutSlot>("onOutSlot", "*"),
        UICallbackEntry{"onRightMenuClick", &InGamePanelRightMenuClick, "nn*", nullptr},
        UICallbackEntry{"RightMenuClose", &Calls::RightMenuClose, "*", nullptr},
        UICallbackEntry{"onClickCloseUI", &Calls::CloseUI, "*", nullptr},
        UICallbackEntry{"DisassembleEnd", &Calls::ToolCursorEnd, "*", nullptr},
        UICallbackEntry{"RepairEnd", &Calls::ToolCursorEnd, "*", nullptr},
        UICallbackEntry{"SellEnd", &Calls::ToolCursorEnd, "*", nullptr},
        UICallbackEntry{"onGripDragUI", &Calls::GripDragUI, "*", nullptr},
        UICallbackEntry{"onClickRightPartyMenu", &InGamePanelPartyMemberMenu, "n*", nullptr},
        UICallbackEntry{"onClickMyRightPartyMenu", &InGamePanelPartyOwnMenu, "*", nullptr},
        UICallbackEntry{"onItemDurabilityMouseOver", &InGamePanelDurabilityOver, "*", nullptr},
        UICallbackEntry{"onItemDurabilityMouseOut", &InGamePanelTooltipOut, "*", nullptr},
        UILoadCallback("onLoadGameContainerUISound", "InGameUISound"),
        UICallbackEntry{"GameContainerUISoundCall", &Calls::UISoundCall, "*", nullptr},
        UICallbackEntry{"GameContainerUIActSoundCall", &Calls::UIActSoundCall, "*", nullptr},
        UICallbackEntry{"GameContainerUIEtcSoundCall", &Calls::UIEtcSoundCall, "*", nullptr},
        UICallbackEntry{"DeleteEtherInfo", &InGamePanelEtherInfoGone, "*", nullptr},
        UICallbackEntry{"onHelpClick", &Calls::HelpClick, "*", nullptr},
        UICallback<&InGamePanel_cl::onDivideBoxRemove>("onDivideBoxRemove", "*"),
        UICallback<&InGamePanel_cl::DivideBoxPoint>("DivideBoxPoint", "*"),
        UICallbackEntry{"onTutorialEndButtonClick", &Calls::TutorialEndButtonClick, "*", nullptr},
        UILoadCallback("onLoadHiddenquest", "HiddenQuestMainEffect"),
        UILoadCallback("onLoadSpecialbuff", "BoosterEffectBuff"),
        UICallbackEntry{"onClickBuffIconOver", &Calls::BuffIconOver, "*", nullptr},
        UICallbackEntry{"onClickBuffIconOut", &Calls::BuffIconOut, "*", nullptr},
        UICallbackEntry{"onCloseInGameNoticePopup", &Calls::CloseNoticePopup, "*", nullptr},
        UICallback<&InGamePanel_cl::onClickInGameNoticeLink>("onClickInGameNoticeLink", "*"),
        UICallbackEntry{"onMyroomButtonClick", &InGamePanelMyRoomButtonClick, "?", nullptr},
        UICallbackEntry{"onMyroomMenuBtnClick", &InGamePanelMyRoomMenuClick, "n*", nullptr},
        UICallbackEntry{"onMyroomArrangeBtnClick", &InGamePanelMyRoomArrangeClick, "n", nullptr},
        UICallbackEntry{"onMyroomSettingBtnClick", &InGamePanelMyRoomSettingClick, "n?", nullptr},
        UICallbackEntry{"onClickMyroomMenuRecommend", &Calls::MyRoomRecommend, "*", nullptr},
        UICallbackEntry{"onClickMyroomMenuFavorite", &Calls::MyRoomFavorite, "*", nullptr},
        UICallbackEntry{"onOverButtonToolTip", &InGamePanelButtonTooltip, "*", nullptr},
        UICallbackEntry{"onOutButtonToolTip", &InGamePanelTooltipOut, "*", nullptr},
        UICallbackEntry{"onSWFOverlapLoadError", &Calls::LoadError, "*", nullptr},
        UICallbackEntry{"onSWFLoadError", &Calls::LoadError, "*", nullptr},
        UICallbackEntry{"SetFocusInputText", &Calls::SetFocusInputText, "b", nullptr},
        UICallback<&InGamePanel_cl::OnDivideDlgCall>("OnDivideDlgCall", "*"),
        UICallback<&InGamePanel_cl::onConfirmTradeMessage>("onConfirmTradeMessage", "*"),
        UICallback<&InGamePanel_cl::onCancelTradeMessage>("onCancelTradeMessage", "*"),
        UICallbackEntry{"onClickMazeRetry", &Calls::MazeRetry, "*", nullptr},
    };
    return kTable;
}

// The registry is asked before the row's state, so a registered class is created whatever the
// state says. An unregistered row marked Built is logged and gives null, an unregistered row in
// another state gives a placeholder, and a row without a class gives null silently. Callers have
// to accept null.
QuillmarchUIBase_cl* InGamePanel_cl::_Construct(const InGameUIRow& row) {
    if (!row.HasClass()) return nullptr;
    if (const UIClassRecord* record = UIClassRegistry::FindByIndex(row.index)) return record->create();
    if (row.state == InGameUIRow::Built) {
        CDebugLog::ShowLog(2, "InGamePanel_cl::Create>> %s (UI index %d) is not registered", row.className, row.index);
        return nullptr;
    }
    return CreateInGameUIPlaceholder(row);
}

// Pairs with Destroy, which undoes the callback registrations, the updater and both arrays. The
// suppression flag is cleared last, so on a rebuild after Destroy GetDialog hands out no window
// until all of them are in place.
void InGamePanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetLayer(kLayer);
    SetRootValueName("InGamePanel");
    m_pUpdater = std::make_unique<VUserInterfaceUpdater>();
    // Built in their order, kept under their index, added in index order:
    // the windows before the HUD parts.
    for (int index : kDialogBuildOrder) {
        // The row is dereferenced without a test, so each index in the build order must have a row
        // in the UI table.
        QuillmarchUIBase_cl* ui = _Construct(*FindInGameUIRow(index));
        m_apDialog[index] = dynamic_cast<QuillmarchDialogBase_cl*>(ui);
        // Only an object that exists but is no dialog gets here; a null from _Construct just
        // leaves the slot empty. The smart pointer below takes the rejected object over and
        // releases it at the end of the block.
        if (ui && !m_apDialog[index]) {
            CDebugLog::ShowLog(2, "InGamePanel_cl::Create>> %s at window index %d is not a dialog",
                               ui->GetClassName(), index);
            VSmartPtr<QuillmarchUIBase_cl> drop(ui);
        }
    }
    for (QuillmarchDialogBase_cl* dialog : m_apDialog) AddChild(dialog);
    for (int index : kHudBuildOrder) m_apHUD[index - kDialogCount] = _Construct(*FindInGameUIRow(index));
    for (QuillmarchUIBase_cl* hud : m_apHUD) AddChild(hud);
    // The scene unload the world loader raises before every world it loads.
    Vision::Callbacks().OnBeforeSceneUnloaded.RegisterCallback(this);
    // The panel is registered by address with two engine-side lists. Both entries must be taken
    // back in Destroy before the panel goes, because the destructor does not do it.
    g_GameVideoCallback.RegisterCallback(this);
    m_bDialogsSuppressed = false;
}

// Runs from the outside in: first the sources that could still call the panel (info movie, timers,
// engine callbacks, updater), then the windows, then the HUD parts, and last the lists that
// pointed to them.
void InGamePanel_cl::Destroy() {
    QuillmarchPanelBase_cl::Destroy();
    // The info movie's player goes with the panel, playing or not.
    if (m_pInfoMovie) {
        m_pInfoMovie->Stop();
        m_pInfoMovie.reset();
    }
    m_bInfoMoviePlaying = false;
    CMySkillList::GetInstance().ForgetInGamePanel(this);
    ClearAllTimers();
    g_GameVideoCallback.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
    m_pUpdater.reset();
    // Empties the caller's variable before Destroy runs on the object, then clears the child's
    // reference, which may delete it. Nothing may touch the object after that point. The child
    // slot is looked up only after Destroy, so a child list changed during that call does no harm
    // to the search.
    auto drop = [this](QuillmarchUIBase_cl*& entry) {
        if (!entry) return;
        QuillmarchUIBase_cl* ui = entry;
        entry = nullptr;
        ui->Destroy();
        // The child list holds the last reference: the object goes here, as
        // before; its slot stays empty until every window is gone, so the
        // teardown does not move the whole list once per window.
        const auto slot = std::find_if(m_Children.begin(), m_Children.end(),
                                       [&](const auto& child) { return child.GetPtr() == ui; });
        if (slot != m_Children.end()) *slot = nullptr;
        ForgetFoundChildren();
    };
    for (auto*& dialog : m_apDialog) {
        // A window slot has a derived pointer type and cannot bind to the lambda's reference
        // parameter, so a copy is passed and the real slot is cleared by hand. The window
        // therefore stays in m_apDialog during its own Destroy, whereas a HUD part has already
        // left its slot.
        QuillmarchUIBase_cl* ui = dialog;
        drop(ui);
        dialog = nullptr;
    }
    for (auto*& hud : m_apHUD) drop(hud);
    // Takes out the empty entries left by the loops in a single pass. With 130 children, removing
    // one at a time from the front would shift the rest of the list on each step.
    std::erase_if(m_Children, [](const auto& child) { return !child; });
    ForgetFoundChildren();
    // The stack holds plain pointers to windows that no longer exist, so it has to be emptied
    // before anything walks it again.
    m_OpenStack.clear();
    // From here on GetDialog returns null for windows and _OfferKey takes no key, until Create
    // clears the flag.
    m_bDialogsSuppressed = true;
    // The flash panels in the world (the gauges over movers) go with it.
    VUserInterfaceScaleformPanelManager::GlobalManager().RemoveAll();
}

void InGamePanel_cl::OnLoadMovieValue(const char* name) {
    if (QuillmarchUIBase_cl* hud = m_apHUD[kHeadUpDisplayIndex - kDialogCount]) hud->OnLoadMovieValue(name);
}

// The root exists only once the movie is loaded, hence the test. Scaling is switched on before
// ApplyUIScale hands over the value.
void InGamePanel_cl::OnLoad() {
    QuillmarchPanelBase_cl::OnLoad();
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    root->SetMember("EnableScaleMode", true);
    ApplyUIScale();
}

void InGamePanel_cl::ApplyUIScale() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const auto* game = static_cast<const CGameOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Game));
    // Without the game option group the scale falls back to 100 percent. The clamp covers both
    // sources, so a stored option outside kMinUIScale to kMaxUIScale reaches the movie as the
    // nearer limit.
    const int scale = std::clamp(game ? game->uiScalePer : 100, kMinUIScale, kMaxUIScale);
    root->SetMember("UIScaleValue", scale);
}

void InGamePanel_cl::UnregisterCallbacks() {
    QuillmarchUIBase_cl::UnregisterCallbacks();
    for (auto& child : m_Children) child->UnregisterCallbacks();
    // The message box is fetched separately and only if this panel hosts the boxes; otherwise its
    // callbacks are left alone. Show is the place that registers them again.
    if (MessageBoxDialog_cl* box = HostsMessageBoxes() ? UIManager::GetInstance().GetMessageBox() : nullptr)
        box->UnregisterCallbacks();
}

// Compares the wanted state with the one in force, so the input method is switched only on a
// change. With focus just gained the flags are true and false and UseIME(true) runs once; on the
// next frame both are true and neither branch is taken. Focus gained and lost between two frames
// switches nothing.
void InGamePanel_cl::_UpdateIME() {
    if (m_bInputTextFocused && !m_bIMEInUse) {
        m_bIMEInUse = true;
        VScaleformManager::GlobalManager().UseIME(true);
        CDebugLog::ShowLog(1, "TextField focus in.. use IME");
    } else if (!m_bInputTextFocused && m_bIMEInUse) {
        m_bIMEInUse = false;
        VScaleformManager::GlobalManager().UseIME(false);
        CDebugLog::ShowLog(1, "TextField focus out.. release IME");
    }
}

// The order matters: queued updater work runs before the windows update, so they see its results
// in the same frame. Notices and timers come last and may change windows that have already been
// updated in this frame.
void InGamePanel_cl::OnFrame() {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Ui);
    // A finished or closed info movie lets its player go.
    if (!m_bInfoMoviePlaying && m_pInfoMovie) {
        m_pInfoMovie->Stop();
        m_pInfoMovie.reset();
    }
    _UpdateIME();
    if (m_pUpdater) m_pUpdater->Update();
    IVTimer* timer = Vision::GetTimer();
    // Without a timer the frame counts as zero seconds: everything is still updated, but no
    // countdown moves.
    const float seconds = timer ? timer->GetTimeDifference() : 0.0f;
    // The minimap follows the player into the next map area before the
    // windows draw.
    if (auto* minimap = GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex)) minimap->RefreshMapForPosition();
    for (auto* dialog : m_apDialog)
        if (dialog) dialog->Update(seconds);
    for (auto* hud : m_apHUD)
        if (hud) hud->Update(seconds);
    UpdateRaidNoticeTime(seconds);
    UpdateTimers(seconds);
}

// One countdown serves both raid notices, and zero or less means none is running. With 0.5 seconds
// left and frames of 0.2 it goes to 0.3, then 0.1, then below zero, and that third frame removes
// both notices. The time is set to exactly zero, so the next frame leaves at the first test.
void InGamePanel_cl::UpdateRaidNoticeTime(float seconds) {
    if (m_fRaidNoticeTime <= 0.0f) return;
    m_fRaidNoticeTime -= seconds;
    if (m_fRaidNoticeTime > 0.0f) return;
    m_fRaidNoticeTime = 0.0f;
    DeleteCasualraidNotics();
    DeleteRaidBossNotice();
}

// The player is told on every call, even when the value stays the same, so a player object created
// after the lock was set can be brought up to date by repeating the call. The log line and the
// minimap refresh happen only on a real change.
void InGamePanel_cl::SetCursorModeLock(bool lock) {
    const bool changed = lock != m_bCursorModeLock;
    m_bCursorModeLock = lock;
    // The local player stops its own input while the lock holds.
    if (CMyPlayer* me = GetMyPlayer()) me->SetCursorModeLock(lock);
    if (!changed) return;
    CDebugLog::ShowLog(2, "SetCursorModeLock>> %s", lock ? "locked" : "released");
    if (auto* minimap = GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex)) minimap->SetChanelEnabled();
}

void InGamePanel_cl::DeleteCasualraidNotics() {
    InvokeRoot("DeleteCasualraidNotics");
    m_fRaidNoticeTime = 0.0f;
}

void InGamePanel_cl::DeleteRaidBossNotice() {
    InvokeRoot("DeleteRaidBossNotice");
    m_fRaidNoticeTime = 0.0f;
}

// Works down from the movie to the windows and calls the base Hide last, while the windows and
// their movie can still be addressed. A hide for the loading panel differs from any other: it
// keeps the movie loaded and only makes it invisible.
void InGamePanel_cl::Hide() {
    // The flag is cleared together with the player, so OnFrame has nothing left to release.
    // Without a player the movie's visibility is not touched.
    if (m_pInfoMovie) {
        m_pInfoMovie->Stop();
        m_pInfoMovie.reset();
        m_bInfoMoviePlaying = false;
        SetVisibleInfoMov(false);
    }
    if (VScaleformMovieInstance* movie = GetMovieInstance()) movie->SetHandleInput(false);
    if (IsLoadingPanelCurrent()) {
        // A world change: the container and every loaded window stay.
        SetMovieUnloadAllowed(false);
        SetVisible(false);
    } else {
        if (auto* toolTip = GetDialogAs<ToolTip_cl>(kToolTipIndex)) toolTip->RemoveTooltip(true);
        // Undoes the ban a world change sets in the branch above; without it one world change
        // would keep the movie from being unloaded for good.
        SetMovieUnloadAllowed(true);
    }
    if (auto* trade = GetDialogAs<PersonalTradeDialog_cl>(kPersonalTradeIndex);
        trade && trade->GetTradeRequestState() != PersonalTradeDialog_cl::eTradeRequest_None) {
        // The request state goes back to none before the window is toggled, so code that runs
        // while the window closes no longer finds a pending request. The asked box and the asking
        // box are both removed, since this side may have been either party.
        trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_None);
        if (trade->IsOpen()) Toggle(kPersonalTradeIndex, nullptr);
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            box->RemoveMessageBox(PersonalTradeDialog_cl::kAskedBoxId);
            box->RemoveMessageBox(PersonalTradeDialog_cl::kAskingBoxId);
        }
    }
    if (auto* hud = GetDialogAs<HeadUpDisplay_cl>(kHeadUpDisplayIndex)) hud->ClearMonsterTarget();
    // No talk plays on behind another panel.
    if (auto* talk = GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex)) talk->StopTalks();
    if (auto* minimap = GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex))
        minimap->ClearCategoriesExceptParty();
    // The world map's lists live without its window: they go with every hide.
    WorldMapDialog_cl::ClearAllCategories();
    // The base comes last because the steps above still look windows up and close one through
    // Toggle.
    QuillmarchPanelBase_cl::Hide();
}

// Makes up for Hide: input handling, visibility and the message box callbacks are restored here.
// Size and key text are read afresh on each Show, so a change made behind another panel is picked
// up now.
void InGamePanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    // Timers started before the panel came back are dropped, so none left over from an earlier
    // stay fires in this one.
    ClearAllTimers();
    if (VScaleformMovieInstance* movie = GetMovieInstance()) movie->SetHandleInput(true);
    SetVisible(true);
    int width = UIConfig::GetScreenWidth();
    int height = UIConfig::GetScreenHeight();
    const int mode = UIConfig::GetScreenMode();
    // In modes 0 and 1 a movie as large as the primary monitor is made a little smaller. On a 1920
    // by 1080 desktop a configured 1920 by 1080 becomes 1916 by 1065, while 1280 by 720 stays as
    // it is. Each side is tested by itself, so 1920 by 720 loses only 4 in width.
    if (mode == 0 || mode == 1) {
        if (width >= GetSystemMetrics(SM_CXSCREEN)) width -= 4;
        if (height >= GetSystemMetrics(SM_CYSCREEN)) height -= 15;
    }
    SetSize(width, height);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RegisterCallbacks();
    // The retry button's four texts and the key bound to its action.
    const std::wstring texts[] = {GetUITextW(kMazeRetryTextIds[0]), GetUITextW(kMazeRetryTextIds[1]),
                                  GetUITextW(kMazeRetryTextIds[2]), GetUITextW(kMazeRetryTextIds[3])};
    InvokeRoot("SetMazeRetryText", {texts[0], texts[1], texts[2], texts[3],
                                    COptionManager::GetInstance().GetKeyText(CKeyOption::MazeRetry)});
}

bool InGamePanel_cl::SetInGameUI(int index, QuillmarchUIBase_cl* ui) {
    // The panel takes the object over; a refused one is released here.
    VSmartPtr<QuillmarchUIBase_cl> keep(ui);
    // The smart pointer above already holds the object, so returning from any of these refusals
    // releases it. The caller must not use the pointer after a false.
    if (!ui || index < 0 || index >= kUICount) {
        CDebugLog::ShowLog(2, "InGamePanel_cl::SetInGameUI>> index %d refused", index);
        return false;
    }
    auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(ui);
    // Only the window range demands a dialog, because m_apDialog stores the derived type. A HUD
    // slot takes any UI object.
    if (index < kDialogCount && !dialog) {
        CDebugLog::ShowLog(2, "InGamePanel_cl::SetInGameUI>> %s at window index %d is not a dialog",
                           ui->GetClassName(), index);
        return false;
    }
    QuillmarchUIBase_cl* old = index < kDialogCount ? m_apDialog[index] : m_apHUD[index - kDialogCount];
    // Setting the object that is already there must stop here: the drop below would destroy the
    // very object about to be stored.
    if (old == ui) return true;
    _DropInGameUI(index);
    if (index < kDialogCount)
        m_apDialog[index] = dialog;
    else
        m_apHUD[index - kDialogCount] = ui;
    // The child list takes its reference before the local one ends with the method, which is what
    // keeps the new object alive. It goes to the child list in order of replacement, not in the
    // index order that Create uses.
    AddChild(ui);
    return true;
}

bool InGamePanel_cl::RemoveInGameUI(int index) {
    if (index < 0 || index >= kUICount) {
        CDebugLog::ShowLog(2, "InGamePanel_cl::RemoveInGameUI>> index %d refused", index);
        return false;
    }
    // An empty slot gives false as well, so false means that nothing was removed and not only that
    // the index was bad.
    return _DropInGameUI(index);
}

// Expects an index both public callers have already checked. Every route to the object is cut
// before it is released: queued orders, the open stack, movie calls, its array slot and finally
// the child list.
bool InGamePanel_cl::_DropInGameUI(int index) {
    QuillmarchUIBase_cl* old = index < kDialogCount ? m_apDialog[index] : m_apHUD[index - kDialogCount];
    if (!old) return false;
    // Orders queued for the dropped object reach neither it nor a successor.
    UIObjectHandles::Invalidate(old);
    if (auto* oldDialog = dynamic_cast<QuillmarchDialogBase_cl*>(old)) RemoveFromStack(oldDialog);
    // Its movie calls no longer reach it.
    old->UnregisterCallbacks();
    // Destroy runs while the object is still in its slot and in the child list, so it stays alive
    // and can be found throughout the call.
    old->Destroy();
    if (index < kDialogCount)
        m_apDialog[index] = nullptr;
    else
        m_apHUD[index - kDialogCount] = nullptr;
    // The child list holds the last reference: the object goes here.
    std::erase_if(m_Children, [&](const auto& child) { return child.GetPtr() == old; });
    // The erase above may have deleted the object, so a lookup result kept from earlier must not
    // survive it. The same call follows each removal from m_Children in this file.
    ForgetFoundChildren();
    return true;
}

// Accepts the whole index range, windows first and HUD parts after. Suppression hides only the
// windows, so after Destroy a window index gives null even before its slot is looked at. An index
// out of range, such as -1, gives null too.
QuillmarchUIBase_cl* InGamePanel_cl::GetDialog(int index) const {
    if (index < 0 || index >= kUICount) return nullptr;
    if (index < kDialogCount) return m_bDialogsSuppressed ? nullptr : m_apDialog[index];
    return m_apHUD[index - kDialogCount];
}

void InGamePanel_cl::SetVisibleDialog(int index, bool visible) {
    if (QuillmarchUIBase_cl* ui = GetDialog(index)) ui->SetVisible(visible);
}

// A negative index from the routing means that no window shows this bag. The array is read
// directly, so suppression does not apply here, and the routing has to stay below kDialogCount.
QuillmarchDialogBase_cl* InGamePanel_cl::SearchDialog(int bagType) const {
    const int index = ItemStoreRouting::DialogOf(bagType);
    return index >= 0 ? m_apDialog[index] : nullptr;
}

// Returns true only if the window really changed state in this call. False covers a refusal as
// well as a toggle put off until the window has loaded, so callers cannot read it as a failure.
bool InGamePanel_cl::_Toggle(int index, void* argument, CNpc* npc) {
    if (index < 0 || index >= kDialogCount) return false;
    auto* dialog = static_cast<QuillmarchDialogBase_cl*>(GetDialog(index));
    if (!dialog || !dialog->IsEnabled()) return false;
    if (!dialog->IsLoaded()) {
        // Only windows marked for loading on demand are loaded by a toggle; the others wait for
        // their own preload. The reserved flag then stops a second click during the load from
        // reserving twice, which would open the window and close it again.
        if (!(dialog->GetLoadGroupMask() & UI_LOAD_ON_DEMAND)) return false;
        if (dialog->GetFlags() & UI_FLAG_TOGGLE_RESERVED) return false;
        // The toggle waits only for a load that was asked for: without a
        // "UILoad" sent nothing would ever run it, and every later toggle
        // would be refused.
        if (!LoadDialogSubMovies(index)) {
            CDebugLog::ShowLog(1, "InGamePanel_cl::Toggle>> %s (UI index %d) could not be loaded; no toggle reserved",
                               dialog->GetClassName(), index);
            return false;
        }
        // The reservation for an NPC keeps the id and not the pointer, since the NPC may be gone
        // by the time the load ends. The argument is not carried along in that case.
        if (npc)
            dialog->ReserveToggleForNpc(index, npc->GetID());
        else
            dialog->ReserveToggle(1, index, argument);
        return false;
    }
    // Taken before the toggle, because the three refusals below apply to opening only. A window
    // that is already open can always pass them and close, even during a cutscene.
    const bool wasOpen = dialog->IsOpen();
    // The cash shop counts as blocking when it is open and also when it is merely visible; the NPC
    // talk counts only when open. Both affect just the windows that carry the HideWithHud
    // attribute.
    const bool blocking = IsOpenPanelDialog(GetDialog(kNpcTalkIndex)) || IsOpenPanelDialog(GetDialog(kCashShopIndex)) ||
                          (GetDialog(kCashShopIndex) && GetDialog(kCashShopIndex)->IsVisible());
    const unsigned attribute = dialog->GetAttribute();
    if (blocking && !wasOpen && (attribute & eDialogAttribute_HideWithHud)) return false;
    // Unlike the tests around it, this one looks at no attribute: while the party search is open
    // no other window can be opened.
    if (IsOpenPanelDialog(GetDialog(kPartyAutoSearchIndex)) && !wasOpen) return false;
    if (IsCutscenePlaying() && !wasOpen && (attribute & eDialogAttribute_HideForCutscene)) return false;
    if (!dialog->DialogToggle(argument)) return false;
    if (attribute & eDialogAttribute_CloseStack) {
        if (dialog->IsOpen()) {
            // Opening a stack window closes the system menu first, and only then is the new window
            // pushed, so it ends up on top. The new window is already open during the inner
            // toggle, so if it needs the cursor, UI mode is kept.
            if (index != kSystemMenuIndex && IsOpenPanelDialog(GetDialog(kSystemMenuIndex))) Toggle(kSystemMenuIndex, nullptr);
            m_OpenStack.push_back(dialog);
        } else {
            RemoveFromStack(dialog);
        }
    }
    // The quick menu is left out of the mode switching below, so opening or closing it never
    // changes the cursor mode here.
    if (index == kQuickMenuIndex) return true;
    // Asks about all windows, not just this one. With two cursor windows open, closing the first
    // still finds the second and stays in UI mode; closing the second finds none and returns to
    // game mode. The maze result is the one window that also asks for the others to be closed.
    const bool cursorWindowOpen = HasOpenDialogWithFlags(eDialogAttribute_NeedCursor);
    if (cursorWindowOpen && IsGameMode())
        SetCursorMode(true, index == kMazeResultIndex);
    else if (!cursorWindowOpen && IsUIMode())
        SetCursorMode(false);
    return true;
}

// Returns false for a missing or already loaded object, so calling it twice registers nothing
// twice. An object without movie parts skips the loop and goes straight to its registration.
bool InGamePanel_cl::_LoadUI(QuillmarchUIBase_cl* ui, const Scaleform::GFx::Value* movie) {
    if (!ui || ui->IsLoaded()) return false;
    // The movie is asked for every part first; a part it refuses (or no
    // movie to ask) leaves the window as it was: no callbacks registered, no
    // load or create run, and the parts after it are not asked for.
    const Scaleform::GFx::Value extension(UIConfig::GetMovieExtension());
    for (const std::wstring& file : ui->GetMoviePartNames()) {
        const Scaleform::GFx::Value args[] = {extension, Scaleform::GFx::Value(file)};
        bool ok = false;
        if (movie) {
            // Invoke needs a value it may change and the parameter is const, so a copy is used;
            // the copy still refers to the same movie object.
            Scaleform::GFx::Value target = *movie;
            ok = target.Invoke("UILoad", nullptr, args, 2);
        } else {
            ok = InvokeRoot("UILoad", {args[0], args[1]});
        }
        if (!ok) {
            CDebugLog::ShowLog(0, "InGamePanel_cl::LoadUI>> %s: \"UILoad\" failed; nothing registered or loaded",
                               ui->GetClassName());
            return false;
        }
    }
    // Callbacks come before OnLoad and Create, so a movie call raised by either one already finds
    // its handler.
    ui->RegisterCallbacks();
    ui->OnLoad();
    ui->Create();
    return true;
}

bool InGamePanel_cl::LoadDialogSubMovies(int index, const Scaleform::GFx::Value* movie) {
    if (index < 0 || index >= kDialogCount) return false;
    return _LoadUI(m_apDialog[index], movie);
}

// Takes a position in m_apHUD and not a UI index: the part with index kDialogCount + 3 has
// position 3. Passing the full index would be refused as out of range or load the wrong part.
bool InGamePanel_cl::LoadDialogUI(int hudPosition, const Scaleform::GFx::Value* movie) {
    if (hudPosition < 0 || hudPosition >= kHudCount) return false;
    return _LoadUI(m_apHUD[hudPosition], movie);
}

// Goes over the HUD parts before the windows. The results are not looked at, so one part that
// fails does not keep the rest from loading.
void InGamePanel_cl::PreloadUIs(unsigned mask, const Scaleform::GFx::Value* movie) {
    const bool all = CGeneral::GetInstance().m_iInGameUILoad == 0;
    // With m_iInGameUILoad at 0 the mask is ignored and everything not yet loaded is wanted.
    // Otherwise one shared bit is enough: a group mask of binary 0110 matches a request for 0100
    // but not one for 1000.
    auto wanted = [&](const QuillmarchUIBase_cl* ui) {
        return ui && !ui->IsLoaded() && (all || (ui->GetLoadGroupMask() & mask));
    };
    for (int position = 0; position < kHudCount; ++position)
        if (wanted(m_apHUD[position])) LoadDialogUI(position, movie);
    for (int index = 0; index < kDialogCount; ++index)
        if (wanted(m_apDialog[index])) LoadDialogSubMovies(index, movie);
}

// Runs when the container movie reports in. Texts are handed over first, then the parts are
// requested, and OnLoadCallback comes last and supplies the answer to the movie.
ScaleformListenerResult_t* InGamePanel_cl::onLoadGameContainer(VOnExternalInterfaceCall* call) {
    Scaleform::GFx::Value container = call->m_pArgs[0].GetGFxValue();
    container.Invoke("SetUseRenewalStatus", nullptr, nullptr, 0);
    CMyRoomMgr::SetRoomMenuTexts(container);
    // The divide box's texts, each held to its 79-character field.
    const std::uint32_t divideTextIds[] = {405, 1, 2, 2};
    // Four values for three different texts: the id 2 is sent twice because the movie call takes
    // four texts. The count in the loop and in the Invoke must follow the array.
    Scaleform::GFx::Value divideTexts[4];
    for (int i = 0; i < 4; ++i) divideTexts[i] = Scaleform::GFx::Value(DivideBoxText(divideTextIds[i]));
    container.Invoke("setDivideText", nullptr, divideTexts, 4);
    container.Invoke("SetTooltipLoad", nullptr, nullptr, 0);
    // The call's argument is checked to be an object before this runs.
    const char* narrow = UIConfig::GetMovieExtension();
    // Widens character by character, which is right only for plain ASCII such as a file extension.
    const std::wstring wide(narrow, narrow + std::strlen(narrow));
    // With the setting at 0 the movie is told once to load everything and no part is requested
    // from here. In the other mode the shared parts go out in one call and the windows marked for
    // the container follow through PreloadUIs.
    if (CGeneral::GetInstance().m_iInGameUILoad == 0) {
        const Scaleform::GFx::Value extension(narrow);
        container.Invoke("OnGameUIAllLoad", nullptr, &extension, 1);
    } else {
        // The parts every map uses, then the windows loaded with the container.
        const Scaleform::GFx::Value parts[] = {Scaleform::GFx::Value(wide),
                                               Scaleform::GFx::Value(L"hiddenquest"),
                                               Scaleform::GFx::Value(L"levelup"),
                                               Scaleform::GFx::Value(L"specialbuff"),
                                               Scaleform::GFx::Value(L"partyWaitingMessage"),
                                               Scaleform::GFx::Value(L"raidBossLabel")};
        // The 6 counts the extension plus five part names; a name added to the array without
        // raising it would not be sent.
        container.Invoke("UILoad", nullptr, parts, 6);
        PreloadUIs(UI_LOAD_WITH_CONTAINER, &container);
    }
    SetNumberFormat(container);
    return OnLoadCallback(call);
}

void InGamePanel_cl::SetNumberFormat(Scaleform::GFx::Value& container) {
    const Scaleform::GFx::Value args[] = {Scaleform::GFx::Value(g_strNumberFormat), Scaleform::GFx::Value(0)};
    container.Invoke("SetNumberFormat", nullptr, args, 2);
}

// Takes the movie side of a window or HUD part away but leaves the object in its slot and in the
// child list, so _LoadUI can load it again later.
void InGamePanel_cl::UnloadDialogUI(QuillmarchUIBase_cl* ui) {
    if (!ui) return;
    // Only a window matches here; for a HUD part the loop finds nothing and the common steps below
    // do all the work. An open window is hidden before its movie parts go, and the Initialized bit
    // is cleared while the other state bits stay.
    for (auto* dialog : m_apDialog) {
        if (dialog != ui) continue;
        if (dialog->IsOpen()) dialog->SetVisible(false);
        dialog->SetState(dialog->GetState() & ~eDialogState_Initialized);
    }
    for (const std::wstring& file : ui->GetMoviePartNames()) InvokeRoot("UIUnLoad", {file});
    // The object's extra movie values go before its root value, and the callbacks go before
    // OnUnload and Destroy, so no movie call arrives at an object that is half taken down.
    for (const VString& name : ui->GetExtraValueNames()) ui->RemoveMovieValue(name);
    ui->RemoveMovieValue(ui->GetRootValueName());
    ui->UnregisterCallbacks();
    ui->OnUnload();
    ui->Destroy();
}

// The two entry windows keep an open state of their own, asked with IsOpenUI, so they are closed
// separately before the general loop, which goes by IsOpen.
void InGamePanel_cl::CloseAllWindows() {
    // The maze result goes first, without its end script.
    if (auto* result = GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex)) result->SetResultDelete();
    if (auto* maze = GetDialogAs<MazeEnterUI_cl>(MazeEnterUI_cl::kWindowIndex); maze && maze->IsOpenUI())
        maze->SetOpenUI(false);
    if (auto* raid = GetDialogAs<CasualRaidEnterUI_cl>(CasualRaidEnterUI_cl::kWindowIndex); raid && raid->IsOpenUI())
        raid->SetOpenUI(false);
    for (auto* dialog : m_apDialog)
        if (dialog && dialog->IsOpen()) dialog->Close();
}

// One matching bit is enough. Given two attributes joined with a bitwise or, an open window
// carrying either of them makes the answer true.
bool InGamePanel_cl::HasOpenDialogWithFlags(unsigned dialogFlags) const {
    for (const auto* dialog : m_apDialog)
        if (dialog && dialog->IsOpen() && (dialog->GetAttribute() & dialogFlags)) return true;
    return false;
}

void InGamePanel_cl::SaveChatWindowPosition() {
    if (auto* chat = GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex)) chat->SaveWindowPosition();
}

// Erases every entry equal to the pointer, so a window pushed twice is gone after one call, and
// one that is not in the stack changes nothing.
void InGamePanel_cl::RemoveFromStack(QuillmarchDialogBase_cl* dialog) { std::erase(m_OpenStack, dialog); }

bool InGamePanel_cl::IsPadNavigationOn() const {
    return m_bUIMode && COptionManager::GetInstance().m_Control.useGamePad == 0;
}

// Switches between playing with a hidden cursor and using the windows. The keyboard focus is given
// back to the game window on every call, even if the mode stays the same; all the rest, including
// the closing of windows and the event, happens only on a real change.
void InGamePanel_cl::SetCursorMode(bool uiMode, bool closeWindows) {
    if (HWND window = Vision::Video::GetWindow()) (void)SendMessageA(window, WM_SETFOCUS, 0, 0);
    // Asking for the mode the panel is in changes nothing more.
    if (uiMode == m_bUIMode) return;
    if (!uiMode) {
        // A refusal leaves the panel in UI mode without an event, so callers have to read
        // m_bUIMode afterwards and not assume the switch took place.
        if (_RefusesGameMode()) return;
        // The dragged window is found through m_iGripDragIndex, so it must be told to stop before
        // the index is reset to -1.
        if (QuillmarchDialogBase_cl* gripped = _IconWindowForGrip()) gripped->onGripStopDragUI();
        m_iGripDragIndex = -1;
        // The hidden game cursor stays in the middle of the client area.
        HWND window = Vision::Video::GetWindow();
        RECT client{0, 0, 0, 0};
        if (window && GetClientRect(window, &client)) {
            // A client rectangle starts at 0, 0, so half of right and bottom is its middle: 640,
            // 360 for 1280 by 720. SetCursorPos wants screen coordinates, so with the client area
            // at 100, 50 the cursor goes to 740, 410.
            POINT centre{client.right / 2, client.bottom / 2};
            ClientToScreen(window, &centre);
            SetCursorPos(centre.x, centre.y);
        }
        // The engine's mouse stands in the middle of the configured screen.
        VInputManagerPC::GetMouse().SetPosition(static_cast<float>(UIConfig::GetScreenWidth() / 2),
                                                static_cast<float>(UIConfig::GetScreenHeight() / 2));
        // The flag changes before the cleanup below, so code called from there already sees game
        // mode.
        m_bUIMode = false;
        // An icon still being dragged, or an amount box still waiting for its answer, cannot be
        // finished without a cursor and is given up here.
        if (IsDragging(true) || GetDivideTargetSerial() != 0) ClearDragIcon(true);
        VScaleformManager::GlobalManager().SetHandleCursorInput(false);
        if (auto* menu = dynamic_cast<QuickMenuDialog_cl*>(GetDialog(kQuickMenuIndex))) menu->CollapseInGameMode();
        g_iCursorMode = 1;
        UIManager::GetInstance().ShowMouseCursor(false);
        SetFocusOut();
        if (auto* context = dynamic_cast<QuillmarchContextMenu_cl*>(GetDialog(kContextMenuIndex))) context->SetTarget(0);
        CGeneralMessageAlarmManager::GetInstance().CloseEtcPanel();
    } else {
        m_bUIMode = true;
        VScaleformManager::GlobalManager().SetHandleCursorInput(true);
        g_iCursorMode = 0;
        UIManager::GetInstance().ShowMouseCursor(true);
        // Skill and action input buffered during play is thrown away; left in place it could still
        // be carried out after the player has turned to the windows.
        if (g_pKeyboardBuffer) {
            g_pKeyboardBuffer->ClearPendingSkillInput();
            g_pKeyboardBuffer->ClearPendingActionInput();
            g_pKeyboardBuffer->Clear();
        }
    }
    // Works for a switch in either direction. A window is closed only if it is open, needs the
    // cursor and lacks KeepOnModeSwitch, so a window that must outlive such a switch needs that
    // attribute.
    if (closeWindows) {
        for (auto* dialog : m_apDialog) {
            if (!dialog || !dialog->IsOpen()) continue;
            const unsigned attribute = dialog->GetAttribute();
            if (!(attribute & eDialogAttribute_NeedCursor) || (attribute & eDialogAttribute_KeepOnModeSwitch)) continue;
            dialog->DialogToggle(nullptr);
            // This loop calls DialogToggle directly and so bypasses the bookkeeping in _Toggle;
            // without this line the closed window would remain in the open stack.
            if (attribute & eDialogAttribute_CloseStack) RemoveFromStack(dialog);
        }
    }
    // Raised last, with the mode now in force, so listeners find the cursor, the input and the
    // windows already in their new state.
    UIModeChangeDataObject_cl data(&UIEventCallbacks::OnUIModeChanged, this, nullptr, m_bUIMode);
    UIEventCallbacks::OnUIModeChanged.TriggerCallbacks(&data);
}

// The range test turns the idle value -1 into null, which callers read as no window being dragged.
QuillmarchDialogBase_cl* InGamePanel_cl::_IconWindowForGrip() const {
    return m_iGripDragIndex >= 0 && m_iGripDragIndex < kDialogCount ? m_apDialog[m_iGripDragIndex] : nullptr;
}

void InGamePanel_cl::SetFocusOut() { InvokeRoot("SetFocusOut"); }

// Offers the key to the visible HUD parts and then to the visible windows, both in index order,
// and stops at the first that takes it. The return value says whether it was used, and with the
// windows suppressed even the HUD parts are not asked.
bool InGamePanel_cl::_OfferKey(bool (QuillmarchUIBase_cl::*take)()) {
    if (m_bDialogsSuppressed) return false;
    for (auto* hud : m_apHUD)
        if (hud && hud->IsVisible() && (hud->*take)()) return true;
    for (auto* dialog : m_apDialog)
        if (dialog && dialog->IsVisible() && (dialog->*take)()) return true;
    return false;
}

bool InGamePanel_cl::ProcessSpaceKey() { return _OfferKey(&QuillmarchUIBase_cl::OnSpaceKey); }

bool InGamePanel_cl::ProcessTabKey() { return _OfferKey(&QuillmarchUIBase_cl::OnTabKey); }

void InGamePanel_cl::SetSlotShiftDown(bool down) { InvokeRoot("SetSlotShiftDown", {down}); }

void InGamePanel_cl::SetLeftCtrlDown(bool down) { InvokeMovieValue("IconManager", "SetLeftCtrlDown", {down}); }

void InGamePanel_cl::ClearCacheIconData() {
    const VSmartPtr<VScaleformValue> root = GetRootValue();
    // The root can exist without being a display object, so both are checked before the call is
    // made on it.
    if (root && root->IsDisplayObject()) root->Invoke("ClearCacheIconData");
}

// ---- Cursor mode as the quick menu switches it

void InGamePanel_cl::ToggleCursorMode(bool toCursorMode) {
    // True always asks for UI mode, while false means flip: false in UI mode asks for game mode,
    // and false in game mode asks for UI mode.
    const bool uiMode = toCursorMode || !m_bUIMode;
    SetCursorMode(uiMode);
    // The mode is read again because SetCursorMode may have refused; the quick menu is collapsed
    // only if game mode really holds.
    if (!m_bUIMode)
        if (auto* menu = dynamic_cast<QuickMenuDialog_cl*>(GetDialog(kQuickMenuIndex))) menu->CollapseInGameMode();
}

// Tests IsOpen and not IsVisible, and gives the same answer as HasOpenDialogWithFlags called with
// the NeedCursor attribute.
bool InGamePanel_cl::IsAnyFlaggedDialogVisible() const {
    for (QuillmarchDialogBase_cl* dialog : m_apDialog)
        if (dialog && dialog->IsOpen() && (dialog->GetAttribute() & eDialogAttribute_NeedCursor)) return true;
    return false;
}

void InGamePanel_cl::SetSlotIconEffect(int kind, int iconIndex, int effect) {
    // Each request is kept as well as sent to the movie. The entries are appended without looking
    // for an earlier one, so two effects for the same icon stay in the list in the order they were
    // set.
    m_SlotIconEffects.push_back({kind, iconIndex, effect});
    InvokeMovieValue("IconManager", "SetSlotIconEffect",
                     {static_cast<double>(kind), static_cast<double>(iconIndex), static_cast<double>(effect)});
}

// ---- The reset pass

void InGamePanel_cl::ResetDialogContents() {
    for (QuillmarchUIBase_cl* ui : m_apDialog)
        if (ui) ui->ResetContents();
    for (QuillmarchUIBase_cl* ui : m_apHUD)
        if (ui) ui->ResetContents();
}

// ---- The right-click menus' choices -------------------------------------------------
// "onRightMenuClick"(choice, menu type): a right-click menu's entry was
// chosen; the menu type names the window that opened the menu, which takes
// the choice. A receiver whose window does not exist is skipped.

namespace {

// One row of the routing: the function gets the row's window index and casts the window to the
// type it needs. A row with -1 finds its window in another way and ignores the index.
struct RightMenuReceiver {
    int menuType;
    int windowIndex;
    void (*take)(InGamePanel_cl& panel, int windowIndex, int choice);
};

// Like the functions after it, this one looks the window up at the moment of the choice, since it
// may have been removed or replaced while the menu was open. A missing window drops the choice
// silently.
void RightMenuToGuildWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<LeagueInfoDialog_cl>(windowIndex)) window->OnMemberMenuCommand(choice);
}

void RightMenuToContextMenu(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* menu = panel.GetDialogAs<QuillmarchContextMenu_cl>(windowIndex)) menu->OnMenuClick(choice);
}

void RightMenuToPartyFrames(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* frames = panel.GetDialogAs<PartyDialog_cl>(windowIndex)) frames->OnContextMenuClick(choice);
}

void RightMenuToCommunityWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<CommunityDialog_cl>(windowIndex)) window->OnRightMenuChoice(choice);
}

void RightMenuToForceWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<ForceDialog_cl>(windowIndex)) window->OnContextMenuClick(choice);
}

// The result is cast away here, as in the market and brooch functions: the movie gets no answer to
// a menu choice, whether or not the window could use it.
void RightMenuToChatWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<ChattingDialog_cl>(windowIndex)) (void)window->OnUserMenuClick(choice);
}

void RightMenuToCultivationWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<CultivationDialog_cl>(windowIndex)) window->OnHelperMenuClick(choice);
}

void RightMenuToMarketWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<ExchangeDialog_cl>(windowIndex)) (void)window->SetSearchItem(choice);
}

void RightMenuToBroochWindow(InGamePanel_cl& panel, int windowIndex, int choice) {
    if (auto* window = panel.GetDialogAs<BroachDialog_cl>(windowIndex)) (void)window->OnRightMenuSelect(choice);
}

// Menu type 1: the window that was right-clicked takes the choice with the
// slot it remembered (the inventory's item menu).
void RightMenuToOwner(InGamePanel_cl& panel, int, int choice) {
    // The window and slot are those the panel remembered at the right click. If the remembered
    // index is out of range or belongs to a part that is no dialog, the cast gives null and the
    // choice is dropped.
    if (auto* owner = dynamic_cast<QuillmarchDialogBase_cl*>(panel.GetDialog(panel.GetRightClickedWindow())))
        (void)owner->OnRightMenuClick(panel.GetRightClickedSlot(), choice);
}

// The first row with a matching type takes the choice and the search ends, so the types must
// differ; a second row with the same type would never be reached. A new right-click menu needs a
// row here, or its choices end in the log.
constexpr RightMenuReceiver kRightMenuReceivers[] = {
    {1, -1, RightMenuToOwner},
    {kRightMenuLeagueMembers, LeagueInfoDialog_cl::kWindowIndex, RightMenuToGuildWindow},
    {0, QuillmarchContextMenu_cl::kWindowIndex, RightMenuToContextMenu},
    {PartyDialog_cl::kRightMenuType, PartyDialog_cl::kWindowIndex, RightMenuToPartyFrames},
    {CommunityDialog_cl::kRightMenuType, CommunityDialog_cl::kWindowIndex, RightMenuToCommunityWindow},
    {ForceDialog_cl::kRightMenuType, ForceDialog_cl::kWindowIndex, RightMenuToForceWindow},
    {ChattingDialog_cl::kUserMenuType, InGameWindowIndex::kChatting, RightMenuToChatWindow},
    {CultivationDialog_cl::kHelperMenuType, CultivationDialog_cl::kWindowIndex, RightMenuToCultivationWindow},
    {ExchangeDialog_cl::kRightMenuType, ExchangeDialog_cl::kWindowIndex, RightMenuToMarketWindow},
    {BroachDialog_cl::kRightMenuType, BroachDialog_cl::kWindowIndex, RightMenuToBroochWindow},
    // The guild inventory's withdrawal menu, like type 1 through the slot
    // the panel remembered.
    {LeagueInventoryDialog_cl::kRightMenuType, -1, RightMenuToOwner},
};

}  // namespace

ScaleformListenerResult_t* InGamePanelRightMenuClick(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                     VOnExternalInterfaceCall* call) {
    // The handler is bound in this panel's own callback table, so the owner is taken to be the
    // panel without a runtime check. Binding it for another class would make this cast invalid.
    auto* panel = static_cast<InGamePanel_cl*>(owner);
    int choice = -1, menuType = -1;
    // Both numbers must be present and not negative. If the first fails the second is not read,
    // and the call ends without a log line.
    if (!UIArgInRange(call, 0, 0, std::numeric_limits<int>::max(), choice) ||
        !UIArgInRange(call, 1, 0, std::numeric_limits<int>::max(), menuType))
        return nullptr;
    for (const RightMenuReceiver& receiver : kRightMenuReceivers) {
        if (receiver.menuType != menuType) continue;
        receiver.take(*panel, receiver.windowIndex, choice);
        return nullptr;
    }
    // Reached only if no row has this type. A known type whose window is missing has already
    // returned above without a message.
    CDebugLog::ShowLog(0, "onRightMenuClick>> no receiver for menu type %d (choice %d)", menuType, choice);
    return nullptr;
}

ScaleformListenerResult_t* InGamePanelPartyMemberMenu(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                      VOnExternalInterfaceCall* call) {
    auto* panel = static_cast<InGamePanel_cl*>(owner);
    // The member is named by its object id.
    int member = -1;
    // Negative ids are refused here, so the later cast to an unsigned number cannot change the
    // value.
    if (!UIArgInRange(call, 0, 0, std::numeric_limits<int>::max(), member)) return nullptr;
    if (auto* frames = panel->GetDialogAs<PartyDialog_cl>(PartyDialog_cl::kWindowIndex))
        frames->OpenMemberRightMenu(static_cast<std::uint32_t>(member));
    return nullptr;
}

ScaleformListenerResult_t* InGamePanelPartyOwnMenu(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                   VOnExternalInterfaceCall*) {
    auto* panel = static_cast<InGamePanel_cl*>(owner);
    // A party comes before a force: a player in a party gets the party menu, and if the party
    // window is missing nothing opens, even for a member of a force.
    if (CParty::GetInstance().IsParty()) {
        if (auto* frames = panel->GetDialogAs<PartyDialog_cl>(PartyDialog_cl::kWindowIndex)) frames->OpenMyRightMenu();
        return nullptr;
    }
    // Force id 0 stands for belonging to no force, so a player with neither group gets no menu at
    // all.
    if (CForceMgr::GetInstance().GetForceId() == 0) return nullptr;
    if (auto* force = panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex)) force->OpenMyMenu();
    return nullptr;
}

/*
 * Answers the questions and orders that other systems send through port interfaces by finding the
 * live player, window, camera or manager at the moment of the call and forwarding to it. The
 * adapter objects hold no data of their own, so what they report is the current state of the
 * object behind them. Where that object is missing, an order does nothing and a query gives a
 * fixed fallback. InstallInGamePorts hands out the addresses of the static adapters and of several
 * managers; RemoveInGamePorts withdraws those still in place, so a line added to one needs its
 * partner in the other.
 */
#include "System/InGamePorts.h"

#include "Manager/CTitleManager.h"
#include "Scene/WorldFlags.h"
#include "UI/Dialog/Character/TitleDialog_cl.h"

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Combat/InterActionManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerCreationHooks.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CKeyOption.h"
#include "Manager/CLeagueManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/OptionNeighbours.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlaySceneServices.h"
#include "System/GameSoundSystem.h"
#include "System/CKeyboardBuffer.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Maze/MazeEntranceRules.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Engine/TextConvert.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/InGame/PlayerHeadUpDisplayPort.h"
#include "UI/Framework/UIManager.h"
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Framework/PadFocusWindow.h"
#include "UI/Framework/UIPanelLookup.h"

// The player is looked up afresh here as in the methods below, so its creation or removal shows at
// the next call. Some fallbacks are also ordinary values, such as level 0 or money 0; this method
// tells "no player" apart from them.
bool InGamePlayerPort::Exists() { return GetMyPlayer() != nullptr; }

bool InGamePlayerPort::InputProcess(int keyCode, int state) {
    CMyPlayer* player = GetMyPlayer();
    // The player's integer result is folded to a bool. Without a player the key counts as not
    // handled.
    return player && player->InputProcess(keyCode, state) != 0;
}

std::uint32_t InGamePlayerPort::GetObjectId() {
    CMyPlayer* player = GetMyPlayer();
    return player ? player->GetID() : 0;
}

bool InGamePlayerPort::IsPersonalShopMode() {
    CMyPlayer* player = GetMyPlayer();
    // Here a missing player counts as yes, while the other yes-or-no queries of this port answer
    // no without one. Shop state 0 gives false, shop state 3 gives true, and no player gives true.
    return !player || player->GetPersonalShopState() != 0;
}

void InGamePlayerPort::ReleaseEventObject() {
    CMyPlayer* player = GetMyPlayer();
    // An event object id of 0 means no object is held, and then nothing is cancelled. The test
    // keeps CancelInteraction from running for keys pressed outside an interaction.
    if (player && player->GetEventObjectID() != 0) player->CancelInteraction(true);
}

namespace {
// The owner of the local player's input hold while a performance runs.
constexpr char kPerformanceHold = 0;
constexpr float kNpcFadeSeconds = 0.5f;
// The reason a scene event's show gives the quest presence (its report).
constexpr int kNpcShownBySceneEventReason = 0;
constexpr int kNpcFadeKind = 0;
}  // namespace

// The hold is named by the address of kPerformanceHold; its value is not read here. The calls for
// true and for false pass the same address, so both speak of the same hold. Movement is stopped in
// both cases, before the lock and the visibility change.
void InGamePlayerPort::SetPerformanceVisible(bool visible) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    player->StopMoving();
    player->SetUIInputLock(visible, &kPerformanceHold);
    player->SetVisible(visible);
}

void InGamePlayerPort::SetBattleMode(int mode, bool stance) {
    // The mode number is reduced to on or off: 0 passes false, while 1 and 7 both pass true. The
    // stance flag goes through unchanged.
    if (CMyPlayer* player = GetMyPlayer()) player->ChangeBattlePose(mode != 0, stance);
}

int InGamePlayerPort::GetLevel() {
    CMyPlayer* player = GetMyPlayer();
    return player ? player->GetLevel() : 0;
}

std::int64_t InGamePlayerPort::GetMoney() {
    CMyPlayer* player = GetMyPlayer();
    return player ? player->GetMoney() : 0;
}

namespace {
constexpr std::uint8_t kBlockedPlayerState = 2;

// Turns an untyped pointer into an entity, or null if it is null or of another type. The first
// cast is unchecked, so the caller must pass a pointer that really points at a VTypedObject; the
// type test can only sort objects from there on.
VisBaseEntity_cl* AsEntity(void* object) {
    auto* typed = static_cast<VTypedObject*>(object);
    return typed && typed->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl)) ? static_cast<VisBaseEntity_cl*>(typed) : nullptr;
}
}  // namespace

bool InGamePlayerPort::IsInBlockedState() {
    CMyPlayer* player = GetMyPlayer();
    // Only the state value 2 counts as blocked. State 0 or 3 gives false, and so does a missing
    // player.
    return player && player->GetPlayerState() == kBlockedPlayerState;
}

// The pointer is converted from CMyPlayer* to void*, so the receiver has to cast it back to
// CMyPlayer* before going on to a base class. Casting the void* straight to a base could give a
// wrong address. It is null without a player.
void* InGamePlayerPort::GetWindowArgument() { return GetMyPlayer(); }

// Needs both a player and an object that passes AsEntity; otherwise the object is dropped without
// notice. RemoveAlphaObject applies the same filter, so an object refused here is refused there
// too.
void InGamePlayerPort::AddAlphaObject(void* object) {
    if (CMyPlayer* player = GetMyPlayer())
        if (VisBaseEntity_cl* entity = AsEntity(object)) player->AddAlphaObject(entity);
}

void InGamePlayerPort::RemoveAlphaObject(void* entity) {
    if (CMyPlayer* player = GetMyPlayer())
        if (VisBaseEntity_cl* held = AsEntity(entity)) player->RemoveAlphaObject(held);
}

// Reads the three stored values and passes them back to the setter with 0 as the fourth argument.
// Points of 10, 20 and 30 go back as SetFashionPoint(10, 20, 30, 0).
void InGamePlayerPort::RefreshFashionPoint() {
    if (CMyPlayer* player = GetMyPlayer())
        player->SetFashionPoint(player->GetFashionPoint(0), player->GetFashionPoint(1), player->GetFashionPoint(2), 0);
}

bool InGameKeyBindingPort::IsKeyBoundToAction(int actionId, int keyCode) {
    return COptionManager::GetInstance().IsActionKey(actionId, keyCode);
}

bool InGameCutScenePort::Exists() { return g_pCutSceneManager != nullptr; }
bool InGameCutScenePort::IsPlay() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }
// False means the key was not consumed, either because there is no cutscene manager or because it
// did not want the key.
bool InGameCutScenePort::HandleKey(int keyCode, int state) {
    return g_pCutSceneManager && g_pCutSceneManager->OnSkipKey(keyCode, state);
}
void InGameCutScenePort::PlayCutScene(const char* name) {
    if (g_pCutSceneManager) g_pCutSceneManager->ProcessCut(CutSceneManager_cl::eProcess_Start, name);
}

int InGameKeyBindingPort::GetActionKey(int actionId) { return COptionManager::GetInstance().m_Key.GetKey(actionId); }

void InGameHudPort::SetMiniMapEpisode(const TB_MAZE_INFO* mazeRow) {
    if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) minimap->SetEpisode(mazeRow);
}

// The result says whether the tower window exists, not whether it was closed before: a call while
// it is already open also returns true. False means no such window was found and nothing happened.
bool InGameHudPort::ShowInfiniteTowerEnter() {
    auto* entrance = FindInGameDialog<InfiniteTowerEnterUI_cl>();
    if (!entrance) return false;
    entrance->SetOpenUI(true, true);
    return true;
}

bool InGameHudPort::IsInfiniteTowerEnterOpen() {
    const auto* entrance = FindInGameDialog<InfiniteTowerEnterUI_cl>();
    return entrance && entrance->IsOpenUI();
}

void InGameHudPort::ClearMapIcons() { CMapDataManager::GetInstance().ResetMapIconsForWorldChange(); }

// Converts the lines from UTF-8 to wide text in their order and hands them over in one call, so
// three lines arrive as three. An empty list is passed on too, as an empty list. The panel is
// checked first, so no text is converted when nobody can show it.
void InGameHudPort::SetNotics(const std::vector<std::string>& lines) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    std::vector<std::wstring> wide;
    wide.reserve(lines.size());
    for (const std::string& line : lines) wide.push_back(TextConvert::Utf8ToWide(line));
    panel->SetNotics(std::wstring(), wide);
}

std::uint8_t InGameServerOptionPort::GetOption(int index) { return CServerOptionManager::GetInstance().GetOption(index); }

bool InGameHudPort::IsCashShopOpen() {
    CashShopUI_cl* shop = FindInGameDialog<CashShopUI_cl>();
    // The shop is judged by its visibility, matching ShowCashShop, which sets that same flag. The
    // dungeon entrances below go by IsOpenUI instead, so the two tests are not interchangeable.
    return shop && shop->IsVisible();
}

void InGameHudPort::QuestAlarmEventBox(std::uint32_t boxId) {
    if (auto* alarm = FindInGameDialog<QuestAlramDialog_cl>()) alarm->OnSectorPortal(boxId);
}

void InGameHudPort::ShowCashShop() {
    if (auto* shop = FindInGameDialog<CashShopUI_cl>()) shop->SetVisible(true);
}

// The voice ring and crosshair setters below do nothing without this dialog and do not report it.
// A caller that needs to know whether they can take effect has to ask here.
bool InGameHudPort::HasHeadUpDisplay() { return FindInGameDialog<HeadUpDisplay_cl>() != nullptr; }

bool InGameHudPort::IsVoiceRingVisible() {
    const HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    return hud && hud->IsVoiceRingVisible();
}

void InGameHudPort::SetVisibleVoiceRing(bool visible) {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetVisibleVoiceRing(visible);
}

void InGameHudPort::SetCrossHairType(int type) {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairType(type);
}

void InGameHudPort::SetCrossHairVisible(bool visible) {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairVisible(visible);
}

void InGameHudPort::ExpandQuickMenu() {
    // This is a toggle: a second call undoes the first. Call it once per key press and not on key
    // repeat.
    if (auto* menu = FindInGameDialog<QuickMenuDialog_cl>()) menu->ToggleExpand();
}

bool InGameHudPort::IsMazeEnterSwitchedOn() {
    const MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>();
    return maze && maze->IsOpenUI();
}

void InGameHudPort::CloseMazeEnter() {
    // The open test keeps SetOpenUI(false) from running on a window that is already closed.
    if (MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>(); maze && maze->IsOpenUI()) maze->SetOpenUI(false);
}

// Prepares the dungeon entrance for a portal and requests its opening. False means the window is
// missing, already open or the id is out of range, and then nothing has been changed. True means
// the request was handed to OpenOrReserve; ask IsMazeEnterSwitchedOn whether the window is open.
bool InGameHudPort::OpenMazeEnter(int windowId, int boxId) {
    MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>();
    // The accepted ids are 1 to 65535, the range that survives the cast to 16 bits below. Without
    // the upper limit 65537 would turn into 1 and show the wrong entrance. The open test protects
    // a list the player is already looking at from being replaced.
    if (!maze || maze->IsOpenUI() || windowId <= 0 || windowId > 0xFFFF) return false;
    maze->ShowPortalMazes(static_cast<std::uint16_t>(windowId), boxId);
    maze->SetOpenMode(MazeEnterUI_cl::kModePortal);
    // The content and the mode are set before this, so the window has its data whenever the
    // callback opens it. The callback holds a plain pointer to the window, which must therefore
    // live for as long as the callback may still be run.
    MazeEntranceRules::OpenOrReserve(*maze, MazeEnterUI_cl::kHudPosition, [maze] { maze->SetOpenUI(true); });
    return true;
}

// Works like OpenMazeEnter, with the same id range and the same meaning of the result, but for the
// raid window. The kind is passed on without a check.
bool InGameHudPort::OpenCasualRaidEnter(int kind, int windowId, int boxId) {
    CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>();
    if (!raid || raid->IsOpenUI() || windowId <= 0 || windowId > 0xFFFF) return false;
    // The data is refreshed before the opening is requested, so that the window does not appear
    // with the contents of an earlier portal.
    raid->RefreshMazeInfo(kind, static_cast<std::uint16_t>(windowId), boxId, 0);
    MazeEntranceRules::OpenOrReserve(*raid, CasualRaidEnterUI_cl::kHudPosition, [raid] { raid->SetOpenUI(true); });
    return true;
}

bool InGameHudPort::HandleSlot2Key(int keyCode, int state) {
    InGamePanel_cl* panel = GetInGamePanel();
    // The tooltip is fetched from the panel by its window index. Without the panel or the tooltip
    // the key is reported as not handled.
    ToolTip_cl* tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr;
    return tooltip && tooltip->OnTooltipKey(keyCode, state);
}

bool InGameHudPort::MazeEnterHandleKey(int keyCode, int state) {
    MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>();
    // The open state is not tested here: the key reaches the window whenever it exists, and the
    // window's own answer decides whether the key is used up. The raid version below does the
    // same.
    return maze && maze->HandleKeyName(keyCode, state);
}

bool InGameHudPort::CasualRaidEnterHandleKey(int keyCode, int state) {
    CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>();
    return raid && raid->HandleKeyName(keyCode, state);
}

bool InGameCameraPort::Exists() { return g_spMainCamera != nullptr; }
// 0 is also the answer without a camera, so ask Exists first where that difference matters.
int InGameCameraPort::GetMode() { return g_spMainCamera ? g_spMainCamera->m_iCameraMode : 0; }
float InGameCameraPort::GetVerticalAimOffset() { return g_spMainCamera ? g_spMainCamera->GetAimOffset() : 0.0f; }

void InGameCameraPort::SetTargetToPlayer() {
    CMyPlayer* player = GetMyPlayer();
    // Both the camera and the player are needed. With either one missing the camera keeps the
    // target it has.
    if (g_spMainCamera && player) g_spMainCamera->SetTarget(player, player->GetClassTypeId(), false);
}

void InGameCameraPort::SetFollowCameraEnable(bool enable) {
    if (g_spMainCamera) g_spMainCamera->SetFollowCameraEnable(enable);
}

void InGameObjectRegistryPort::SetObjectsVisible(bool visible) {
    if (!g_pObjectMng) return;
    // Registry slots may be null, so each pointer is tested before use. The player and NPC loops
    // below do the same.
    for (CMonster* monster : g_pObjectMng->GetMonsters())
        if (monster) monster->SetVisible(visible);
}

void InGameObjectRegistryPort::SetOtherObjectsVisible(bool visible) {
    if (!g_pObjectMng) return;
    for (CPlayer* player : g_pObjectMng->GetPlayers())
        if (player) player->SetVisible(visible);
}

void InGameObjectRegistryPort::ShowNpcs() {
    if (!g_pObjectMng) return;
    // The event shows them again, then their quest presence is decided anew
    // (where quest progress decides it, it may hide one again).
    for (CNpc* npc : g_pObjectMng->GetNpcs()) {
        if (!npc) continue;
        // Shown comes first because the quest step may hide the NPC again; in the reverse order
        // this line would override that decision. The mark is refreshed last, since HideNpcs has
        // cleared it.
        npc->SetShown(true);
        npc->RefreshQuestAppearance(kNpcShownBySceneEventReason);
        npc->RefreshQuestMark();
    }
}

void InGameObjectRegistryPort::HideNpcs() {
    if (!g_pObjectMng) return;
    for (CNpc* npc : g_pObjectMng->GetNpcs()) {
        if (!npc) continue;
        // The mark is cleared along with the NPC, and ShowNpcs brings it back through
        // RefreshQuestMark.
        npc->SetQuestMark(0, 0);
        npc->SetShown(false);
        // The fade runs from opaque to transparent over kNpcFadeSeconds, so after 0.25 of its 0.5
        // seconds an even fade would stand at 0.5.
        npc->StartAlphaFade(1.0f, 0.0f, kNpcFadeSeconds, kNpcFadeKind);
    }
}

namespace {

// The own party, force, league and friend list as the players, the options
// and the world manager ask them. A party or force member's buffs, as its staged creation
// applies them, go to the party frames, else to the force's member list.
class InGameCommunity : public IPlayerCommunity,
                        public IOptionParty,
                        public ICommunityPort,
                        public IPlayerCreationHooks {
public:
    void UpdateMemberBuff(std::uint32_t playerId, const TB_BUFF&, std::uint16_t buffId, float time,
                          int stackCount) override {
        CParty& party = CParty::GetInstance();
        // The party takes precedence: a player in both party and force is updated in the party
        // alone. A player in neither still goes to the force manager. The buff's table row is not
        // used, only its id, time and stack count.
        if (party.IsPartyMember(playerId))
            party.AddPartyUserBuff(playerId, buffId, time, stackCount);
        else
            CForceMgr::GetInstance().AddBuff(playerId, buffId, time, stackCount);
    }
    // This class has two IsPartyMember overloads because its interfaces ask with different id
    // types. They differ in the parameter type and in const, and both end in the same party
    // lookup, so a change to the rule belongs in CParty.
    bool IsPartyMember(std::uint32_t id) override { return CParty::GetInstance().IsPartyMember(id); }
    void RefreshPartyUI() override { CParty::GetInstance().RefreshPartyUI(); }
    bool IsForceMember(std::uint32_t id) override { return CForceMgr::GetInstance().FindMember(id) != nullptr; }
    void UpdateMyForceMemberInfo() override { CForceMgr::GetInstance().UpdateMyMemberInfo(); }
    void AddForceMemberFlags(std::uint32_t id, std::uint32_t bits) override {
        CForceMgr::GetInstance().AddMemberFlags(id, bits);
    }
    bool IsLeagueMember(std::uint32_t id) override { return CLeagueManager::GetInstance().FindMember(id) != nullptr; }
    // Without an id the question is about the local player's own membership, not about finding
    // somebody in the member list.
    bool IsLeagueMember() override { return CLeagueManager::GetInstance().IsLeagueMember(); }
    // A row of the community manager's friend list (the crowd's ranking).
    bool IsFriend(std::uint32_t id) override { return CCommunityManager::GetInstance().FindFriend(id) != nullptr; }
    bool IsVersusMode() override { return g_byVersusMode != 0; }
    bool IsPartyMember(int objectId) const override {
        // The cast keeps the bits, so an object id of -1 is looked up as 4294967295.
        return CParty::GetInstance().IsPartyMember(static_cast<std::uint32_t>(objectId));
    }
    // After a maze has loaded.
    void ClearPartyMemberStates() override { CParty::GetInstance().ClearMemberStates(); }
    // Refreshing means resetting here: the members' ready marks are cleared and no list is
    // fetched.
    void RefreshForceMembers() override { CForceMgr::GetInstance().ResetMemberReady(); }
    // After a district has loaded.
    void ReleaseWorldChangeNotices() override {
        CForceMgr::GetInstance().ReleaseReturnNotice();
        CPartySearchManager::GetInstance().ReleaseMazeClearNotice();
    }
    // A party member (else a force member) already inside a dungeon.
    bool IsMemberInDungeon() override {
        // While a party exists its answer is final: if no party member is in a dungeon, the result
        // is false even if a force member is in one. The force is asked only without a party.
        if (CParty::GetInstance().IsParty()) return CParty::GetInstance().FindMemberDungeon() != nullptr;
        return CForceMgr::GetInstance().GetMembersMazeType() != nullptr;
    }
    bool IsRoomEnterCoolTime() override { return CMyRoomMgr::GetInstance().IsInEnterCoolTime(); }
    bool IsOwnRoom() override { return CMyRoomMgr::GetInstance().IsMyRoom(); }
    bool HasRoom() override { return CMyRoomMgr::GetInstance().HasRoom(); }
};

// The friend list as the options ask it: a request still waiting for this
// player's answer is no friend.
class InGameOptionFriends : public IOptionFriends {
public:
    bool IsFriendName(const wchar_t* name) const override {
        // A null name is refused before the lookup. A name that is not in the list gives a null
        // record, which IsListedFriend turns into false.
        return name && IsListedFriend(CCommunityManager::GetInstance().FindFriendByName(name));
    }
    bool IsFriend(int characterId) const override {
        // Ids of 0 and below are refused before the cast; otherwise -5 would be looked up as
        // 4294967291.
        return characterId > 0 &&
               IsListedFriend(CCommunityManager::GetInstance().FindFriend(static_cast<std::uint32_t>(characterId)));
    }
    void DeclineAllPendingRequests() override { CCommunityManager::GetInstance().DeclineAllPendingRequests(); }

private:
    static bool IsListedFriend(const CommunityFriendInfo* record) {
        // Both tests are needed: null means there is no row, and a pending row exists but does not
        // count yet. InGameCommunity::IsFriend checks only that the row exists, so the two can
        // disagree about the same player while a request is open.
        return record && record->state != CommunityFriendInfo::kStatePending;
    }
};

// The quick-slot bar as the key queries of the options see it: its keys
// count only while the in-game panel holds the bar and the play scene's start
// left the current world's quick slots unlocked.
class InGameQuickSlotLock : public IOptionQuickSlot {
public:
    bool IsLocked() const override {
        // Either reason alone locks the keys. With no quick-slot window they are locked whatever
        // the scene flag says.
        return FindInGameDialog<QuickSlotDialog_cl>() == nullptr || PlaySceneServices::Get().quickSlotLocked;
    }
};

// The help pop-ups the play scene, the keys and the quests ask for.
class InGameHelpPopupPort : public IHelpPopupPort {
public:
    void ShowHelpPopup(int id) override { CHelperManager::GetInstance().ShowHelpPopup(id); }
};

// Escape goes to the in-game panel's escape chain.
class InGameWindowPort : public IWindowPort {
public:
    bool HandleEscape() override {
        InGamePanel_cl* panel = GetInGamePanel();
        // False leaves the Escape key unhandled, so the caller can use it for something else.
        return panel && panel->HandleEscape();
    }
    // The boxes through the message box manager (its box id is the message
    // id); nothing without it.
    void ShowMessageBox(int messageId, Answer answer) override {
        // The callback takes its own copy of the answer function, so the box can call it after
        // this method has returned. An empty function is allowed: the button press is then
        // ignored. The result of the answer is dropped.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(messageId, messageId, [answer](int button) {
                if (answer) (void)answer(button);
            });
    }
    void ReserveMessageBox(int messageId) override {
        // A reserved box reports to nobody: its callback is empty, so the caller does not learn
        // which button was pressed. Use ShowMessageBox where the answer matters.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ReserveMessageBox(messageId, [](int) {}, false, nullptr, 0);
    }
};

// The panels as the players ask them: name plates are made while the
// in-game panel is current, a player's placement on the ground while the
// in-game or loading panel is; a player's map icon goes through the map
// data manager; a pick's menu is the in-game panel's player context menu.
class InGamePlayerPanels : public IPlayerPanels {
public:
    bool IsInGameOrLoadingPanelCurrent() override { return ::IsInGamePanelCurrent() || ::IsLoadingPanelCurrent(); }
    void AddPlayerMapIcon(std::uint32_t id) override { CMapDataManager::GetInstance().AddMoverMapIcon(id); }
    // The leading :: is essential. Without it the name would mean this method, which would then
    // call itself without end.
    bool IsInGamePanelCurrent() override { return ::IsInGamePanelCurrent(); }
    bool HasTitleWindow() override { return FindInGameDialog<TitleDialog_cl>() != nullptr; }
    // The two equipped titles the title data holds.
    void GetMyTitles(int& first, int& second) override {
        const CTitleManager& titles = CTitleManager::GetInstance();
        // The slots are numbered from 1, so first is slot 1 and second is slot 2. Both outputs are
        // written on every call.
        first = static_cast<int>(titles.GetEquipped(1));
        second = static_cast<int>(titles.GetEquipped(2));
    }
    bool IsVersusMaze() override { return CObjectMng::IsVersusMaze(); }
    void OpenPlayerMenu(std::uint32_t id) override {
        // The result is dropped, so the caller is not told whether a menu was opened.
        if (InGamePanel_cl* panel = GetInGamePanel()) (void)panel->OpenPlayerContextMenu(static_cast<int>(id));
    }
    void PassMonsterBarOptions() override {
        if (InGamePanel_cl* panel = GetInGamePanel()) {
            // Names and health bars are refreshed separately; both calls are needed for the two
            // options to show on the panel.
            panel->UpdateMonsterNameShow();
            panel->UpdateMonsterHpShow();
        }
    }
};

// The panel-wide states the game pad asks for: the in-game panel's context
// menu and divide box, the room's set-up window and menu.
class InGamePadFocus : public IPadFocusPort {
public:
    bool IsContextMenuOpen() override {
        const InGamePanel_cl* panel = GetInGamePanel();
        return panel && panel->IsRightMenuOpen();
    }
    bool IsDivideBoxOpen() override {
        const InGamePanel_cl* panel = GetInGamePanel();
        return panel && panel->IsDivideBoxOpen();
    }
    void GetContextMenuPosition(int& x, int& y) override {
        // The outputs are zeroed first, so without a panel the caller reads 0, 0 and not leftover
        // values. GetDivideBoxPosition follows the same rule.
        x = y = 0;
        if (const InGamePanel_cl* panel = GetInGamePanel()) panel->GetRightMenuPosition(x, y);
    }
    void GetDivideBoxPosition(int& x, int& y) override {
        x = y = 0;
        if (const InGamePanel_cl* panel = GetInGamePanel()) panel->GetDivideBoxPosition(x, y);
    }
    bool IsRoomSetupOn() override { return CMyRoomMgr::GetInstance().IsSettingVisible(); }
    bool IsRoomMenuOn() override { return CMyRoomMgr::GetInstance().IsMenuVisible(); }
};

// These objects have static storage, so the addresses given out by InstallInGamePorts stay usable
// while the program runs. None of them has data members, which is why one instance can serve
// several askers.
InGameCommunity g_Community;
InGamePadFocus g_PadFocus;
InGameOptionFriends g_OptionFriends;
InGamePlayerPanels g_PlayerPanels;
InGameHelpPopupPort g_HelpPopupPort;
InGameWindowPort g_WindowPort;
InGameQuickSlotLock g_QuickSlotLock;
InGamePlayerPort g_PlayerPort;
InGameHudPort g_HudPort;
InGameServerOptionPort g_ServerOptionPort;
InGameKeyBindingPort g_KeyBindingPort;
InGameCameraPort g_CameraPort;
InGameObjectRegistryPort g_ObjectRegistryPort;
InGameCutScenePort g_CutScenePort;
}  // namespace

// Connects the adapters to the places that ask for them. It only stores addresses and overwrites
// what was there, so a second call sets the same values again. The managers fetched through
// GetInstance here must be able to exist at this point of the start-up.
void InstallInGamePorts() {
    SetPlayerPort(&g_PlayerPort);
    SetKeyBindingPort(&g_KeyBindingPort);
    SetHudPort(&g_HudPort);
    SetServerOptionPort(&g_ServerOptionPort);
    SetCameraPort(&g_CameraPort);
    SetObjectRegistryPort(&g_ObjectRegistryPort);
    SetCommunityPort(&g_Community);
    // The one g_Community object fills four roles: community port, player community, creation
    // hooks and option party. Each assignment converts it to the matching interface, so the stored
    // addresses may differ although the object is the same.
    GetPlayerNeighbours().community = &g_Community;
    GetPlayerNeighbours().headUp = &GetHudPlayerHeadUpDisplay();
    GetPlayerNeighbours().panels = &g_PlayerPanels;
    GetPlayerNeighbours().interaction = &InterActionManager::GetInstance();
    GetPlayerNeighbours().sound = &GameSoundSystem::PlayerSounds();
    // Some entries point at the manager itself, with no adapter between, as here and for the
    // ground and the option force below.
    GetPlayerNeighbours().options = &COptionManager::GetInstance();
    GetPlayerNeighbours().ground = &GameWorldManager::GetInstance();
    SetPlayerCreationHooks(&g_Community);
    GetOptionNeighbours().force = &CForceMgr::GetInstance();
    GetOptionNeighbours().party = &g_Community;
    GetOptionNeighbours().friends = &g_OptionFriends;
    GetOptionNeighbours().quickSlot = &g_QuickSlotLock;
    SetCutScenePort(&g_CutScenePort);
    SetHelpPopupPort(&g_HelpPopupPort);
    SetWindowPort(&g_WindowPort);
    SetPadFocusPort(&g_PadFocus);
    SetMyPlayerWorld(&ClientMyPlayerWorld());
    SetMyPlayerWindows(&ClientMyPlayerWindows());
    CWorldModeManager::GetInstance().SetDisplay(&CWorldModeManager::PanelDisplay());
}

// Withdraws an entry only if it still holds what InstallInGamePorts put there. A port replaced by
// somebody else in the meantime stays installed, and a second call finds nothing left to withdraw.
void RemoveInGamePorts() {
    if (&PlayerPort() == &g_PlayerPort) SetPlayerPort(nullptr);
    if (&KeyBindingPort() == &g_KeyBindingPort) SetKeyBindingPort(nullptr);
    if (&HudPort() == &g_HudPort) SetHudPort(nullptr);
    if (&ServerOptionPort() == &g_ServerOptionPort) SetServerOptionPort(nullptr);
    if (&CameraPort() == &g_CameraPort) SetCameraPort(nullptr);
    if (&ObjectRegistryPort() == &g_ObjectRegistryPort) SetObjectRegistryPort(nullptr);
    if (&CommunityPort() == &g_Community) SetCommunityPort(nullptr);
    if (GetPlayerNeighbours().community == &g_Community) GetPlayerNeighbours().community = nullptr;
    if (GetPlayerNeighbours().headUp == &GetHudPlayerHeadUpDisplay()) GetPlayerNeighbours().headUp = nullptr;
    if (GetPlayerNeighbours().panels == &g_PlayerPanels) GetPlayerNeighbours().panels = nullptr;
    PlayerNeighbours& players = GetPlayerNeighbours();
    if (players.interaction == &InterActionManager::GetInstance()) players.interaction = nullptr;
    if (players.sound == &GameSoundSystem::PlayerSounds()) players.sound = nullptr;
    if (players.options == &COptionManager::GetInstance()) players.options = nullptr;
    if (players.ground == &GameWorldManager::GetInstance()) players.ground = nullptr;
    // The installed check has to come first: && stops there when no hooks are set, so
    // PlayerCreationHooks() is not asked for an object that is absent.
    if (ArePlayerCreationHooksInstalled() && &PlayerCreationHooks() == &g_Community) SetPlayerCreationHooks(nullptr);
    if (GetOptionNeighbours().force == &CForceMgr::GetInstance()) GetOptionNeighbours().force = nullptr;
    if (GetOptionNeighbours().party == &g_Community) GetOptionNeighbours().party = nullptr;
    if (GetOptionNeighbours().friends == &g_OptionFriends) GetOptionNeighbours().friends = nullptr;
    if (GetOptionNeighbours().quickSlot == &g_QuickSlotLock) GetOptionNeighbours().quickSlot = nullptr;
    if (&CutScenePort() == &g_CutScenePort) SetCutScenePort(nullptr);
    if (&HelpPopupPort() == &g_HelpPopupPort) SetHelpPopupPort(nullptr);
    if (&WindowPort() == &g_WindowPort) SetWindowPort(nullptr);
    if (&PadFocusPort() == &g_PadFocus) SetPadFocusPort(nullptr);
    if (&MyPlayerWorld() == &ClientMyPlayerWorld()) SetMyPlayerWorld(nullptr);
    if (&MyPlayerWindows() == &ClientMyPlayerWindows()) SetMyPlayerWindows(nullptr);
    CWorldModeManager& modes = CWorldModeManager::GetInstance();
    // The mode manager outlives this call and keeps its display pointer, so that pointer is
    // cleared under the same rule as the ports.
    if (&modes.GetDisplay() == &CWorldModeManager::PanelDisplay()) modes.SetDisplay(nullptr);
}

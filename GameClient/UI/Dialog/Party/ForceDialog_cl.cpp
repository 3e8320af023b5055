/*
 * Mirrors the state of the player's force into the movie and turns menu clicks into server
 * commands. CForceMgr holds the members with their dirty bits, and a throttled Update turns those
 * bits into calls on the movie root. HP changes are gathered in m_HpQueue and go out as one batch,
 * while a changed member list rebuilds the rows and marks them dirty for the next tick. A right
 * click opens a menu and stores the picked member in m_dwSelectedMemberId, which
 * OnContextMenuClick then acts on, for several choices only after a message box was answered.
 */
#include "UI/Dialog/Party/ForceDialog_cl.h"

#include <algorithm>

#include <iterator>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(ForceDialog_cl);

namespace ForceWindow {

constexpr std::uint32_t kReadyText = 31047;
constexpr std::uint32_t kStatusTexts[] = {8400, 8402, 8403};
constexpr std::uint32_t kOwnMenuText = 60215;
constexpr std::uint32_t kDistrictChannelText = 53302;
constexpr int kFirstMazeZone = 20000;
constexpr int kLeaderBox = 60206;
constexpr int kKickBox = 60207;
constexpr int kLeaveMazeBox = 60204;
constexpr int kLeaveMazeConfirmBox = 60205;
constexpr int kLeaveBossBox = 53132;
constexpr int kWhisperChannel = 5;
constexpr int kPhotoKind1 = 1;
constexpr int kPhotoKind2 = 2;
constexpr int kRoomFeatureSwitch = 1;

// A double holds each 32-bit id exactly: 4294967295 reaches the movie as that number, where a cast
// to int would turn it into -1.
double Number(std::uint32_t value) { return static_cast<double>(value); }

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
void SendLeave() { Socket().send_eSUB_CMD_FORCE_LEAVE(); }
// The result can be null, so callers test it before showing a box.
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

// Without an object manager the id is 0, so code that compares ids also asks HasMe() where 0 could
// match by accident.
std::uint32_t MyId() { return g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0; }
bool HasMe() { return g_pObjectMng && g_pObjectMng->GetMyPlayer(); }
// A missing resource handler counts as not being in a district, which disables the menu entries
// that depend on it.
bool InDistrictWorld() { return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0; }

int PortraitFrame(const ForceMemberInfo& m) {
    return CPhotoManager::GetPhotoFrameIndex(m.characterNumber, m.portraitSet, static_cast<int>(m.photoItemId));
}
std::wstring PhotoPath(const ForceMemberInfo& m, int kind) {
    return CPhotoManager::GetPhotoImagePath(static_cast<int>(m.photoItemId), kind);
}
int Tier(const ForceMemberInfo& m) { return CRankingManager::GetTierByPoint(static_cast<int>(m.rankingPoints)); }

// ---- the member refresh: bit, action, in the order they are tested.
using RefreshAction = void (*)(ForceDialog_cl& window, const ForceMemberInfo& member);
// One row clears all of its bits together and runs its action once, so a member with both level
// and name changed gets a single SetPartyName call.
struct RefreshRow {
    std::uint32_t bits;
    RefreshAction action;  // null: the bit is only cleared
};
void RefreshName(ForceDialog_cl& window, const ForceMemberInfo& m) {
    window.InvokeRoot("SetPartyName", {Number(m.objectId), Number(m.level), m.name});
}
// Draws nothing itself: the manager recomputes the member's state. This row stands before the
// kDirtyState row, so a state bit raised by that call would be handled in the same pass.
void RefreshState(ForceDialog_cl&, const ForceMemberInfo& m) { CForceMgr::GetInstance().UpdateMemberState(m.objectId); }
// Sends the photo again together with the state, so a state change refreshes the portrait even
// when kDirtyPhoto is not set.
void RefreshListState(ForceDialog_cl& window, const ForceMemberInfo& m) {
    window.InvokeRoot("SetPartyListState",
                      {Number(m.objectId), m.state, ForceDialog_cl::LocationText(m.location, m.state)});
    window.SetForcePhoto(m.objectId);
}
void RefreshReady(ForceDialog_cl& window, const ForceMemberInfo& m) { window.SetReady(m.objectId, m.ready != 0); }
void RefreshPhoto(ForceDialog_cl& window, const ForceMemberInfo& m) { window.SetForcePhoto(m.objectId); }
void RefreshTier(ForceDialog_cl& window, const ForceMemberInfo& m) { window.SetForceRankingTier(m.objectId, Tier(m)); }

// RefreshMember walks the rows from top to bottom, so their order is the order of the movie calls.
// Rows with a null action still matter: without them their bits would stay set and HasMemberFlags
// would select the member again on each tick.
constexpr RefreshRow kRefreshRows[] = {
    {ForceMemberInfo::kDirtyOnline, nullptr},
    {ForceMemberInfo::kDirtyLevel | ForceMemberInfo::kDirtyName, &RefreshName},
    {ForceMemberInfo::kDirtyLocation, nullptr},
    {ForceMemberInfo::kDirtyChannel, nullptr},
    {ForceMemberInfo::kDirtyHp, nullptr},  // the HP queue, see RefreshMember
    {ForceMemberInfo::kDirtyRecompute, &RefreshState},
    {ForceMemberInfo::kDirtyState, &RefreshListState},
    {ForceMemberInfo::kDirtyReady, &RefreshReady},
    {ForceMemberInfo::kDirtyPhoto, &RefreshPhoto},
    {ForceMemberInfo::kDirtyRanking, &RefreshTier},
};

// ---- the member menu: entry, label, code, enabled predicate.
struct MenuFacts {
    // Null when the member is not in the force; predicates that read it must test it first, as
    // Online and Stranger do.
    const ForceMemberInfo* member = nullptr;
    bool master = false;
};
bool Online(const MenuFacts& f) { return f.member && f.member->online != 0; }
bool MasterAndOnline(const MenuFacts& f) { return f.master && Online(f); }
// The leader may kick in a district or in a world whose maze kind is not 0. With no resource
// handler both tests fail and the entry is disabled.
bool MasterWhereKickable(const MenuFacts& f) {
    const bool district = InDistrictWorld();
    const bool mazeKind = g_pWorldResourceHandler && g_pWorldResourceHandler->GetCurrentMazeKind() != 0;
    return f.master && (district || mazeKind);
}
bool Stranger(const MenuFacts& f) {
    return f.member && CCommunityManager::GetInstance().IsStranger(f.member->objectId);
}
bool RoomEntryEnabled(const MenuFacts&) { return InDistrictWorld(); }

struct MemberMenuRow {
    int entry;
    std::uint32_t textId;
    // Comes back as the argument of OnContextMenuClick, so each code here needs its case in that
    // switch.
    int code;
    bool (*enabled)(const MenuFacts&);
    int featureSwitch;  // -1: always filled
};
// The codes skip 3 and must not collide with kChoiceLeaveForce, which belongs to the player's own
// menu but is handled by the same switch.
constexpr MemberMenuRow kMemberMenu[] = {
    {1, 501, 0, &Online, -1},
    {2, 60249, 1, &MasterAndOnline, -1},
    {3, 60250, 2, &MasterWhereKickable, -1},
    {4, 505, 4, &Online, -1},
    {5, 506, 5, &Stranger, -1},
    {6, 29003, 6, &RoomEntryEnabled, kRoomFeatureSwitch},
};

// Returns false without a panel or when the menu did not open; callers store the selected member
// only after true.
bool OpenMenu(std::span<const RightMenuEntry> entries) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    panel->SetRightMenuOpened(true);
    return ::OpenRightMenu(ForceDialog_cl::kRightMenuType, entries);
}

// A box by message id whose button 0 sends for the captured member.
void Confirm(int messageId, void (*send)(std::uint32_t), std::uint32_t memberId, const std::wstring& name) {
    MessageBoxDialog_cl* box = Box();
    if (!box) return;
    // The id and the send function are captured by value, so the answer acts on the member the box
    // was opened for, even if another member has been selected in the meantime.
    box->ShowMessageBox(messageId, messageId, [send, memberId](int button) {
        if (button == 0) send(memberId);
    }, name.c_str());
}

// This box sends the leave on button 1, while the other boxes here act on button 0. Swapping the
// two would make the wrong answer leave the force.
void LeaveAfterMazeConfirm(int button) {
    if (button == 1) SendLeave();
}

}  // namespace ForceWindow

std::span<const UICallbackEntry> ForceDialog_cl::CallbackTable() {
    // Static storage is required because the returned span only points at the table and is used
    // after this method ends.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadForce", kValueName),
        UICallback<&ForceDialog_cl::onClickRightForceMenu>("onClickRightForceMenu", "n*"),
    };
    return kTable;
}

// ---- tick and opening

void ForceDialog_cl::Update(float seconds) {
    CForceMgr& force = CForceMgr::GetInstance();
    // While the window is closed or there is no force the timer stands still and no flag is
    // cleared, so changes pile up in the manager and are drawn on a tick after opening.
    if (!IsOpen() || force.GetForceId() == 0) return;
    m_fRefreshTimer += seconds;
    if (m_fRefreshTimer < kTickSeconds) return;
    std::vector<const ForceMemberInfo*> members;
    force.GetMemberList(members);
    // The ids are copied before anything is refreshed, because RefreshMember calls back into the
    // manager and a change to its member list could invalidate the pointers.
    std::vector<std::uint32_t> ids;
    for (const ForceMemberInfo* m : members) ids.push_back(m->objectId);
    for (std::uint32_t id : ids)
        if (force.HasMemberFlags(id)) RefreshMember(id);
    // Filled by the RefreshMember calls above, so it must be sent after that loop; members whose
    // HP changed in this tick then share one movie call.
    if (!m_HpQueue.empty()) {
        UpdateForceMemberHp();
        m_HpQueue.clear();
    }
    // Runs after the member loop, so the dirty bits a list rebuild sets on its members are worked
    // off by the next tick, not this one.
    if (force.GetDirty() != 0) RefreshLeader();
    if (force.IsNoticePending()) {
        if (force.GetForceId() != 0)
            if (MessageBoxDialog_cl* box = ForceWindow::Box())
                box->ShowMessageBox(kReturnNoticeBox, kReturnNoticeBox, [](int button) {
                    if (button == 0) ForceWindow::SendLeave();
                });
        // Cleared after one pass, otherwise the same box would be requested again on every tick.
        force.SetNoticePending(false);
    }
    // Reset to zero rather than reduced by kTickSeconds: the overshoot is dropped, and a long
    // frame leads to one refresh instead of several to catch up.
    m_fRefreshTimer = 0.0f;
}

void ForceDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The base class opens the window each time; what follows is skipped as long as the
    // Initialized bit is set.
    if (m_dwState & eDialogState_Initialized) return;
    if (InGamePanel_cl* panel = GetInGamePanel())
        SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    SetStatusTexts();
    SetVoiceRingKey();
    m_dwState |= eDialogState_Initialized;
}

void ForceDialog_cl::SetStatusTexts() {
    InvokeRoot("SetReadyString", {GetUITextW(ForceWindow::kReadyText)});
    InvokeRoot("SetStatusText", {std::wstring(), GetUITextW(ForceWindow::kStatusTexts[0]),
                                 GetUITextW(ForceWindow::kStatusTexts[1]), GetUITextW(ForceWindow::kStatusTexts[2])});
}

// ---- rows

void ForceDialog_cl::AddParty(std::uint32_t id) {
    using ForceWindow::Number;
    // The local player never gets a row here, which is why SetLeaderMark treats the player's own
    // leadership separately.
    if (!GetRootValue() || id == ForceWindow::MyId()) return;
    const ForceMemberInfo* m = CForceMgr::GetInstance().FindMember(id);
    if (!m) return;
    // A maximum of 0 forces the HP to 0, so hp 50 with maxHp 0 is sent as 0 of 0. Both values are
    // read as signed, so 0xFFFFFFFF would arrive as -1.
    const double hp = m->maxHp != 0 ? static_cast<double>(static_cast<std::int32_t>(m->hp)) : 0.0;
    InvokeRoot("AddParty", {1.0, Number(id), Number(m->level), m->name, hp,
                            static_cast<double>(static_cast<std::int32_t>(m->maxHp)),
                            static_cast<double>(ForceWindow::PortraitFrame(*m)), ForceWindow::Tier(*m),
                            ForceWindow::PhotoPath(*m, ForceWindow::kPhotoKind1),
                            ForceWindow::PhotoPath(*m, ForceWindow::kPhotoKind2)});
}

void ForceDialog_cl::RefreshMember(std::uint32_t id) {
    // Returning before any flag is removed keeps the changes pending until the movie root exists.
    if (!GetRootValue()) return;
    CForceMgr& force = CForceMgr::GetInstance();
    for (const ForceWindow::RefreshRow& row : ForceWindow::kRefreshRows) {
        // Looked up anew for each row, because the previous action may have gone through the
        // manager and changed or removed the member.
        const ForceMemberInfo* m = force.FindMember(id);
        if (!m) return;
        if ((m->dirty & row.bits) == 0) continue;
        // Cleared before the action runs, so a bit that is raised again during the action survives
        // for a later pass.
        force.RemoveMemberFlags(id, row.bits);
        // HP has no action of its own: the id is only queued, and Update sends the batch after all
        // members were visited.
        if (row.bits == ForceMemberInfo::kDirtyHp) _QueueHp(id);
        if (row.action) row.action(*this, *m);
    }
}

void ForceDialog_cl::_QueueHp(std::uint32_t id) {
    // The batch sends the HP a member has when it goes out: a member waits
    // in it once, and members gone since then leave it, so the queue of a
    // closed window holds at most the force's members.
    const CForceMgr& force = CForceMgr::GetInstance();
    std::erase_if(m_HpQueue, [&force](std::uint32_t queued) { return !force.FindMember(queued); });
    if (std::find(m_HpQueue.begin(), m_HpQueue.end(), id) == m_HpQueue.end()) m_HpQueue.push_back(id);
}

std::wstring ForceDialog_cl::LocationText(std::uint64_t locationCode, int state) {
    if (state != ForceMemberInfo::kStateElsewhere) return {};
    // Bits 32 to 47 hold the zone and bits 24 to 31 the channel, both signed. For example
    // 0x4E2103000000 gives zone 0x4E21, which is 20001, and channel 3. A raw zone of 0x8000 or
    // more becomes negative and takes the district path.
    const auto zone = static_cast<std::int16_t>((locationCode >> 32) & 0xFFFF);
    const auto channel = static_cast<std::int8_t>((locationCode >> 24) & 0xFF);
    // Zones from 20000 up are looked up as mazes and show the maze name alone; 19999 is still
    // looked up as a district, whose text also carries the channel.
    if (zone >= ForceWindow::kFirstMazeZone) {
        const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(zone));
        return maze ? GetUITextW(maze->nameTextId) : std::wstring();
    }
    const TB_DISTRICT* district = CTableManager::FindDistrict(zone);
    if (!district) return {};
    const std::wstring name = GetUITextW(district->nameTextId);
    if (name.empty()) return {};
    const std::wstring channelText = std::to_wstring(static_cast<int>(channel));
    // Only raw pointers are passed, so both strings must be named locals that outlive the call.
    return FormatUITextW(ForceWindow::kDistrictChannelText, {name.c_str(), channelText.c_str()});
}

// Also takes the leader mark off the head-up display, which is separate from the rows and would
// otherwise keep showing it.
void ForceDialog_cl::ClearAll() {
    InvokeRoot("AllClearParty");
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetLeader(false);
}

void ForceDialog_cl::RefreshPartyList() {
    CForceMgr& force = CForceMgr::GetInstance();
    std::vector<const ForceMemberInfo*> members;
    force.GetMemberList(members);
    // Copied because the loop below changes member flags through the manager while it runs; the
    // buff ids are copied for the same reason.
    std::vector<std::uint32_t> ids;
    for (const ForceMemberInfo* m : members) ids.push_back(m->objectId);
    InvokeRoot("AllClearParty");
    // Queued HP is obsolete here: AddParty sends the current values, and kDirtyAll below queues
    // each member again.
    m_HpQueue.clear();
    for (std::uint32_t id : ids) {
        // Buffs of both types, 0 and 1, are cleared first, so icons that were shown before do not
        // remain beside the ones added below.
        ClearMemberBuff(id, 0);
        ClearMemberBuff(id, 1);
        AddParty(id);
        // AddParty does not send the ready mark, the list state or the location text. Setting all
        // bits makes the next tick deliver them.
        force.AddMemberFlags(id, ForceMemberInfo::kDirtyAll);
        std::vector<ForceMemberBuff*> buffs;
        force.GetMemberBuffs(id, buffs);
        std::vector<std::uint32_t> buffIds;
        for (const ForceMemberBuff* b : buffs) buffIds.push_back(b->buffId);
        for (std::uint32_t buff : buffIds) AddForceMemberBuff(id, buff);
    }
    // Has to come last, since AllClearParty removed the old rows and the mark belongs on a row
    // that exists again.
    SetLeaderMark();
}

void ForceDialog_cl::SetLeaderMark() {
    CForceMgr& force = CForceMgr::GetInstance();
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    // The player has no row, so being leader means clearing the mark from the rows and showing it
    // on the head-up display. HasMe() keeps a missing player with id 0 from matching a master id
    // of 0.
    if (ForceWindow::HasMe() && ForceWindow::MyId() == force.GetMasterID()) {
        InvokeRoot("SetPartyLeaderClear");
        if (hud) hud->SetLeader(true);
        return;
    }
    InvokeRoot("SetPartyLeader", {ForceWindow::Number(force.GetMasterID())});
    if (hud) hud->SetLeader(false);
}

void ForceDialog_cl::RefreshLeader() {
    if (!GetRootValue()) return;
    CForceMgr& force = CForceMgr::GetInstance();
    // The members bit stays set until the local player exists with an id other than 0xFFFFFFFF.
    // Rebuilding earlier could add a row for the player, because AddParty could not recognise the
    // own id.
    if ((force.GetDirty() & CForceMgr::kDirtyMembers) && ForceWindow::HasMe() &&
        ForceWindow::MyId() != 0xFFFFFFFFu) {
        RefreshPartyList();
        force.ClearDirty(CForceMgr::kDirtyMembers);
    }
    // Tested on its own, so a change of leader is shown even while the list rebuild above still
    // waits. After a rebuild in the same call the mark is simply set a second time.
    if (force.GetDirty() & CForceMgr::kDirtyMaster) {
        force.ClearDirty(CForceMgr::kDirtyMaster);
        SetLeaderMark();
    }
}

void ForceDialog_cl::SetReady(std::uint32_t id, bool ready) { InvokeRoot("SetReady", {ForceWindow::Number(id), ready}); }

void ForceDialog_cl::SetForcePhoto(std::uint32_t id) {
    const ForceMemberInfo* m = CForceMgr::GetInstance().FindMember(id);
    if (!m) return;
    InvokeRoot("SetForcePhoto", {ForceWindow::Number(id), ForceWindow::PhotoPath(*m, ForceWindow::kPhotoKind1),
                                 ForceWindow::PhotoPath(*m, ForceWindow::kPhotoKind2), ForceWindow::PortraitFrame(*m)});
}

void ForceDialog_cl::SetForceRankingTier(std::uint32_t id, int tier) {
    InvokeRoot("SetForceRankingTier", {ForceWindow::Number(id), tier});
}

void ForceDialog_cl::UpdateForceMemberHp() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    // The array and its objects are created by the movie instance, so the root value alone is not
    // enough.
    if (!root || !movie) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (std::uint32_t id : m_HpQueue) {
        const ForceMemberInfo* m = CForceMgr::GetInstance().FindMember(id);
        // A member may have left since being queued; it is skipped and the rest of the batch still
        // goes out.
        if (!m) continue;
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("nId", ForceWindow::Number(id));
        item.SetMember("nHp", static_cast<int>(m->hp));
        item.SetMember("nMaxHp", static_cast<int>(m->maxHp));
        list.PushBack(item);
    }
    InvokeRoot("UpdateForceMemberHp", {list});
}

// ---- buffs

void ForceDialog_cl::AddForceMemberBuff(std::uint32_t id, std::uint32_t buffId) {
    if (!GetRootValue()) return;
    // Three lookups build on each other: the member's buff entry, its table row and the script row
    // with the icon name. If one is missing, no icon is added. The table key is 16 bits wide.
    const ForceMemberBuff* entry = CForceMgr::GetInstance().FindBuff(id, buffId);
    const TB_BUFF* row = entry ? CTableManager::FindBuff(static_cast<std::uint16_t>(buffId)) : nullptr;
    const TB_BUFF_SCRIPT* script = row ? CTableManager::FindBuffScript(row->scriptId) : nullptr;
    if (!script) return;
    CDebugLog::ShowLog(2, "ForceDialog_cl::AddForceMemberBuff > ID:%d Buff:%d", static_cast<int>(id),
                       static_cast<int>(buffId));
    InvokeRoot("AddBuff", {ForceWindow::Number(id), ForceWindow::Number(buffId), script->iconName + L".png",
                           ForceWindow::Number(entry->overlap), static_cast<int>(row->displayKind)});
}

void ForceDialog_cl::RemoveForceMemberBuff(std::uint32_t id, std::uint32_t buffId) {
    if (!GetRootValue()) return;
    CDebugLog::ShowLog(2, "ForceDialog_cl::RemoveForceMemberBuff > ID:%d Buff:%d", static_cast<int>(id),
                       static_cast<int>(buffId));
    InvokeRoot("RemoveBuff", {ForceWindow::Number(id), ForceWindow::Number(buffId)});
}

void ForceDialog_cl::ClearMemberBuff(std::uint32_t id, int type) {
    if (!GetRootValue()) return;
    CDebugLog::ShowLog(2, "ForceDialog_cl::ClearMemberBuff > ID:%d BuffType:%d", static_cast<int>(id), type);
    InvokeRoot("ClearBuff", {ForceWindow::Number(id), type});
}

void ForceDialog_cl::SetAddEff(std::uint32_t id, std::uint32_t buffId, int type) {
    // Only the low byte of the type reaches the movie: 257 arrives as 1 and -1 as 255. The two
    // count methods below do the same.
    InvokeRoot("SetAddEff", {ForceWindow::Number(id), ForceWindow::Number(buffId), static_cast<int>(static_cast<std::uint8_t>(type))});
}

void ForceDialog_cl::SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t overlap, int type) {
    InvokeRoot("SetBuffCount", {ForceWindow::Number(id), ForceWindow::Number(buffId), ForceWindow::Number(overlap),
                                static_cast<int>(static_cast<std::uint8_t>(type))});
}

void ForceDialog_cl::SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type) {
    InvokeRoot("SetBuffDotCount", {ForceWindow::Number(id), ForceWindow::Number(buffId), static_cast<int>(count),
                                   static_cast<int>(static_cast<std::uint8_t>(type))});
}

void ForceDialog_cl::SetForceVoiceRing(std::uint32_t id, std::uint32_t voiceRingId) {
    // The ring id only decides whether the call is made; the movie receives just the member id.
    if (!CTableManager::FindVoiceRing(voiceRingId)) return;
    InvokeRoot("SetForceVoiceRing", {ForceWindow::Number(id)});
}

// ---- menus

ScaleformListenerResult_t* ForceDialog_cl::onClickRightForceMenu(VOnExternalInterfaceCall* call) {
    OpenRightMenu(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

void ForceDialog_cl::OpenRightMenu(std::uint32_t id) {
    if (!GetIconManagerValue() || !GetInGamePanel() || !ForceWindow::HasMe()) return;
    if (!CForceMgr::GetInstance().FindMember(id)) return;
    // Cleared before the menu opens, so a failed opening does not leave the previously picked
    // member as the target of a later click.
    m_dwSelectedMemberId = 0;
    if (id == ForceWindow::MyId())
        OpenMyMenu();
    else
        OpenMemberMenu(id);
}

std::vector<RightMenuEntry> ForceDialog_cl::MemberMenuEntries(std::uint32_t id) {
    ForceWindow::MenuFacts facts;
    facts.member = CForceMgr::GetInstance().FindMember(id);
    // The master flag describes the local player, not the clicked member; it enables the leader
    // change and kick entries.
    facts.master = CForceMgr::GetInstance().IsMaster();
    std::vector<RightMenuEntry> entries;
    for (const ForceWindow::MemberMenuRow& row : ForceWindow::kMemberMenu) {
        // Without its switch the entry is left out, not sent unset.
        if (row.featureSwitch >= 0 && !CGeneral::GetInstance().IsFeatureEnabled(row.featureSwitch)) continue;
        // A failing predicate keeps the entry in the menu but disabled, unlike a switched-off
        // feature, whose entry is missing altogether.
        entries.push_back({GetUITextW(row.textId), row.code, row.enabled(facts)});
    }
    return entries;
}

void ForceDialog_cl::OpenMemberMenu(std::uint32_t id) {
    if (!GetIconManagerValue() || !GetInGamePanel() || !ForceWindow::HasMe()) return;
    if (!CForceMgr::GetInstance().FindMember(id)) return;
    if (!ForceWindow::OpenMenu(MemberMenuEntries(id))) return;
    // Stored only once the menu is open, because OnContextMenuClick gets nothing but the code and
    // finds its target here.
    m_dwSelectedMemberId = id;
}

void ForceDialog_cl::OpenMyMenu() {
    if (!GetIconManagerValue() || !GetInGamePanel() || !CTableManager::FindUIString(ForceWindow::kOwnMenuText)) return;
    const RightMenuEntry entry{GetUITextW(ForceWindow::kOwnMenuText), kChoiceLeaveForce, true};
    // The span points at the local entry, which lives only until this method returns.
    if (!ForceWindow::OpenMenu({&entry, 1})) return;
    m_dwSelectedMemberId = ForceWindow::MyId();
}

bool ForceDialog_cl::OnContextMenuClick(int code) {
    const std::uint32_t id = m_dwSelectedMemberId;
    const ForceMemberInfo* member = CForceMgr::GetInstance().FindMember(id);
    // The member may leave the force while the menu is open, and then the click is reported as not
    // handled. Leaving needs no target, so it goes on even without a member.
    if (!member && code != kChoiceLeaveForce) return false;
    const std::wstring name = member ? member->name : std::wstring();
    switch (code) {
    case 0:
        ForceWindow::Socket().send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1);
        break;
    case 1:
        ForceWindow::Confirm(ForceWindow::kLeaderBox,
                             [](std::uint32_t m) { ForceWindow::Socket().send_eSUB_CMD_FORCE_CHANGE_MASTER(m); }, id,
                             name);
        break;
    case 2:
        ForceWindow::Confirm(ForceWindow::kKickBox,
                             [](std::uint32_t m) { ForceWindow::Socket().send_eSUB_CMD_FORCE_KICK_OUT(m); }, id, name);
        break;
    case kChoiceLeaveForce:
        LeaveFlow();
        break;
    case 4:
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
            // The chat input is activated only if it is not active yet, and before the whisper
            // channel and the member's name are selected.
            if (!chat->IsInputActive()) chat->ActivateInput();
            chat->SetDropdownSelected(ForceWindow::kWhisperChannel, name);
        }
        break;
    case 5:
        ForceWindow::Socket().send_eSUB_CMD_FRIEND_INVITE(name.c_str());
        break;
    case 6:
        // Asked again although the menu entry had the same condition, since the world can change
        // between opening the menu and clicking.
        if (ForceWindow::InDistrictWorld()) ForceWindow::Socket().send_eSUB_CMD_MYROOM_ENTER_REQ(id, 0);
        break;
    default:
        // An unknown code is only logged, and the click still counts as handled.
        CDebugLog::ShowLog(2, "ForceDialog_cl::OnContextMenuClick invalid value(%d)", code);
        break;
    }
    return true;
}

// Outside a maze, and in maze kinds 5, 6 and 11, one question is enough. In a boss sector leaving
// is refused; elsewhere in a maze two boxes must be confirmed in a row. The order of the tests
// matters: kind 6 gets the single question even in a boss sector.
void ForceDialog_cl::LeaveFlow() {
    MessageBoxDialog_cl* box = ForceWindow::Box();
    if (!box) return;
    const auto leaveOnYes = [](int button) {
        if (button == 0) ForceWindow::SendLeave();
    };
    if (!g_bInMaze) {
        box->ShowMessageBox(kReturnNoticeBox, kReturnNoticeBox, leaveOnYes);
        return;
    }
    // Without a resource handler the kind is -1, which matches none of the listed kinds, so the
    // stricter path below applies.
    const int kind = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1;
    if (kind == 5 || kind == 6 || kind == 11) {
        box->ShowMessageBox(kReturnNoticeBox, kReturnNoticeBox, leaveOnYes);
        return;
    }
    if (g_pSectorHandler && g_pSectorHandler->IsCurrentSectorBoss()) {
        // The callback is empty on purpose of this branch: whatever button is pressed, no leave
        // command is sent.
        box->ShowMessageBox(ForceWindow::kLeaveBossBox, ForceWindow::kLeaveBossBox, [](int) {});
        return;
    }
    // Button 0 only reserves the second box; the command goes out when that one is answered with
    // button 1. The box is fetched again because this callback runs later and must not rely on the
    // earlier pointer.
    box->ShowMessageBox(ForceWindow::kLeaveMazeBox, ForceWindow::kLeaveMazeBox, [](int button) {
        if (button != 0) return;
        if (MessageBoxDialog_cl* next = ForceWindow::Box())
            next->ReserveMessageBox(ForceWindow::kLeaveMazeConfirmBox, &ForceWindow::LeaveAfterMazeConfirm, false,
                                    nullptr, 0);
    });
}

#include "UI/Dialog/Party/PartyDialog_cl.h"

#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/UIManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Table/CTableManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PartyDialog_cl);

namespace PartyFrames {
// The movie takes numbers unless a value is an integer or a flag.
double Number(std::uint32_t value) { return static_cast<double>(value); }
double Number(int value) { return static_cast<double>(value); }
// The photo frame of a helper: its portrait code less this.
constexpr int kHelperPortraitBase = 99;
constexpr int kPortraitSlot1 = 1;
constexpr int kPortraitSlot2 = 2;
}  // namespace PartyFrames

std::span<const UICallbackEntry> PartyDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadParty"),
    };
    return kTable;
}

int PartyDialog_cl::PhotoFrameOf(std::uint32_t kind, std::uint8_t character, std::uint8_t variant,
                                 std::uint32_t photoItemId) {
    if (kind == SPartyInfo::kKindPlayer)
        return CPhotoManager::GetPhotoFrameIndex(character, variant, static_cast<int>(photoItemId));
    return static_cast<int>(character) - PartyFrames::kHelperPortraitBase;
}

void PartyDialog_cl::AddParty(const SPartyInfo& member) {
    using PartyFrames::Number;
    const double hpShown = member.dwMaxHP != 0 ? Number(member.nHP) : 0.0;
    const int photoItem = static_cast<int>(member.dwPhotoItemID);
    InvokeRoot("AddParty",
               {Number(member.dwKind), Number(member.dwMemberID), Number(static_cast<int>(member.byLevel)),
                member.GetName(), hpShown, Number(member.dwMaxHP),
                Number(PhotoFrameOf(member.dwKind, member.byClass, member.byPortrait, member.dwPhotoItemID)),
                CRankingManager::GetTierByPoint(static_cast<int>(member.dwRankingPoint)),
                CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot1),
                CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot2)});
}

void PartyDialog_cl::AllClearParty() { InvokeRoot("AllClearParty"); }

void PartyDialog_cl::SetPartyMemberInfo(const SPartyInfo& member) {
    using PartyFrames::Number;
    SetPartyState(member.dwMemberID, member.nHP, member.dwMaxHP);
    InvokeRoot("SetPartyName",
               {Number(member.dwMemberID), Number(static_cast<int>(member.byLevel)), member.GetName()});
}

void PartyDialog_cl::SetPartyState(std::uint32_t id, int hp, std::uint32_t maxHp) {
    using PartyFrames::Number;
    InvokeRoot("SetPartyState", {Number(id), Number(hp), Number(maxHp)});
}

void PartyDialog_cl::SetPartyListState(std::uint32_t id, int state) {
    using PartyFrames::Number;
    // The place text of a member elsewhere comes with the frames' texts.
    InvokeRoot("SetPartyListState", {Number(id), Number(state), std::wstring()});
}

void PartyDialog_cl::SetPartyLeader(std::uint32_t id) { InvokeRoot("SetPartyLeader", {PartyFrames::Number(id)}); }

void PartyDialog_cl::SetPartyLeaderClear() { InvokeRoot("SetPartyLeaderClear"); }

void PartyDialog_cl::SetReady(std::uint32_t id, bool ready) {
    InvokeRoot("SetReady", {PartyFrames::Number(id), ready});
}

void PartyDialog_cl::ResetReady() { InvokeRoot("ResetReady"); }

void PartyDialog_cl::AddBuff(std::uint32_t id, std::uint32_t buffId, const std::wstring& iconPath,
                             std::uint32_t count, int type) {
    using PartyFrames::Number;
    InvokeRoot("AddBuff", {Number(id), Number(buffId), iconPath, Number(count), Number(type)});
}

void PartyDialog_cl::SetAddEff(std::uint32_t id, std::uint32_t buffId, int type) {
    using PartyFrames::Number;
    InvokeRoot("SetAddEff", {Number(id), Number(buffId), Number(type)});
}

void PartyDialog_cl::SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t count, int type) {
    using PartyFrames::Number;
    InvokeRoot("SetBuffCount", {Number(id), Number(buffId), Number(count), Number(type)});
}

void PartyDialog_cl::SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type) {
    using PartyFrames::Number;
    InvokeRoot("SetBuffDotCount", {Number(id), Number(buffId), Number(static_cast<int>(count)), Number(type)});
}

void PartyDialog_cl::RemoveBuff(std::uint32_t id, std::uint32_t buffId) {
    using PartyFrames::Number;
    InvokeRoot("RemoveBuff", {Number(id), Number(buffId)});
}

void PartyDialog_cl::ClearBuff(std::uint32_t id, int type) {
    using PartyFrames::Number;
    InvokeRoot("ClearBuff", {Number(id), Number(type)});
}

void PartyDialog_cl::SetPartyVoiceRing(std::uint32_t id, std::uint32_t voiceRingId) {
    if (!CTableManager::FindVoiceRing(voiceRingId)) return;
    InvokeRoot("SetPartyVoiceRing", {PartyFrames::Number(id)});
}

void PartyDialog_cl::SetPartyPhoto(std::uint32_t id, std::uint8_t character, std::uint8_t variant,
                                   std::uint32_t photoItemId) {
    const int photoItem = static_cast<int>(photoItemId);
    InvokeRoot("SetPartyPhoto", {PartyFrames::Number(id),
                                 CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot1),
                                 CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot2),
                                 PhotoFrameOf(SPartyInfo::kKindPlayer, character, variant, photoItemId)});
}

void PartyDialog_cl::SetPartyRankingTier(std::uint32_t id, std::uint32_t rankingPoints) {
    InvokeRoot("SetPartyRankingTier",
               {PartyFrames::Number(id), CRankingManager::GetTierByPoint(static_cast<int>(rankingPoints))});
}

void PartyDialog_cl::SetPartyfindButton(bool shown, int count) {
    InvokeRoot("SetPartyfindButton", {shown, PartyFrames::Number(count)});
}

PartyDialog_cl* FindPartyDialog() { return FindInGameDialog<PartyDialog_cl>(); }

// ===== context-menu choices block =====
namespace {
constexpr int kPartyLeaveBox = 556;
constexpr int kPartyLeaveBossBox = 53029;
constexpr int kPartyLeaveMazeBox = 512;
constexpr int kPartyLeaveMazeConfirmBox = 513;

void PartyLeaveSend() { CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_PARTY_LEAVE(); }

void PartyLeaveAfterMazeConfirm(int button) {
    if (button != 1) return;
    if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1 &&
        g_pWorldResourceHandler->GetCurrentMazeKind() == 0)
        CCommunityManager::GetInstance().GetHelperDatacontroller().ClearPartyHelperList();
    PartyLeaveSend();
}
}  // namespace

bool PartyDialog_cl::OnContextMenuClick(int choice) {
    if (choice != kChoiceLeaveParty) {
        CDebugLog::ShowLog(2, "PartyDialog_cl::OnContextMenuClick>> choice %d not carried out", choice);
        return true;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) {
        CDebugLog::ShowLog(2, "PartyDialog_cl::OnContextMenuClick>> no message box service");
        return true;
    }
    const bool inMaze = g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1;
    const int kind = inMaze ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1;
    if (!inMaze || kind == 5 || kind == 6 || kind == 11) {
        box->ShowMessageBox(kPartyLeaveBox, kPartyLeaveBox, [](int button) {
            if (button == 0) PartyLeaveSend();
        });
        return true;
    }
    if (g_pSectorHandler && g_pSectorHandler->IsCurrentSectorBoss()) {
        box->ShowMessageBox(kPartyLeaveBossBox, kPartyLeaveBossBox, [](int) {});
        return true;
    }
    box->ShowMessageBox(kPartyLeaveMazeBox, kPartyLeaveMazeBox, [](int button) {
        if (button != 0) return;
        if (MessageBoxDialog_cl* next = UIManager::GetInstance().GetMessageBox())
            next->ReserveMessageBox(kPartyLeaveMazeConfirmBox, &PartyLeaveAfterMazeConfirm, false, nullptr, 0);
    });
    return true;
}
// ===== end of context-menu choices block =====

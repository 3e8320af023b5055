// Play-scene handlers of the helper companions (main 39) and the friend-point
// count (main 8, sub 52): the helper data of the community manager, the
// helper window, the quick-slot bar's summon slot, the party roster's helper
// member and the summoned helper's position.
#include <cstdint>
#include <string>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CHelperManager.h"
#include "Manager/CParty.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Network/ServerNumbers.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/Dialog/Party/HelperRegisterDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Framework/UIText.h"

namespace {

// The helper info window's index. The support registration window is a different one, found under
// the literal index 54 in the support handlers below.
constexpr int kHelperWindow = 53;
constexpr int kHelperChatType = 7;
constexpr int kHelperChatChannel = 4;
constexpr int kHelperAddPopup = 317;
constexpr std::uint32_t kHelperRecalledText = 21535;
constexpr std::uint32_t kSupportRewardText = 21551;
constexpr std::uint32_t kSupportEndedText = 21533;
constexpr std::uint32_t kSupportEndedKind0Text = 21544;
constexpr std::uint32_t kSupportEndedKind1Text = 21545;
// The position sync moves an object only when its monster kind equals this value, so an object id
// that resolves to another monster is left where it is.
constexpr int kHelperMonsterKind = 10;
constexpr int kHelperSyncEffect = 2005;

CHelperDatacontroller& HelperStore() { return CCommunityManager::GetInstance().GetHelperDatacontroller(); }

HelperInfoDialog_cl* HelperWindow() { return InGameWindows::Dialog<HelperInfoDialog_cl>(kHelperWindow); }

// A window that does not exist is skipped without a trace. The store keeps the data in that case,
// so callers update the store first and call this afterwards.
void RefreshHelperWindow() {
    if (HelperInfoDialog_cl* window = HelperWindow()) window->RefreshWhenOpen();
}

// An empty line is dropped here, so a caller may pass a looked-up text without testing it. Index 9
// is the chat window, and without it the line is lost rather than queued.
void AddHelperChatLine(const std::wstring& line) {
    if (line.empty()) return;
    if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(9))
        chat->AddMessage(line, 0, nullptr, kHelperChatType, kHelperChatChannel, nullptr, L"", 0, L"");
}

void ShowSummonSlot() {
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->ShowHelperSummonInfo();
}

}  // namespace

// The new list goes into the store before the window is touched, and the selection returns to
// index 0 before the redraw. An index kept from the previous list could point at another helper or
// past the end of a shorter list.
void PlayScene::receive_eSUB_CMD_HELPER_LIST_LOAD(XPacket& packet) {
    STHelperList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_LIST_LOAD")) return;
    CHelperDatacontroller& data = HelperStore();
    data.LoadHelperList(body);
    if (HelperInfoDialog_cl* window = HelperWindow()) {
        window->SetCurrentIndex(0);
        window->RefreshWhenOpen();
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_LIST_LOAD");
}

// Serves both directions: summon 0 is a recall, any other value a summon. Only the recall has the
// extra work on chat and party; the store, window and quick-slot updates run for both, in that
// order, so that the displays follow the new state.
void PlayScene::receive_eSUB_CMD_HELPER_SUMMON(XPacket& packet) {
    STHelperSummonResult body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_HELPER_SUMMON")) return;
    CHelperDatacontroller& data = HelperStore();
    // A recall names the helper that goes (its script row's name) and takes
    // it out of the party; the record's helper id is the object it was out as.
    if (body.summon == 0) {
        // The name is looked up while the store still holds the summoned record, before
        // OnSummonResult gets the answer, and is copied into a string that does not depend on the
        // pointer. A missing record or script row leaves the name empty: the chat line is skipped,
        // but the party removal below still happens.
        const SummonedHelperData* out = data.FindSummonedHelper(body.helperId);
        const std::wstring name = out && out->helper.scriptRow ? std::wstring(out->helper.scriptRow->text) : L"";
        if (!name.empty()) AddHelperChatLine(FormatUITextW(kHelperRecalledText, {name.c_str()}));
        CParty::GetInstance().DeletePartyUser(body.helperId);
    }
    data.OnSummonResult(body);
    RefreshHelperWindow();
    ShowSummonSlot();
    CDebugLog::ShowLog(2, "eSUB_CMD_HELPER_SUMMON");
}

void PlayScene::receive_eSUB_CMD_HELPER_ADD(XPacket& packet) {
    STHelperInfo body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_HELPER_ADD")) return;
    HelperStore().AddHelper(body);
    // Sorting comes after the insertion and before the redraw; otherwise the window would show the
    // new helper at its unsorted place.
    HelperStore().SortHelpers();
    RefreshHelperWindow();
    CHelperManager::GetInstance().ShowHelpPopup(kHelperAddPopup);
    CDebugLog::ShowLog(2, "eSUB_CMD_HELPER_ADD");
}

// The log line comes before the read here, so it shows that the message arrived, not that its body
// was accepted. Handlers that log at their end, such as the summon one, write it only after a
// whole body.
void PlayScene::receive_eSUB_CMD_HELPER_USER_STAT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "eSUB_CMD_HELPER_USER_STAT_UPDATE");
    STHelperStatUpdate body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_HELPER_USER_STAT_UPDATE")) return;
    HelperStore().UpdateUserStats(body);
    if (HelperInfoDialog_cl* window = HelperWindow()) window->RedrawDetailWhenOpen();
}

void PlayScene::receive_eSUB_CMD_HELPER_SUPPORT_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_SUPPORT_INFO");
    STHelperSupportInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_SUPPORT_INFO")) return;
    // The orb's value is shown as a whole number: one that is none (NaN, an
    // infinity, past the 64-bit range) refuses the message.
    long long shown = 0;
    // The converted number stays in this function: the call decides whether the message is
    // accepted, and the window then receives the body as it was read.
    if (!ServerNumbers::ReadInteger(body.value, shown, "receive_eSUB_CMD_HELPER_SUPPORT_INFO", "the orb value")) return;
    if (auto* window = InGameWindows::Dialog<HelperRegisterDialog_cl>(54)) window->OnSupportInfo(body);
}

void PlayScene::receive_eSUB_CMD_HELPER_SUPPORT_REGISTER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_SUPPORT_REGISTER");
    STHelperSupportRegister body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_SUPPORT_REGISTER")) return;
    // The window is told only that the registration was answered and gets none of the body's
    // fields. The read still matters, because a body that fails it leaves the window untouched.
    if (auto* window = InGameWindows::Dialog<HelperRegisterDialog_cl>(54)) window->OnSupportRegister();
}

void PlayScene::receive_eSUB_CMD_HELPER_SUPPORT_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_SUPPORT_REWARD");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_SUPPORT_REWARD")) return;
    if (auto* window = InGameWindows::Dialog<HelperRegisterDialog_cl>(54)) window->OnSupportReward();
    // The chat line does not depend on the registration window, so the reward is announced even
    // when that window does not exist. The value in the body is read but not shown.
    AddHelperChatLine(GetUITextW(kSupportRewardText));
}

void PlayScene::receive_eSUB_CMD_HELPER_SUPPORT_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_SUPPORT_LIST");
    STHelperSupportList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_SUPPORT_LIST")) return;
    // The same entries go to the store and to the window. The store comes first and without a
    // condition, so the support list is kept even when there is no window to show it.
    HelperStore().LoadSupportList(body.entries);
    if (HelperInfoDialog_cl* window = HelperWindow()) window->SetSupportList(body.entries);
}

void PlayScene::receive_eSUB_CMD_HELPER_SUPPORT_EQUIP(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_SUPPORT_EQUIP");
    STHelperSupportEquipResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_SUPPORT_EQUIP")) return;
    // The helper record in the answer is handed to the window alone; this handler makes no call on
    // the store. The equip handler below works the same way through ApplyEquip.
    if (HelperInfoDialog_cl* window = HelperWindow()) window->OnSupportEquip(body.helper);
}

void PlayScene::receive_eSUB_CMD_HELPER_EQUIP(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_EQUIP");
    STHelperEquipResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_EQUIP")) return;
    if (HelperInfoDialog_cl* window = HelperWindow()) window->ApplyEquip(body.helper);
}

// A helper that carried a friend's support orb and comes back without it
// tells the chat whose orb ended; the window takes the new record.
void PlayScene::receive_eSUB_CMD_HELPER_UPDATE_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_UPDATE_INFO");
    STHelperInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_UPDATE_INFO")) return;
    // The held record is fetched before ApplyHelperInfo passes the new one on, because the test
    // below compares the supporter from before the message with the one in it.
    const HelperData* held = HelperStore().FindOwnedHelper(body.helperId);
    // Only the change from some supporter to none counts as an end. With a held supporter 7001, an
    // incoming 0 gives the chat line, while an incoming 7002 does not; a helper that had no
    // supporter gives none either.
    if (held && held->supporterId != 0 && body.support.supportFriendId == 0) {
        // A lender who is no longer among the friends has no name to show, so the line is left
        // out. The window below is updated all the same.
        if (const CommunityFriendInfo* lender = CCommunityManager::GetInstance().FindFriend(held->supporterId)) {
            const std::wstring kind =
                GetUITextW(held->supportKind == 0 ? kSupportEndedKind0Text : kSupportEndedKind1Text);
            AddHelperChatLine(FormatUITextW(kSupportEndedText, {kind.c_str(), lender->name.c_str()}));
        }
    }
    if (HelperInfoDialog_cl* window = HelperWindow()) window->ApplyHelperInfo(body);
}

void PlayScene::receive_eSUB_CMD_HELPER_CHANGE_ORDER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_HELPER_CHANGE_ORDER");
    STHelperOrderChange body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_HELPER_CHANGE_ORDER")) return;
    // A result other than 0 is a refusal: neither store, window nor summon slot changes, so the
    // order on screen stays as it was.
    if (body.result != 0) return;
    // The store swaps first, then the window applies the same change, and the summon slot is shown
    // again last, after both hold the new order.
    HelperStore().SwapHelperOrder(body);
    if (HelperInfoDialog_cl* window = HelperWindow()) window->ApplyOrder(body);
    ShowSummonSlot();
}

void PlayScene::receive_eSUB_CMD_HELPER_SYNC_POS(XPacket& packet) {
    STHelperSyncPosition body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_HELPER_SYNC_POS")) return;
    // No object manager and an unknown object id both end as a null pointer. The dynamic_cast
    // below turns null into null, so its single test covers these cases as well as a mover that is
    // no monster.
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(body.objectId) : nullptr;
    if (auto* monster = dynamic_cast<CMonster*>(mover); monster && monster->GetMonsterKind() == kHelperMonsterKind) {
        // The helper is snapped to the three coordinates instead of walking there, and the effect
        // is attached afterwards, when the monster is already at its new place.
        monster->SnapToPosition(hkvVec3(body.position[0], body.position[1], body.position[2]));
        monster->AttachResVfx(kHelperSyncEffect, 255, 0, -1);
    }
    CDebugLog::ShowLog(2, "eSUB_CMD_HELPER_SYNC_POS");
}

void PlayScene::receive_eSUB_CMD_HELPER_AUTO_SUMMON(XPacket& packet) {
    CDebugLog::ShowLog(2, "eSUB_CMD_HELPER_AUTO_SUMMON");
    STHelperAutoSummon body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_HELPER_AUTO_SUMMON")) return;
    // Any nonzero byte means on. The setting is stored even without a window, and the window gets
    // the same converted value, so the two cannot disagree on a byte such as 2.
    HelperStore().SetAutoSummon(body.autoSummon != 0);
    if (HelperInfoDialog_cl* window = HelperWindow()) window->ShowAutoSummonWhenOpen(body.autoSummon != 0);
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_FRIEND_POINT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPDATE_FRIEND_POINT");
    STValueBody<std::int64_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_FRIEND_POINT")) return;
    // The count is written straight to the local player. Before that player exists the value is
    // dropped, not kept for later.
    if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr)
        me->SetFriendPoint(body.value);
}

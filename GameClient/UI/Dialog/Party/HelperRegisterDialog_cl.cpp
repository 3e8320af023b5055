/*
 * Lets the player register one of two support orbs at an NPC and later claim the reward. Opening
 * the window only requests the support info; the answer reaches OnSupportInfo, which stores it in
 * the helper data and repaints everything from there. A click checks that stored state and raises
 * a confirmation box, and the request itself leaves from the box's callback once the NPC has been
 * checked again. OnSupportRegister and OnSupportReward don't repaint; they request the support
 * info anew.
 */
#include "UI/Dialog/Party/HelperRegisterDialog_cl.h"

#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/HelperRecords.h"
#include "Network/ServerNumbers.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/MailReadDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

constexpr std::uint32_t kRegisterStaticTexts[] = {21516, 21517, 21518, 21519, 21520, 21515, 21523, 21540};
// Indexed by orb, 0 attack and 1 defence, like kRegisterValueTexts and kRegisterBoxes below; the
// three arrays must keep the same order.
constexpr std::uint32_t kRegisterOrbItems[] = {379910101, 379910102};
constexpr std::uint32_t kRegisterValueTexts[] = {21524, 21525};
constexpr int kRegisterBoxes[] = {21521, 21522};
constexpr std::uint32_t kRegisterRunningText = 21526;
constexpr std::uint32_t kRegisterRewardText = 21527;
constexpr std::uint32_t kRegisterIdleText = 21528;
constexpr std::uint32_t kRegisterOpenInfo = 21547;
constexpr std::uint32_t kRegisterClosedInfo = 21549;
constexpr int kRegisterRewardBox = 21550;
constexpr std::uint32_t kRegisterNoRoomText = 21552;

CQMSocket& RegisterSocket() { return CPacketParser::GetInstance().GetSocket(); }
const HelperSupportState& SupportState() {
    return CCommunityManager::GetInstance().GetHelperDatacontroller().GetSupportState();
}
// Without a valid clock the time is 0, so any later end time counts as still ahead and
// registration stays shut unless the kind is 0.
std::int64_t ServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// A box answered after the NPC the window was opened on has left sends
// nothing.
bool RegisterGone(std::uint32_t npcId, const char* action) {
    if (!NpcFunctionLink::HasGone(npcId)) return false;
    CDebugLog::ShowLog(1, "HelperRegisterDialog_cl>> %s: NPC %u has gone", action, static_cast<unsigned>(npcId));
    return true;
}

// Whether the reward's items fit: counted per bag (2, 4, 13) by their
// classification type, each bag asked for that many empty slots.
bool RewardFits() {
    const TB_HELPER_REWARD* row = CTableManager::FindHelperReward(1);
    // Without a reward row there is nothing to measure, and the claim may go on.
    if (!row) return true;
    int bag2 = 0, bag4 = 0, bag13 = 0;
    for (std::uint32_t itemId : {row->itemIds[0], row->itemIds[1], row->itemIds[2]}) {
        if (itemId == 0) continue;
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
        if (!classify) continue;
        // Inventory types 0, 2 and 13 go to bags 2, 4 and 13; other types aren't counted. Two
        // items of type 0 and one of type 13 ask for two empty slots in bag 2 and one in bag 13.
        if (classify->inventoryType == 0) ++bag2;
        if (classify->inventoryType == 2) ++bag4;
        if (classify->inventoryType == 13) ++bag13;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    const InventoryDialog_cl* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(0) : nullptr;
    bool fits = true;
    // A bag nothing goes into is skipped, so a missing inventory only counts as full when at least
    // one item needs a slot.
    for (auto [bag, count] : {std::pair{2, bag2}, std::pair{13, bag13}, std::pair{4, bag4}})
        if (count > 0 && (!inventory || inventory->FindEmptySlot(bag, count) == -1)) fits = false;
    return fits;
}

}  // namespace

QM_REGISTER_INGAME_UI(HelperRegisterDialog_cl);

std::span<const UICallbackEntry> HelperRegisterDialog_cl::CallbackTable() {
    // Static, because the returned span points into the table after the call has ended.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRegisterHelper"),
        UICallback<&HelperRegisterDialog_cl::onClickRegisterAttackOrb>("onClickRegisterAttackOrb", ""),
        UICallback<&HelperRegisterDialog_cl::onClickRegisterDeffenceOrb>("onClickRegisterDeffenceOrb", ""),
        UICallback<&HelperRegisterDialog_cl::onClickHelperRegisterReward>("onClickHelperRegisterReward", ""),
    };
    return kTable;
}

void HelperRegisterDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void HelperRegisterDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    m_Npc.Open(openData);
    // The fixed texts are sent on the first open only; Close leaves the flag set.
    if (!m_bFirstOpenDone) {
        m_bFirstOpenDone = true;
        std::wstring t[8];
        for (int i = 0; i < 8; ++i) t[i] = GetUITextW(kRegisterStaticTexts[i]);
        InvokeRoot("SetText", {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]});
    }
    RegisterSocket().send_eSUB_CMD_HELPER_SUPPORT_INFO();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void HelperRegisterDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Only this window's mark comes off the NPC: the others open on it
    // still close when it leaves.
    m_Npc.Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void HelperRegisterDialog_cl::OnSupportInfo(const STHelperSupportInfo& info) {
    // Stored first, because SetOrbInfo and SupportState read the helper data and not the answer
    // passed in.
    CCommunityManager::GetInstance().GetHelperDatacontroller().SetSupportState(&info);
    SetOrbInfo();
    const HelperSupportState& state = SupportState();
    const std::int64_t now = ServerNow();
    // Registration is open with kind 0, or when no reward waits and the end time is 0 or past.
    // Kind 1 with end 500 at time 600 is open, but a waiting reward keeps it shut until claimed.
    const bool open = state.kind == 0 || (!state.reward && (state.endTime == 0 || state.endTime < now));
    InvokeRoot("SetEnableRegisterOrbButton", {open});
    InvokeRoot("SetEnableRewardButton", {state.reward});
    InvokeRoot("SetInfomationText", {GetUITextW(open ? kRegisterOpenInfo : kRegisterClosedInfo)});
}

void HelperRegisterDialog_cl::SetOrbInfo() {
    const HelperSupportState& state = SupportState();
    // Kinds 1 and 2 are the attack and defence orb; for any other kind the movie call goes out
    // without values.
    if (state.kind != 1 && state.kind != 2) {
        InvokeRoot("SetOrbInfo");
        return;
    }
    const int orb = state.kind - 1;
    const TB_ITEM* item = CTableManager::FindItem(kRegisterOrbItems[orb]);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    // A missing script row or icon name gives an empty string instead of a bare ".png".
    const std::wstring icon = script && !script->iconName.empty() ? script->iconName + L".png" : std::wstring();
    const std::wstring name = script ? std::wstring(script->markedText) : std::wstring();
    // The handler let only whole values through.
    long long shown = 0;
    (void)ServerNumbers::ToInteger(state.value, shown);
    const std::wstring value = FormatUITextW(kRegisterValueTexts[orb], {std::to_wstring(shown).c_str()});
    const std::int64_t now = ServerNow();
    std::wstring period;
    // With end time 1000: a reward at time 1000 shows the reward text, at 900 still the running
    // text with the date. Without a reward, 900 shows the running text and 1100 the idle one.
    if (state.reward && now >= state.endTime)
        period = GetUITextW(kRegisterRewardText);
    else if (state.reward || (state.endTime != 0 && state.endTime >= now))
        period = GetUITextW(kRegisterRunningText) + MailReadDialog_cl::FormatSendDate(state.endTime);
    else
        period = GetUITextW(kRegisterIdleText);
    InvokeRoot("SetOrbInfo", {icon, name, value, period, state.endTime > now});
}

bool HelperRegisterDialog_cl::_NpcServes(const char* action) { return IsOpen() && m_Npc.EndIfGone(kClassName, action); }

void HelperRegisterDialog_cl::AskRegister(int orb) {
    // A waiting reward blocks a new registration, so it has to be claimed first.
    if (!_NpcServes("registration") || SupportState().reward) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    // The box number doubles as the id of its body text.
    request.m_sBody = GetUITextW(static_cast<std::uint32_t>(kRegisterBoxes[orb]));
    request.m_iBoxId = kRegisterBoxes[orb];
    request.m_sButton[0] = GetUITextW(1);
    request.m_sButton[1] = L"CANCEL";
    // The NPC's id is captured by value instead of the window, since the box can be answered after
    // the window has closed or been opened on another NPC.
    request.m_Callback = [orb, npc = m_Npc.GetId()](int button) {
        if (button != 0 || RegisterGone(npc, "registration")) return;
        // The request counts orbs from 0, while the support state's kind counts from 1.
        RegisterSocket().send_eSUB_CMD_HELPER_SUPPORT_REGISTER(static_cast<std::uint8_t>(orb));
    };
    box->OpenMessageBox(std::move(request));
}

ScaleformListenerResult_t* HelperRegisterDialog_cl::onClickRegisterAttackOrb(VOnExternalInterfaceCall*) {
    AskRegister(0);
    return nullptr;
}

ScaleformListenerResult_t* HelperRegisterDialog_cl::onClickRegisterDeffenceOrb(VOnExternalInterfaceCall*) {
    AskRegister(1);
    return nullptr;
}

ScaleformListenerResult_t* HelperRegisterDialog_cl::onClickHelperRegisterReward(VOnExternalInterfaceCall*) {
    if (!_NpcServes("reward claim") || !SupportState().reward) return nullptr;
    // Room is checked before the question is asked, so full bags give a chat line and no box.
    if (!RewardFits()) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(9) : nullptr)
            chat->AddMessage(GetUITextW(kRegisterNoRoomText), 0, nullptr, 7, 4, nullptr, L"", 0, L"");
        return nullptr;
    }
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kRegisterRewardBox, kRegisterRewardBox, [npc = m_Npc.GetId()](int button) {
            if (button != 0 || RegisterGone(npc, "reward claim")) return;
            RegisterSocket().send_eSUB_CMD_HELPER_SUPPORT_REWARD();
        });
    return nullptr;
}

void HelperRegisterDialog_cl::OnSupportRegister() { RegisterSocket().send_eSUB_CMD_HELPER_SUPPORT_INFO(); }

// The new support info is what switches the reward button off again, once the server reports no
// reward.
void HelperRegisterDialog_cl::OnSupportReward() {
    RegisterSocket().send_eSUB_CMD_HELPER_SUPPORT_INFO();
    CUISoundManager::PlayActSound("Button_Reward", 4);
}

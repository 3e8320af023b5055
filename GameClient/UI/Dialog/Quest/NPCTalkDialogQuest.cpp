// The NPC conversation window's quest conversation: choosing a quest, the
// accept, talk-event and complete requests with their room and cool-down
// checks, the server's answers, and the quest's title and rewards.
#include <array>
#include <map>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CQuestMgr.h"
#include "Table/Rows/TB_NPC.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_SPEECH.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

namespace NpcTalkQuest {

// Shared by the accept and complete requests; the cool-down calls name each by this value together
// with its sub value, 3 or 5.
constexpr std::uint8_t kAcceptCmdMain = 21;
constexpr std::uint8_t kAcceptCmdSub = 3;
constexpr std::uint8_t kCompleteCmdSub = 5;
constexpr std::uint32_t kRequestCoolSeconds = 5;
constexpr int kNoRoomBox = 52264;
constexpr int kNoRoomNotice = 52294;
constexpr std::uint32_t kChooseRewardLine = 49993;
// Talk conditions check their room in this one bag, whatever kind the items are, unlike accept and
// complete, which sort items by BagOfItem.
constexpr int kTalkBag = 2;
// The title and basic-reward texts.
constexpr std::uint32_t kLevelTitleText = 49975;
constexpr std::uint32_t kBasicLabelText = 49996;
constexpr std::uint32_t kChoiceLabelText = 49997;
constexpr std::uint32_t kGoldText = 726;
constexpr std::uint32_t kExpText = 727;
constexpr int kExpBoosterEffect = 19;
constexpr std::uint8_t kRewardKindItems = 1;
constexpr std::uint8_t kRewardKindByClass = 2;
constexpr int kClassColumns = 9;

// The inventory kind of an item's classify row names the bag its item goes
// to; any other kind needs no room.
struct BagOfKind {
    int inventoryKind;
    int bag;
};
// Kind 0 goes to bag 2, kind 13 to bag 13 and kind 2 to bag 4. The numbers are not
// interchangeable: kind 2 is not bag 2.
constexpr BagOfKind kBagOfKind[] = {{0, 2}, {13, 13}, {2, 4}};

// Gives -1 for a null item, a missing classify row or a kind outside the table. CountItem then
// leaves the item out, so it can't block a request.
int BagOfItem(const TB_ITEM* item) {
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify) return -1;
    for (const BagOfKind& row : kBagOfKind)
        if (row.inventoryKind == classify->inventoryType) return row.bag;
    return -1;
}

// Items to room, counted per bag.
using BagCounts = std::map<int, int>;
// Each item counts as one slot whatever its quantity. A null item is allowed and counts nothing.
void CountItem(BagCounts& counts, const TB_ITEM* item) {
    const int bag = BagOfItem(item);
    if (bag != -1) ++counts[bag];
}

// Every bag with a count n has an n-th empty slot.
bool HasRoom(const BagCounts& counts) {
    // Looked up before the loop but needed only if something was counted: with no counts the
    // answer is true even without an inventory window.
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    for (const auto& [bag, n] : counts) {
        if (n <= 0) continue;
        // Asking for the n-th empty slot tests all n at once: two items for bag 2 ask
        // FindEmptySlot(2, 2), which gives -1 when only one slot is free.
        if (!inventory || inventory->FindEmptySlot(bag, n) == -1) return false;
    }
    return true;
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The item of the player's class column of a tb_Quest_Reward row (classes 1
// to 9; any other class gives none).
const TB_ITEM* ClassRewardItem(std::uint32_t rewardId) {
    const CMyPlayer* player = GetMyPlayer();
    // A missing player gives class 0, which the range test below turns away along with any class
    // above 9.
    const int playerClass = player ? player->GetClass() : 0;
    if (playerClass < 1 || playerClass > kClassColumns) return nullptr;
    // Only the low 16 bits are the row id; a value of 0x00010005 looks up row 5.
    const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(rewardId & 0xFFFFu);
    // Classes count from 1 and columns from 0, so class 1 reads classItemId[0]. The range test
    // above keeps the index between 0 and 8.
    return reward ? CTableManager::FindItem(reward->classItemId[playerClass - 1]) : nullptr;
}

// The reward item of a slot value by the reward kind.
const TB_ITEM* RewardItem(std::uint8_t kind, std::uint32_t slotValue) {
    // Zero marks an unused slot. For kind 1 the value is an item id, for kind 2 the id of a reward
    // row with one item per class; any other kind yields no item.
    if (slotValue == 0) return nullptr;
    if (kind == kRewardKindItems) return CTableManager::FindItem(slotValue);
    if (kind == kRewardKindByClass) return ClassRewardItem(slotValue);
    return nullptr;
}

// The rewards of five slots as entries (items only), each keeping the slot
// it came from.
void FillRewardItems(std::vector<NPCRewardEntry>& out, std::uint8_t kind, const std::uint32_t (&slots)[5],
                     const std::uint32_t (&counts)[5]) {
    // Adds to out without clearing it, which lets SetQuestInfo put the helper in first. Slots
    // without an item are left out, so a position in the list can differ from its slot: with slots
    // 0 and 2 filled, the second entry has position 1 but sourceSlot 2.
    for (int i = 0; i < 5; ++i) {
        const TB_ITEM* item = RewardItem(kind, slots[static_cast<std::size_t>(i)]);
        if (!item) continue;
        NPCRewardEntry entry;
        entry.kind = NPCRewardEntry::kItem;
        entry.item = item;
        entry.count = static_cast<std::int32_t>(counts[static_cast<std::size_t>(i)]);
        entry.sourceSlot = i;
        out.push_back(entry);
    }
}

// Three values per reward: the icon file, the grade frame and the count.
void AddRewardValues(VScaleformValueArg& args, const NPCRewardEntry& entry) {
    // Both texts stay empty when the item script or the helper is missing. The three values are
    // added all the same, because the movie's argument list goes in steps of three and a skipped
    // reward would shift the rest.
    std::wstring icon, frame;
    if (entry.kind == NPCRewardEntry::kItem && entry.item) {
        if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(entry.item->scriptId)) {
            icon = script->iconName + L".png";
            frame = UIManager::GetSlotMaskIconPathW(entry.item->grade);
        }
    } else if (entry.kind == NPCRewardEntry::kHelper && entry.helper) {
        icon = entry.helper->iconName + L".png";  // its first text column
        // A helper entry carries no item grade, so it takes the frame of grade 0.
        frame = UIManager::GetSlotMaskIconPathW(0);
    }
    args.Add(icon);
    args.Add(frame);
    args.Add(static_cast<double>(entry.count));
}

std::wstring UIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// A UI text with "{0}" the decimal value, else the fallback with the value.
std::wstring AmountText(std::uint32_t id, const wchar_t* fallback, std::int32_t value) {
    // The sign is kept: a negative amount is printed as such in the UI text as well as in the
    // fallback.
    const std::wstring number = std::to_wstring(value);
    if (CTableManager::FindUIString(id)) return FormatUITextW(id, {number.c_str()});
    return InsertValuesW(fallback, {number});
}

}  // namespace NpcTalkQuest

// ---- Choosing a quest -------------------------------------------------------------------

const QuestConditionState* NPCTalkDialog_cl::FindTalkCondition(const QuestEpisodeState& record) const {
    // Finds the first condition of an accepted quest that talking to the current NPC can advance
    // now. The quest list, its ranking and ConfirmQuest all use it, so a change here alters which
    // quests are shown and their order as well as what is sent.
    if (record.state != QuestEpisodeState::kAccepted) return nullptr;
    CNpc* npc = GetTalkNpc();
    const TB_NPC* npcRow = npc ? npc->GetNpcRow() : nullptr;
    if (!npcRow) return nullptr;
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    // Bounded by both the record's own count and the array size, so a count larger than the array
    // can't read past its end.
    for (std::uint32_t i = 0; i < record.conditionCount && i < QuestEpisodeState::kMaxConditions; ++i) {
        const QuestConditionState* condition = record.conditions[i].get();
        if (!condition || !condition->row || condition->IsDone()) continue;
        const std::uint32_t prerequisite = condition->row->prerequisite;
        if (prerequisite != 0) {
            const QuestConditionState* before = quests.FindCondition(prerequisite);
            // Only a prerequisite that is found and unfinished holds the condition back; an id the
            // manager doesn't find doesn't.
            if (before && !before->IsDone()) continue;
        }
        // Target ids are compared only for target type 0; under another type an equal number
        // doesn't mean this NPC.
        if (condition->row->targetType != 0) continue;
        if (condition->row->targetId != npcRow->key) continue;
        // Returns the manager's record for the id, not the episode's own pointer, so the lookup
        // may give null even after a match and callers have to test for it.
        return quests.FindCondition(condition->conditionId);
    }
    return nullptr;
}

// Shows the chosen quest: buttons, title and rewards first, then the state and the speech that fit
// its progress. The id must be in the current list, otherwise the earlier selection stays.
void NPCTalkDialog_cl::SelectQuest(std::int32_t episodeId) {
    if (!FindListedEpisode(episodeId)) return;
    m_nSelectedEpisodeID = episodeId;
    // A reward chosen for the previous quest must not carry over, since the number is only a
    // position in that quest's list.
    m_nSelectedChoiceReward = -1;
    ShowQuestConvButtonLayer();
    {
        const QuestEpisodeState* record = FindListedEpisode(episodeId);
        // The experience bonus is shown only for a quest ready to hand in.
        SetQuestInfo(episodeId, record && record->state == QuestEpisodeState::kReady);
    }
    // Looked up again after the calls above, so the state used below is the current one.
    const QuestEpisodeState* record = FindListedEpisode(episodeId);
    if (!record || !record->row) return;
    const TB_QUEST_EPISODE& row = *record->row;
    switch (record->state) {
    case QuestEpisodeState::kOffered:
        // Each branch sets the conversation state before showing its speech, so the speech is
        // shown under the state it belongs to.
        m_nState = eState_Offer;
        ShowSpeech(CTableManager::FindSpeech(row.offerSpeech));
        return;
    case QuestEpisodeState::kAccepted: {
        CNpc* npc = GetTalkNpc();
        const TB_NPC* npcRow = npc ? npc->GetNpcRow() : nullptr;
        const CQuestMgr& quests = CQuestMgr::GetInstance();
        for (std::uint32_t i = 0; i < record->conditionCount && i < QuestEpisodeState::kMaxConditions; ++i) {
            const QuestConditionState* condition = record->conditions[i].get();
            if (!condition || !condition->row || condition->IsDone()) continue;
            const std::uint32_t prerequisite = condition->row->prerequisite;
            if (prerequisite != 0) {
                const QuestConditionState* before = quests.FindCondition(prerequisite);
                // Here the prerequisite must be both found and done before the condition may
                // speak.
                if (!before || !before->IsDone()) continue;
            }
            // Both target types must be 0 for the condition's talk speech to be used.
            if (condition->row->targetType != 0 || condition->row->secondTargetType != 0)
                continue;
            if (!npcRow || condition->row->targetId != npcRow->key) continue;
            m_nState = eState_TalkTarget;
            ShowSpeech(CTableManager::FindSpeech(condition->row->talkSpeech));
            return;
        }
        // Reached when no condition has anything to say here. The giver speaks the progress text;
        // at another NPC neither the state nor the speech changes.
        if (npcRow && row.startNpcKind == 0 && row.startNpc == npcRow->key) {
            m_nState = eState_InProgress;
            ShowSpeech(CTableManager::FindSpeech(row.progressSpeech));
        }
        return;
    }
    case QuestEpisodeState::kReady:
        m_nState = eState_Report;
        ShowSpeech(CTableManager::FindSpeech(row.reportSpeech));
        return;
    default: return;
    }
}

// ---- The quest requests -----------------------------------------------------------------

void NPCTalkDialog_cl::ConfirmQuest() {
    if (m_nSelectedEpisodeID == -1) return;
    const QuestEpisodeState* record = FindListedEpisode(m_nSelectedEpisodeID);
    if (!record || !record->row) return;
    const TB_QUEST_EPISODE& row = *record->row;
    const auto episodeId = static_cast<std::uint32_t>(m_nSelectedEpisodeID);
    CQMSocket& socket = NpcTalkQuest::Socket();
    switch (record->state) {
    case QuestEpisodeState::kOffered: {
        NpcTalkQuest::BagCounts counts;
        const auto& flags = row.acceptItemFlags;
        const auto& items = row.acceptItems;
        // Only slots whose flag is 1 hold an item that needs room; the others are ignored whatever
        // their id.
        for (std::size_t i = 0; i < 2; ++i)
            if (flags[i] == 1) NpcTalkQuest::CountItem(counts, CTableManager::FindItem(items[i]));
        // Room is tested before the cool-down, so a player with a full bag gets the box even while
        // the request is cooling down.
        if (!NpcTalkQuest::HasRoom(counts)) return ShowNoticeBox(NpcTalkQuest::kNoRoomBox);
        // A repeated press within five seconds of the last request is dropped without a message.
        if (socket.IsRequestCoolTime(NpcTalkQuest::kAcceptCmdMain, NpcTalkQuest::kAcceptCmdSub)) return;
        socket.send_eSUB_CMD_QUEST_ACCEPT(episodeId);
        // Started only after sending, so an attempt refused for lack of room costs no waiting
        // time.
        socket.SetRequestCoolTime(NpcTalkQuest::kAcceptCmdMain, NpcTalkQuest::kAcceptCmdSub,
                                  NpcTalkQuest::kRequestCoolSeconds);
        return;
    }
    case QuestEpisodeState::kAccepted: {
        const QuestConditionState* condition = FindTalkCondition(*record);
        if (!condition || !condition->row) return;
        InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
        // The net number of slots needed: items given, less collected items the player holds, plus
        // items given by the linked condition. With two given, one collected item in the bag and
        // one linked item, n is 2 - 1 + 1 = 2. Ids without an item script don't count.
        int n = 0;
        for (const std::uint32_t item : condition->row->givenItems)
            if (CTableManager::FindItemScript(item)) ++n;
        for (const std::uint32_t item : condition->row->collectedItems)
            if (CTableManager::FindItemScript(item) && inventory && inventory->GetItemCount(item) > 0) --n;
        const std::uint32_t linked = condition->row->linkedCondition;
        if (const TB_QUEST_CONDITION* linkedRow = linked != 0 ? CTableManager::GetTable<TB_QUEST_CONDITION>().Find(linked) : nullptr)
            for (const std::uint32_t item : linkedRow->givenItems)
                if (CTableManager::FindItemScript(item)) ++n;
        // With n at zero or below, the exchange needs no extra slot and the bag isn't asked. From
        // 1 up, a missing inventory window counts as no room.
        if (n >= 1 && (!inventory || inventory->FindEmptySlot(NpcTalkQuest::kTalkBag, n) == -1))
            return ShowNoticeBox(NpcTalkQuest::kNoRoomBox);
        CNpc* npc = GetTalkNpc();
        const TB_NPC* npcRow = npc ? npc->GetNpcRow() : nullptr;
        // Sent without a cool-down test, unlike accept and complete. Without the NPC's row nothing
        // is sent, because its key is part of the request.
        if (npcRow) socket.send_eSUB_CMD_QUEST_EVENT_UPDATE(episodeId, condition->conditionId, npcRow->key, 0);
        return;
    }
    case QuestEpisodeState::kReady: {
        // Decides whether a choice is needed at all; without it chosen stays null and the request
        // carries 0 as its second value.
        const bool choiceRequired = record->hasRewardItems;
        const NPCRewardEntry* chosen = nullptr;
        if (choiceRequired) {
            // Any negative choice is none, not only -1.
            if (m_nSelectedChoiceReward < 0 ||
                m_nSelectedChoiceReward >= static_cast<std::int32_t>(m_vecChoiceReward.size())) {
                // With no valid choice the player gets a chat line instead of a box, and nothing
                // is sent.
                InGamePanel_cl* panel = GetInGamePanel();
                if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr)
                    chat->AddSystemMessage(NpcTalkQuest::kChooseRewardLine);
                return;
            }
            // Points into m_vecChoiceReward, which SetQuestInfo filled; the pointer is good only
            // as long as that list isn't rebuilt, which doesn't happen before the request is sent.
            chosen = &m_vecChoiceReward[static_cast<std::size_t>(m_nSelectedChoiceReward)];
            NpcTalkQuest::BagCounts counts;
            NpcTalkQuest::CountItem(counts, chosen->item);
            if (!NpcTalkQuest::HasRoom(counts)) return ShowNoticeBox(NpcTalkQuest::kNoRoomNotice);
        }
        NpcTalkQuest::BagCounts counts;
        const std::uint8_t kind = row.fixedRewardKind;
        // All fixed rewards are counted together, so three items for one bag need three empty
        // slots there. Empty slots give a null item and count nothing.
        for (const std::uint32_t slot : row.fixedRewardIds)
            NpcTalkQuest::CountItem(counts, NpcTalkQuest::RewardItem(kind, slot));
        if (!NpcTalkQuest::HasRoom(counts)) return ShowNoticeBox(NpcTalkQuest::kNoRoomNotice);
        if (socket.IsRequestCoolTime(NpcTalkQuest::kAcceptCmdMain, NpcTalkQuest::kCompleteCmdSub)) return;
        std::uint32_t second = 0;
        if (chosen) {
            // The value of the slot the chosen reward came from (missing items
            // are left out of the list, so its position is not the slot).
            const auto& slots = row.choiceRewardIds;
            // For kind 2 the slot's own value is sent, the reward row and not the class item found
            // through it. If slot 1 holds 40 and its reward is chosen, second is 40. For other
            // kinds it is the item's key.
            if (row.choiceRewardKind == NpcTalkQuest::kRewardKindByClass)
                second = chosen->sourceSlot >= 0 && chosen->sourceSlot < 5
                             ? slots[static_cast<std::size_t>(chosen->sourceSlot)]
                             : 0;
            else if (chosen->item)
                second = chosen->item->key;
        }
        socket.send_eSUB_CMD_QUEST_EPISODE_COMPLETE(episodeId, second);
        // The completion has its own sub value, 5, apart from the accept request's 3.
        socket.SetRequestCoolTime(NpcTalkQuest::kAcceptCmdMain, NpcTalkQuest::kCompleteCmdSub,
                                  NpcTalkQuest::kRequestCoolSeconds);
        return;
    }
    default: return;
    }
}

// Information only: no callback is given, and callers return straight after it.
void NPCTalkDialog_cl::ShowNoticeBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

// ---- The server's answers ---------------------------------------------------------------

void NPCTalkDialog_cl::OnQuestAccepted(std::uint32_t episodeId) {
    // The list is rebuilt first because the quest's state has changed, and the lookup below
    // accepts only ids in the new list.
    _MakeQuestList();
    const TB_SPEECH* speech = nullptr;
    if (const QuestEpisodeState* record = FindListedEpisode(static_cast<std::int32_t>(episodeId)))
        speech = CTableManager::FindSpeech(record->row->acceptedSpeech);
    else if (CNpc* npc = GetTalkNpc(); npc && npc->GetNpcRow())
        speech = CTableManager::FindSpeech(npc->GetNpcRow()->defaultSpeech);
    m_nState = eState_Accepted;
    // Cleared before the new speech, so no lines of the offer remain in the history.
    m_vecSpeechHistory.clear();
    SetQuestInfo(static_cast<std::int32_t>(episodeId), false);
    ShowQuestConvButtonLayer();
    ShowSpeech(speech);
    // A closed window shows no speech for the player to finish, so the end is reported right away.
    if (!IsOpen()) NotifySpeechComplete();
}

void NPCTalkDialog_cl::OnQuestConditionUpdated(std::uint32_t conditionId, bool episodeDone) {
    // An update that finds the window closed (an earlier update of the same
    // message closed it) draws nothing more.
    if (!IsOpen()) return;
    // Rebuilt before HasQuestMark and FindListedEpisode are asked, so both work after the update
    // and not before it.
    _MakeQuestList();
    if (!HasQuestMark()) {
        // Input is suppressed before the window closes, so the order leaves no moment with the
        // window gone and input still active.
        if (CMyPlayer* player = GetMyPlayer()) player->SetInputSuppressed(true);
        CloseWindow();
        // Stops if the window really closed; if it is still open, the update is drawn as usual.
        if (!IsOpen()) return;
    }
    // With conditions still open there is nothing to report yet, so the conversation returns to
    // its default buttons.
    if (!episodeDone) return ShowDefaultButtonLayer();
    const QuestConditionState* condition = CQuestMgr::GetInstance().FindCondition(conditionId);
    // The episode is reached through the condition, as the answer names only that. A quest handed
    // in at another NPC isn't in this list, so the default buttons appear instead of the report
    // speech.
    const QuestEpisodeState* record =
        condition && condition->episode ? FindListedEpisode(static_cast<std::int32_t>(condition->episode->episodeId))
                                        : nullptr;
    if (!record || !record->row) return ShowDefaultButtonLayer();
    const auto episodeId = static_cast<std::int32_t>(record->episodeId);
    // The speech id is read out before the display calls below, so the record isn't needed after
    // them.
    const std::uint32_t report = record->row->reportSpeech;
    m_nState = eState_Report;
    m_vecSpeechHistory.clear();
    // The list rebuild selected its first quest; this moves the selection to the one just
    // finished, so ConfirmQuest acts on the quest being shown.
    m_nSelectedEpisodeID = episodeId;
    SetQuestInfo(episodeId, false);
    ShowSpeech(CTableManager::FindSpeech(report));
}

void NPCTalkDialog_cl::OnQuestCompleted(std::uint32_t episodeId) {
    _MakeQuestList();
    // Read from the table and not from the progress records, so the speech is found even if the
    // finished quest is no longer among them.
    const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(episodeId);
    if (!row) return ShowDefaultButtonLayer();
    m_nState = eState_Completed;
    m_vecSpeechHistory.clear();
    ShowQuestConvButtonLayer();
    ShowSpeech(CTableManager::FindSpeech(row->completionSpeech));
}

// ---- The quest's title and rewards ------------------------------------------------------

void NPCTalkDialog_cl::SetQuestInfo(std::int32_t episodeId, bool showBooster) {
    // Reset before any test, so even a call that returns early leaves no old choice selected.
    m_nSelectedChoiceReward = -1;
    if (episodeId < 0) return;
    // Searches all quests in progress, not just the listed ones, so the details can be shown for a
    // quest this NPC's list leaves out.
    const QuestEpisodeState* record = CQuestMgr::GetInstance().FindProgressEpisode(static_cast<std::uint32_t>(episodeId));
    if (!record || !record->row) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const TB_QUEST_EPISODE& row = *record->row;

    // The title, with the level when the quest asks for one.
    const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(row.scriptTextId);
    const std::wstring scriptText = script ? script->markedText : std::wstring();
    std::wstring title = scriptText;
    if (const unsigned level = row.minLevel; level != 0) {
        const std::wstring number = std::to_wstring(level);
        // The format gets the script text and the level; if its row is missing the title becomes
        // empty.
        title = CTableManager::FindUIString(NpcTalkQuest::kLevelTitleText)
                    ? FormatUITextW(NpcTalkQuest::kLevelTitleText, {scriptText.c_str(), number.c_str()})
                    : std::wstring();
    }
    InvokeRoot("SetQuestTitle", {static_cast<double>(row.kind), title});

    // The basic texts, each as long as it comes.
    const std::int32_t exp = static_cast<std::int32_t>(row.rewardExp);
    std::wstring titles;
    const CMyPlayer* player = GetMyPlayer();
    // Without a player, class 1 picks the title variant, so the texts can still be built.
    const int playerClass = player ? player->GetClass() : 1;
    for (const std::uint32_t rewardId : row.titleRewards) {
        const TB_TITLE_REWARD* reward = CTableManager::FindTitleReward(rewardId);
        const TB_TITLE_INFO* info = reward ? CTableManager::FindTitleInfo(QmTitleForClass(*reward, playerClass)) : nullptr;
        // Each title found is added in brackets with nothing between, as in "[A][B]"; ids that
        // lead nowhere at one of the three lookups are skipped.
        if (const TB_TITLE_STRING* name = info ? CTableManager::FindTitleString(info->nameTextId) : nullptr)
            titles += L"[" + name->name + L"]";
    }
    std::wstring bonus;
    float booster = 0.0f;
    // The bonus text needs four things: the caller's request, an active effect, a value above zero
    // and the text row. Otherwise it is sent empty, which keeps the number of arguments the same.
    if (showBooster && CBoosterEffectManager::GetInstance().GetEffectValue(NpcTalkQuest::kExpBoosterEffect, &booster) &&
        booster > 0.0f && CTableManager::FindUIString(NpcTalkQuest::kExpText)) {
        // The booster is a fraction of the quest's experience, cut to a whole number: 1000 with
        // 0.5 gives 500, and 15 with 0.5 gives 7.
        const std::wstring number = std::to_wstring(static_cast<std::int32_t>(static_cast<float>(exp) * booster));
        bonus = InsertValuesW(L"(+%s)", {FormatUITextW(NpcTalkQuest::kExpText, {number.c_str()})});
    }
    InvokeRoot("SetBasicReward", {NpcTalkQuest::UIText(NpcTalkQuest::kBasicLabelText),
                                  NpcTalkQuest::AmountText(NpcTalkQuest::kGoldText, L"Gold %d", static_cast<std::int32_t>(row.rewardGold)),
                                  NpcTalkQuest::AmountText(NpcTalkQuest::kExpText, L"EXP %d", exp),
                                  std::to_wstring(static_cast<std::int32_t>(row.rewardAmount3)),
                                  std::to_wstring(static_cast<std::int32_t>(row.rewardAmount4)), titles, bonus});

    // The fixed rewards: the helper first, then the items; every one is sent.
    m_vecBasicReward.clear();
    // The entry is added even if the helper's row isn't found; it then goes out with empty texts
    // and count 1.
    if (const std::uint32_t helper = row.helperRewardId; helper != 0) {
        NPCRewardEntry entry;
        entry.kind = NPCRewardEntry::kHelper;
        entry.helper = CTableManager::FindHelper(helper);
        entry.count = 1;
        m_vecBasicReward.push_back(entry);
    }
    // Appends behind the helper, so this has to stay after it and after the clear above.
    NpcTalkQuest::FillRewardItems(m_vecBasicReward, row.fixedRewardKind, row.fixedRewardIds,
                                  row.fixedRewardCounts);
    VSmartPtr<VScaleformValueArg> basic = new VScaleformValueArg();
    for (const NPCRewardEntry& entry : m_vecBasicReward) NpcTalkQuest::AddRewardValues(*basic, entry);
    root->Invoke("SetBasicRewardItem", basic.GetPtr());

    InvokeRoot("SetChoiceReward", {NpcTalkQuest::UIText(NpcTalkQuest::kChoiceLabelText)});
    // Refilled together with what the movie is sent, in the same order, since
    // m_nSelectedChoiceReward is a position in this list. Clearing or sorting only one of the two
    // would make ConfirmQuest take a different reward from the one shown.
    m_vecChoiceReward.clear();
    NpcTalkQuest::FillRewardItems(m_vecChoiceReward, row.choiceRewardKind,
                                  row.choiceRewardIds, row.choiceRewardCounts);
    VSmartPtr<VScaleformValueArg> choice = new VScaleformValueArg();
    for (const NPCRewardEntry& entry : m_vecChoiceReward) NpcTalkQuest::AddRewardValues(*choice, entry);
    // Sent even when there is nothing to choose, so the movie receives the empty choice list as
    // well.
    root->Invoke("SetChoiceRewardItem", choice.GetPtr());
}

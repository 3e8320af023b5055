// Quest messages (main 21) and the hidden-quest notice (17, 55): each body is
// read whole or the message is dropped, then the quest manager applies what
// the server decided and the quest views follow it: the journal, the alarm
// panel, the NPC conversation window, the quest icons of the maps, the quick
// menu's quest counter, the quest-gated interaction objects and the reward
// figures over the local player. The server is authoritative: the client
// only stores and shows what these messages say.
#include <vector>

#include "Combat/InterActionManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace {

// The quest icon categories of the map views.
constexpr int kQuestIconCategories[] = {11, 12};
// The quick menu's quest counter (the journal's content type).
constexpr int kQuestAlarmCount = QuestDialog_cl::kWindowIndex;

CQuestMgr& Quests() { return CQuestMgr::GetInstance(); }
CQMSocket& QuestSocket() { return CPacketParser::GetInstance().GetSocket(); }

// A missing window and a closed one both come back as null, so callers test one pointer and never
// update a conversation that is not on screen.
NPCTalkDialog_cl* OpenNpcTalk() {
    NPCTalkDialog_cl* talk = InGameWindows::Dialog<NPCTalkDialog_cl>();
    return talk && talk->IsOpen() ? talk : nullptr;
}

// Empties both quest categories in the map icon registry and adds nothing in their place. Without
// a registered icon owner it does nothing.
void ClearQuestIcons() {
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons)
        for (const int category : kQuestIconCategories) icons->ClearMapIconCategory(category);
}

// Which objects can be used depends on quest state, so this has to run after the quest manager has
// been changed, not before.
void RefreshQuestInteractions() { InterActionManager::GetInstance().RefreshInteractiveObjectVisibility(); }

// Rebuilds the journal from the manager's current state; like the interaction refresh, it belongs
// after the manager's change.
void ResetJournal() {
    if (QuestDialog_cl* journal = InGameWindows::Dialog<QuestDialog_cl>()) journal->ResetContents(false);
}

// Reduces each map entry to its episode id and state, the only two values the manager is given.
// Both the full quest list and the repeat reset use it.
std::vector<CQuestMgr::RepeatCount> RepeatCountsOf(const QuestRepeatMap& repeats) {
    std::vector<CQuestMgr::RepeatCount> list;
    list.reserve(repeats.size());
    for (const auto& [episodeId, info] : repeats) list.push_back({episodeId, info.state});
    return list;
}

// The reward figures of an episode completion in their fixed order.
void ShowQuestRewards(const STItemUseResult& reward) {
    HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>();
    const CMyPlayer* me = GetMyPlayer();
    // The figures need the display to draw on and the local player to appear over. Without either
    // they are skipped, which changes no quest state.
    if (!hud || !me) return;
    // The amounts are stored unsigned but judged as signed, so 0xFFFFFFFF reads as -1 and shows no
    // figure.
    const auto signedOf = [&](int i) { return static_cast<std::int32_t>(reward.values[i]); };
    // values: experience, gold, battle points, ether, title 1, title 2, helper.
    const int amountKinds[4] = {1, 0, 2, 3};
    // The table turns the position in the record into the display's kind, and the first two are
    // swapped. Values 500, 0, 20, 0 show kind 1 with 500 and then kind 2 with 20; the zeros show
    // nothing.
    for (int i = 0; i < 4; ++i)
        if (signedOf(i) > 0) hud->ShowRewardInfo(me, amountKinds[i], reward.values[i]);
    // From here on the values are tested against zero only, without the signed reading used for
    // the amounts above.
    if (reward.values[6] != 0) hud->ShowRewardInfo(me, 5, reward.values[6]);
    // For an item the display gets the item id, not an amount. Id 0 marks an unused reward slot.
    for (const STRewardItem& item : reward.rewards)
        if (item.itemId != 0) hud->ShowRewardInfo(me, 4, item.itemId);
    // Both titles use the same kind and come last, after the items, although they stand before the
    // helper value in the record.
    if (reward.values[4] != 0) hud->ShowRewardInfo(me, 6, reward.values[4]);
    if (reward.values[5] != 0) hud->ShowRewardInfo(me, 6, reward.values[5]);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_QUEST_COMPLETE_LIST(XPacket& packet) {
    STQuestCompleteList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_COMPLETE_LIST")) return;
    // The completed episodes arrive as a block of bits, and the size passed with it is in bytes,
    // not in episodes.
    Quests().ApplyCompletedList(body.bits, sizeof body.bits);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_COMPLETE_LIST");
    ClearQuestIcons();
}

void PlayScene::receive_eSUB_CMD_QUEST_LIST(XPacket& packet) {
    STQuestList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_LIST")) return;
    CQuestMgr& quests = Quests();
    // In ascending episode id (the map's order).
    for (const auto& [episodeId, progress] : body.progress) {
        // The episode must be accepted first: the condition updates, the alarm flag and a failure
        // below all apply to an episode the manager already holds.
        quests.ApplyAcceptedEpisode(episodeId, progress.progressValue);
        // Condition id 0 is an empty objective slot. The result of UpdateCondition is ignored
        // here, so filling the list plays no completion cue, unlike a live update.
        for (const STQuestObjective& objective : progress.objectives)
            if (objective.conditionId != 0) quests.UpdateCondition(objective.conditionId, objective.count);
        // Despite its name, the lookup is used here to get the episode that was just accepted; it
        // can give null, and then the flag is skipped.
        if (QuestEpisodeState* accepted = quests.FindCompleteEpisode(episodeId))
            accepted->alarmRegistered = progress.stateFlag == 1;
        // An episode marked as failed is first accepted like the others and then failed locally,
        // and the failure is also sent to the server.
        if (progress.failureFlag != 0) {
            quests.FailEpisode(episodeId);
            QuestSocket().send_eSUB_CMD_QUEST_FAIL(episodeId);
        }
    }
    // Applied once, after every episode of the message is in place.
    quests.ApplyRepeatCounts(RepeatCountsOf(body.repeats));
    ClearQuestIcons();
    // Redrawn after the loop, so the panel sees all alarm flags at once instead of being rebuilt
    // for each episode.
    if (QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>()) alarm->RefreshQuestAlrams();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_LIST");
}

void PlayScene::receive_eSUB_CMD_QUEST_ACCEPT(XPacket& packet) {
    // Runs before the body is read, so even an answer that fails to parse clears the cool time of
    // the accept request.
    QuestSocket().ClearRequestCoolTime(21, 3);
    STQuestAccept body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_ACCEPT")) return;
    CQuestMgr& quests = Quests();
    // The manager takes the episode whether or not the alarm panel is there
    // yet; only the panel's own steps wait for the panel.
    quests.AcceptEpisode(body.questId);
    ClearQuestIcons();
    // The conversation is told after the manager has accepted the episode, so it can already rely
    // on the new state.
    if (NPCTalkDialog_cl* talk = OpenNpcTalk()) talk->OnQuestAccepted(body.questId);
    if (QuestEpisodeState* accepted = quests.FindCompleteEpisode(body.questId)) {
        // The flag is set before the episode is handed to the panel. AddAlram is called whatever
        // the flag says, and the sound below plays even without a panel, as it depends only on the
        // episode being found.
        accepted->alarmRegistered = body.flag == 1;
        if (QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>()) alarm->AddAlram(*accepted);
        CUISoundManager::PlayActSound("Quest_Pop_Create", 4);
    }
    CUISoundManager::PlayInSound("Quest_Get", 0);
    if (QuestDialog_cl* journal = InGameWindows::Dialog<QuestDialog_cl>()) {
        journal->ResetContents(false);
        // The quick menu counts the new quest only while the journal is closed; with the journal
        // open the player sees the entry at once.
        if (!journal->IsOpen())
            if (QuickMenuDialog_cl* quick = InGameWindows::Dialog<QuickMenuDialog_cl>()) quick->AddAlarmCount(kQuestAlarmCount);
    }
    RefreshQuestInteractions();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_ACCEPT. quest id : %d, byShowHelp : %d",
                       static_cast<int>(body.questId), static_cast<int>(body.flag));
}

void PlayScene::receive_eSUB_CMD_QUEST_EPISODE_COMPLETE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_EPISODE_COMPLETE");
    // As with accepting, the cool time is cleared ahead of the read, so a bad body does not keep
    // it running.
    QuestSocket().ClearRequestCoolTime(21, 5);
    STQuestEpisodeComplete body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_EPISODE_COMPLETE")) return;
    if (QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>())
        alarm->RemoveAlram(body.value, QuestAlramDialog_cl::kRemovedCompleted);
    // The alarm panel and the conversation are told before the manager completes the episode, so
    // both act while it is still held as accepted.
    if (NPCTalkDialog_cl* talk = OpenNpcTalk()) talk->OnQuestCompleted(body.value);
    Quests().CompleteEpisode(body.value, body.state.valueByte);
    // Comes after CompleteEpisode, so the rebuilt journal no longer shows the old state.
    ResetJournal();
    ShowQuestRewards(body.itemUse);
    CUISoundManager::PlayInSound("Quest_Success", 0);
    RefreshQuestInteractions();
    ClearQuestIcons();
}

void PlayScene::receive_eSUB_CMD_QUEST_GIVE_UP(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_GIVE_UP")) return;
    Quests().GiveUpEpisode(body.value);
    if (QuestDialog_cl* journal = InGameWindows::Dialog<QuestDialog_cl>()) {
        // The selection is dropped before the rebuild; otherwise the journal would be rebuilt with
        // the abandoned episode still selected.
        journal->SetSelectedEpisode(0);
        journal->ResetContents(false);
    }
    if (QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>()) {
        // Uses the same removal reason as hiding an alarm by hand, so giving up is not presented
        // as a completion or a failure.
        alarm->RemoveAlram(body.value, QuestAlramDialog_cl::kRemovedHidden);
        alarm->RefreshQuestAlrams();
    }
    CUISoundManager::PlayInSound("Quest_Cancel", 0);
    RefreshQuestInteractions();
    ClearQuestIcons();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_GIVE_UP");
}

void PlayScene::receive_eSUB_CMD_QUEST_UPDATE(XPacket& packet) {
    STIdBytePairList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_UPDATE")) return;
    CQuestMgr& quests = Quests();
    QuestDialog_cl* journal = InGameWindows::Dialog<QuestDialog_cl>();
    QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>();
    // The views are looked up once for the whole message and each may be null; the manager is
    // updated either way.
    NPCTalkDialog_cl* talk = OpenNpcTalk();
    // The mid-complete cue plays once per message, when some update made its
    // episode complete.
    bool episodeBecameDone = false;
    for (const STIdBytePair& pair : body.pairs) {
        // The manager goes first, since its result tells the panel and the conversation whether
        // the episode is now done.
        const bool done = quests.UpdateCondition(pair.id, pair.value);
        // Keeps a true result from any earlier pair. Results of false, true, false leave it true,
        // and the cue plays once after the loop.
        episodeBecameDone = episodeBecameDone || done;
        if (journal) journal->ResetContents(false);
        if (alarm) alarm->UpdateAlram(pair.id, done);
        if (talk) talk->OnQuestConditionUpdated(pair.id, done);
        quests.ShowConditionProgress(pair.id);
    }
    if (episodeBecameDone) CUISoundManager::PlayActSound("Quest_Pop_MidComplete", 4);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_UPDATE");
}

// The message is only logged; its body is not read and no quest state changes.
void PlayScene::receive_eSUB_CMD_QUEST_EVENT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_EVENT_UPDATE");
}

void PlayScene::receive_eSUB_CMD_QUEST_HELPER(XPacket& packet) {
    STQuestHelper body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_HELPER")) return;
    // The episode's alarm flag follows the message whether or not the alarm
    // panel is there yet; only the panel's own steps wait for the panel.
    QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>();
    if (QuestEpisodeState* accepted = Quests().FindCompleteEpisode(body.episodeId)) {
        // Only the exact value 1 shows the alarm; every other value hides it.
        const bool show = body.flag == 1;
        accepted->alarmRegistered = show;
        if (alarm && show) alarm->AddAlram(*accepted);
        else if (alarm) alarm->RemoveAlram(body.episodeId, QuestAlramDialog_cl::kRemovedHidden);
    }
    // Runs even when the episode is not found, so the journal is rebuilt after every readable
    // message.
    ResetJournal();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_HELPER");
}

void PlayScene::receive_eSUB_CMD_QUEST_RESET(XPacket& packet) {
    // No body is read: the arrival of the message is itself the order to clear. The manager is
    // emptied first, so the journal is rebuilt from an empty state.
    Quests().ClearAll();
    ResetJournal();
    if (QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>()) alarm->ClearAllAlram();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_RESET");
}

void PlayScene::receive_eSUB_CMD_QUEST_FAIL(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_FAIL")) return;
    if (QuestAlramDialog_cl* alarm = InGameWindows::Dialog<QuestAlramDialog_cl>())
        alarm->RemoveAlram(body.value, QuestAlramDialog_cl::kRemovedFailed);
    // The failure is stored locally before it is sent back, in the same order as for failed
    // episodes in the quest list.
    Quests().FailEpisode(body.value);
    QuestSocket().send_eSUB_CMD_QUEST_FAIL(body.value);
    // The escort of the failed quest stops showing where it heads.
    const int escortId = static_cast<int>(GetEscortPointId());
    // Id 0 stands for no escort and skips the search in the scene.
    VWayPoint* point = escortId != 0 ? VGamePlugInSceneManager::GetInstance().SearchEventPointID(escortId) : nullptr;
    // The cast gives null both when no point was found and when the point is of another type; the
    // stored id is then kept. For a real escort point the effect ends first and the id is cleared
    // after it.
    if (auto* escort = dynamic_cast<VEscortPoint*>(point)) {
        escort->OnDestroyEffect();
        SetEscortPointId(0);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_FAIL");
}

void PlayScene::receive_eSUB_CMD_QUEST_EPISODE_RESET(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_EPISODE_RESET")) return;
    // Only the manager's record of this one episode is reset; no view is refreshed here.
    Quests().ResetEpisode(body.value);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_EPISODE_RESET");
}

void PlayScene::receive_eSUB_CMD_QUEST_REPEAT_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_REPEAT_RESET");
    STQuestRepeatReset body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_REPEAT_RESET")) return;
    // Takes the same path as the repeat counts of the full quest list, without touching accepted
    // episodes.
    Quests().ApplyRepeatCounts(RepeatCountsOf(body.repeats));
}

void PlayScene::receive_eSUB_CMD_MAZE_HIDDEN_QUEST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_HIDDEN_QUEST");
    STMazeHiddenQuest body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_HIDDEN_QUEST")) return;
    CQuestMgr& quests = Quests();
    // Operations 1 and 2 use the quest id, and 2 also the value. Operations 3 and 4 ignore both
    // and close the current hidden quest, differing only in the flag passed. An unknown operation
    // changes nothing.
    switch (body.operation) {
    case 1: quests.SetHiddenQuest(body.id); break;
    case 2: quests.SetHiddenQuestProgress(body.id, body.value); break;
    case 3: quests.CloseHiddenQuest(true); break;
    case 4: quests.CloseHiddenQuest(false); break;
    default: break;
    }
}

// Quest messages (main 21) and the hidden-quest notice (17, 55): each body is
// read whole or the message is dropped, then the quest manager applies what
// the server decided. The server is authoritative: the client only stores
// and shows what these messages say.
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {

CQuestMgr& Quests() { return CQuestMgr::GetInstance(); }
CQMSocket& QuestSocket() { return CPacketParser::GetInstance().GetSocket(); }

std::vector<CQuestMgr::RepeatCount> RepeatCountsOf(const QuestRepeatMap& repeats) {
    std::vector<CQuestMgr::RepeatCount> list;
    list.reserve(repeats.size());
    for (const auto& [episodeId, info] : repeats) list.push_back({episodeId, info.state});
    return list;
}

}  // namespace

void PlayScene::receive_eSUB_CMD_QUEST_COMPLETE_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_COMPLETE_LIST");
    STQuestCompleteList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_COMPLETE_LIST")) return;
    Quests().ApplyCompletedList(body.bits, sizeof body.bits);
}

void PlayScene::receive_eSUB_CMD_QUEST_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_LIST");
    STQuestList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_LIST")) return;
    CQuestMgr& quests = Quests();
    // In ascending episode id (the map's order).
    for (const auto& [episodeId, progress] : body.progress) {
        quests.ApplyAcceptedEpisode(episodeId, progress.progressValue);
        for (const STQuestObjective& objective : progress.objectives)
            if (objective.conditionId != 0) quests.UpdateCondition(objective.conditionId, objective.count);
        if (QuestEpisodeState* accepted = quests.FindCompleteEpisode(episodeId))
            accepted->alarmRegistered = progress.stateFlag == 1;
        if (progress.failureFlag != 0) {
            quests.FailEpisode(episodeId);
            QuestSocket().send_eSUB_CMD_QUEST_FAIL(episodeId);
        }
    }
    quests.ApplyRepeatCounts(RepeatCountsOf(body.repeats));
}

void PlayScene::receive_eSUB_CMD_QUEST_ACCEPT(XPacket& packet) {
    STQuestAccept body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_ACCEPT")) return;
    CQuestMgr& quests = Quests();
    quests.AcceptEpisode(body.questId);
    if (QuestEpisodeState* accepted = quests.FindCompleteEpisode(body.questId))
        accepted->alarmRegistered = body.flag == 1;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_ACCEPT. quest id : %d, byShowHelp : %d",
                       static_cast<int>(body.questId), static_cast<int>(body.flag));
}

void PlayScene::receive_eSUB_CMD_QUEST_EPISODE_COMPLETE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_EPISODE_COMPLETE");
    STQuestEpisodeComplete body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_EPISODE_COMPLETE")) return;
    Quests().CompleteEpisode(body.value, body.state.valueByte);
}

void PlayScene::receive_eSUB_CMD_QUEST_GIVE_UP(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_GIVE_UP")) return;
    Quests().GiveUpEpisode(body.value);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_GIVE_UP");
}

void PlayScene::receive_eSUB_CMD_QUEST_UPDATE(XPacket& packet) {
    STIdBytePairList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_UPDATE")) return;
    CQuestMgr& quests = Quests();
    for (const STIdBytePair& pair : body.pairs) {
        quests.UpdateCondition(pair.id, pair.value);
        quests.ShowConditionProgress(pair.id);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_UPDATE");
}

void PlayScene::receive_eSUB_CMD_QUEST_RESET(XPacket& packet) {
    Quests().ClearAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_RESET");
}

void PlayScene::receive_eSUB_CMD_QUEST_FAIL(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_FAIL")) return;
    Quests().FailEpisode(body.value);
    QuestSocket().send_eSUB_CMD_QUEST_FAIL(body.value);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_FAIL");
}

void PlayScene::receive_eSUB_CMD_QUEST_EPISODE_RESET(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_EPISODE_RESET")) return;
    Quests().ResetEpisode(body.value);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_EPISODE_RESET");
}

void PlayScene::receive_eSUB_CMD_QUEST_REPEAT_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_QUEST_REPEAT_RESET");
    STQuestRepeatReset body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_QUEST_REPEAT_RESET")) return;
    Quests().ApplyRepeatCounts(RepeatCountsOf(body.repeats));
}

void PlayScene::receive_eSUB_CMD_MAZE_HIDDEN_QUEST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_HIDDEN_QUEST");
    STMazeHiddenQuest body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_HIDDEN_QUEST")) return;
    CQuestMgr& quests = Quests();
    switch (body.operation) {
    case 1: quests.SetHiddenQuest(body.id); break;
    case 2: quests.SetHiddenQuestProgress(body.id, body.value); break;
    case 3: quests.CloseHiddenQuest(true); break;
    case 4: quests.CloseHiddenQuest(false); break;
    default: break;
    }
}

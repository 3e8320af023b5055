// The quest manager's questions, recorded until the quest lists are built.
#include <string>

#include "Engine/Vision.h"
#include "Manager/CQuestMgr.h"
#include "Script/ScriptHookJournal.h"

// Registration and removal are paired over the object's lifetime: the scene-update callback holds
// a raw `this`, so leaving out the destructor's deregistration would leave it pointing at a
// destroyed manager.
CQuestMgr::CQuestMgr() { Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this); }

CQuestMgr::~CQuestMgr() { Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this); }

namespace {

// Records "CQuestMgr.<operation> <id>" and answers the set value or `empty`.
double Ask(const char* operation, std::uint32_t id, double empty) {
    // The id goes into the record but not into the key, so one answer set for
    // "CQuestMgr.HasEpisode" serves whatever episode is asked about.
    const std::string key = std::string("CQuestMgr.") + operation;
    ScriptHookJournal::Record("%s %u", key.c_str(), id);
    return ScriptHookJournal::Answer(key, empty);
}
int AskInt(const char* operation, std::uint32_t id) { return static_cast<int>(Ask(operation, id, 0)); }

}  // namespace

int CQuestMgr::IsRegisterEpisodeAlarm(std::uint32_t episodeId) const {
    return AskInt("IsRegisterEpisodeAlarm", episodeId);
}
int CQuestMgr::HasEpisode(std::uint32_t episodeId) const { return AskInt("HasEpisode", episodeId); }
int CQuestMgr::GetEpisodeStatus(std::uint32_t episodeId) const { return AskInt("GetEpisodeStatus", episodeId); }
bool CQuestMgr::GetIssueEpisodeFromNPC(std::uint32_t npcId) const {
    return Ask("GetIssueEpisodeFromNPC", npcId, 0) != 0;
}
int CQuestMgr::GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episodeId) const {
    // The episode has an answer key of its own, separate from the status, and is written on each
    // call; without a set answer the caller's variable becomes 0.
    episodeId = static_cast<std::uint32_t>(ScriptHookJournal::Answer("CQuestMgr.GetEpisodeStatusByNPCID.episode", 0));
    return AskInt("GetEpisodeStatusByNPCID", npcId);
}
std::uint32_t CQuestMgr::GetEpisodeTalkFromNPC(std::uint32_t npcId) const {
    // The empty answer here is kNone instead of 0. It survives the trip through double because a
    // double holds any 32-bit unsigned value exactly.
    return static_cast<std::uint32_t>(Ask("GetEpisodeTalkFromNPC", npcId, kNone));
}
int CQuestMgr::IsCompleteEpisode(std::uint32_t episodeId) const { return AskInt("IsCompleteEpisode", episodeId); }
int CQuestMgr::IsProgressCondition(std::uint32_t conditionId) const {
    return AskInt("IsProgressCondition", conditionId);
}
int CQuestMgr::IsCompleteCondition(std::uint32_t conditionId) const {
    return AskInt("IsCompleteCondition", conditionId);
}

#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"

#include "Manager/CQuestMgr.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(QuestAlramDialog_cl);

std::span<const UICallbackEntry> QuestAlramDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadQuestAlarm"),
    };
    return kTable;
}

void QuestAlramDialog_cl::ClearAllAlram() {
    m_ShownEpisodes.clear();
    InvokeRoot("ClearAllAlram");
}

void QuestAlramDialog_cl::ShowHiddenQuestAlram(const std::wstring& title, const std::wstring& text) {
    InvokeRoot("ShowHiddenQuestAlram", {title, text});
}

void QuestAlramDialog_cl::UpdateHideHiddenQuestAlram(int current, int target) {
    InvokeRoot("UpdateHideHiddenQuestAlram", {current, target});
}

void QuestAlramDialog_cl::HideHiddenQuestAlram(bool flag) { InvokeRoot("HideHiddenQuestAlram", {flag}); }

void QuestAlramDialog_cl::AddAlram(const QuestEpisodeState& episode) {
    m_ShownEpisodes.insert(episode.episodeId);
    InvokeRoot("AddAlram", {episode.episodeId});
}

void QuestAlramDialog_cl::RemoveAlram(std::uint32_t episodeId, int reason) {
    m_ShownEpisodes.erase(episodeId);
    InvokeRoot("RemoveAlram", {episodeId, reason});
}

void QuestAlramDialog_cl::UpdateConditionAlram(std::uint32_t conditionId, bool episodeDone) {
    InvokeRoot("UpdateConditionAlram", {conditionId, episodeDone});
}

void QuestAlramDialog_cl::RebuildAlram() {
    m_ShownEpisodes.clear();
    CQuestMgr::GetInstance().GetAcceptedEpisodes().ForEach([this](std::uint32_t id, QuestEpisodeState* episode) {
        if (episode && episode->alarmRegistered) m_ShownEpisodes.insert(id);
    });
    InvokeRoot("RebuildAlram");
}

void QuestAlramDialog_cl::AddMissionAlram(std::uint32_t missionId) {
    m_ShownMissions.insert(missionId);
    InvokeRoot("AddMissionAlram", {missionId});
}

void QuestAlramDialog_cl::RemoveMissionAlram(std::uint32_t missionId, int state) {
    m_ShownMissions.erase(missionId);
    InvokeRoot("RemoveMissionAlram", {missionId, state});
}

void QuestAlramDialog_cl::SetMissionProgressBar(std::uint32_t missionId, int count) {
    InvokeRoot("SetMissionProgressBar", {missionId, count});
}

void QuestAlramDialog_cl::ClearAllMissionAlram() {
    m_ShownMissions.clear();
    InvokeRoot("ClearAllMissionAlram");
}

#include "UI/Dialog/Quest/QuestDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(QuestDialog_cl);

void QuestDialog_cl::SelectTab(int tab) {
    m_iSelectedTab = tab;
    InvokeRoot("SelectTab", {tab});
}

void QuestDialog_cl::ResetContents(bool keepSelection) {
    ++m_iResets;
    InvokeRoot("ResetContents", {keepSelection});
}

void QuestDialog_cl::RefreshLists() {
    ++m_iRefreshes;
    InvokeRoot("RefreshLists");
}

void QuestDialog_cl::ClearMissionList() { InvokeRoot("ClearMissionList"); }

void QuestDialog_cl::SetMissionInfo(std::uint32_t missionId, int state, int count) {
    InvokeRoot("SetMissionInfo", {missionId, state, count});
}

// ---- The quest alarm panel's selection

void QuestDialog_cl::SelectQuestList(std::uint32_t episodeId) {
    m_dwSelectedEpisode = episodeId;
    InvokeRoot("SelectQuestList", {episodeId});
}

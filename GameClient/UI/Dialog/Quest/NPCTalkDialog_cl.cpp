#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(NPCTalkDialog_cl);

std::span<const UICallbackEntry> NPCTalkDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadNPCTalk"),
    };
    return kTable;
}

void NPCTalkDialog_cl::OnQuestAccepted(std::uint32_t episodeId) {
    InvokeRoot("OnQuestAccepted", {episodeId});
}

void NPCTalkDialog_cl::OnQuestConditionUpdated(std::uint32_t conditionId, bool episodeDone) {
    InvokeRoot("OnQuestConditionUpdated", {conditionId, episodeDone});
}

void NPCTalkDialog_cl::OnQuestCompleted(std::uint32_t episodeId) {
    InvokeRoot("OnQuestCompleted", {episodeId});
}

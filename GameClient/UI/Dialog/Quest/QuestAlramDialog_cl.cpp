#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(QuestAlramDialog_cl);

std::span<const UICallbackEntry> QuestAlramDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadQuestAlarm"),
    };
    return kTable;
}

void QuestAlramDialog_cl::ClearAllAlram() { InvokeRoot("ClearAllAlram"); }

void QuestAlramDialog_cl::ShowHiddenQuestAlram(const std::wstring& title, const std::wstring& text) {
    InvokeRoot("ShowHiddenQuestAlram", {title, text});
}

void QuestAlramDialog_cl::UpdateHideHiddenQuestAlram(int current, int target) {
    InvokeRoot("UpdateHideHiddenQuestAlram", {current, target});
}

void QuestAlramDialog_cl::HideHiddenQuestAlram(bool flag) { InvokeRoot("HideHiddenQuestAlram", {flag}); }

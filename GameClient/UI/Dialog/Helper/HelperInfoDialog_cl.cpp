#include "UI/Dialog/Helper/HelperInfoDialog_cl.h"

#include "Network/Records/HelperRecords.h"
#include "Script/ScriptHookJournal.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(HelperInfoDialog_cl);

std::span<const UICallbackEntry> HelperInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHelper"),
    };
    return kTable;
}

void HelperInfoDialog_cl::SetCurrentIndex(int index) {
    m_iCurrentIndex = index;
    ScriptHookJournal::Record("%s.SetCurrentIndex %d", kClassName, index);
}

void HelperInfoDialog_cl::RefreshWhenOpen() {
    if (IsVisible()) ScriptHookJournal::Record("%s.Refresh", kClassName);
}

void HelperInfoDialog_cl::RedrawDetailWhenOpen() {
    if (IsVisible()) ScriptHookJournal::Record("%s.RedrawDetail", kClassName);
}

void HelperInfoDialog_cl::SetSupportList(const std::vector<STHelperSupportEntry>& entries) {
    ScriptHookJournal::Record("%s.SetSupportList %zu", kClassName, entries.size());
}

void HelperInfoDialog_cl::ApplyEquip(const STHelperInfo& helper) {
    ScriptHookJournal::Record("%s.ApplyEquip %u", kClassName, helper.helperId);
}

void HelperInfoDialog_cl::ApplyOrder(const STHelperOrderChange& change) {
    ScriptHookJournal::Record("%s.ApplyOrder %u %u %u %u", kClassName, change.helperIdA,
                              static_cast<unsigned>(change.orderA), change.helperIdB,
                              static_cast<unsigned>(change.orderB));
}

void HelperInfoDialog_cl::ApplyHelperInfo(const STHelperInfo& helper) {
    ScriptHookJournal::Record("%s.ApplyHelperInfo %u", kClassName, helper.helperId);
}

void HelperInfoDialog_cl::ShowAutoSummonWhenOpen(bool on) {
    if (IsVisible()) ScriptHookJournal::Record("%s.ShowAutoSummon %d", kClassName, on ? 1 : 0);
}

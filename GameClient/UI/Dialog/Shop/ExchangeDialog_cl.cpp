#include "UI/Dialog/Shop/ExchangeDialog_cl.h"

#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CBoosterEffectManager.h"
#include "Script/ScriptHookJournal.h"
#include "UI/VUserInterfaceSlot.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ExchangeDialog_cl);

std::span<const UICallbackEntry> ExchangeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadExchange"),
    };
    return kTable;
}

void ExchangeDialog_cl::SetMoney(std::int64_t money) {
    m_i64Money = money;
    InvokeRoot("SetMoney", {money});
}

// ---- The booster display ------------------------------------------------------------

void ExchangeDialog_cl::RefreshBoosterDisplay() {
    const CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    std::vector<std::uint16_t> ids;
    for (const int type : {14, 15, 16}) boosters.CollectBoostersWithEffect(type, &ids);
    InvokeRoot("ClearBoosterList");
    for (const std::uint16_t id : ids) InvokeRoot("AddBoosterList", {static_cast<double>(id)});
}

void ExchangeDialog_cl::RefreshBoosterValues() {
    const CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    float values[3] = {};
    for (int i = 0; i < 3; ++i) boosters.GetEffectValue(14 + i, &values[i]);
    InvokeRoot("SetBoosterEffect", {static_cast<double>(values[0]), static_cast<double>(values[1]),
                                    static_cast<double>(values[2])});
}

// ===== item search block =====
void ExchangeDialog_cl::PreviewItem(std::uint32_t itemId) {
    m_uPreviewedItem = itemId;
    ++m_iPreviews;
}
// ===== end of item search block =====
void ExchangeDialog_cl::SetSearchPage(std::uint32_t page, std::uint32_t pageCount) {
    InvokeRoot("SetSearchPage", {static_cast<double>(page), static_cast<double>(pageCount)});
}

void ExchangeDialog_cl::RefreshSearchResult() {
    ++m_iSearchRefreshes;
    InvokeRoot("RefreshSearchResult");
}

void ExchangeDialog_cl::RefreshMyList() {
    ++m_iMyListRefreshes;
    InvokeRoot("RefreshMyList");
}

void ExchangeDialog_cl::SetInterestList() {
    ++m_iInterestRefreshes;
    InvokeRoot("SetInterestList");
}

void ExchangeDialog_cl::OnPriceHistory(std::uint32_t show, std::uint64_t a, std::uint64_t c, std::uint64_t b) {
    m_bPriceRequested[0] = m_bPriceRequested[1] = false;
    if (show == 0) return;
    InvokeRoot("SetPriceHistory", {static_cast<double>(a), static_cast<double>(c), static_cast<double>(b)});
}

// ===== registration and purchase block =====

void ExchangeDialog_cl::SelectTab(int tab) {
    m_iSelectedTab = tab;
    InvokeRoot("SelectTab", {tab});
}

void ExchangeDialog_cl::SetRegisterItem(bool set, const VUserInterfaceItem* slot) {
    m_i64RegisterSerial = set && slot ? slot->GetItemData().serial : 0;
    ScriptHookJournal::Record("ExchangeDialog_cl.SetRegisterItem %d %lld", set ? 1 : 0,
                              static_cast<long long>(m_i64RegisterSerial));
    CDebugLog::ShowLog(2, "ExchangeDialog_cl::SetRegisterItem>> %s %lld", set ? "set" : "cleared",
                       static_cast<long long>(m_i64RegisterSerial));
}

void ExchangeDialog_cl::SetPurchaseEntry(int mode, std::uint32_t entryId) {
    ScriptHookJournal::Record("ExchangeDialog_cl.SetPurchaseEntry %d %u", mode, entryId);
}
// ===== end of registration and purchase block =====

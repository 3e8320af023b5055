#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"

#include <algorithm>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/ItemSlotColumns.h"
#include "UI/UICallback.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(AkashicRecordDialog_cl);

std::span<const UICallbackEntry> AkashicRecordDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadAkashicrecordmake")};
    return kTable;
}

void AkashicRecordDialog_cl::ShowResultUI(int kind, std::uint32_t cardItemId, int value, std::uint32_t previous,
                                          std::uint32_t progress) {
    m_Results.push_back({kind, cardItemId, value, previous, progress});
    InvokeRoot("ShowResultUI", {static_cast<double>(kind), static_cast<double>(cardItemId), static_cast<double>(value),
                                static_cast<double>(previous), static_cast<double>(progress)});
    // The result display: a composition shows its progress and its gain in
    // per cent of the card's maximum, the first at most 100; a set flag
    // makes it the card's use.
    InGamePanel_cl* panel = GetInGamePanel();
    auto* display = panel ? panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex) : nullptr;
    const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(cardItemId);
    if (!display || !card) return;
    float first = 0.0f;
    float second = 0.0f;
    if (kind == 3) {
        const float maximum = static_cast<float>(ItemSlotColumns::CardExpNeeded(*card));
        if (maximum > 0.0f) {
            // The share times 100, multiplied first so that whole shares stay whole.
            first = std::min(100.0f, static_cast<float>(progress) * 100.0f / maximum);
            second = (static_cast<float>(progress) - static_cast<float>(previous)) * 100.0f / maximum;
        }
        if (value != 0) kind = 4;
    }
    display->ShowResult(kind, cardItemId, first, second);
}

void AkashicRecordDialog_cl::OnMakeResult() {
    ++m_iMakeResults;
    InvokeRoot("OnMakeResult");
}

void AkashicRecordDialog_cl::ResetCurrentPage() {
    ++m_iPageResets;
    InvokeRoot("ResetCurrentPage");
}

void AkashicRecordDialog_cl::OnItemDrop(int type, int slot, const STItemInfo& item) {
    ++m_iDrops;
    m_i64ComposeSerial = item.serial;
    InvokeRoot("OnItemDrop", {static_cast<double>(type), static_cast<double>(slot), static_cast<double>(item.itemId)});
}

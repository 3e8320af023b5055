#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"

#include "UI/UICallback.h"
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

#include "UI/Dialog/AkashicRecordBookDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(AkashicRecordBookDialog_cl);

std::span<const UICallbackEntry> AkashicRecordBookDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAkashicRecordBook"),
    };
    return kTable;
}

const AkashicBookCard* AkashicRecordBookDialog_cl::FindCard(std::uint32_t cardId) const {
    const auto it = m_Cards.find(cardId);
    return it == m_Cards.end() ? nullptr : &it->second;
}

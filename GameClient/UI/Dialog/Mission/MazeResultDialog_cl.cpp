#include "UI/Dialog/Mission/MazeResultDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MazeResultDialog_cl);

std::span<const UICallbackEntry> MazeResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMazeResult"),
    };
    return kTable;
}

void MazeResultDialog_cl::OnRewardItem(std::uint8_t first, std::uint8_t second) {
    ++m_iRewardItems;
    InvokeRoot("OnRewardItem", {static_cast<double>(first), static_cast<double>(second)});
}

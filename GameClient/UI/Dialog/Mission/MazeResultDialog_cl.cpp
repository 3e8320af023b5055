#include "UI/Dialog/Mission/MazeResultDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MazeResultDialog_cl);

std::span<const UICallbackEntry> MazeResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMazeResult"),
    };
    return kTable;
}

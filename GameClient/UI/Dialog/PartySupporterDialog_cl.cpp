#include "UI/Dialog/PartySupporterDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PartySupporterDialog_cl);

std::span<const UICallbackEntry> PartySupporterDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartyfind", kValueName),
    };
    return kTable;
}

void PartySupporterDialog_cl::ClearApplicants() { InvokeRoot("setListClear"); }

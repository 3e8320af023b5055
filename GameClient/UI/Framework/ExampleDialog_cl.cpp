/*
 * Shows the life of a small window: it sends the slot count when its root value loads and the name
 * when it opens, then answers the movie's close, slot and name calls. Input passes through the
 * argument helpers before it is stored and sent back to the movie.
 */
#include "UI/Framework/ExampleDialog_cl.h"

#include <cstring>
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_UI_CLASS(ExampleDialog_cl);

const InGameUIRow ExampleDialog_cl::kRow{
    -1, "", kClassName, {L"example"}, eDialogAttribute_NeedCursor, UI_LOAD_ON_DEMAND | UI_UNLOAD_ON_CLOSE,
    InGameUIRow::Owner::None, "ExampleDialog", {}, InGameUIRow::Built};

ExampleDialog_cl::ExampleDialog_cl() : InGameRowBound_cl(kRow) {}

std::span<const UICallbackEntry> ExampleDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadExample"),
        UICallback<&ExampleDialog_cl::onClickExampleClose>("onClickExampleClose", ""),
        UICallback<&ExampleDialog_cl::onClickExampleSlot>("onClickExampleSlot", "n"),
        UICallback<&ExampleDialog_cl::onChangeExampleName>("onChangeExampleName", "s"),
    };
    return kTable;
}

void ExampleDialog_cl::OnLoadMovieValue(const char* name) {
    // Load calls for other value names are ignored; strcmp gives 0 on a match.
    if (std::strcmp(name, GetRootValueName()) == 0) InvokeRoot("SetSlotCount", {kSlotCount});
}

void ExampleDialog_cl::Open(void* openData) {
    QuillmarchDialogBase_cl::Open(openData);
    InvokeRoot("SetExampleName", {m_sName});
}

void ExampleDialog_cl::Close() {
    QuillmarchDialogBase_cl::Close();
    // Only the slot is reset; m_sName stays and is sent again by the next Open.
    SetSelectedSlot(0);
}

bool ExampleDialog_cl::OnEscKey() {
    // False reports that a closed window did not use the key.
    if (!IsOpen()) return false;
    DialogToggle(nullptr);
    return true;
}

ScaleformListenerResult_t* ExampleDialog_cl::onClickExampleClose(VOnExternalInterfaceCall*) {
    // Without the test, a close call arriving after the window has closed would toggle it again.
    if (IsOpen()) DialogToggle(nullptr);
    return nullptr;
}

ScaleformListenerResult_t* ExampleDialog_cl::onClickExampleSlot(VOnExternalInterfaceCall* call) {
    int slot = 0;
    // With kSlotCount 8 the valid slots are 0 to 7; a refused index leaves the selection and the
    // movie unchanged.
    if (!UIArgIndex(call, 0, kSlotCount, slot)) return nullptr;
    SetSelectedSlot(slot);
    InvokeRoot("SetSelectedSlot", {slot});
    return nullptr;
}

ScaleformListenerResult_t* ExampleDialog_cl::onChangeExampleName(VOnExternalInterfaceCall* call) {
    m_sName = UIArgText(call, 0, kMaxNameUnits);
    // Sends back the stored text, limited to kMaxNameUnits, so the movie shows what the window
    // kept.
    InvokeRoot("SetExampleName", {m_sName});
    return nullptr;
}

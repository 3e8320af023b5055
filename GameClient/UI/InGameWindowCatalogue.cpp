/*
 * Keeps a compile-time table of in-game windows and hands it out as a span; a row takes its class
 * name, factory and callback table from the window type itself.
 */
#include "UI/InGameWindowCatalogue.h"

#include "UI/Dialog/CardMatchGameDialog_cl.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/CinemaTalkDialog_cl.h"
#include "UI/Dialog/RevivalDialog_cl.h"
#include "UI/HeadUpDisplay_cl.h"

namespace {

// Gives each window type a factory of one common signature, so that its address fits the row's
// create pointer.
template <class T>
QuillmarchUIBase_cl* Make() {
    return new T;
}

template <class T>
constexpr InGameUIRow Row(int index, const char* indexName) {
    return InGameUIRow{index, indexName, T::kClassName, &Make<T>, &T::CallbackTable};
}

// In index order.
constexpr InGameUIRow kInGameUIs[] = {
    Row<ChattingDialog_cl>(9, "eInGamePanelDialogType_Chatting"),
    Row<CinemaTalkDialog_cl>(11, "eInGamePanelDialogType_CinemaTalk"),
    Row<RevivalDialog_cl>(17, "eInGamePanelDialogType_Revival"),
    Row<CardMatchGameDialog_cl>(103, "eInGamePanelDialogType_CardMatchGame"),
    Row<HeadUpDisplay_cl>(106, ""),
};

}  // namespace

std::span<const InGameUIRow> GetInGameUICatalogue() { return kInGameUIs; }

#pragma once
// An example window. It is not one of the game's windows: it shows, in a
// small space, how every in-game window is built.
//
//  1. One .h/.cpp per window class, named after the class.
//  2. The constructor passes the dialog flags to the dialog base, sets the
//     load group and names the movie parts the in-game panel loads into its
//     container ("UILoad"). It does no loading and calls nothing.
//  3. Create sets the root value name: the clip the movie hands over through
//     the window's load call.
//  4. The movie calls the window answers are one table, CallbackTable(), and
//     GetCallbackTable() returns it; the base registers the rows in
//     RegisterCallbacks and erases exactly these rows of this object in
//     OnUnload. A row's signature ("n", "s", ...) is checked before the
//     handler runs, so a handler reads its arguments without re-checking
//     their number or kind; indexes and texts still go through UIArgIndex
//     and UIArgText (range and length bounds).
//  5. Every movie call goes through the base (InvokeRoot, InvokeMovieValue,
//     GetMovieValue); an unbound value makes the call a no-op.
//  6. A game window gets one row in the in-game window catalogue under its
//     index (UI/InGameWindowCatalogue.cpp): the in-game panel creates it from
//     there, and the callback sweep test checks its names against every
//     other UI class's. (This example has no index; it is listed with the
//     other UI classes in UI/UICallbackCatalogue.cpp.)
#include <span>
#include <string>

#include "UI/QuillmarchDialogBase_cl.h"

class ExampleDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "ExampleDialog_cl";
    static constexpr int kSlotCount = 8;
    static constexpr std::size_t kMaxNameUnits = 16;  // UTF-16 units

    ExampleDialog_cl();
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    void Create() override;
    void OnLoadMovieValue(const char* name) override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override;

    const std::wstring& GetName() const { return m_sName; }

private:
    // Movie callbacks.
    ScaleformListenerResult_t* onClickExampleClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickExampleSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeExampleName(VOnExternalInterfaceCall* call);

    std::wstring m_sName;
};

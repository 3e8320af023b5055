#pragma once
// An example window. It is not one of the game's windows: it shows, in a
// small space, how every in-game window is built.
//
//  1. One .h/.cpp per window class, named after the class.
//  2. A game window derives from InGameWindow_cl<Class, index> (UI/
//     InGameWindow_cl.h): its row of the in-game catalogue gives the class
//     name, attribute bits, load group, movie files, extra values and root
//     value name, so the class holds only its behaviour. The example has no
//     index: it binds the row-bound base to a row of its own (kRow).
//  3. The constructor does no loading and calls nothing; Create (the base's)
//     sets the root value name from the row: the clip the movie hands over
//     through the window's load call.
//  4. The movie calls the window answers are one table, CallbackTable(), and
//     GetCallbackTable() returns it; the base registers the rows in
//     RegisterCallbacks and erases exactly these rows of this object in
//     OnUnload. A row's signature ("n", "s", ...) is checked before the
//     handler runs, so a handler reads its arguments without re-checking
//     their number or kind; indexes and texts still go through UIArgIndex
//     and UIArgText (range and length bounds).
//  5. Every movie call goes through the base (InvokeRoot, InvokeMovieValue,
//     GetMovieValue); an unbound value makes the call a no-op.
//  6. One registrar line in the .cpp enters the class in the UI class
//     registry (UI/Framework/UIRegistry.h): QM_REGISTER_INGAME_UI(Class) for a game
//     window, which the in-game panel then builds under its index in place
//     of the row's placeholder (mark the row Built); the example, without an
//     index, uses QM_REGISTER_UI_CLASS. The callback sweep test checks every
//     registered class's names against the others'.
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class ExampleDialog_cl : public InGameRowBound_cl<QuillmarchDialogBase_cl> {
public:
    static constexpr const char* kClassName = "ExampleDialog_cl";
    static const InGameUIRow kRow;
    static constexpr int kSlotCount = 8;
    static constexpr std::size_t kMaxNameUnits = 16;  // UTF-16 units

    ExampleDialog_cl();
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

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

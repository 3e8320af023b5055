// How in-game windows end: the panel's destroy frees every window it owns,
// loaded or not; a reference held elsewhere keeps a window until it goes; a
// window deleted through any of its further bases is freed whole, once
// (ASan reports a wrong-sized or double free).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VRefCounter.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Events/TutorialDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowCatalogue.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"

namespace window_teardown_test {

namespace {

// Takes a bare address because the tests ask about windows that are already deleted. A token of 0
// means no live UI object is registered there.
bool Alive(const void* ui) { return VLiveObjects::Token(ui, VLiveObjects::UIObject) != 0; }

class WindowTeardown : public uitest::UIManagerTest {};

// Name and address are copied out beforehand, since a window cannot be asked for them once the
// panel has freed it.
struct Owned {
    int index;
    std::string className;
    const void* address;
};

// Notes every window while the panel still holds it, destroys the panel, then looks up each
// address. No movie is loaded here, so freeing must not depend on a window having been loaded.
TEST_F(WindowTeardown, APanelWhoseContainerNeverLoadedFreesEveryWindow) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    std::vector<Owned> owned;
    for (int index = 0; index < kInGameUICount; ++index) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(index);
        // Not every index has a window; the gaps are skipped.
        if (!ui) continue;
        EXPECT_FALSE(ui->IsLoaded()) << ui->GetClassName();
        EXPECT_EQ(ui->GetMovieValueCount(), 0) << ui->GetClassName();
        owned.push_back({index, ui->GetClassName(), ui});
    }
    // Keeps the test from passing on an empty or nearly empty list, where the loop below would
    // prove little.
    ASSERT_GT(owned.size(), 100u);
    panel->Destroy();
    for (const Owned& window : owned) EXPECT_FALSE(Alive(window.address)) << window.index << ' ' << window.className;
    EXPECT_EQ(panel->GetChildCount(), 0);
}

TEST_F(WindowTeardown, AReferenceHeldElsewhereKeepsTheWindowUntilItGoes) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    QuillmarchUIBase_cl* tutorial = panel->GetDialog(TutorialDialog_cl::kWindowIndex);
    ASSERT_NE(tutorial, nullptr);
    // Adds a reference beside the panel's own, so the panel's destroy can no longer bring the
    // count to zero.
    VSmartPtr<QuillmarchUIBase_cl> held(tutorial);
    panel->Destroy();
    // The panel forgets the window even though the window lives on.
    EXPECT_EQ(panel->GetDialog(TutorialDialog_cl::kWindowIndex), nullptr);
    ASSERT_TRUE(Alive(tutorial));
    // Only the held reference is left, which makes the assignment of null below the one that
    // deletes the window.
    EXPECT_EQ(tutorial->GetRefCount(), 1);
    EXPECT_EQ(tutorial->GetMovieValueCount(), 0);
    held = nullptr;
    EXPECT_FALSE(Alive(tutorial));
}

// One window class deleted through one of its further bases.
struct BaseCase {
    const char* name;
    // Function pointers let windows and bases of different types share one table. What make
    // returns belongs to the caller until deleteThroughBase frees it.
    QuillmarchUIBase_cl* (*make)();
    void (*deleteThroughBase)(QuillmarchUIBase_cl*);
};

// The cast goes down to the real class first, because only from there does the compiler know how
// far to shift the pointer to reach Base. Deleting through Base then needs a virtual destructor
// there, which finds its way back to the start of the whole object.
template <class Window, class Base>
void DeleteAs(QuillmarchUIBase_cl* ui) {
    Base* base = static_cast<Window*>(ui);
    delete base;
}

template <class Window>
QuillmarchUIBase_cl* Make() {
    return new Window;
}

// The minimap is listed twice, once for each of its two further bases, as each has its own offset
// and its own way into the destructor.
const BaseCase kBaseCases[] = {
    {"tutorial as callback handler", &Make<TutorialDialog_cl>, &DeleteAs<TutorialDialog_cl, IVisCallbackHandler_cl>},
    {"world map as map view", &Make<WorldMapDialog_cl>, &DeleteAs<WorldMapDialog_cl, VUserInterfaceMapViewBase>},
    {"minimap as map view", &Make<MiniMapControl_cl>, &DeleteAs<MiniMapControl_cl, VUserInterfaceMapViewBase>},
    {"minimap as callback handler", &Make<MiniMapControl_cl>, &DeleteAs<MiniMapControl_cl, IVisCallbackHandler_cl>},
    {"premium shop as callback handler", &Make<CashShopUI_cl>, &DeleteAs<CashShopUI_cl, IVisCallbackHandler_cl>},
};

TEST_F(WindowTeardown, AWindowDeletedThroughAFurtherBaseIsFreedWhole) {
    for (const BaseCase& c : kBaseCases) {
        SCOPED_TRACE(c.name);
        QuillmarchUIBase_cl* ui = c.make();
        ui->Create();
        // Destroy ends the window's use but does not free the object; the check that follows makes
        // sure the delete is what frees it.
        ui->Destroy();
        ASSERT_TRUE(Alive(ui));
        c.deleteThroughBase(ui);
        EXPECT_FALSE(Alive(ui));
    }
}

// Guards the test above: if a base lay at the window's start, deleting through it would need no
// adjustment and prove nothing.
TEST_F(WindowTeardown, TheFurtherBasesSitAwayFromTheWindowsStart) {
    // The deletions above go through an adjusted pointer, not the window's own.
    auto* tutorial = new TutorialDialog_cl;
    auto* minimap = new MiniMapControl_cl;
    // Taken before the deletes, as the addresses are still needed for the checks after them.
    const void* tutorialStart = static_cast<QuillmarchUIBase_cl*>(tutorial);
    const void* minimapStart = static_cast<QuillmarchUIBase_cl*>(minimap);
    EXPECT_NE(static_cast<const void*>(static_cast<IVisCallbackHandler_cl*>(tutorial)), tutorialStart);
    EXPECT_NE(static_cast<const void*>(static_cast<VUserInterfaceMapViewBase*>(minimap)), minimapStart);
    EXPECT_NE(static_cast<const void*>(static_cast<IVisCallbackHandler_cl*>(minimap)), minimapStart);
    delete static_cast<IVisCallbackHandler_cl*>(tutorial);
    delete static_cast<VUserInterfaceMapViewBase*>(minimap);
    EXPECT_FALSE(Alive(tutorialStart));
    EXPECT_FALSE(Alive(minimapStart));
}

}  // namespace

}  // namespace window_teardown_test

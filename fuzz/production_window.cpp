// The production window's movie events with any arguments, decoded from the
// input, over an inventory holding recipe materials: list clicks and tabs of
// any number, production starts and motion ends with any count, drops of
// any slot, answers, limit records and error replies. Nothing may crash,
// and a closed window is not left producing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTableRows.h"
#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include <unistd.h>

#include "Manager/CProductionLimitManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAKE.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using Scaleform::GFx::Value;

// Raw pointers into the panel that the game container starts. They stay null when there is no
// panel, so the entry point tests them before any use.
struct ProductionFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ProductionDialog_cl* window = nullptr;
};

// Items 2000 to 2003 (2000 the product, with a count limit of 300);
// recipes of group 0 (a window opened without an NPC), some limited.
void ProductionFuzzTables() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
    // rather than a pointer to a literal. If it fails, no rows are loaded at all.
    char pattern[] = "/tmp/qm_fuzz_production_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    for (std::uint32_t id = 2000; id < 2004; ++id) {
        TB_ITEM r{};
        r.key = id;
        r.classifyId = 11;
        r.grade = static_cast<std::uint8_t>(id % 5);
        r.stackLimit = id == 2000 ? 300 : 0;
        r.scriptId = 1;
        items.push_back(r);
    }
    fuzztables::LoadRows(dir, items);
    TB_ITEM_SCRIPT script{};
    script.key = 1;
    script.iconName = L"icon";
    script.markedText = L"Item";
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_SCRIPT>{script});
    TB_ITEM_CLASSIFY classify{};
    classify.key = 11;
    classify.itemKind = 1;
    classify.subKind = 9;
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_CLASSIFY>{classify});
    std::vector<TB_MAKE> recipes;
    for (std::uint32_t id = 1; id < 5; ++id) {
        TB_MAKE r{};
        r.key = id;
        // Recipe 4 makes item 9999, which has no row in the item table, so the missing-product
        // path is covered too.
        r.productItemId = id == 4 ? 9999 : 2000;
        // Recipes 1 to 4 ask for 1, 2, 0 and 1 of the first material. Recipe 2 names item 0, and
        // recipe 3 names item 2001 with a count of zero.
        r.materialItemIds[0] = id == 2 ? 0 : 2001, r.materialCounts[0] = static_cast<std::uint16_t>(id % 3);
        r.materialItemIds[1] = 2002, r.materialCounts[1] = 1;
        // The largest 16-bit count. The four slots filled for an input carry at most 4 * 255 =
        // 1020 items between them, far below it.
        r.materialItemIds[2] = 2003, r.materialCounts[2] = 65535;
        r.fateCost = static_cast<std::uint16_t>(id * 7);
        r.goldCost = id * 100;
        r.limitType = static_cast<std::uint8_t>(id % 2);
        r.limitCount = 5;
        r.limitPeriodText = static_cast<std::uint8_t>(id);
        // Gives 1, 2, 0, 1 for recipes 1 to 4, so recipes 1 and 4 share a tab key.
        r.tabKey = id % 3;  // tab keys
        r.categoryKey = id;      // item categories
        r.sortValue = static_cast<std::uint16_t>(id % 2);
        recipes.push_back(r);
    }
    fuzztables::LoadRows(dir, recipes);
}

// The static's initialiser runs once per process, so every input works on the same panel, windows
// and tables.
ProductionFuzzWorld& ProductionFuzzSetup() {
    static ProductionFuzzWorld world = [] {
        ProductionFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.window = w.panel->GetDialogAs<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
        }
        ProductionFuzzTables();
        return w;
    }();
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProductionFuzzWorld& world = ProductionFuzzSetup();
    if (!world.window || !world.inventory || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    // The callbacks are registered before the load event is fired, so that the event has a handler
    // to reach. An input that finds the window already loaded skips this.
    if (!world.window->IsLoaded()) {
        world.window->RegisterCallbacks();
        const Scaleform::GFx::Value clip = UiMovie::AddClip(UiMovie::Root(world.movie), "ProductionRoot");
        const Scaleform::GFx::Value list = UiMovie::AddClip(clip, "productionList");
        UiMovie::AddArray(list, "dataArray");
        UiMovie::AddClip(list, "StileList");
        UiMovie::FireExternalInterface(world.movie, "onLoadProduction", {clip});
    }
    for (int slot = 0; slot < 4; ++slot) {
        STItemInfo item;
        // Ids run from 2000 to 2004, and 2004 has no item row. Serials run from 1 to 6, so two
        // slots can hold the same serial, and a count may be zero.
        item.itemId = static_cast<std::int32_t>(2000 + in.Byte() % 5);
        item.serial = 1 + in.Byte() % 6;
        item.count = static_cast<std::uint16_t>(in.Byte());
        (void)world.inventory->SetSlotItem(2, slot, item);
    }
    // Toggle would close a window that is already open, hence the test.
    if (!world.window->IsOpen()) world.panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
    // Without an NPC the window lists group 0: build its tabs and dropdowns.
    world.window->BuildTabs();
    world.window->BuildDropdownMenus();
    const auto table = ProductionDialog_cl::CallbackTable();
    // Op ranges are tested from the top down, each by its lower bound only, so the order of the
    // tests matters.
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        if (op >= 0xF8) {
            world.panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
            continue;
        }
        if (op >= 0xF0) {
            // The second argument runs from -1 to 254. An empty slot skips the call and leaves its
            // byte unread.
            if (VUserInterfaceItem* slot = world.inventory->GetSlot(2, in.Byte() % 4))
                (void)world.window->OnMoveItemIcon(slot, static_cast<int>(in.Byte()) - 1);
            continue;
        }
        if (op >= 0xE8) {
            if (!world.window->IsOpen()) continue;
            switch (op % 4) {
            case 0:
                world.window->OnProduceSucceeded();
                world.window->SelectRecipe(world.window->GetSelectedIndex());
                break;
            case 1:
                // The key byte picks one of recipes 1 to 4. Multiplying by 0x101 spreads one byte
                // over the 16-bit range: 0 stays 0, 0x12 becomes 0x1212 and 255 becomes 65535.
                CProductionLimitManager::GetInstance().SetLimit(
                    {1u + in.Byte() % 4, 0, static_cast<std::uint16_t>(in.Byte() * 0x101), 0});
                break;
            case 2: world.window->_RefreshProductionList(); break;
            default: (void)world.window->CanProduceRecipe(in.Byte()); break;
            }
            continue;
        }
        const UICallbackEntry& entry = table[op % table.size()];
        // Load events are left out because they take a clip, as in the setup above, while the
        // arguments made here are numbers or flags.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 3;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(fuzzpanel::NumberOrFlag(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    if (world.window->IsOpen()) world.panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
    // Checked only after the close above: by then production must have stopped and the Esc key
    // must no longer be taken by this window.
    if (world.window->IsProducing() || world.window->OnEscKey()) std::abort();
    // Limits, bag and journal outlive the call, so they are emptied to keep one input from
    // affecting the next.
    CProductionLimitManager::GetInstance().Clear();
    world.inventory->ClearBag(2);
    UiMovie::ClearJournal();
    return 0;
}

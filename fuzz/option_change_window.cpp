// The option change window's movie events with any arguments, decoded from
// the input, over an inventory holding items the tables know: tab switches
// to any number, drops of any slot, pin counts, effect ends with any line
// index, result choices, message box answers, the re-roll answers and error
// replies with any records. Nothing may crash, and every way out leaves no
// cursor lock the window took.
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

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_TITLE.h"
#include "Table/Rows/TB_ITEM_TITLE_CHANGE.h"
#include "Table/Rows/TB_ITEM_TITLE_GROUP.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_RANDOM_CHANGE.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_RANK_CHANGE.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// Runs the option change window against a small set of item tables and one filled inventory bag.
// The tables are loaded once and the window is reused, while the bag is refilled from the bytes of
// each input. The operations then mix toggles, icon drops, server answers, message box answers and
// movie callbacks. At the end the window is closed through the panel, and the run aborts if a
// cursor lock or a pending state is left. Only then are the message box and the bag cleared for
// the next input.
struct OptionFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    RandomOptionChangeDlg_cl* window = nullptr;
};

// Items 1000 to 1005: even ids roll from option group 1 (change rule 2,
// pins up to 7 in the row), item 1005 is the material.
void OptionFuzzTables() {
    // mkdtemp writes the final name into this array, so it cannot be a string literal. On failure
    // the function returns and the tables get no rows.
    char pattern[] = "/tmp/qm_fuzz_option_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    for (std::uint32_t id = 1000; id < 1006; ++id) {
        TB_ITEM r{};
        r.key = id;
        r.classifyId = 11;
        // Six consecutive ids give each grade from 0 to 5 once: item 1000 has grade 4, 1002 has
        // grade 0 and 1005 has grade 3.
        r.grade = static_cast<std::uint8_t>(id % 6);
        r.scriptId = 1;
        // Odd items get 0, so the window also meets items that have no option group.
        r.randomOptionId = id % 2 ? 0 : 1;
        // Ranges for the rank change (1000, 1002: attack 10..20; 1001:
        // a single defence value), tags allowed on even ids, odd ids tag
        // materials of kind 18 with titles 1 and 2.
        if (id % 2 == 0) r.attackMin = 10, r.attackMax = 20, r.titleValueId = 1;
        // Equal ends make a range of width zero, the edge case for code that rolls or scales
        // within a range.
        if (id == 1001) r.defenceMin = r.defenceMax = 5;
        // The division comes before the addition: 1001 and 1005 give 1 + 1 / 2 = 1, and 1003 gives
        // 1 + 3 / 2 = 2.
        if (id % 2 == 1) r.useKind = 18, r.useValue = 1 + id % 4 / 2;
        r.reinforceId = 1;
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
    classify.useType = 2;
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_CLASSIFY>{classify});
    // Only keys 1 and 3 have a row, so a lookup with another key finds none.
    fuzztables::LoadRows(dir, std::vector<TB_RANK_CHANGE>{{1, 1005, 3, -2}, {3, 1003, 0, 0}});
    TB_ITEM_TITLE fixed{}, random{};
    fixed.key = 1, fixed.groupIds[0] = 5;
    // The same group stands in the first and fifth places with zeros between them, so a reader
    // meets both a gap and a duplicate.
    random.key = 2, random.groupIds[0] = 5, random.groupIds[4] = 5;
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_TITLE>{fixed, random});
    TB_ITEM_TITLE_GROUP group{};
    // This links the chain together: titles 1 and 2 name group 5, and the group names tag 9, which
    // is loaded next.
    group.key = 5, group.tagIds[0] = 9;
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_TITLE_GROUP>{group});
    TB_ITEM_TITLE_VALUE tag{};
    // The three values cover a negative number, a large one and an ordinary one.
    tag.key = 9, tag.optionKinds[0] = 3, tag.optionKinds[1] = 1200, tag.optionKinds[2] = 77, tag.optionValues[0] = -4, tag.optionValues[1] = 30000, tag.optionValues[2] = 15;
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_TITLE_VALUE>{tag});
    // Grade 3 divides by zero if unchecked.
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_TITLE_CHANGE>{{1, 9000, 1, 5, 5}, {3, 100, 0, 0, 7}, {5, 50, 3, 0, 0}});
    TB_RANDOM_OPTION pool{};
    pool.key = 1;
    pool.optionIds[0] = 3, pool.maximums[0] = 50;
    pool.optionIds[1] = 6, pool.maximums[1] = 9;
    // Leads to the rule row with key 2 below. Without that row the even items would have a pool
    // but no change rule.
    pool.changeRuleId = 2;
    fuzztables::LoadRows(dir, std::vector<TB_RANDOM_OPTION>{pool});
    TB_RANDOM_CHANGE rule{};
    rule.key = 2;
    // Seven pins are allowed, although the pool has only two options and counts are filled in for
    // five places. Pin numbers can therefore go past both.
    rule.maxPins = 7;
    rule.baseMaterialItemId = 1005;
    rule.materialCounts[0] = 1, rule.materialCounts[1] = 2, rule.materialCounts[2] = 3, rule.materialCounts[3] = 4, rule.materialCounts[4] = 5;
    fuzztables::LoadRows(dir, std::vector<TB_RANDOM_CHANGE>{rule});
}

// Built on the first call and kept for the process. The tables are loaded even without a panel, in
// which case the entry point returns before using them.
OptionFuzzWorld& OptionFuzzSetup() {
    static OptionFuzzWorld world = [] {
        OptionFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.window = w.panel->GetDialogAs<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex);
        }
        OptionFuzzTables();
        return w;
    }();
    return world;
}

// The id always has a row and the count runs from 1 to 8, never zero. Serials run from 0 to 7, so
// several slots can hold the same one.
STItemInfo OptionFuzzItem(fuzzinput::ByteReader& in) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(1000 + in.Byte() % 6);
    item.serial = in.Byte() % 8;
    item.count = static_cast<std::uint16_t>(1 + in.Byte() % 8);
    item.upgrade = in.Byte() % 14;
    for (STItemOption& option : item.options) {
        // Gives multiples of 5 from 0 to 1275.
        option.optionId = static_cast<std::uint16_t>(in.Byte() * 5);
        // Repeats the byte in all four positions, so 0x02 becomes 0x02020202 and 0xFF becomes the
        // largest 32-bit value. One input byte is enough to reach both ends of the range.
        option.optionValue = static_cast<std::uint32_t>(in.Byte()) * 0x1010101u;
    }
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OptionFuzzWorld& world = OptionFuzzSetup();
    if (!world.window || !world.inventory || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    if (!world.window->IsLoaded()) {
        world.window->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadItemOptionChange",
                                       {UiMovie::AddClip(UiMovie::Root(world.movie), "OptionRoot")});
    }
    // Fills the first six slots of bag 2, the same ones the drop operation picks from.
    for (int slot = 0; slot < 6; ++slot) (void)world.inventory->SetSlotItem(2, slot, OptionFuzzItem(in));
    // Toggle would close a window that is already open, so the state is tested first.
    if (!world.window->IsOpen()) world.panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    const auto table = RandomOptionChangeDlg_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // This can leave the window closed, so the operations after it may run in either state.
        if (op >= 0xF8) {
            world.panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
            continue;
        }
        if (op >= 0xF0) {
            VUserInterfaceItem* slot = world.inventory->GetSlot(2, in.Byte() % 6);
            // The target runs from -1 to 14, so negative and high slot numbers are tried. There is
            // no test for an open window here, so a drop can also reach a closed one.
            if (slot) (void)world.window->OnMoveItemIcon(slot, static_cast<int>(in.Byte() % 16) - 1);
            continue;
        }
        if (op >= 0xE8) {
            // The item is read before the open test, so a skipped answer still uses up its bytes.
            const STItemInfo item = OptionFuzzItem(in);
            // The play scene hands the answers to the open window only.
            if (!world.window->IsOpen()) continue;
            // The eight op values reach all five cases: 0xE8 is 232, which leaves 2 and selects
            // the rank change, while 0xEB selects the option change.
            switch (op % 5) {
            case 0: world.window->ApplyOptionChangeResult(item, (in.Byte() & 1) != 0); break;
            case 1: world.window->SetErrorPacket(in.Byte()); break;
            case 2: {
                STItemRefineResult refine;
                // The answer names slots 0 to 7 although only 0 to 5 were filled, so it can point
                // to a slot this input never set.
                refine.pos = {2, static_cast<std::uint16_t>(in.Byte() % 8)};
                refine.item = item;
                // The flag is set ahead of the result, so an answer arrives with it either on or
                // off.
                world.window->SetRankChangeFlag((in.Byte() & 1) != 0);
                world.window->ApplyRankChangeResult(refine);
                break;
            }
            case 3: world.window->ApplyTagChangeResult((in.Byte() & 1) != 0, item.serial); break;
            default: world.window->RefreshMileage(); break;
            }
            continue;
        }
        if (op >= 0xE0) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
            continue;
        }
        const UICallbackEntry& entry = table[op % table.size()];
        // The load event was fired once with a real clip, and firing it again with numbers would
        // disturb that binding.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 7;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(fuzzpanel::NumberOrFlag(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    // This must come before the check below, since a lock or a pending request is normal while the
    // window is open.
    if (world.window->IsOpen()) world.panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    // A closed window holds no cursor lock of its own and no busy flag.
    if (world.window->HoldsCursorLock() || world.window->IsRequestPending() || world.window->IsResultChoicePending() ||
        world.window->IsTagChangePending())
        std::abort();
    // The box is removed after the check, so closing the window has to release its state by
    // itself.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    world.inventory->ClearBag(2);
    UiMovie::ClearJournal();
    return 0;
}

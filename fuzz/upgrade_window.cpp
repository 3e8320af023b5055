// The upgrade window's movie events with any arguments, decoded from the
// input, over an inventory holding items the tables know: tab switches to
// any number, drops of any slot on any tab, clicks, effect ends, trade
// counts and indexes, ten-flag transfer choices, the answers of the
// upgrade, evolution, trade and transfer with any records. Nothing may
// crash, and every way out leaves no cursor lock the window took.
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
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REINFORCE_EXCHANGE.h"
#include "Table/Rows/TB_TRANSFER.h"
#include "Table/Rows/TB_TRANSFER_GROUP.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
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

// Builds one game container and one set of table rows for the whole process, then runs each input
// against them. An input first fills the six slots of inventory tab 2 and is then read as a list
// of operations, each picked by the range its first byte falls in. The pointers here are shared by
// all inputs, so an input ends by closing the window and clearing what it left in the inventory,
// the message box and the journal. They stay null when the container gives no panel, and inputs
// then return at once.
struct UpgradeFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    UpgradeDialog_cl* upgrade = nullptr;
};

// Rows in ascending key order, loaded once as a table file.
// Items 1000 to 1005: upgradable, evolving, a transfer source and target,
// a material; their reinforce, exchange and transfer rows.
void UpgradeFuzzTables() {
    // mkdtemp writes the final name into this array, so it can't be a string constant. When it
    // fails, no rows are loaded and the run goes on without them.
    char pattern[] = "/tmp/qm_fuzz_upgrade_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    for (std::uint32_t id = 1000; id < 1006; ++id) {
        TB_ITEM r{};
        r.key = id;
        r.classifyId = 11;
        // Six ids in a row give each remainder once: 1000 gives 4, 1001 gives 5, 1002 gives 0, up
        // to 1005 with 3.
        r.attachKind = r.grade = static_cast<std::uint8_t>(id % 6);
        r.scriptId = 1;
        r.randomOptionId = 1;
        // The odd ids 1001, 1003 and 1005 point to reinforce row 10 below; the even ones have
        // none.
        r.reinforceId = id % 2 ? 10 : 0;
        r.evolutionId = id == 1002 ? 40 : 0;
        r.similarGroupId = 7;
        // Item 1003 leads through transfer row 60 to group 61, whose only item is 1004. These keys
        // must change together.
        r.transferKey = id == 1003 ? 60 : 0;
        r.transferLimit = id == 1004 ? 2 : 0;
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
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_CLASSIFY>{classify});
    TB_REINFORCE reinforce{};
    reinforce.key = 10;
    reinforce.warningLevel = 1;
    reinforce.maxLevel = 12;
    reinforce.material1ItemId[0] = 1005;
    reinforce.material1Count[0] = 1;
    reinforce.statIncrease[0] = 10.0f;
    fuzztables::LoadRows(dir, std::vector<TB_REINFORCE>{reinforce});
    fuzztables::LoadRows(dir, std::vector<TB_REINFORCE_EXCHANGE>{{1, 0, 1005, 3, 1001, 2}, {2, 0, 1005, 0, 1001, 1}});
    TB_TRANSFER transfer{};
    transfer.key = 60;
    transfer.groupId = 61;
    transfer.firstVariantValue = 9;
    transfer.transferMode = 2;
    fuzztables::LoadRows(dir, std::vector<TB_TRANSFER>{transfer});
    TB_TRANSFER_GROUP group{};
    group.key = 61;
    group.itemId[0] = 1004;
    fuzztables::LoadRows(dir, std::vector<TB_TRANSFER_GROUP>{group});
}

UpgradeFuzzWorld& UpgradeFuzzSetup() {
    // The static local runs its initializer once, on the first input. The tables are loaded even
    // when there is no panel.
    static UpgradeFuzzWorld world = [] {
        UpgradeFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.upgrade = w.panel->GetDialogAs<UpgradeDialog_cl>(UpgradeDialog_cl::kWindowIndex);
        }
        UpgradeFuzzTables();
        return w;
    }();
    return world;
}

STItemInfo UpgradeFuzzItem(fuzzinput::ByteReader& in) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(1000 + in.Byte() % 6);
    // Only eight serials for six slots, so equal serials and serial 0 do turn up.
    item.serial = in.Byte() % 8;
    item.count = static_cast<std::uint16_t>(1 + in.Byte() % 4);
    // Gives 0 to 13, one level past the maxLevel of 12 in the reinforce row.
    item.upgrade = in.Byte() % 14;
    item.flagC = in.Byte() % 8;
    item.flagI = in.Byte() % 4;
    // The largest value is 255 * 3 = 765, which fits the 16-bit id.
    for (STItemOption& option : item.options) option.optionId = static_cast<std::uint16_t>(in.Byte() * 3);
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UpgradeFuzzWorld& world = UpgradeFuzzSetup();
    if (!world.upgrade || !world.inventory || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    // Later inputs find the window loaded and skip this, so the callbacks aren't registered again
    // for each input.
    if (!world.upgrade->IsLoaded()) {
        world.upgrade->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadUpgrade",
                                       {UiMovie::AddClip(UiMovie::Root(world.movie), "UpgradeRoot")});
    }
    for (int slot = 0; slot < 6; ++slot) (void)world.inventory->SetSlotItem(2, slot, UpgradeFuzzItem(in));
    // Toggle flips the state, so the check is needed: on an open window it would close it.
    if (!world.upgrade->IsOpen()) world.panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    const auto table = UpgradeDialog_cl::CallbackTable();
    // Each pass takes at least the operation byte, so the loop ends with the input.
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // The ranges are tested from the top down, so each test below covers just the eight values
        // under the one before it: 0xF0 to 0xF7, then 0xE8 to 0xEF, then 0xE0 to 0xE7.
        if (op >= 0xF8) {
            world.panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
            continue;
        }
        if (op >= 0xF0) {
            VUserInterfaceItem* slot = world.inventory->GetSlot(2, in.Byte() % 6);
            if (slot) (void)world.upgrade->OnMoveItemIcon(slot, in.Byte() % 8);
            continue;
        }
        if (op >= 0xE8) {
            // The item is read before the case is chosen, so the trade answer uses up its bytes
            // too.
            const STItemInfo item = UpgradeFuzzItem(in);
            // 0xE8 and 0xEC give the upgrade answer, 0xE9 and 0xED evolution, 0xEA and 0xEE trade,
            // 0xEB and 0xEF transfer.
            switch (op % 4) {
            case 0: world.upgrade->ApplyUpgradeResult(in.Byte() % 6, item); break;
            case 1: world.upgrade->ApplyEvolutionResult(in.Byte() % 2, static_cast<std::uint64_t>(item.serial)); break;
            case 2: world.upgrade->OnTradeAnswer(); break;
            default: world.upgrade->OnTransferResult(item); break;
            }
            continue;
        }
        if (op >= 0xE0) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
            continue;
        }
        // Bytes below 0xE0 wrap around the callback table, which must not be empty for the
        // remainder to exist.
        const UICallbackEntry& entry = table[op % table.size()];
        // Searching backwards from position 0 is a test for the prefix. Load events are left out
        // because the loop makes only numbers and flags, while the load event above passes a clip.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        // From 0 to 10 arguments, whatever number the chosen event expects.
        const unsigned count = in.Byte() % 11;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(fuzzpanel::NumberOrFlag(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    // The window must be closed before the lock check below, which holds only for a closed one.
    if (world.upgrade->IsOpen()) world.panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    // A closed window holds no cursor lock of its own.
    if (world.upgrade->HoldsCursorLock()) std::abort();
    // The message box, bag and journal outlive this input, so they are emptied here to keep them
    // from reaching the next one.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    world.inventory->ClearBag(2);
    UiMovie::ClearJournal();
    return 0;
}

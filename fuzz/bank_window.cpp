// The bank window's movie events with any arguments, decoded from the
// input, over three bank tabs and an inventory holding items the tables
// know: tab and page changes to any number, drops, splits, double clicks,
// discards and menu choices on any index, amount boxes confirmed with any
// amount, and the server's answers (slot counts, fills, removals, moves,
// tab selections) with any bag and position. Nothing may crash, and no
// list ever passes the bank's 400 slots.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "FuzzTableRows.h"
#include <unistd.h>

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_BANK_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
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

// Filled once by BankFuzzSetup and shared by all inputs of the process. The pointers stay null
// when the container gives no panel, and the target then returns before it uses them.
struct BankFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    BankDialog_cl* bank = nullptr;
};

// Items 2000 to 2005 of the three inventory types, the cube's and a
// stackable one; expansion steps 0 to 40 of every cost kind.
void BankFuzzTables() {
    // mkdtemp writes the final name into this array, so it must be writable and not a string
    // literal. If it fails, no rows are loaded and the run goes on without them.
    char pattern[] = "/tmp/qm_fuzz_bank_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    for (std::uint32_t id = 2000; id < 2006; ++id) {
        TB_ITEM r{};
        r.key = id;
        // Ties the items to the four classes below: 2000 and 2004 get class 20, 2001 and 2005
        // class 21, 2002 class 22 and 2003 class 23. A new item id must still land on one of the
        // keys 20 to 23.
        r.classifyId = 20 + id % 4;
        r.itemLevel = static_cast<std::uint16_t>(id % 2 ? 99 : 1);
        r.scriptId = 1;
        // Of the six ids only 2001 and 2004 divide by three, so these two get kind 5.
        r.serviceKind = static_cast<std::uint8_t>(id % 3 == 0 ? 5 : 0);
        r.fixedEndDate = id;
        items.push_back(r);
    }
    fuzztables::LoadRows(dir, items);
    TB_ITEM_SCRIPT script{};
    script.key = 1;
    script.iconName = L"icon";
    script.markedText = L"Item";
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_SCRIPT>{script});
    std::vector<TB_ITEM_CLASSIFY> classes;
    const std::uint8_t types[4] = {0, 2, 13, 9};
    for (std::uint32_t k = 20; k < 24; ++k) {
        TB_ITEM_CLASSIFY c{};
        c.key = k;
        c.inventoryType = types[k - 20];
        c.equipSlot = static_cast<std::uint8_t>(k == 21 ? 11 : 1);
        c.itemKind = static_cast<std::uint8_t>(k == 23 ? 27 : 0);
        classes.push_back(c);
    }
    fuzztables::LoadRows(dir, classes);
    std::vector<TB_BANK_SLOT_EXTEND> steps;
    for (std::uint8_t s = 0; s < 40; ++s) {
        TB_BANK_SLOT_EXTEND r{};
        r.key = s;
        r.tab1Level = r.tab2Level = s;
        r.tab1Kind = r.tab2Kind = static_cast<std::uint8_t>(s % 5);
        // A step of kind 3 holds an item id as its value, the others a plain number. Step 8 gives
        // 2000 + 8 % 6 = 2002, an item loaded above, and step 4 gives 400.
        r.tab1Value = r.tab2Value = s % 5 == 3 ? 2000u + s % 6 : s * 100u;
        steps.push_back(r);
    }
    fuzztables::LoadRows(dir, steps);
}

BankFuzzWorld& BankFuzzSetup() {
    // The function-local static runs the set-up on the first input only. Window state therefore
    // lives on from input to input, which is why the target tidies up at its end.
    static BankFuzzWorld world = [] {
        BankFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.bank = w.panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
        }
        BankFuzzTables();
        if (w.inventory)
            for (int bag : {2, 4, 13}) w.inventory->SetBagSlotInfo(bag, 4, 48);
        return w;
    }();
    return world;
}

// Serials cover only 0 to 15, so several items of one input can share a serial. The count runs
// from 1 to 99 and is never zero.
STItemInfo BankFuzzItem(fuzzinput::ByteReader& in) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(2000 + in.Byte() % 6);
    item.serial = in.Byte() % 16;
    item.count = static_cast<std::uint16_t>(1 + in.Byte() % 99);
    item.value32 = in.Byte() % 3 == 0 ? 1u : 0u;
    return item;
}

// Mixes bag numbers, among them 2, 4 and 13, to which the set-up gives inventory slots, so that
// the bank also gets messages about bags of the inventory.
int BankFuzzBag(fuzzinput::ByteReader& in) {
    static constexpr int kBags[] = {5, 6, 14, 16, 17, 18, 2, 4, 13, 7, 0};
    return kBags[in.Byte() % (sizeof kBags / sizeof kBags[0])];
}

// The cast to 16 bits makes half of the values negative, and the remainder keeps the sign, so the
// result lies between -499 and 499. Two bytes of 0xFF give -1.
int BankFuzzPosition(fuzzinput::ByteReader& in) {
    return static_cast<int>(static_cast<std::int16_t>(in.Byte() | (in.Byte() << 8))) % 500;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BankFuzzWorld& world = BankFuzzSetup();
    if (!world.bank || !world.inventory || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    // The load event needs a clip as its argument and registered callbacks to receive it, so the
    // registration comes first. Later inputs skip the block while the window stays loaded.
    if (!world.bank->IsLoaded()) {
        world.bank->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadBank", {UiMovie::AddClip(UiMovie::Root(world.movie), "BankRoot")});
    }
    // Even slots go to bag 2 and odd ones to bag 4: slot 3 becomes position 3 of bag 4.
    for (int slot = 0; slot < 6; ++slot) (void)world.inventory->SetSlotItem(2 + (slot % 2) * 2, slot, BankFuzzItem(in));
    // The doubled byte reaches 510, so the window is also given slot counts above its capacity.
    for (int bag : BankDialog_cl::kBagTypes) world.bank->SetBagSlotInfo(bag, in.Byte() % 40, in.Byte() * 2);
    if (!world.bank->IsOpen()) world.bank->Open(nullptr);
    // Runs from -5000 for byte 0 through 0 for byte 5 to 250000 for byte 255, so a negative
    // balance is tried too.
    world.inventory->SetMoney(static_cast<std::int64_t>(in.Byte()) * 1000 - 5000);
    const auto table = BankDialog_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // Gives -4 to 55, which takes in negative indices as well as ones past the 48 that
        // GetSlotOnPage is asked for below.
        const int index = static_cast<int>(in.Byte() % 60) - 4;
        // The opcode ranges are tested from the top down, so each branch relies on the ones before
        // it having taken the higher values. Everything below 0xD0 becomes a movie callback.
        if (op >= 0xF8) {
            if (world.bank->IsOpen()) world.bank->Close(); else world.bank->Open(nullptr);
        } else if (op >= 0xF0) {
            // The low bits of the opcode choose the action: bit 0 the bag, bit 1 a split in place
            // of a move, bit 2 a move to -1. For example, 0xF5 moves an icon of bag 4 to -1.
            VUserInterfaceItem* source = world.inventory->GetSlot(2 + (op & 1) * 2, in.Byte() % 6);
            // Half of the positions asked for above were not filled at the start, so an empty one
            // falls back to a slot of the bank's page. That may be null as well, hence the tests
            // below.
            if (!source) source = world.bank->GetSlotOnPage(in.Byte() % 48);
            if (source && (op & 2)) (void)world.bank->OnDivideIcon(source, index, in.Byte());
            else if (source) (void)world.bank->OnMoveItemIcon(source, (op & 4) ? -1 : index);
        } else if (op >= 0xE8) {
            switch (op % 8) {
            case 0: (void)world.bank->OnDoubleClick(index); break;
            case 1: (void)world.bank->OnDeleteIcon(index, 0); break;
            case 2: (void)world.bank->OnRClickIcon(index); break;
            case 3: (void)world.bank->OnRightMenuClick(index, in.Byte() % 9 - 1); break;
            case 4: (void)world.bank->OnOverSlot(index); break;
            case 5: (void)world.bank->OnOutSlot(index); break;
            default: {
                std::int64_t amount = 0;
                // Eight raw bytes, so the amount can be any 64-bit value, negative ones included.
                in.Bytes(&amount, sizeof amount);
                (void)world.bank->OnDivideBoxOK(amount);
                break;
            }
            }
        } else if (op >= 0xE0) {
            const int bag = BankFuzzBag(in);
            const int position = BankFuzzPosition(in);
            STItemInfo moved;
            switch (op % 8) {
            case 0: (void)world.bank->SetSlotItem(bag, position, BankFuzzItem(in)); break;
            case 1: world.bank->RemoveItem(bag, position); break;
            case 2: (void)world.bank->SetSlotCount(bag, position, in.Byte()); break;
            // The item id is either one the tables know or the largest 32-bit value, for which no
            // row is loaded.
            case 3: world.bank->ApplyItemMove(bag, position, in.Byte() % 2 ? 2000u : 0xFFFFFFFFu, BankFuzzBag(in),
                                              BankFuzzPosition(in), 0, moved); break;
            case 4: world.bank->ApplyDivideResult(bag, position, in.Byte() % 5, BankFuzzItem(in), in.Byte() % 2); break;
            case 5: world.bank->SetSelectTab(bag, position); break;
            case 6: world.bank->SetBagSlotInfo(bag, in.Byte(), BankFuzzPosition(in)); break;
            default: world.bank->ClearBag(bag); break;
            }
        } else if (op >= 0xD8) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
        } else if (op >= 0xD0) {
            world.bank->Update(0.016f);
        } else {
            const UICallbackEntry& entry = table[op % table.size()];
            // Skips names that begin with "onLoad": the load event is fired once above with a real
            // clip, not with numbers or flags.
            if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
            const unsigned count = in.Byte() % 4;
            std::vector<Value> args;
            for (unsigned i = 0; i < count; ++i) args.push_back(fuzzpanel::NumberOrFlag(in));
            UiMovie::FireExternalInterface(world.movie, entry.name, args);
        }
    }
    // Checked once after all operations, so an abort here points to the input as a whole and not
    // to a single step.
    for (int bag : BankDialog_cl::kBagTypes)
        if (world.bank->GetBag(bag)->GetSlotCount() > BankDialog_cl::kBagCapacity) std::abort();
    // The window, the message box and the inventory outlive this call, so what the input left open
    // or filled is put away before the next one.
    if (world.bank->IsOpen()) world.bank->Close();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    world.inventory->ClearBag(2);
    world.inventory->ClearBag(4);
    UiMovie::ClearJournal();
    return 0;
}

// The dye window's movie events with any arguments, decoded from the input,
// over a costume bag of dyeable pieces whose dye rows are partly missing:
// selections by any serial text, type changes, dyes tried and bought, resets,
// boxes answered, mouse presses, releases and wheel turns, frames, dye
// answers for any slot and serial, openings and closings. Nothing may crash,
// and a closed window keeps no piece locked.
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

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_DYE_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using Scaleform::GFx::Value;

// Drives one long-lived costume dye window with actions decoded from fuzzer bytes and aborts if a
// piece is still disabled once the window is closed. The first call starts the game container,
// loads the dye tables and sizes the bags. Each input then puts six items in the bags, opens the
// window and runs callbacks, mouse events, dye answers, box answers and frames until the bytes run
// out. Panel, window and inventory are shared between inputs, so the end of a run closes the
// window, checks the locks and only then empties the bags.
struct DyeFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    CostumeDyeDialog_cl* dye = nullptr;
};

// Pieces 3000 to 3007 with dye infos 0 to 7 (6 and 7 missing), dyes 1 to 8
// (every third special, 8 missing), two ticket items.
void DyeFuzzTables() {
    char pattern[] = "/tmp/qm_fuzz_dye_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    for (std::uint32_t id = 3000; id < 3010; ++id) {
        TB_ITEM r{};
        r.key = id;
        r.classifyId = 30 + id % 3;
        r.itemLevel = id >= 3008 ? 99 : 1;
        r.scriptId = 1;
        r.stackLimit = id >= 3008 ? 0 : 17;
        // Gives 0 to 9 in step with the ids. The dye info rows below have keys 0 to 5, so pieces
        // 3006 and 3007 find no row, and neither would the two tickets.
        r.tradeKind = id - 3000;
        r.itemClass = static_cast<std::uint8_t>(id % 4 == 0 ? 3 : 0);
        r.slotMask = id % 2 ? L"0101" : L"0";
        items.push_back(r);
    }
    fuzztables::LoadRows(dir, items);
    TB_ITEM_SCRIPT script{};
    script.key = 1;
    script.iconName = L"icon";
    script.markedText = L"Piece";
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_SCRIPT>{script});
    std::vector<TB_ITEM_CLASSIFY> classes;
    for (std::uint32_t k = 30; k < 33; ++k) {
        TB_ITEM_CLASSIFY c{};
        c.key = k;
        c.inventoryType = 2;
        // Classes 30, 31 and 32 get equip slots 11, 12 and 255. As items pick their class by id %
        // 3, pieces 3002 and 3005 are among those with 255.
        c.equipSlot = static_cast<std::uint8_t>(k == 32 ? 255 : k - 19);
        classes.push_back(c);
    }
    fuzztables::LoadRows(dir, classes);
    std::vector<TB_DYE> dyes;
    for (std::uint16_t k = 1; k < 8; ++k) {
        TB_DYE d{};
        d.key = k;
        d.iconName = k % 2 ? L"0" : L"D";
        d.secondIconName = L"S";
        d.special = k % 3 == 0 ? 1 : 0;
        d.materialName = k % 2 ? L"" : L"MT";
        dyes.push_back(d);
    }
    fuzztables::LoadRows(dir, dyes);
    std::vector<TB_DYE_INFO> infos;
    for (std::uint16_t k = 0; k < 6; ++k) {
        TB_DYE_INFO i{};
        i.key = k;
        // Odd rows ask for ticket 3008 and even rows for item 0, with a count equal to the key, so
        // row 0 has neither an item nor a count.
        i.colourTicketItemId = k % 2 ? 3008u : 0u;
        i.colourTicketCount = k;
        i.colourIds[0] = static_cast<std::uint16_t>(k % 3 ? k : 0);
        // The first colour is 0 for rows 0 and 3 and the row's own key otherwise. The second is 8,
        // which has no dye row, so each info row holds a colour that cannot be looked up.
        i.colourIds[1] = 8;
        i.dyeTicketItemId = 3009;
        i.dyeTicketCount = static_cast<std::uint8_t>(k);
        // Even rows get key + 1 and odd rows 0, followed by the special dyes 3 and 6. Row 2
        // therefore lists 3, 3 and 6, a repeated dye, and row 1 starts with an empty 0.
        i.dyeIds[0] = static_cast<std::uint16_t>(k % 2 ? 0 : k + 1);
        i.dyeIds[1] = 3;
        i.dyeIds[2] = 6;
        infos.push_back(i);
    }
    fuzztables::LoadRows(dir, infos);
}

DyeFuzzWorld& DyeFuzzSetup() {
    static DyeFuzzWorld world = [] {
        DyeFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.dye = w.panel->GetDialogAs<CostumeDyeDialog_cl>(CostumeDyeDialog_cl::kWindowIndex);
        }
        DyeFuzzTables();
        // Runs once, before any item is placed. The inputs put their items in bags 2 and 4.
        if (w.inventory)
            for (int bag : {2, 4, 13}) w.inventory->SetBagSlotInfo(bag, 4, 48);
        return w;
    }();
    return world;
}

STItemInfo DyeFuzzItem(fuzzinput::ByteReader& in) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(3000 + in.Byte() % 10);
    item.serial = in.Byte() % 12;
    item.count = static_cast<std::uint16_t>(1 + in.Byte() % 9);
    // Dye 0 to 9, of which 0, 8 and 9 have no row, so a piece can arrive with an unknown dye.
    item.dyeId = in.Byte() % 10;
    return item;
}

// A serial text: digits, a sign, junk or an overlong run.
std::string DyeFuzzText(fuzzinput::ByteReader& in) {
    const unsigned length = in.Byte() % 80;
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        const std::uint8_t c = in.Byte();
        // About three bytes in four become digits, which keeps many texts close to a number: 45
        // becomes '5', while 44 is divisible by 4 and stays a comma. A zero byte also stays as it
        // is.
        text.push_back(c % 4 == 0 ? static_cast<char>(c) : static_cast<char>('0' + c % 10));
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DyeFuzzWorld& world = DyeFuzzSetup();
    if (!world.dye || !world.inventory || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    // The window outlives the input, so registration and the load event run only while it is not
    // loaded. Registration comes first, so that the event finds its callback.
    if (!world.dye->IsLoaded()) {
        world.dye->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadDye", {UiMovie::AddClip(UiMovie::Root(world.movie), "DyeRoot")});
    }
    // Serials are unique, as the server's are: slot + 1, or that + 100.
    for (int slot = 0; slot < 6; ++slot) {
        STItemInfo item = DyeFuzzItem(in);
        // Keeps only the parity of the random serial. Slot 2 gets 3 or 103, and no two of the six
        // slots can share a serial.
        item.serial = slot + 1 + (item.serial % 2) * 100;
        (void)world.inventory->SetSlotItem(slot < 4 ? 4 : 2, slot, item);
    }
    if (!world.dye->IsOpen()) world.dye->Open(nullptr);
    // Opening may leave the window not yet ready; the pending toggle is processed here so that the
    // actions below meet a window that is set up.
    if (!world.dye->IsReady()) world.dye->ProcessToggleReservation();
    const auto table = CostumeDyeDialog_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        if (op >= 0xF8) {
            if (world.dye->IsOpen()) world.dye->Close(); else world.dye->Open(nullptr);
        } else if (op >= 0xF0) {
            // Maps a byte to -100 up to 920, so the pointer can also lie at negative coordinates.
            // The move comes before the button, wheel or frame step, which then works at the new
            // position.
            VInputManagerPC::GetMouse().SetPosition(static_cast<float>(in.Byte()) * 4.0f - 100.0f,
                                                    static_cast<float>(in.Byte()) * 4.0f - 100.0f);
            if (op % 4 == 0) {
                VInputMouseButtonDataObject down(&VInputCallbacks::OnMouseButtonDown, in.Byte() % 3);
                VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&down);
            } else if (op % 4 == 1) {
                VInputMouseButtonDataObject up(&VInputCallbacks::OnMouseButtonUp, in.Byte() % 3);
                VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&up);
            } else if (op % 4 == 2) {
                VInputMouseWheelDataObject wheel(&VInputCallbacks::OnMouseWheel, static_cast<float>(in.Byte()) - 128.0f);
                VInputCallbacks::OnMouseWheel.TriggerCallbacks(&wheel);
            } else {
                world.dye->Update(0.016f);
            }
        } else if (op >= 0xE8) {
            switch (op % 4) {
            // The first two numbers go up to 19 and 11, beyond the six filled slots, so answers
            // can also miss the pieces in the bags.
            case 0: world.dye->ApplyDyeResult(in.Byte() % 20, in.Byte() % 12, in.Byte() % 10); break;
            case 1: world.dye->RefreshSelectedCostume(); break;
            case 2: world.dye->ClearRequestPending(); break;
            default: world.dye->ReleasePreview(); world.dye->RestorePreview(); break;
            }
        } else if (op >= 0xE0) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
        } else if (op >= 0xD8) {
            world.dye->SelectCostume(DyeFuzzText(in));
        } else {
            const UICallbackEntry& entry = table[op % table.size()];
            // Load events are left to the block above, which hands over a real clip; firing them
            // here would pass random arguments instead.
            if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
            const unsigned count = in.Byte() % 3;
            std::vector<Value> args;
            std::vector<std::string> texts;
            // The arguments are built from pointers into these strings. Reserving the full count
            // first keeps the vector from growing and moving them, which would leave an earlier
            // pointer dangling, above all for short texts stored inside the string object.
            texts.reserve(count);
            for (unsigned i = 0; i < count; ++i) {
                if (in.Byte() % 2) {
                    texts.push_back(DyeFuzzText(in));
                    // Passed as a C string, so the movie's argument ends at the first zero byte,
                    // even if the decoded text is longer.
                    args.emplace_back(texts.back().c_str());
                } else {
                    args.push_back(fuzzpanel::NumberOrFlag(in));
                }
            }
            UiMovie::FireExternalInterface(world.movie, entry.name, args);
        }
    }
    // The window must be closed before the check, since an open one may rightly hold a piece
    // locked. The check covers slots 0 to 3 of bag 4, where the costumes were placed, and passes
    // over empty ones.
    if (world.dye->IsOpen()) world.dye->Close();
    for (int slot = 0; slot < 4; ++slot)
        if (const VUserInterfaceItem* piece = world.inventory->GetSlot(4, slot); piece && piece->IsDisabled())
            std::abort();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    // Comes after the lock check, which needs the pieces still in place. The next input fills the
    // same slots again.
    world.inventory->ClearBag(2);
    world.inventory->ClearBag(4);
    UiMovie::ClearJournal();
    return 0;
}

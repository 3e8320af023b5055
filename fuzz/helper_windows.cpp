// The helper window's and the helper registration window's movie events
// with any arguments, decoded from the input, over helpers and friend orbs
// of any ids, orders and cool-downs; the equipment slots' double clicks,
// right clicks, menu choices and hovers on any index, and the inventory's
// equip shortcut with whatever the bag holds. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Network/Records/HelperRecords.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/Dialog/Party/HelperRegisterDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// Drives the helper window and the registration window with a byte-coded script. The input is read
// front to back: first it fills the helper list, the cool-downs and the friend orbs, then each
// further byte picks a window toggle, a direct slot call or a movie callback until the bytes run
// out. The container, both windows and the helper model outlive a single input, so the end of the
// run closes the windows and resets the model. Both windows must have had their load event before
// the script starts.
struct HelperFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    HelperInfoDialog_cl* helper = nullptr;
    HelperRegisterDialog_cl* registration = nullptr;
};

HelperFuzzWorld& HelperFuzzSetup() {
    // Built on the first call only. Without a panel the window pointers stay null, and the entry
    // point returns early.
    static HelperFuzzWorld world = [] {
        HelperFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.helper = w.panel->GetDialogAs<HelperInfoDialog_cl>(HelperInfoDialog_cl::kWindowIndex);
            w.registration = w.panel->GetDialogAs<HelperRegisterDialog_cl>(HelperRegisterDialog_cl::kWindowIndex);
        }
        return w;
    }();
    return world;
}

Value HelperFuzzValue(fuzzinput::ByteReader& in) {
    switch (in.Byte() % 5) {
    case 0: return Value();
    // Raw bytes become the double, so NaN, infinities and huge values can reach the callbacks.
    case 1: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: return Value(static_cast<double>(in.Byte() % 8));  // a listed helper or orb id
    case 3: return Value((in.Byte() & 1) != 0);
    default: {
        std::string text(in.Byte() % 24, '\0');
        // Setting bit 0x20 keeps NUL and other control characters below 0x20 out of the text: 0x00
        // becomes a space and 0x0A becomes '*'.
        for (char& c : text) c = static_cast<char>(in.Byte() | 0x20);
        return Value(text);
    }
    }
}

std::uint32_t HelperFuzzU32(fuzzinput::ByteReader& in) {
    std::uint32_t v = 0;
    in.Bytes(&v, sizeof(v));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HelperFuzzWorld& world = HelperFuzzSetup();
    if (!world.helper || !world.registration) return 0;
    fuzzinput::ByteReader in{data, size};
    const Value root = UiMovie::Root(world.movie);
    // Only the first input gets here with an unloaded window. The callbacks are registered first,
    // so that the load event finds its handler.
    if (!world.helper->IsLoaded()) {
        world.helper->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadHelper", {UiMovie::AddClip(root, "HelperRoot")});
    }
    if (!world.registration->IsLoaded()) {
        world.registration->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadRegisterHelper", {UiMovie::AddClip(root, "RegisterRoot")});
    }
    // Up to four helpers of small ids (so the movie's ids meet them), any
    // order, summon state, orb and equipment; up to three friend orbs.
    CHelperDatacontroller& model = CCommunityManager::GetInstance().GetHelperDatacontroller();
    STHelperList list;
    for (int i = in.Byte() % 5; i > 0; --i) {
        STHelperInfo& h = list.helpers.emplace_back();
        // Same 0 to 7 range as the listed ids in HelperFuzzValue. Two helpers may draw the same
        // id, so duplicates are covered too.
        h.helperId = in.Byte() % 8;
        h.order = in.Byte();
        h.summoned = in.Byte() & 1;
        h.support.supportFriendId = in.Byte() % 4;
        for (STItemInfo& item : h.equip) {
            // The item id can turn negative while the serial cannot: 0xFFFFFFFF gives -1 here but
            // 4294967295 in the wider serial.
            item.itemId = static_cast<std::int32_t>(HelperFuzzU32(in));
            item.serial = static_cast<std::int64_t>(HelperFuzzU32(in));
        }
    }
    model.LoadHelperList(list);
    // Covers negative, zero and positive cool-downs: byte 0 gives -5000, 50 gives 0 and 255 gives
    // 20500.
    model.SetAllCooldowns(static_cast<int>(in.Byte()) * 100 - 5000);
    std::vector<STHelperSupportEntry> orbs;
    for (int i = in.Byte() % 4; i > 0; --i) {
        STHelperSupportEntry& e = orbs.emplace_back();
        e.ownerId = in.Byte() % 8;
        e.orbKind = in.Byte();
        e.valueA = static_cast<float>(HelperFuzzU32(in));
    }
    world.helper->SetSupportList(orbs);
    // Both callback tables are joined into one list, so a single byte can pick an event of either
    // window.
    std::vector<UICallbackEntry> entries;
    for (const auto table : {HelperInfoDialog_cl::CallbackTable(), HelperRegisterDialog_cl::CallbackTable()})
        for (const UICallbackEntry& e : table) entries.push_back(e);
    InventoryDialog_cl* inventory = world.panel->GetDialogAs<InventoryDialog_cl>(0);
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // Bytes from 0xF0 toggle a window, 0xD0 to 0xEF call a slot method directly, and lower
        // ones fire a movie callback.
        if (op >= 0xF0) {
            world.panel->Toggle(op & 1 ? HelperInfoDialog_cl::kWindowIndex : HelperRegisterDialog_cl::kWindowIndex,
                                nullptr);
            continue;
        }
        if (op >= 0xD0) {
            // Slots run from -8 to 247, so indexes on both sides of a small slot range are tried.
            const int slot = static_cast<int>(in.Byte()) - 8;
            // The remainder picks the action: 0xD0 is 208, and 208 % 5 = 3, a hover.
            switch (op % 5) {
            case 0: (void)world.helper->OnDoubleClickIcon(slot); break;
            case 1: (void)world.helper->OnRClickIcon(slot); break;
            // The menu choice takes one more byte and runs from -2 to 253.
            case 2: (void)world.helper->OnRightMenuClick(slot, static_cast<int>(in.Byte()) - 2); break;
            case 3: (void)world.helper->OnOverSlot(slot); break;
            default:
                if (inventory) (void)world.helper->EquipFromInventory(inventory->GetBagSlotItem(2, slot));
                break;
            }
            continue;
        }
        const UICallbackEntry& entry = entries[op % entries.size()];
        // Load events are left to the set-up above, which passes a real clip; here the arguments
        // would be arbitrary values.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 4;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(HelperFuzzValue(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    // Toggle works both ways, so it is called only for a window that is still open; a closed one
    // would open.
    for (int index : {HelperInfoDialog_cl::kWindowIndex, HelperRegisterDialog_cl::kWindowIndex})
        if (auto* d = dynamic_cast<QuillmarchDialogBase_cl*>(world.panel->GetDialog(index)); d && d->IsOpen())
            world.panel->Toggle(index, nullptr);
    // The selected index and the model are shared state, cleared so that one input's helpers do
    // not leak into the next.
    world.helper->SetCurrentIndex(0);
    model.Reset();
    UiMovie::ClearJournal();
    return 0;
}

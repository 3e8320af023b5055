// The NPC shop window over a tb_Shop made from the input (any tabs,
// sub-tabs, currencies, limits, sale dates, shown bytes and items), with its
// movie events given any arguments, the quantity box's answers with any
// count and buy-back lists of any records; and the trade window's movie
// events, drops, money box answers and frame updates. Nothing may crash and
// a tab build never holds more than 8 item tabs of 15 sub-tabs.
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

#include "Network/Records/ShopRecords.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SHOP.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

using Scaleform::GFx::Value;

// The fixture that all inputs share: ShopFuzzSetup fills it once, and the entry point then drives
// the same movie and windows again and again. The dialog pointers are looked up through the panel
// and stay null when there is none, in which case the entry point returns before touching them.
// Because the windows outlive an input, whatever one input leaves open or listed must be undone at
// the end of the run.
struct ShopFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ShopDialog_cl* shop = nullptr;
    PersonalTradeDialog_cl* trade = nullptr;
    std::string directory;
};

// Sale dates in the past and the far future, mixed with a month 13, a 30 February, an empty text
// and a text that is no date. Start and end are picked independently, so a sale may also end
// before it starts.
const wchar_t* const kShopFuzzDates[] = {L"2020-01-01 00:00:00", L"2040-01-01 00:00:00", L"2020-13-01 00:00:00",
                                         L"", L"x", L"2020-02-30 10:00:00", L"1970-01-01 00:00:00"};

// The static local runs the lambda on the first call only, so the container, the directory and the
// item tables are made once per process; only the shop table is loaded again for each input.
ShopFuzzWorld& ShopFuzzSetup() {
    static ShopFuzzWorld world = [] {
        ShopFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qm_fuzz_shop_XXXXXX";
        if (mkdtemp(pattern)) w.directory = pattern;
        if (w.panel) {
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.shop = w.panel->GetDialogAs<ShopDialog_cl>(ShopDialog_cl::kWindowIndex);
            w.trade = w.panel->GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
        }
        std::vector<TB_ITEM> items;
        // The remainders give each row a different mix of zero and non-zero fields. Item 1001, for
        // example, gets classifyId 12, grade 1, itemLevel 100, secondSellPrice 0, buyPrice 20 and
        // requiredLevel 20, while item 1002 gets itemLevel 0, secondSellPrice 30 and buyPrice 0.
        for (std::uint32_t id = 1000; id < 1004; ++id) {
            TB_ITEM r{};
            r.key = id;
            r.classifyId = 11 + id % 2;
            r.grade = static_cast<std::uint8_t>(id % 5);
            r.itemLevel = static_cast<std::uint16_t>(id % 3 * 50);
            r.secondSellPrice = id % 2 ? 0 : 30;
            r.buyPrice = id % 3 ? 20 : 0;
            r.scriptId = id == 1003 ? 9 : 1;  // 1003 has no script row
            r.requiredLevel = static_cast<std::uint16_t>(id % 4 * 20);
            r.itemClass = static_cast<std::uint8_t>(id % 3);
            items.push_back(r);
        }
        fuzztables::LoadRows(w.directory, items);
        TB_ITEM_SCRIPT script{};
        script.key = 1;
        script.iconName = L"icon";
        script.markedText = L"Item";
        fuzztables::LoadRows(w.directory, std::vector<TB_ITEM_SCRIPT>{script});
        // The keys must match the classifyId values given above: even item ids use 11, odd ones
        // use 12.
        TB_ITEM_CLASSIFY a{}, b{};
        a.key = 11, a.itemKind = 22, a.subKind = 126;
        b.key = 12, b.itemKind = 25, b.inventoryType = 2;
        fuzztables::LoadRows(w.directory, std::vector<TB_ITEM_CLASSIFY>{a, b});
        return w;
    }();
    return world;
}

// Makes 0 to 63 shop rows from the input and loads them by way of the world's directory. The keys
// count up from 1, so they are unique and ascending whatever the bytes are.
void ShopFuzzTable(ShopFuzzWorld& world, fuzzinput::ByteReader& in) {
    std::vector<TB_SHOP> rows;
    const unsigned count = in.Byte() % 64;
    for (unsigned i = 0; i < count; ++i) {
        TB_SHOP r{};
        r.key = i + 1;
        r.shopId = in.Byte() % 2;
        // Tab ids run from 0 to 11, more than the 8 item tabs a build may hold, so the limit is
        // really put to the test.
        r.tabId = static_cast<std::uint16_t>(in.Byte() % 12);
        // Reads one byte or two: a first byte of 39 gives 5104 at once, while 40 followed by 7
        // gives sub-tab 7. The ordinary ids 0 to 19 are again more than the 15 a tab may hold.
        r.subTabId = static_cast<std::uint16_t>(in.Byte() % 20 == 19 ? 5104 : in.Byte() % 20);
        r.shown = in.Byte() % 4 ? 1 : 0;
        // Ids 998 to 1004, of which only 1000 to 1003 have an item row, so some shop rows point at
        // items that do not exist.
        r.itemId = 998 + in.Byte() % 7;
        r.requiredGrade = in.Byte() % 4;
        r.limitKind = in.Byte() % 4;
        r.limitPeriod = in.Byte() % 5;
        r.limitCount = in.Byte() % 5;
        r.limitedSale = in.Byte() % 3 == 0;
        r.saleStart = kShopFuzzDates[in.Byte() % std::size(kShopFuzzDates)];
        r.saleEnd = kShopFuzzDates[in.Byte() % std::size(kShopFuzzDates)];
        r.currency = in.Byte() % 14;
        r.bundleCount = static_cast<std::uint16_t>(in.Byte() % 3);
        in.Bytes(&r.unitPrice, sizeof(r.unitPrice));
        rows.push_back(r);
    }
    fuzztables::LoadRows(world.directory, rows);
}

// Makes 0 to 19 buy-back records. Serials come from 0 to 15 only, so duplicates are likely and,
// from 17 records on, certain.
STRepurchaseList ShopFuzzList(fuzzinput::ByteReader& in) {
    STRepurchaseList list;
    const unsigned count = in.Byte() % 20;
    for (unsigned i = 0; i < count; ++i) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(998 + in.Byte() % 7);
        item.serial = in.Byte() % 16;
        item.count = in.Byte();
        item.upgrade = in.Byte() % 3;
        item.flagA = in.Byte() % 3;
        item.dyeId = in.Byte() % 2;
        list.items.push_back(item);
    }
    // The extra record draws its serial from the same small range, so it may belong to one of the
    // items or to none.
    if (in.Byte() & 1) {
        STItemBroachInfo extra;
        extra.serial = in.Byte() % 16;
        list.brooches.push_back(extra);
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ShopFuzzWorld& world = ShopFuzzSetup();
    if (!world.shop || !world.trade || !world.inventory || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    // True only until the window has loaded, normally on the first input. The callbacks are
    // registered before the load event is fired, so that the event finds its handler.
    if (!world.shop->IsLoaded()) {
        world.shop->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadShop", {UiMovie::AddClip(UiMovie::Root(world.movie), "ShopRoot")});
    }
    if (!world.trade->IsLoaded()) {
        world.trade->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadPersonalTrade",
                                       {UiMovie::AddClip(UiMovie::Root(world.movie), "TradeRoot")});
    }
    ShopFuzzTable(world, in);
    world.inventory->SetMoney(static_cast<std::int64_t>(in.Byte()) * 1000);
    if (!world.shop->IsOpen()) world.shop->Open(nullptr);
    // Called directly, so that the tabs come from the rows just loaded even if the window was
    // already open.
    world.shop->BuildTabs();
    // The index of the buy-back tab serves as the number of item tabs, since those take the
    // indexes below it. Exactly kMaxItemTabs is still allowed.
    if (world.shop->GetRepurchaseTab() > ShopDialog_cl::kMaxItemTabs) std::abort();
    for (int i = 0; i < world.shop->GetRepurchaseTab(); ++i)
        if (world.shop->GetTab(i).subTabIds.size() > static_cast<std::size_t>(ShopDialog_cl::kMaxSubTabs)) std::abort();
    const auto shopTable = ShopDialog_cl::CallbackTable();
    const auto tradeTable = PersonalTradeDialog_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // The op ranges are tested from the highest down and each branch continues, so a test
        // relies on the ones before it for its upper bound. Moving one would change which ops
        // reach it.
        if (op >= 0xF8) {
            world.shop->AddRepurchaseItems(ShopFuzzList(in));
            continue;
        }
        if (op >= 0xF0) {
            // Even ops cancel and odd ops confirm: 0xF3 fires onConfirmTradeMessage, 0xF4
            // onCancelTradeMessage.
            const Value count = fuzzpanel::NumberOrFlag(in);
            UiMovie::FireExternalInterface(world.movie, op & 1 ? "onConfirmTradeMessage" : "onCancelTradeMessage", {count});
            continue;
        }
        if (op >= 0xE8) {
            // Eight raw bytes make the amount, so negative and huge values occur. The time step
            // that follows lies between 0 and 255 / 64, just under 4.
            std::int64_t amount = 0;
            in.Bytes(&amount, sizeof(amount));
            (void)world.trade->OnDivideBoxOK(amount);
            world.trade->Update(static_cast<float>(in.Byte()) / 64.0f);
            continue;
        }
        if (op >= 0xE0) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
            continue;
        }
        if (op >= 0xD8) {
            // The slot may be null, which skips only the drop; the right click is tried either
            // way. Both target indexes run from -4 to 251, so they fall below zero as well as far
            // above.
            VUserInterfaceItem* slot = world.inventory->GetSlot(2, in.Byte() % 4);
            if (slot) (void)world.trade->OnMoveItemIcon(slot, static_cast<int>(in.Byte()) - 4);
            (void)world.trade->OnRClickIcon(static_cast<int>(in.Byte()) - 4);
            continue;
        }
        // Ops 0xC0 to 0xD7 go to the trade window and everything lower to the shop. That is 24
        // consecutive values for the trade table, enough to reach every entry only while it has no
        // more than 24.
        const bool toTrade = op >= 0xC0;
        const auto table = toTrade ? tradeTable : shopTable;
        const UICallbackEntry& entry = table[op % table.size()];
        // The load events are left out here because they were fired above with a real clip.
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 6;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(fuzzpanel::NumberOrFlag(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    // The world survives into the next input, so windows are closed, a waiting box is removed, and
    // the buy-back list and the journal are emptied; otherwise they would carry over from input to
    // input.
    if (world.shop->IsOpen()) world.shop->Close();
    if (world.trade->IsOpen()) world.trade->Close();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    world.shop->ClearRepurchaseList();
    UiMovie::ClearJournal();
    return 0;
}

// Server records of any bytes reaching the premium shop's catalogue: the
// body holds a product list (its last flag decides a rebuild or an update),
// then tab orders, purchase counts and set records; the catalogue is built
// over a few fixed table rows and then filtered, paged, and asked for carts
// and checks. Whatever the bytes, every listed product has an option, pages
// hold at most 20, the cart at most 8, and no check reads past an option.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzBody.h"
#include "Manager/CCashShopCatalog.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CASHSHOP.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace {

// Builds a shop catalogue from input bytes and traps when one of its limits is broken. Setup
// writes small tables to disk and loads them once per process, while the catalogue and its world
// are new for each input. The entry point reads up to four records from one packet in a fixed
// order, applies each to the catalogue, then filters, pages and fills the carts before the last
// checks. The product list must decode or the input ends there; each later record is applied only
// if its own read succeeds.
void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Goes through a real file, so the loader's own reading path is used. A row the writer refuses
// ends the function before anything is loaded, and the table name gives both the file name and the
// name to load.
template <class Row>
void WriteTable(const std::string& directory, const std::vector<Row>& rows) {
    CTableWriter writer;
    for (const Row& row : rows)
        if (!writer.WriteRow(row)) return;
    const std::string file = writer.MakeTableFile();
    const std::string path = directory + "/" + QmTableInfo<Row>::kName + ".res";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        // Closing flushes the buffered bytes, so it has to come before LoadTable.
        std::fclose(f);
    }
    (void)g_TableManager.LoadTable(directory.c_str(), QmTableInfo<Row>::kName, 0);
}

struct ShopWorld : ICashShopWorld {
    std::int64_t now = 0;
    bool HasPlayer() const override { return true; }
    int PlayerClass() const override { return 1; }
    std::int64_t PlayerCash() const override { return 100000; }
    std::int64_t Now() const override { return now; }
};

void Setup() {
    static const bool done = [] {
        qmfuzz::QuietLog();
        char pattern[] = "/tmp/fuzz-cashshop-XXXXXX";
        const std::string directory = mkdtemp(pattern) ? pattern : "/tmp";
        std::vector<TB_ITEM_CLASSIFY> classes(3);
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        std::vector<TB_CASHSHOP> products;
        for (std::uint32_t k = 0; k < classes.size(); ++k) {
            classes[k].key = k + 1;
            classes[k].itemKind = static_cast<std::uint8_t>(k == 1 ? 19 : 22);
            classes[k].subKind = 1;
            classes[k].useType = static_cast<std::uint8_t>(k == 2 ? 53 : 1);
        }
        // The remainders spread the products over the lookups. Product 7 gets item 1007, classify
        // row 2, item class 3, categories 11 and 102, and billing row 2.
        for (std::uint32_t id = 1; id <= 30; ++id) {
            TB_ITEM item{};
            item.key = 1000 + id;
            item.classifyId = 1 + id % 3;
            item.itemClass = static_cast<std::uint8_t>(id % 4);
            item.scriptId = 1000 + id;
            item.slotMask = L"01100000000000";
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = 1000 + id;
            // Contains "ab", the text the entry point filters by.
            script.markedText = L"Item ab";
            scripts.push_back(script);
            TB_CASHSHOP row{};
            row.key = id;
            row.mainCategory = static_cast<std::uint16_t>(10 + id % 3);
            row.subCategory = static_cast<std::uint16_t>(100 + id % 5);
            row.onSale = 1;
            row.itemId = 1000 + id;
            row.billingId = static_cast<std::uint16_t>(1 + id % 2);
            products.push_back(row);
        }
        // Even products use billing row 1, with one option at price 10; odd ones use row 2, where
        // no option is set. The check for empty options has to hold with both.
        TB_CASHBILLING_INFO some{}, none{};
        some.key = 1;
        some.optionItemIds[0] = 1001;
        some.optionPrices[0] = 10;
        none.key = 2;
        WriteTable(directory, classes);
        WriteTable(directory, items);
        WriteTable(directory, scripts);
        WriteTable(directory, std::vector<TB_CASHBILLING_INFO>{some, none});
        WriteTable(directory, products);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    if (size > XPacket::kMaxBodySize) return 0;
    XPacket packet = qmfuzz::BodyView(data, size);
    ShopWorld world;
    world.now = packet.GetMainCmd();
    // Declared after the world whose address it is given, so it is destroyed first and the pointer
    // does not outlive its target.
    CCashShopCatalog catalog;
    catalog.SetWorld(&world);
    STCashShopProductList list;
    if (!Wire::ReadRecord(packet, list)) return 0;
    // An even sub command passes true, an odd one false. The update and the build from an empty
    // list follow in either case, so the checks see the state after all three.
    catalog.Build(list.products, packet.GetSubCmd() % 2 == 0);
    catalog.ApplyServerUpdate(list.products, true);
    catalog.Build({}, true);
    STCashShopTabList tabs;
    if (Wire::ReadRecord(packet, tabs)) catalog.SortTabs(tabs.tabs);
    STCashBuyCountList counts;
    if (Wire::ReadRecord(packet, counts)) catalog.SetBuyCounts(counts.counts);
    STCashShopSetList sets;
    if (Wire::ReadRecord(packet, sets)) catalog.LoadSetPresets(sets.sets);
    for (const CashShopItem& product : catalog.GetProducts()) Require(!product.options.empty());
    for (const int cls : {0, 1, 3}) {
        catalog.FilterProducts(cls, 0, 0, L"ab");
        catalog.FilterSpecialList(cls);
        // Starts at -1 and includes the page count itself, so with 2 pages it asks for -1, 0, 1
        // and 2.
        for (int page = -1; page <= catalog.GetPageCount(); ++page) Require(catalog.GetPage(page).size() <= 20);
    }
    for (const CashShopItem& product : catalog.GetProducts()) {
        const std::uint32_t id = product.productId;
        (void)catalog.AddToCart(id);
        catalog.AddToBuyList(id);
        // The option runs from -1 to 1: product 3 asks for -1, product 4 for 0 and product 5 for
        // 1. Only entry 0 is changed.
        catalog.SetBuyListOption(0, static_cast<int>(id % 3) - 1);
        catalog.PutOn(1, id);
    }
    Require(catalog.GetCart().size() <= 8);
    (void)catalog.CheckBuyList();
    (void)catalog.CheckGiftList();
    // Whatever options were asked for above, the stored index must lie inside its product's list.
    // The product pointer is followed without a null test, so each entry must hold one.
    for (const CashShopBuyListEntry& entry : catalog.GetBuyList())
        Require(entry.optionIndex < entry.product->options.size());
    return 0;
}

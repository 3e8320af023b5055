// The item tooltip over table rows and item records of any content: the
// input gives two items with their classify, script, option-name, set,
// random-option, socket, reinforce, title and dye rows (loaded as table
// files), the two item records, a socket list and the mode, and shows the
// first item compared with the second. Upgrade levels, option and socket
// indexes, part strings, expiry times and counts come from the input; the
// tooltip must read within its rows and never crash, and leave a state the
// window knows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CMySocketManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_COSTUME_SOCKET.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_SOCKET.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

#include "FuzzByteReader.h"

namespace {

using Scaleform::GFx::Value;
using TipReader = fuzzinput::ByteReader;

// Built once and shared by all inputs. An empty directory or a null tooltip means the setup
// failed, and the entry point then does nothing.
struct TipWorld {
    std::string directory;
    VScaleformMovieInstance* movie = nullptr;
    ToolTip_cl* tooltip = nullptr;
};

TipWorld& TipSetup() {
    // The static initialiser runs on the first call only, so the UI, the movie and the temporary
    // directory are made once per process.
    static TipWorld world = [] {
        TipWorld w;
        CDebugLog::SetEcho(false);
        UiMovie::SetJournalCapacity(0);
        // A writable array, because mkdtemp replaces the X characters in place. If it fails, the
        // directory stays empty.
        char pattern[] = "/tmp/fuzz-tooltip-XXXXXX";
        if (mkdtemp(pattern)) w.directory = pattern;
        UIManager& ui = UIManager::GetInstance();
        ui.PreInit();
        ui.Init();
        InGamePanel_cl* panel = GetInGamePanel();
        w.movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        const Value root = UiMovie::Root(w.movie);
        UiMovie::FireExternalInterface(w.movie, "onLoadGameContainer", {root});
        // Announces three clips, tip1 to tip3, each with its number as the second argument, before
        // the tooltip is fetched.
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "tip" + std::to_string(i);
            UiMovie::FireExternalInterface(w.movie, "onLoadTooltip", {UiMovie::AddClip(root, name.c_str()), Value(i)});
        }
        w.tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr;
        return w;
    }();
    return world;
}

// Copies raw bytes into the value, so T must be a plain type such as an integer. The zeroed start
// gives a defined result when the input runs short.
template <class T>
T Take(TipReader& in) {
    T v{};
    in.Bytes(&v, sizeof(v));
    return v;
}

// One byte gives the length as a remainder: with most = 24, byte 30 gives 30 % 25 = 5 characters.
// Each character then takes one byte when that byte is a multiple of 4, which writes '0', and
// otherwise a second byte that picks a code from 0x20 to 0x7F. The many zeros suit fields read as
// flag strings.
std::wstring TipText(TipReader& in, std::size_t most) {
    std::wstring text(in.Byte() % (most + 1), L'\0');
    for (auto& c : text) c = static_cast<wchar_t>(in.Byte() % 4 == 0 ? L'0' : 0x20 + in.Byte() % 0x60);
    return text;
}

// Writes the rows as a table file in the temporary directory and loads it from there, so the rows
// pass through the real table reader. The file name comes from the row type, so each input
// overwrites the file of the one before.
template <class Row>
void TipLoad(const TipWorld& world, const std::vector<Row>& rows) {
    CTableWriter writer;
    const Row* last = nullptr;
    for (const Row& row : rows) {
        // Keys in strictly ascending order, as a table file holds them.
        if (last && !(last->key < row.key)) continue;
        // Returning here skips the load as well, so the table keeps whatever it held before.
        if (!writer.WriteRow(row)) return;
        // Moves on only after a row is written, so a skipped row never becomes the one that later
        // keys are compared with.
        last = &row;
    }
    const char* name = QmTableInfo<Row>::kName;
    const std::string file = writer.MakeTableFile();
    const std::string path = world.directory + "/" + name + ".res";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    (void)g_TableManager.LoadTable(world.directory.c_str(), name, 0);
}

// Builds one item row. Fields that point at other tables are kept in small ranges so that they
// often hit a row made by the entry point, while values, limits and dates take any bits. The order
// of the reads fixes which input byte feeds which field, so moving a line changes what saved
// inputs mean.
TB_ITEM TipItem(TipReader& in, std::uint32_t key) {
    TB_ITEM r{};
    r.key = key;
    // Gives 1 or 2, and both have a classify row.
    r.classifyId = 1 + in.Byte() % 2;
    r.grade = in.Byte();
    r.sellPrice = Take<std::uint32_t>(in);
    r.tradeKind = in.Byte() % 4;
    // Gives 1 to 3, but script rows exist only for 1 and 2, so 3 tests an item without a script.
    r.scriptId = 1 + in.Byte() % 3;
    r.itemClass = in.Byte() % 3;
    r.restriction = in.Byte();
    r.maxDurability = in.Byte();
    // Minimum and maximum are read independently, so the minimum may be the larger one. The
    // defence pair below works the same way.
    r.attackMin = Take<std::uint16_t>(in), r.attackMax = Take<std::uint16_t>(in), r.attackSecond = Take<std::uint32_t>(in);
    r.defenceMin = Take<std::uint16_t>(in), r.defenceMax = Take<std::uint16_t>(in), r.defenceSecond = Take<std::uint32_t>(in);
    r.optionKind[0] = in.Byte() % 3, r.optionKind[1] = in.Byte() % 3, r.optionKind[2] = in.Byte() % 3;
    r.optionId[0] = in.Byte() % 100, r.optionId[1] = Take<std::uint32_t>(in), r.optionId[2] = 1000 + in.Byte();
    r.optionValue[0] = Take<std::int32_t>(in), r.optionValue[1] = Take<std::int32_t>(in), r.optionValue[2] = Take<std::int32_t>(in);
    // Each id is 0 or 1. The matching tables hold a single row with key 1, so 0 stands for an id
    // with no row.
    r.randomOptionId = in.Byte() % 2, r.socketId = in.Byte() % 2, r.setItemId = in.Byte() % 2;
    r.reinforceId = in.Byte() % 2, r.titleValueId = in.Byte() % 2, r.evolutionId = in.Byte(), r.disassemblyId = in.Byte();
    r.useKind = in.Byte() % 40, r.useValue = Take<std::uint32_t>(in);
    r.serviceKind = in.Byte() % 4, r.limitKind = in.Byte() % 6, r.fixedEndDate = Take<std::uint32_t>(in);
    r.upgradeLimit = in.Byte(), r.thirdUpgradeLimit = in.Byte(), r.transferLimit = Take<std::uint32_t>(in);
    r.slotMask = TipText(in, 24);
    return r;
}

// Builds the item record that goes with a row. The item id is given by the caller so that the
// record always names a row that was built; serial, upgrade level, options and times are free.
STItemInfo TipRecord(TipReader& in, std::uint32_t itemId) {
    STItemInfo r;
    r.itemId = static_cast<std::int32_t>(itemId);
    r.serial = Take<std::int64_t>(in);
    r.count = 1;
    r.state = in.Byte();
    r.durability = in.Byte();
    for (STItemOption& o : r.options) {
        o.optionId = Take<std::uint16_t>(in);
        o.optionValue = Take<std::uint32_t>(in);
    }
    r.upgrade = in.Byte();
    r.flagA = in.Byte() % 3;
    r.flagB = in.Byte();
    r.value64 = Take<std::int64_t>(in);
    r.flagC = in.Byte(), r.flagE = in.Byte(), r.flagF = in.Byte(), r.flagG = in.Byte(), r.flagI = in.Byte();
    r.valueA = Take<std::uint16_t>(in), r.valueB = Take<std::uint16_t>(in), r.valueC = in.Byte() % 2;
    r.dyeId = Take<std::uint32_t>(in);
    std::string brooches;
    // Up to 16 bytes of any value, zero included, go into the broach state, so the text need not
    // be digits or even printable.
    for (int i = in.Byte() % 17; i > 0; --i) brooches += static_cast<char>(in.Byte());
    r.SetBroachState(brooches);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TipWorld& world = TipSetup();
    // Without the directory the table files would be aimed at the root of the file system, so a
    // failed setup ends here.
    if (!world.tooltip || world.directory.empty()) return 0;
    TipReader in{data, size};

    // The keys ascend as the table writer needs, and a braced list is evaluated left to right, so
    // the bytes go to the items in a fixed order. Items 10 and 11 are the ones shown and compared;
    // 12 is there for recipes, gems and broaches to point at.
    std::vector<TB_ITEM> items = {TipItem(in, 10), TipItem(in, 11), TipItem(in, 12)};
    std::vector<TB_ITEM_CLASSIFY> classes;
    for (std::uint32_t key : {1u, 2u}) {
        TB_ITEM_CLASSIFY c{};
        c.key = key;
        c.itemKind = in.Byte() % 32;
        c.placeFlags = in.Byte() % 16;
        constexpr std::uint8_t kKinds[] = {1, 2, 101, 111, 131, 141, 151, 161, 171, 181, 200, 201, 240, 3};
        // sizeof counts the elements only because each one is a single byte; a wider element type
        // would let the index run past the end. Byte 17 gives 17 % 14 = 3, which picks 111.
        c.equipSlot = kKinds[in.Byte() % sizeof(kKinds)];
        c.useType = in.Byte() % 130;
        c.nameText = Take<std::uint16_t>(in);
        classes.push_back(c);
    }
    std::vector<TB_ITEM_SCRIPT> scripts;
    for (std::uint32_t key : {1u, 2u}) {
        TB_ITEM_SCRIPT s{};
        s.key = key;
        s.iconName = TipText(in, 8);
        s.markedText = TipText(in, 200);
        s.description = TipText(in, 1100);
        scripts.push_back(s);
    }
    TB_OPTION_STRING option{};
    // The only option name row has a key from 200 to 299, while item records carry any 16-bit
    // option id, so ids without a name row are common.
    option.key = static_cast<std::uint16_t>(200 + in.Byte() % 100);
    option.nameTextId = 1;
    option.kind = in.Byte() % 6;
    TB_RANDOM_OPTION random{};
    random.key = 1;
    // The counts are whole bytes and independent of each other, so the minimum can exceed the
    // maximum and both can exceed the options a row holds.
    random.minOptionCount = in.Byte(), random.maxOptionCount = in.Byte(), random.optionIds[0] = in.Byte() % 100;
    random.minimums[0] = Take<std::int32_t>(in), random.maximums[0] = Take<std::int32_t>(in);
    TB_ITEM_SETITEM set{};
    set.key = 1;
    // The first byte sets a length of 0 to 15, then the lowest bit of one byte per character picks
    // '1' or '0'. A short or empty string tests readers that index it by place.
    set.placeFlags.assign(in.Byte() % 16, L'0');
    for (auto& c : set.placeFlags) c = (in.Byte() & 1) ? L'1' : L'0';
    set.tierPieces[0] = in.Byte() % 10, set.tierPieces[1] = in.Byte() % 10, set.effect1Present[0] = in.Byte() % 3, set.effect1Stat[0] = Take<std::uint16_t>(in);
    // Dividing a 16-bit integer keeps the value finite, from -4096 to 4095.875, with fractions in
    // steps of an eighth: 12 becomes 1.5.
    set.effect1Value[0] = static_cast<float>(Take<std::int16_t>(in)) / 8.0f;
    TB_SOCKET socket{};
    socket.key = 1;
    // Any count up to 255, though the socket list built further down only uses slots 0 to 5.
    socket.socketCount = in.Byte();
    TB_REINFORCE reinforce{};
    reinforce.key = 1;
    reinforce.maxLevel = in.Byte(), reinforce.upgradeLimit = in.Byte(), reinforce.statIncrease[2] = static_cast<float>(in.Byte());
    TB_ITEM_TITLE_VALUE title{};
    title.key = 1;
    title.optionKinds[0] = 76 + in.Byte() % 4, title.optionValues[0] = Take<std::int16_t>(in);
    TB_DYE dye{};
    // The row key stays within 0 to 255 while a record's dye id has 32 free bits, so most records
    // name a dye that has no row.
    dye.key = static_cast<std::uint16_t>(in.Byte());
    dye.iconName = TipText(in, 4);
    // The tables are loaded again for each input and before the tooltip is shown, since it looks
    // its rows up in them.
    TipLoad(world, items);
    TipLoad(world, classes);
    TipLoad(world, scripts);
    TipLoad(world, std::vector<TB_OPTION_STRING>{option});
    TipLoad(world, std::vector<TB_RANDOM_OPTION>{random});
    TipLoad(world, std::vector<TB_ITEM_SETITEM>{set});
    TipLoad(world, std::vector<TB_SOCKET>{socket});
    TipLoad(world, std::vector<TB_REINFORCE>{reinforce});
    TipLoad(world, std::vector<TB_ITEM_TITLE_VALUE>{title});
    TipLoad(world, std::vector<TB_DYE>{dye});
    // A recipe chain among the three items, a costume socket row and a card row.
    std::vector<TB_MAKE> makes;
    for (std::uint32_t key : {10u, 11u, 12u}) {
        TB_MAKE make{};
        make.key = key;
        // Products and materials are 10 to 13. Item 13 has no row, and a recipe may name its own
        // key or form a loop, such as 10 made from 11 and 11 made from 10, so anything that
        // follows the chain has to end by itself.
        make.productItemId = 10 + in.Byte() % 4;
        make.materialItemIds[1] = 10 + in.Byte() % 4, make.materialItemIds[2] = 10 + in.Byte() % 4, make.materialItemIds[3] = Take<std::uint32_t>(in);
        make.materialCounts[1] = Take<std::uint16_t>(in);
        makes.push_back(make);
    }
    TipLoad(world, makes);
    TB_COSTUME_SOCKET costumeSocket{};
    costumeSocket.key = 1;
    costumeSocket.firstGroupSockets[0] = in.Byte(), costumeSocket.firstGroupSockets[1] = in.Byte(), costumeSocket.secondGroupSockets[1] = in.Byte();
    TipLoad(world, std::vector<TB_COSTUME_SOCKET>{costumeSocket});
    TB_AKASHIC_RECORDS card{};
    // Key 10 is the id of the first item, the one the tooltip shows.
    card.key = 10;
    card.kind = in.Byte() % 10;
    card.maxExp = Take<std::uint32_t>(in);
    TipLoad(world, std::vector<TB_AKASHIC_RECORDS>{card});
    STItemBroachInfo broochRecord;
    for (auto& group : broochRecord.values)
        for (std::uint32_t& v : group) v = 10 + in.Byte() % 4;

    const STItemInfo first = TipRecord(in, 10), second = TipRecord(in, 11);
    CMySocketManager::ItemSockets sockets;
    for (int i = in.Byte() % 6; i > 0; --i) {
        STSocketRecord entry;
        entry.gem = 10 + in.Byte() % 4;
        entry.slot = in.Byte() % 6;
        entry.options[0].optionId = Take<std::uint16_t>(in);
        entry.options[0].optionValue = Take<std::uint32_t>(in);
        // Stored under its own slot, so key and record agree. Two entries with the same slot leave
        // only the later one, and the list may hold fewer than the count read, which is at most 5.
        sockets[entry.slot] = entry;
    }
    const int mode = in.Byte() % 6;
    VUserInterfaceItem slot, compared;
    // A slot that cannot be filled is not shown, and a second item that cannot be filled turns the
    // comparison off by passing null.
    const bool filled = slot.Init(-1, -1, -1, first, VUserInterfaceItem::kDefaultContainer, false);
    const bool comparable = compared.Init(-1, -1, -1, second, VUserInterfaceItem::kDefaultContainer, false);
    // The tooltip lives on between inputs, so what the last one left on screen is removed first.
    world.tooltip->RemoveTooltip(true);
    if (filled)
        world.tooltip->ShowItemTooltip(slot, (in.Byte() & 1) ? &sockets : nullptr, (in.Byte() & 1) ? &broochRecord : nullptr,
                                       comparable ? &compared : nullptr, &sockets, mode);
    // Runs even when no item was shown, so it also meets a tooltip that has just been removed.
    world.tooltip->ShowDurabilityTooltip();
    const int state = world.tooltip->GetState();
    // These four values are the only states accepted after the calls above; any other stops the
    // run.
    if (state != 0 && state != 1 && state != 2 && state != 10) __builtin_trap();
    world.tooltip->RemoveTooltip(true);
    return 0;
}

// The card-making window's movie events, its inventory hand-offs and the
// card-making answers with any arguments, decoded from the input, over a
// card table of eight cards with their making rows: the eighteen callbacks
// with any numbers, texts and arrays (tabs, removed materials, the effect
// ends), bag slots filled and emptied under the window (so that kept
// materials lose their slots), targets dropped, materials double-clicked
// in, message box answers, and the synthesis, combine and imprint answers of
// any bytes through the play scene's handlers. Nothing may crash, and the
// synthesis page never holds more than its ten materials.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "FuzzPlayMessage.h"
#include "FuzzTableRows.h"
#include <unistd.h>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/ItemRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_COMBINATION.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using Scaleform::GFx::Value;

// Turns fuzzer bytes into a run of actions on one long-lived card-making window and aborts if its
// synthesis page counts more materials than its limit. The first call loads the table rows from a
// temporary directory, starts the game container and keeps pointers to the panel, the movie and
// the two dialogs. Each step of an input takes an action byte, a slot byte and whatever further
// bytes that action reads. Window, scene and tables live on between inputs, so the entry point
// opens the window before the loop, then closes it and empties the bag and the journal afterwards.
constexpr std::uint32_t kFirstMakingCard = 600;
constexpr int kMakingBagSlots = 8;

struct CardMakingFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    AkashicRecordDialog_cl* making = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

// Cards 600 to 607 (item kind 5), two groups and two rarities, material
// experience, boost, price and maximum of every size (0 included); a making
// row for 600 and 601 and the combination rows of the rarities.
void CardMakingFuzzTables() {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal. Without a directory no rows are loaded.
    char pattern[] = "/tmp/qm_fuzz_card_making_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    std::vector<TB_AKASHIC_RECORDS> records;
    for (std::uint32_t id = kFirstMakingCard; id < kFirstMakingCard + 8; ++id) {
        TB_ITEM item{};
        item.key = id;
        item.classifyId = 5;
        items.push_back(item);
        TB_AKASHIC_RECORDS r{};
        r.key = id;
        // The remainders give neighbouring cards different mixes. Card 603 gets group 1, kind 3,
        // rank 1, rarity 1, material experience 90, boost 100 and maximum 200, while card 600 has
        // 0 for experience, boost and maximum alike.
        r.groupKey = id % 2;
        r.kind = static_cast<std::uint8_t>(id % 8);
        r.rank = static_cast<std::uint8_t>(1 + id % 3);
        r.rarity = static_cast<std::uint8_t>(id % 2);
        r.imageName = L"Card";
        r.flags = static_cast<std::uint8_t>(id % 5);
        r.f31 = id % 3 ? 60 : 0;
        r.materialExp = static_cast<std::uint32_t>(id % 4) * 30;
        r.boostPoints = id % 2 ? 100 : 0;
        r.maxExp = id % 4 ? 200 : 0;
        records.push_back(r);
    }
    fuzztables::LoadRows(dir, items);
    fuzztables::LoadRows(dir, records);
    TB_ITEM_CLASSIFY classify{};
    classify.key = 5;
    classify.itemKind = 5;
    classify.useType = 5;
    fuzztables::LoadRows(dir, std::vector<TB_ITEM_CLASSIFY>{classify});
    std::vector<TB_AKASHIC_MAKE> makes;
    for (std::uint32_t id : {kFirstMakingCard, kFirstMakingCard + 1}) {
        TB_AKASHIC_MAKE make{};
        make.key = id;
        make.cardId = id;
        // Card 600 gets a count of 0 and card 601 a count of 1. The recipe cards, 602 and 603, lie
        // inside the card range, but result card 500 has no row in these tables.
        make.imprintMaterialCount = static_cast<std::uint8_t>(id % 3);
        make.imprintResultCardId = 500;
        make.imprintRecipeCardId = id + 2;
        make.imprintRecipePrice = id + 3;
        make.f10 = 300;
        make.hiddenConvertPrice = 200;
        makes.push_back(make);
    }
    fuzztables::LoadRows(dir, makes);
    std::vector<TB_AKASHIC_COMBINATION> combinations;
    for (std::uint32_t key = 0; key < 3; ++key) {
        TB_AKASHIC_COMBINATION row{};
        row.key = key;
        // The cards have rarity 0 or 1, so row 2 matches none of them; it adds a row whose maximum
        // boost is 0.
        row.boostMax = key == 2 ? 0 : 100;
        row.boostMaxPercent = 50;
        row.price = kFirstMakingCard + key;
        combinations.push_back(row);
    }
    fuzztables::LoadRows(dir, combinations);
}

CardMakingFuzzWorld& CardMakingFuzzSetup() {
    static CardMakingFuzzWorld world = [] {
        CardMakingFuzzTables();
        CardMakingFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.making = w.panel->GetDialogAs<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex);
            w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        }
        return w;
    }();
    return world;
}

Value CardMakingFuzzArg(fuzzinput::ByteReader& in) {
    // A first byte divisible by 3 gives a text, other bytes a number or flag. Bytes 6 and 20 start
    // a text of 20 % 16 = 4 raw bytes, which may hold zeros or broken UTF-8.
    if (in.Byte() % 3 != 0) return fuzzpanel::NumberOrFlag(in);
    std::string text;
    const unsigned length = in.Byte() % 16;
    for (unsigned i = 0; i < length; ++i) text.push_back(static_cast<char>(in.Byte()));
    return Value(text);
}

void CardMakingFuzzMessage(fuzzinput::ByteReader& in, PlayScene& scene) {
    static constexpr std::uint8_t kMessages[][2] = {{24, 23}, {24, 51}, {24, 20}};
    const auto& which = kMessages[in.Byte() % 3];
    fuzzplay::DeliverMessage(in, scene, which[0], which[1], in.Byte() % 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CardMakingFuzzWorld& world = CardMakingFuzzSetup();
    if (!world.making || !world.inventory || !world.panel) return 0;
    // Constructed the first time the check above passes, so the container is already running by
    // then; later inputs reuse the same scene.
    static PlayScene scene;
    fuzzinput::ByteReader in{data, size};
    AkashicRecordDialog_cl& making = *world.making;
    InventoryDialog_cl& inventory = *world.inventory;
    // The window stays loaded from one input to the next, so the load events are not fired again
    // while it is. Callbacks are registered first because the events reach the window through
    // them.
    if (!making.IsLoaded()) {
        making.RegisterCallbacks();
        Value root = UiMovie::Root(world.movie);
        UiMovie::FireExternalInterface(world.movie, "onLoadAkashicrecordMake",
                                       {UiMovie::AddClip(root, "AkashicRecordDialog")});
        const char* pages[] = {"onLoadAkashicrecordSynthesisPage", "onLoadAkashicrecordImprintPage",
                               "onLoadAkashicrecordHiddenConvertPage", "onLoadAkashicrecordCombinePage"};
        for (int i = 0; i < 4; ++i)
            UiMovie::FireExternalInterface(world.movie, pages[i],
                                           {UiMovie::AddClip(root, ("page" + std::to_string(i)).c_str())});
    }
    if (!making.IsOpen()) world.panel->Toggle(AkashicRecordDialog_cl::kWindowIndex, nullptr);
    const auto table = AkashicRecordDialog_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // Read for every action, even those that ignore it. Moving it into the branches would
        // change what saved inputs mean.
        const int slot = in.Byte() % kMakingBagSlots;
        // The branches test only a lower bound, so they must run from the highest down: F8 to FF
        // toggles, F0 to F7 delivers an answer, E8 to EF answers a box, C0 to E7 works on the bag
        // and lower values fire callbacks.
        if (op >= 0xF8) {
            world.panel->Toggle(AkashicRecordDialog_cl::kWindowIndex, nullptr);
        } else if (op >= 0xF0) {
            CardMakingFuzzMessage(in, scene);
        } else if (op >= 0xE8) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
        } else if (op >= 0xC0) {
            switch (op % 4) {
            case 0: {
                STItemInfo item;
                // Ids run from 600 to 608, and 608 has no row here, so an unknown item can be
                // offered too. Serials 1 to 12 may repeat across slots.
                item.itemId = static_cast<std::int32_t>(kFirstMakingCard + in.Byte() % 9);
                item.serial = 1 + in.Byte() % 12;
                item.count = static_cast<std::uint16_t>(1 + in.Byte() % 3);
                item.value32 = in.Byte() * 3u;
                (void)inventory.SetSlotItem(2, slot, item);
                break;
            }
            case 1: (void)inventory.ClearSlot(2, slot); break;
            case 2: (void)making.OnMoveItemIcon(inventory.GetSlot(2, slot), -1); break;
            // Drawn from the same 1 to 12 as the serials above, so it can match an item in the bag
            // or none.
            default: (void)making.AddMaterialFromInventory(1 + in.Byte() % 12); break;
            }
        } else {
            const UICallbackEntry& entry = table[op % table.size()];
            // Tests for the prefix. Load events take a clip, which the random arguments do not
            // supply, so they are skipped, along with the check below, which has nothing new to
            // test.
            if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
            const unsigned count = in.Byte() % 3;
            std::vector<Value> args;
            for (unsigned i = 0; i < count; ++i) args.push_back(CardMakingFuzzArg(in));
            UiMovie::FireExternalInterface(world.movie, entry.name, args);
        }
        // Tested after each action that ran, so an abort points at the step that overfilled page
        // 0.
        if (making.GetPage() == 0 && making.GetMaterialCount() > AkashicRecordDialog_cl::kSynthesisMaterials)
            std::abort();
    }
    // Leaves the window closed, the box removed and the eight slots empty, so that one input's
    // items do not carry over into the next.
    if (making.IsOpen()) world.panel->Toggle(AkashicRecordDialog_cl::kWindowIndex, nullptr);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    for (int i = 0; i < kMakingBagSlots; ++i) (void)inventory.ClearSlot(2, i);
    UiMovie::ClearJournal();
    return 0;
}

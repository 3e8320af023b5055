// The card book's movie events and the card messages with any arguments,
// decoded from the input, over a card table of eight cards: the fifteen
// callbacks with any numbers, texts and arrays (list positions, pages,
// page names, multi-liberations), right clicks, menu choices, double clicks
// and hovers on any position, message box answers, and the card list, single
// card, liberation answer and group messages of any bytes through the play
// scene's handlers. Nothing may crash, the owned count always equals the
// occupied slots, and no listed card lies outside the store.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTableRows.h"
#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "FuzzPlayMessage.h"
#include <unistd.h>

#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// Filled once by CardBookFuzzSetup. A null panel or book makes the target return before it touches
// the card list or the movie.
struct CardBookFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    AkashicRecordBookDialog_cl* book = nullptr;
};

// Cards 500 to 507 at book indices 0 to 7 (card 507's record names index
// 1699), four groups, every kind 0 to 7; two card pages.
void CardBookFuzzTables() {
    // The array must be writable, as mkdtemp replaces the X characters in place. On failure the
    // function returns with no card rows loaded.
    char pattern[] = "/tmp/qm_fuzz_card_book_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_ITEM> items;
    std::vector<TB_AKASHIC_RECORDS> records;
    for (std::uint32_t id = 500; id < 508; ++id) {
        TB_ITEM item{};
        item.key = id;
        items.push_back(item);
        TB_AKASHIC_RECORDS r{};
        r.key = id;
        r.groupKey = id % 4;
        // The comparison key and the rarity use the same remainder, so cards with equal keys also
        // have equal rarity: 500, 503 and 506 all get 2.
        r.compareKey = id % 3;
        r.groupRarity = static_cast<std::uint8_t>(id % 3);
        // Cards 500 to 506 take indices 0 to 6. The last one jumps to 1699, so that the store is
        // also tried far from its start.
        r.bookIndex = static_cast<std::uint16_t>(id == 507 ? 1699 : id - 500);
        r.kind = static_cast<std::uint8_t>(id % 8);
        r.rank = static_cast<std::uint8_t>(1 + id % 2);
        r.hidden = static_cast<std::uint8_t>(id % 2);
        r.imageName = L"Card";
        r.youngImageName = id % 2 ? L"Young" : L"";
        // Ids that divide by three (501, 504 and 507) get a maximum of 0, the others 100, so code
        // that works with the maximum also meets zero.
        r.maxExp = id % 3 ? 100 : 0;
        records.push_back(r);
    }
    fuzztables::LoadRows(dir, items);
    fuzztables::LoadRows(dir, records);
    TB_COMMON pages{};
    pages.key = 80002;
    pages.value = 2.0f;
    fuzztables::LoadRows(dir, std::vector<TB_COMMON>{pages});
}

CardBookFuzzWorld& CardBookFuzzSetup() {
    static CardBookFuzzWorld world = [] {
        CardBookFuzzTables();
        CardBookFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) {
            w.book = w.panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
            // The skill list is a singleton, so this link to the panel holds for all later inputs.
            CMySkillList::GetInstance().SetInGamePanel(w.panel);
        }
        return w;
    }();
    return world;
}

// Makes one callback argument: a text of up to 23 bytes of any value, NUL included, an array of up
// to 15 numbers or flags, or a single number or flag.
Value CardBookFuzzArg(fuzzinput::ByteReader& in, VScaleformMovieInstance* movie) {
    switch (in.Byte() % 3) {
    case 0: {
        std::string text;
        const unsigned length = in.Byte() % 24;
        for (unsigned i = 0; i < length; ++i) text.push_back(static_cast<char>(in.Byte()));
        return Value(text);
    }
    case 1: {
        Value array;
        // The value has to be made an array before PushBack can add to it; with a count of zero
        // the callback gets an empty array.
        CreatePanelMovieArray(array, true);
        const unsigned count = in.Byte() % 16;
        for (unsigned i = 0; i < count; ++i) array.PushBack(fuzzpanel::NumberOrFlag(in));
        (void)movie;
        return array;
    }
    default: return fuzzpanel::NumberOrFlag(in);
    }
}

void CardBookFuzzMessage(fuzzinput::ByteReader& in, PlayScene& scene) {
    static constexpr std::uint8_t kMessages[][2] = {{8, 87}, {8, 88}, {24, 21}, {24, 53}, {24, 52}, {8, 115}};
    // The divisor must equal the number of pairs above: a larger one would read past the table, a
    // smaller one would leave out the last messages.
    const auto& which = kMessages[in.Byte() % 6];
    fuzzplay::DeliverMessage(in, scene, which[0], which[1], in.Byte());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CardBookFuzzWorld& world = CardBookFuzzSetup();
    if (!world.book || !world.panel) return 0;
    // One scene serves all inputs, so what a message handler stores in it can still be there for
    // the next input.
    static PlayScene scene;
    fuzzinput::ByteReader in{data, size};
    AkashicRecordBookDialog_cl& book = *world.book;
    if (!book.IsLoaded()) {
        book.RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadAkashicRecordBook",
                                       {UiMovie::AddClip(UiMovie::Root(world.movie), "AkashicRecordBook")});
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    // Pages left by the previous input are dropped and page 0 is made anew, so that every input
    // starts from the same page set-up.
    skills.ClearAkashicPages();
    skills.CreateAkashicPage(0);
    for (AkashicCardSlot& slot : skills.m_CardSlots) {
        // An even first byte leaves the slot empty. Otherwise the id lies between 500 and 508, and
        // 508 has no row, so the book also meets a card the tables don't know.
        const std::uint32_t id = in.Byte() % 2 ? 500u + in.Byte() % 9 : 0u;
        slot = AkashicCardSlot{id, id};
    }
    // Toggle would close a book that is already open, so the state is tested first here and again
    // at the end.
    if (!book.IsOpen()) world.panel->Toggle(AkashicRecordBookDialog_cl::kWindowIndex, nullptr);
    const auto table = AkashicRecordBookDialog_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // Gives -16 to 239, so handlers see negative positions too.
        const int position = static_cast<int>(in.Byte()) - 16;
        if (op >= 0xF8) {
            world.panel->Toggle(AkashicRecordBookDialog_cl::kWindowIndex, nullptr);
        } else if (op >= 0xF0) {
            CardBookFuzzMessage(in, scene);
        } else if (op >= 0xE8) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
        } else if (op >= 0xE0) {
            // The eight opcodes are spread over six cases by remainder, so they don't start at
            // case 0: 0xE0 is 224 and leaves 2, a double click. Double clicks and hovers get two
            // opcodes each.
            switch (op % 6) {
            case 0: (void)book.OnRClickIcon(position); break;
            case 1: (void)book.OnRightMenuClick(position, in.Byte() % 4); break;
            case 2: (void)book.OnDoubleClickIcon(position); break;
            case 3: (void)book.OnOverSlot(position); break;
            case 4: (void)book.OnOutSlot(position); break;
            // The cast wraps negative positions round to large unsigned values: -1 becomes
            // 4294967199 after the multiplication.
            default: book.OnDisassemble(static_cast<std::uint32_t>(position) * 97u); break;
            }
        } else {
            // Opcodes here are below 0xE0, so only the first 224 entries of the table can be
            // reached.
            const UICallbackEntry& entry = table[op % table.size()];
            if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
            const unsigned count = in.Byte() % 3;
            std::vector<Value> args;
            for (unsigned i = 0; i < count; ++i) args.push_back(CardBookFuzzArg(in, world.movie));
            UiMovie::FireExternalInterface(world.movie, entry.name, args);
        }
    }
    // The owned count is the number of occupied slots; every listed card
    // stands in the store.
    int occupied = 0;
    // Counts the slots afresh instead of trusting the book's own counter, which the operations
    // above may have let drift.
    for (int i = 0; i < AkashicRecordBookDialog_cl::kStoreSize; ++i) occupied += book.GetCardAt(i) ? 1 : 0;
    if (occupied != book.GetOwnedCardCount()) std::abort();
    // Compares pointers, not card ids, so an entry that still points to a card removed from the
    // store is caught even if an equal card stands there.
    for (const VUserInterfaceCard* card : book.GetShownList()) {
        bool found = false;
        for (int i = 0; i < AkashicRecordBookDialog_cl::kStoreSize && !found; ++i) found = book.GetCardAt(i) == card;
        if (!found) std::abort();
    }
    // The checks above need the cards in place, so closing and clearing come after them. The slots
    // belong to the shared skill list and are emptied separately from the book's own cards.
    if (book.IsOpen()) world.panel->Toggle(AkashicRecordBookDialog_cl::kWindowIndex, nullptr);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    book.ClearCards();
    for (AkashicCardSlot& slot : skills.m_CardSlots) slot = AkashicCardSlot{};
    UiMovie::ClearJournal();
    return 0;
}

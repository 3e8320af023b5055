// The card book's event-driven redraws.
//
// BM_CardBookRefreshCardList: the card list of a full book (1700 cards, five
// of them in the deck) rebuilt and sent as "SetAkashicList", with the five
// deck entries. BM_CardBookRefreshCollectionList: the collection tab over
// 600 card groups sent as "SetAkashicCollectionList" with the count. Both
// run on events, not per frame. Budget: under 12 % of the 8.33 ms frame of
// 120 Hz (1000 us) each.
//
// budget: BM_CardBookRefreshCardList cpu_us < 1000 us (12 % of the frame)
// budget: BM_CardBookRefreshCollectionList cpu_us < 1000 us (12 % of the frame)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

// With i % kGroups as the group, 1700 cards over 600 groups gives groups 0 to 499 three cards each
// and groups 500 to 599 two (500 * 3 + 100 * 2 = 1700).
constexpr int kCards = 1700;
constexpr int kGroups = 600;
constexpr std::uint32_t kFirstCard = 100000;

// Writes the rows to a table file called name + ".res" in dir and has the table manager load it
// from there. The first row the writer refuses ends the call before a file is written or a table
// loaded.
template <class Row>
void LoadBookRows(const std::filesystem::path& dir, const char* name, const std::vector<Row>& rows) {
    CTableWriter writer;
    for (const Row& row : rows)
        if (!writer.WriteRow(row)) return;
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadTable opens the same file. A named stream would still be open at that point.
    std::ofstream(dir / (std::string(name) + ".res"), std::ios::binary) << writer.MakeTableFile();
    (void)g_TableManager.LoadTable(dir.c_str(), name, 0);
}

// Setup and teardown of one run. The constructor returns early when a step fails and leaves ready
// false, so a benchmark must test ready before it uses book.
struct FullBook {
    FullBook() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        UiMovie::ResetAll();
        UiMovie::SetJournalCapacity(0);
        // The process id keeps two bench processes that run at the same time out of each other's
        // files.
        root = std::filesystem::temp_directory_path() / ("qm_bench_card_book_" + std::to_string(::getpid()));
        std::vector<TB_ITEM> items;
        std::vector<TB_AKASHIC_RECORDS> records;
        for (int i = 0; i < kCards; ++i) {
            TB_ITEM item{};
            item.key = kFirstCard + static_cast<std::uint32_t>(i);
            items.push_back(item);
            TB_AKASHIC_RECORDS r{};
            r.key = item.key;
            // Traced for i = 1234: group 34, book index 1234, kind 1 + 2 = 3, rank 1 + 1 = 2, and
            // not hidden, as 1234 % 5 is 4. One card in five is hidden, 340 in all.
            r.f3 = static_cast<std::uint32_t>(i % kGroups);  // group
            r.f6 = 1;                                        // group rarity
            r.f7 = static_cast<std::uint16_t>(i);            // book index
            r.kind = static_cast<std::uint8_t>(1 + i % 7);
            r.rank = static_cast<std::uint8_t>(1 + i % 3);
            r.hidden = static_cast<std::uint8_t>(i % 5 == 0);
            r.imageName = L"Icon/Akashic/Card_" + std::to_wstring(i);
            r.f35 = 1000;
            records.push_back(r);
        }
        LoadBookRows<TB_ITEM>(root, "tb_Item", items);
        LoadBookRows<TB_AKASHIC_RECORDS>(root, "tb_Akashic_Records", records);
        world = std::make_unique<qmbench::MoverGrid>(1);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        // A panel without a movie gets one made from its own file name. The next test makes sure
        // the panel really holds that movie, since the load event below is fired on it.
        if (!movie) movie = UiMovie::CreateMovie(panel->GetMovieFileName());
        if (!movie || panel->GetMovieInstance() != movie) return;
        book = panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
        if (!book) return;
        (void)panel->LoadDialogSubMovies(AkashicRecordBookDialog_cl::kWindowIndex);
        UiMovie::FireExternalInterface(movie, "onLoadAkashicRecordBook",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "AkashicRecordBook")});
        // Groups come first, then the slots, then the cards, each put in by its slot number. Card
        // i has the id 100000 + i, the key of its item row and its record row.
        book->ClearCardGroups();
        book->BuildCardGroups();
        book->ReserveCardSlots();
        for (int i = 0; i < kCards; ++i)
            if (!book->CreateCard(static_cast<std::uint32_t>(i), kFirstCard + static_cast<std::uint32_t>(i), 10)) return;
        CMySkillList& skills = CMySkillList::GetInstance();
        for (int e = 0; e < CMySkillList::kCardSlots; ++e) {
            // Steps of 300 keep the deck ids inside the book: five slots end at 100000 + 4 * 300 =
            // 101200, below the last card, 101699.
            const std::uint32_t id = kFirstCard + static_cast<std::uint32_t>(e * 300);
            skills.m_CardSlots[e] = AkashicCardSlot{id, id};
        }
        book->Open(nullptr);
        // The one place that sets ready: both counts must match exactly, so a partly filled book
        // is not measured.
        ready = book->GetOwnedCardCount() == kCards && book->GetCardGroupCount() == kGroups;
    }
    ~FullBook() {
        // The deck slots live in a singleton that outlasts this object, so they are emptied for
        // the next run.
        std::fill(std::begin(CMySkillList::GetInstance().m_CardSlots), std::end(CMySkillList::GetInstance().m_CardSlots),
                  AkashicCardSlot{});
        UIManager::GetInstance().Shutdown();
        world.reset();
        UiMovie::ResetAll();
        g_TableManager.Release();
        // The overload with an error code does not throw for a failed delete. An exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Declared first, so it exists before the constructor body runs and goes last, after the
    // teardown in the destructor body.
    qmbench::MovieRoot movieRoot;
    std::filesystem::path root;
    std::unique_ptr<qmbench::MoverGrid> world;
    AkashicRecordBookDialog_cl* book = nullptr;
    bool ready = false;
};

void BM_CardBookRefreshCardList(benchmark::State& state) {
    FullBook full;
    if (!full.ready) {
        state.SkipWithError("the book could not be filled");
        return;
    }
    // The tab is chosen before the loop, so the timing holds the refresh alone.
    full.book->SetTab(AkashicRecordBookDialog_cl::kTabCardList);
    for (auto _ : state) full.book->RefreshCardList();
    state.counters["listed"] = static_cast<double>(full.book->GetShownList().size());
}
BENCHMARK(BM_CardBookRefreshCardList)->Unit(benchmark::kMicrosecond);

void BM_CardBookRefreshCollectionList(benchmark::State& state) {
    FullBook full;
    if (!full.ready) {
        state.SkipWithError("the book could not be filled");
        return;
    }
    full.book->SetTab(AkashicRecordBookDialog_cl::kTabCollection);
    for (auto _ : state) full.book->RefreshCollectionList();
}
BENCHMARK(BM_CardBookRefreshCollectionList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The chat window's per-frame work and its banned-word filter, with the
// in-game panel built and the chat movie bound to the UI stand-in (its
// journal off: the movie's own cost is not the client's).
//
// ChatDrawPass: one drawing pass handing 100 queued lines with three item
// links each to the movie (the link objects, their texts and the link
// cache); the queueing is outside the timing. 100 lines is the most one pass
// draws and three links the most a line carries: the window's largest
// redraw. Its budget (5 % of the frame) is within the 1 ms of any refresh.
// ChatUpdateEmptyQueue: the window's update with nothing queued; "allocs" the
// heap allocations of one frame.
// ChatFilterBadWords: a 255-unit line against 5,000 banned words.
//
// budget: ChatDrawPass cpu_us < 417 us (5 % of the frame)
// budget: ChatUpdateEmptyQueue allocs <= 0
// budget: ChatFilterBadWords cpu_us < 1000 us
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AnotherInfoFixture.h"
#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

namespace fixture = anotherinfofixture;

constexpr float kFrame = 1.0f / 120.0f;
constexpr std::uint32_t kFirstLinkItem = 7001;
constexpr int kBannedWords = 5000;

struct ChatBench {
    ChatBench() {
        fixture::PrepareEngine();
        const std::filesystem::path dir = movieRoot.dir / "Table";
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t i = 0; i < 3; ++i) {
            items.push_back(fixture::FixtureItem(kFirstLinkItem + i, 100 + i, static_cast<std::uint8_t>(i)));
            TB_ITEM_SCRIPT script{};
            script.key = 100 + i;
            script.markedText = L"Linked blade " + std::to_wstring(i);
            scripts.push_back(script);
        }
        std::vector<TB_CHATTINGFILTER> words;
        for (int i = 0; i < kBannedWords; ++i) {
            TB_CHATTINGFILTER row{};
            row.key = static_cast<std::uint32_t>(i + 1);
            row.word = L"bad" + std::to_wstring(i) + L"word";
            words.push_back(row);
        }
        tablesLoaded = QmLoadTableRows(dir, items) && QmLoadTableRows(dir, scripts) &&
                       QmLoadTableRows(dir, words);
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        InGamePanel_cl* panel = shown.panel;
        VScaleformMovieInstance* movie = shown.movie;
        const Scaleform::GFx::Value& root = shown.root;
        chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
        if (!chat) return;
        chat->RegisterCallbacks();
        UiMovie::FireExternalInterface(movie, "onLoadChatting", {UiMovie::AddClip(root, "ChatClip")});
        UiMovie::SetJournalCapacity(0);
        chat->LoadBadWords();
        chat->SetOwnCharacterId(42);
        for (int i = 0; i < 3; ++i) {
            STChatLinkReceived& link = links[i];
            link.start = static_cast<std::uint8_t>(6 + 20 * i);
            link.size = 16;
            link.type = ChattingDialog_cl::kItemLinkType;
            link.linkId = 9000 + static_cast<std::uint64_t>(i);
            link.item.itemId = static_cast<std::int32_t>(kFirstLinkItem) + i;
            link.item.serial = static_cast<std::int64_t>(link.linkId);
            link.item.count = 1;
        }
    }
    ~ChatBench() {
        UiMovie::SetJournalCapacity(UiMovie::kDefaultJournalCapacity);
        fixture::StopWindow();
    }
    ChatBench(const ChatBench&) = delete;
    ChatBench& operator=(const ChatBench&) = delete;

    bool Usable(benchmark::State& state) const {
        if (tablesLoaded && chat && chat->GetRootValue()) return true;
        state.SkipWithError("the tables, the chat window or its movie are missing");
        return false;
    }
    void QueueLines(int count) {
        for (int i = 0; i < count; ++i)
            chat->AddMessage(L"look at [Linked blade 0] and [Linked blade 1] or [Linked blade 2]", 3, links, 1, 1,
                             nullptr, L"Talla", static_cast<std::uint32_t>(100 + i % 7), L"");
    }

    qmbench::MovieRoot movieRoot;
    bool tablesLoaded = false;
    ChattingDialog_cl* chat = nullptr;
    STChatLinkReceived links[3];
};

void ChatDrawPass(benchmark::State& state) {
    ChatBench bench;
    if (!bench.Usable(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        bench.QueueLines(100);
        state.ResumeTiming();
        bench.chat->DrawPendingLines();
    }
    if (!bench.chat->GetLines().empty()) state.SkipWithError("a pass left lines queued");
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(ChatDrawPass)->Unit(benchmark::kMicrosecond);

void ChatUpdateEmptyQueue(benchmark::State& state) {
    ChatBench bench;
    if (!bench.Usable(state)) return;
    bench.chat->ClearLines();
    for (int i = 0; i < 4; ++i) bench.chat->Update(kFrame);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) bench.chat->Update(kFrame);
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ChatUpdateEmptyQueue)->Unit(benchmark::kMicrosecond);

void ChatFilterBadWords(benchmark::State& state) {
    ChatBench bench;
    if (!bench.Usable(state)) return;
    // A line of 255 units with a few banned words in it.
    std::wstring line;
    while (line.size() < 255) line += L"hello bad17word there bad4999word friend ";
    line.resize(255);
    for (auto _ : state) {
        std::wstring text = line;
        benchmark::DoNotOptimize(bench.chat->FilterBadWords(text));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(ChatFilterBadWords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The quest journal's rebuild with every episode the quest messages can
// name: the completed list is a bitmap of 256 bytes, so at most 2,048
// episodes. 2,000 story episodes completed (in 20 seasons of 10 chapters)
// and the other 48 accepted, on the movie stand-in with its journal off.
//
// QuestJournalRebuild: QuestDialog_cl::ResetContents(true) as a quest
// change runs it once its delay is over, with the completed list changed:
// the list of the 48 quests in progress (sorted, one row object each), the
// selected quest's information pane, and the tree of the 2,000 completed
// episodes with their chapter and season titles.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one rebuild takes.
//
// budget: QuestJournalRebuild cpu_us < 1000 us (an eighth of the frame)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CQuestMgr.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_QUEST_CHAPTER.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SEASON.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

constexpr int kEpisodeBits = 8 * static_cast<int>(CQuestMgr::kCompletedListBytes);  // 2,048
constexpr int kCompleted = 2000;
constexpr int kAccepted = kEpisodeBits - kCompleted;
constexpr int kSeasons = 20, kChaptersPerSeason = 10;

struct JournalFixture {
    JournalFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        tables = std::filesystem::temp_directory_path() / ("qm_bench_journal_" + std::to_string(::getpid()));
        std::vector<TB_QUEST_EPISODE> episodes;
        for (int i = 0; i < kEpisodeBits; ++i) {
            TB_QUEST_EPISODE e{};
            e.key = 1 + static_cast<std::uint32_t>(i);
            e.bitIndex = static_cast<std::uint16_t>(i);
            e.kind = static_cast<std::uint8_t>(i < kCompleted ? 0 : i % 6);
            e.minLevel = static_cast<std::uint8_t>(1 + i % 60);
            e.chapterId = 100 + static_cast<std::uint32_t>(i * kSeasons * kChaptersPerSeason / kEpisodeBits);
            e.scriptTextId = 0;
            episodes.push_back(e);
        }
        std::vector<TB_QUEST_CHAPTER> chapters;
        for (int c = 0; c < kSeasons * kChaptersPerSeason; ++c) {
            TB_QUEST_CHAPTER chapter{};
            chapter.key = 100 + static_cast<std::uint32_t>(c);
            chapter.seasonId = 10 + static_cast<std::uint32_t>(c / kChaptersPerSeason);
            chapters.push_back(chapter);
        }
        std::vector<TB_QUEST_SEASON> seasons;
        for (int s = 0; s < kSeasons; ++s) {
            TB_QUEST_SEASON season{};
            season.key = 10 + static_cast<std::uint32_t>(s);
            seasons.push_back(season);
        }
        loaded = QmLoadTableRows(tables, episodes) && QmLoadTableRows(tables, chapters) &&
                 QmLoadTableRows(tables, seasons) && QmLoadTableRows(tables, std::vector<TB_QUEST_CONDITION>{});
        if (!loaded) return;
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        Scaleform::GFx::Value clip = UiMovie::AddClip(shown.root, "QuestClip");
        UiMovie::AddClip(clip, "questList0");
        UiMovie::FireExternalInterface(shown.movie, "onLoadQuest", {clip});
        window = shown.panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex);
        UiMovie::SetJournalCapacity(0);
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(60);
        std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {};
        for (int i = 0; i < kCompleted; ++i) bits[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        quests.ApplyCompletedList(bits, sizeof(bits));
        for (int i = kCompleted; i < kEpisodeBits; ++i) quests.ApplyAcceptedEpisode(1 + static_cast<std::uint32_t>(i), 0);
    }
    ~JournalFixture() {
        quests.Release();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
        g_TableManager.Release();
        std::error_code ignored;
        std::filesystem::remove_all(tables, ignored);
    }
    JournalFixture(const JournalFixture&) = delete;
    JournalFixture& operator=(const JournalFixture&) = delete;

    qmbench::MovieRoot movieRoot;
    std::filesystem::path tables;
    bool loaded = false;
    QuestDialog_cl* window = nullptr;
    CQuestMgr& quests = CQuestMgr::GetInstance();
};

void QuestJournalRebuild(benchmark::State& state) {
    JournalFixture fixture;
    if (!fixture.window) {
        state.SkipWithError("the tables or the quest journal are missing");
        return;
    }
    for (auto _ : state) {
        fixture.quests.SetCompletedListChanged(true);
        fixture.window->ResetContents(true);
    }
    if (fixture.quests.GetCompletedEpisodes().size() != static_cast<std::size_t>(kCompleted) ||
        fixture.quests.GetAcceptedEpisodes().GetCount() != static_cast<std::size_t>(kAccepted))
        state.SkipWithError("the episodes did not reach the quest manager");
    state.counters["completed"] = static_cast<double>(fixture.quests.GetCompletedEpisodes().size());
    state.counters["accepted"] = static_cast<double>(fixture.quests.GetAcceptedEpisodes().GetCount());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(QuestJournalRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

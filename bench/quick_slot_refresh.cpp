// The quick-slot bar's periodic refresh (every 0.04 s: usable states, chain
// marks, chain-ready states, combat-type marks, the break-skill poll and the
// passives' expiry) over a full bar with nothing changing: 24 skills in six
// groups of four, 5 cards, 6 gestures, 4 items and 8 passive icons, after a
// first refresh that sent every state once. 250 refreshes are timed, one per
// iteration. Nothing changed, so nothing may reach the movie and nothing may
// be allocated. The chain navigation's per-frame marks are measured by
// skill_navi.cpp (SkillNaviMarks).
// "budget%" is the share of a 120 Hz frame (8.33 ms) one refresh takes;
// "allocs/refresh" counts heap allocations and "calls/refresh" the movie
// calls inside the refreshes.
//
// Budgets (scripts/bench.sh checks them):
// budget: QuickSlotRefresh cpu_us < 16.7 us (0.2 % of the frame)
// budget: QuickSlotRefresh allocs/refresh <= 0
// budget: QuickSlotRefresh calls/refresh <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Combat/CMySkillList.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr double kRefreshFrameBudgetSeconds = 1.0 / 120.0;
constexpr int kRefreshes = 250;
constexpr int kBarSkills = 24;       // skills 1..24 on the bar
constexpr int kPassives = 8;         // skills 101..108 as passive icons
constexpr std::uint32_t kFirstCard = 900;  // items and records 900..904
constexpr std::uint32_t kFirstItem = 950;  // items 950..953
constexpr int kCards = 5, kGestures = 6, kItems = 4;

using qmbench::BenchClock;

bool LoadBarTables(const std::filesystem::path& dir) {
    std::vector<TB_SKILL> skills;
    for (std::uint32_t id = 1; id <= kBarSkills; ++id) {
        TB_SKILL row{};
        row.key = id;
        row.level = 1;
        row.coolGroup = id;
        skills.push_back(row);
    }
    for (std::uint32_t id = 101; id < 101 + kPassives; ++id) {
        TB_SKILL row{};
        row.key = id;
        row.scriptId = 1;  // the passive icon's script row
        row.coolTimeMs = 5000;
        row.coolGroup = id;
        skills.push_back(row);
    }
    TB_SKILL_SCRIPT script{};
    script.key = 1;
    script.iconName = L"Passive";
    std::vector<TB_ITEM> items;
    std::vector<TB_AKASHIC_RECORDS> cards;
    for (std::uint32_t i = 0; i < kCards; ++i) {
        TB_ITEM item{};
        item.key = kFirstCard + i;
        items.push_back(item);
        TB_AKASHIC_RECORDS card{};
        card.key = kFirstCard + i;
        card.kind = static_cast<std::uint8_t>(1 + i % 3);  // types 1-3
        cards.push_back(card);
    }
    for (std::uint32_t i = 0; i < kItems; ++i) {
        TB_ITEM item{};
        item.key = kFirstItem + i;
        items.push_back(item);
    }
    std::vector<TB_GESTURE> gestures;
    for (std::uint32_t id = 1; id <= kGestures; ++id) {
        TB_GESTURE row{};
        row.key = id;
        gestures.push_back(row);
    }
    return QmLoadTableRows(dir, skills) && QmLoadTableRows(dir, std::vector<TB_SKILL_SCRIPT>{script}) &&
           QmLoadTableRows(dir, items) && QmLoadTableRows(dir, cards) && QmLoadTableRows(dir, gestures);
}

void QuickSlotRefresh(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_quick_slot_refresh";
    const bool loaded = LoadBarTables(dir);
    std::filesystem::remove_all(dir);
    if (!loaded) {
        state.SkipWithError("the bar's table rows did not load");
        return;
    }
    auto* clock = new BenchClock();
    Vision::SetTimer(clock);
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    auto* me = qmbench::AddLocalPlayer(*registry, hkvVec3(0, 0, 0));
    me->SetStanceState(1);
    me->SetLevel(50);
    me->SetHP(1000);
    CPacketParser::GetInstance().m_iWorldFlag = 1;  // every card allowed

    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    VSmartPtr<InGamePanel_cl> panel(new InGamePanel_cl("GUI\\GameContainer.gfx"));
    auto* bar = new QuickSlotDialog_cl;
    panel->SetInGameUI(QuickSlotDialog_cl::kWindowIndex, bar);
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\hotkey.gfx");
    const Scaleform::GFx::Value root = UiMovie::Root(movie);
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kValueName, UiMovie::AddClip(root, "QuickSlot"));
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kPassiveValueName, UiMovie::AddClip(root, "OnPassive"));
    list.SetInGamePanel(panel.GetPtr());
    for (int g = 0; g < CMySkillList::kGroups; ++g)
        for (int p = 0; p < CMySkillList::kGroupSize; ++p) list.m_ActiveGroups[g][p] = g + 6 * p + 1;
    for (int i = 0; i < kCards; ++i) list.m_CardSlots[i] = AkashicCardSlot{kFirstCard + i, kFirstCard + i};
    for (int i = 0; i < kGestures; ++i) list.m_SocialSlots[i] = i + 1;
    for (int i = 0; i < kItems; ++i) list.SetItemQuickSlot(i, 7000 + i, kFirstItem + i);

    float now = 10.0f;
    clock->SetTime(now);
    // Passive icons lasting far beyond the run.
    for (std::int32_t id = 101; id < 101 + kPassives; ++id) bar->AddPassive(id, 100000000u);
    bar->Update(QuickSlotDialog_cl::kRefreshInterval);  // every state and mark sent once
    bar->Update(QuickSlotDialog_cl::kRefreshInterval);

    const std::size_t callsBefore = UiMovie::Find(UiMovie::EntryKind::Invoke, movie).size();
    std::size_t allocations = 0, refreshes = 0;
    for (auto _ : state) {
        now += QuickSlotDialog_cl::kRefreshInterval;
        clock->SetTime(now);
        const std::size_t before = AllocationCounter::Count();
        bar->Update(QuickSlotDialog_cl::kRefreshInterval);
        allocations += AllocationCounter::Count() - before;
        ++refreshes;
    }
    const std::size_t calls = UiMovie::Find(UiMovie::EntryKind::Invoke, movie).size() - callsBefore;
    state.counters["budget%"] = benchmark::Counter(kRefreshFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["allocs/refresh"] = refreshes > 0 ? double(allocations) / double(refreshes) : 0.0;
    state.counters["calls/refresh"] = refreshes > 0 ? double(calls) / double(refreshes) : 0.0;
    state.counters["passives"] = kPassives;
    list.Clear();
    panel = nullptr;
    CPacketParser::GetInstance().m_iWorldFlag = 0;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
    Vision::SetTimer(nullptr);
    UiMovie::ResetAll();
}
BENCHMARK(QuickSlotRefresh)->Unit(benchmark::kMicrosecond)->Iterations(kRefreshes);

}  // namespace

BENCHMARK_MAIN();

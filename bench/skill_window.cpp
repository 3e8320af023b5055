// The skill window's class-skill page at its largest: every one of the 40
// class-skill slots holds a skill of the local player's class (tb_Skill and
// tb_Skill_Divide rows, each with its next level), on the movie stand-in
// with its journal off.
//
// SkillClassPage: SkillDialog_cl::RefreshClassSkillPage as an opening or a
// skill answer runs it: the points, "ResetClassSkill" and one "SetSkillList"
// of 40 records of 32 properties, the page list, the break-skill marks, the
// extra-slot grid and the bonus drop-downs.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one refresh takes.
//
// budget: SkillClassPage cpu_us < 1000 us (an eighth of the frame)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_DIVIDE.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

constexpr int kSlots = 40;
constexpr std::uint8_t kClass = 1;

struct SkillPageFixture {
    SkillPageFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        tables = std::filesystem::temp_directory_path() / ("qm_bench_skillpage_" + std::to_string(::getpid()));
        std::vector<TB_SKILL> skills;
        std::vector<TB_SKILL_DIVIDE> divides;
        for (int i = 0; i < kSlots; ++i) {
            const auto id = 10000 + static_cast<std::uint32_t>(i) * 10;
            for (std::uint32_t level = 0; level < 2; ++level) {
                TB_SKILL row{};
                row.key = id + level;
                row.requiredLevel = static_cast<std::uint8_t>(1 + i);
                row.pointCost = 1;
                row.maxLevel = 5;
                row.nextSkillId = level == 0 ? id + 1 : 0;
                skills.push_back(row);
            }
            TB_SKILL_DIVIDE divide{};
            divide.key = 1 + static_cast<std::uint32_t>(i);
            divide.skillId = id;
            divide.classNumber = kClass;
            divide.slotIndex = static_cast<std::uint8_t>(i);
            divides.push_back(divide);
        }
        loaded = QmLoadTableRows(tables, skills) && QmLoadTableRows(tables, divides);
        if (!loaded) return;
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        UiMovie::FireExternalInterface(shown.movie, "onLoadSkill", {UiMovie::AddClip(shown.root, "SkillRoot")});
        UiMovie::FireExternalInterface(shown.movie, "onLoadClassSkill", {UiMovie::AddClip(shown.root, "ClassClip")});
        window = shown.panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex);
        UiMovie::SetJournalCapacity(0);
    }
    ~SkillPageFixture() {
        CMySkillList::GetInstance().Clear();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
        g_TableManager.Release();
        std::error_code ignored;
        std::filesystem::remove_all(tables, ignored);
    }
    SkillPageFixture(const SkillPageFixture&) = delete;
    SkillPageFixture& operator=(const SkillPageFixture&) = delete;

    qmbench::MovieRoot movieRoot;
    std::filesystem::path tables;
    bool loaded = false;
    SkillDialog_cl* window = nullptr;
};

void SkillClassPage(benchmark::State& state) {
    SkillPageFixture fixture;
    if (!fixture.window) {
        state.SkipWithError("the tables or the skill window are missing");
        return;
    }
    qmbench::MoverGrid grid(1);  // the local player, id 1
    grid.me->SetLevel(60);
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.CreateSkillSets();
    skills.SetCurrentSkillSet(0);
    skills.SetSkillPoints(0, 30, 60);
    skills.ResetSkillSlots(kClass);
    const ClassFormSkillSet* set = skills.GetSkillSet(0);
    int filled = 0;
    for (int i = 0; set && i < kSlots; ++i) filled += set->divide[i].skillId != 0;
    if (filled != kSlots) {
        state.SkipWithError("the 40 slots were not filled");
        return;
    }
    for (auto _ : state) fixture.window->RefreshClassSkillPage();
    state.counters["slots"] = filled;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(SkillClassPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

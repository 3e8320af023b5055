// The guild window's frame update.
//
// LeagueWindowIdleFrame: the open window's update on a frame with no refresh
// bit set; "allocs" the heap allocations of one frame (none). Budget: under
// 0.1 % of the 8.33 ms frame of 120 Hz.
// LeagueWindowAllBitsFrame: the update on a frame with all six bits set: the
// experience bar, the information page, the level and points, the emblem,
// the popup's two skill lists and the window's own (eight skills, all
// learned) and the history list of 100 records. Budget: under 5 % of the
// frame. The movie calls go to the UI stand-in with its journal off.
//
// LeagueMemberList: the member answer of a full guild applied and the open
// window's member list drawn again ("SetStaffListClear", one row a member,
// the staff list completed), with the local player among the members. A
// guild holds at most the member limit of its level in tb_League_Info: 40 at
// the shipped table's highest level. Budget: 1 ms, an eighth of the frame.
//
// budget: LeagueWindowIdleFrame cpu_us < 8.33 us (0.1 % of the frame)
// budget: LeagueWindowIdleFrame allocs <= 0
// budget: LeagueWindowAllBitsFrame cpu_us < 417 us (5 % of the frame)
// budget: LeagueMemberList cpu_us < 1000 us (an eighth of the frame)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AnotherInfoFixture.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "Manager/CLeagueManager.h"
#include "Table/Rows/TB_LEAGUESKILL_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "UI/Dialog/Guild/LeagueInfoDialogEx_cl.h"

namespace {

namespace fixture = anotherinfofixture;

constexpr float kFrame = 1.0f / 120.0f;

struct GuildWindow {
    GuildWindow() {
        fixture::PrepareEngine();
        const std::filesystem::path dir = movieRoot.dir / "Table";
        std::vector<TB_LEAGUE_SKILL> skills;
        std::vector<TB_LEAGUESKILL_SCRIPT> scripts;
        for (std::uint32_t slot = 1; slot <= 8; ++slot) {
            for (std::uint32_t level = 1; level <= 2; ++level) {
                TB_LEAGUE_SKILL row{};
                row.key = slot * 10 + level;
                row.kind = slot == 1 ? 0 : 1;
                row.level = level;
                row.slot = slot;
                row.nextRowId = level == 1 ? row.key + 1 : 0;
                row.requiredLeagueLevel = 1;
                row.pointCost = 1;
                row.fundCost = 500;
                row.scriptId = 500 + slot;
                skills.push_back(row);
            }
            TB_LEAGUESKILL_SCRIPT script{};
            script.key = static_cast<std::uint16_t>(500 + slot);
            script.iconName = L"Icon/League/skill_" + std::to_wstring(slot);
            script.markedText = L"Skill " + std::to_wstring(slot);
            scripts.push_back(script);
        }
        std::vector<TB_LEAGUE_INFO> levels;
        for (std::uint32_t level = 1; level <= 10; ++level) {
            TB_LEAGUE_INFO row{};
            row.key = level;
            row.level = level;
            row.nextLevelExp = 1000 * level;
            row.inventorySlots = 48;
            row.skillPoints = 1;
            row.expTooltipValue = 10 * level;
            levels.push_back(row);
        }
        std::vector<TB_LEAGUE_MARK> marks;
        for (std::uint32_t id = 1; id <= 20; ++id) {
            TB_LEAGUE_MARK row{};
            row.key = id;
            row.kind = id > 10 ? 1 : 0;
            row.imageName = L"Icon/League/mark_" + std::to_wstring(id);
            marks.push_back(row);
        }
        tablesLoaded = QmLoadTableRows(dir, skills) && QmLoadTableRows(dir, scripts) &&
                       QmLoadTableRows(dir, levels) && QmLoadTableRows(dir, marks);
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        InGamePanel_cl* panel = shown.panel;
        VScaleformMovieInstance* movie = shown.movie;
        const Scaleform::GFx::Value& root = shown.root;
        window = panel->GetDialogAs<LeagueInfoDialogEx_cl>(LeagueInfoDialogEx_cl::kWindowIndex);
        if (!window) return;
        Scaleform::GFx::Value clip = UiMovie::AddClip(root, "LeagueWindowClip");
        UiMovie::AddClip(UiMovie::AddClip(clip, "LeagueSkill"), "SkillList");
        UiMovie::AddClip(UiMovie::AddClip(clip, "list2"), "StileList");
        UiMovie::AddClip(clip, "valueTxt0");
        UiMovie::AddClip(clip, "valueTxt1");
        UiMovie::AddClip(UiMovie::AddClip(clip, "tooltipExp"), "txt1");
        Scaleform::GFx::Value popup = UiMovie::AddClip(root, "LeagueMasterClip");
        Scaleform::GFx::Value box1 = UiMovie::AddClip(popup, "box1");
        UiMovie::AddClip(box1, "BasicList");
        UiMovie::AddClip(box1, "NormalList");
        UiMovie::FireExternalInterface(movie, "onLoadLeagueWindow", {clip});
        UiMovie::FireExternalInterface(movie, "onLoadLeagueMasterPopup", {popup});
        UiMovie::SetJournalCapacity(0);

        CLeagueManager& league = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = 7;
        info.leagueName = L"Lanterns";
        info.leagueLevel = 5;
        info.experience = 2500;
        info.fund = 100000;
        info.leagueMark = 12u << 16 | 3u;
        for (std::uint8_t& level : info.skillLevels) level = 1;
        league.SetMyLeagueInfo(info);
        for (int i = 0; i < 100; ++i)
            league.AddHistory(1'800'000'000 - 600 * i, L"History line " + std::to_wstring(i) + L" of the guild");
        league.SortHistory();
        window->Open(nullptr);
    }
    ~GuildWindow() {
        if (window && window->IsOpen()) window->Close();
        CLeagueManager::GetInstance().Release();
        fixture::StopWindow();
    }
    GuildWindow(const GuildWindow&) = delete;
    GuildWindow& operator=(const GuildWindow&) = delete;

    bool Usable(benchmark::State& state) const {
        if (tablesLoaded && window && window->IsOpen() && CLeagueManager::GetInstance().GetLeagueSkills().size() == 8)
            return true;
        state.SkipWithError("the tables, the window, its movie or the eight skills are missing");
        return false;
    }

    qmbench::MovieRoot movieRoot;
    bool tablesLoaded = false;
    LeagueInfoDialogEx_cl* window = nullptr;
};

void LeagueWindowIdleFrame(benchmark::State& state) {
    GuildWindow guild;
    if (!guild.Usable(state)) return;
    for (int i = 0; i < 4; ++i) guild.window->Update(kFrame);  // the bits of the opening go
    if (guild.window->GetRefreshBits() != 0) {
        state.SkipWithError("refresh bits are still set");
        return;
    }
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) guild.window->Update(kFrame);
    const std::size_t allocations = AllocationCounter::Count() - before;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LeagueWindowIdleFrame)->Unit(benchmark::kMicrosecond);

void LeagueWindowAllBitsFrame(benchmark::State& state) {
    GuildWindow guild;
    if (!guild.Usable(state)) return;
    for (auto _ : state) {
        guild.window->RaiseRefreshBits(0x3F);
        guild.window->Update(kFrame);
    }
    if (guild.window->GetRefreshBits() != 0) state.SkipWithError("a bit was left set");
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(LeagueWindowAllBitsFrame)->Unit(benchmark::kMicrosecond);

constexpr int kGuildMembers = 40;

void LeagueMemberList(benchmark::State& state) {
    GuildWindow guild;
    if (!guild.Usable(state)) return;
    qmbench::MoverGrid grid(1);  // the local player, id 1
    std::vector<LeagueMemberInfo> members;
    for (int i = 0; i < kGuildMembers; ++i) {
        LeagueMemberInfo member;
        member.characterId = i == 0 ? 1 : 7000 + static_cast<std::uint32_t>(i);
        member.id = member.characterId;
        member.position = static_cast<std::uint8_t>(i == 0 ? 100 : i % 8);
        member.online = static_cast<std::uint8_t>(i % 3 != 0);
        member.zoneId = static_cast<std::int16_t>(i % 2 ? 10001 : 20001);
        member.name = L"Member" + std::to_wstring(i);
        member.level = static_cast<std::uint16_t>(1 + i % 60);
        member.characterClass = static_cast<std::uint8_t>(1 + i % 9);
        member.joinTime = 1'700'000'000 + 86400 * static_cast<std::uint64_t>(i);
        member.logoutTime = 1'800'000'000 - 3600 * static_cast<std::uint64_t>(i);
        members.push_back(member);
    }
    CLeagueManager& league = CLeagueManager::GetInstance();
    for (auto _ : state) {
        league.SetMembers(members);
        guild.window->RefreshMemberList();
    }
    if (league.GetMembers().size() != static_cast<std::size_t>(kGuildMembers) || !league.FindMember(1))
        state.SkipWithError("the members did not reach the manager");
    state.counters["members"] = static_cast<double>(league.GetMembers().size());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(LeagueMemberList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

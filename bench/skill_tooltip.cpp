// The skill tooltip of a hover on the bar: ShowSkillTooltip of a learned
// skill below its maximum level (title, next level with its required skill,
// the EX note's check, two linked skills) with its preview video, against
// the movie stand-in with its journal off. Each show removes the previous
// tooltip, which deletes the preview widget and its video, and makes both
// again: the figure includes the video's opening. A hover happens once, not
// per frame; the widget itself registers for no engine callback, so it does
// no work per frame. The budget is 5 % of the 8.33 ms frame of 120 Hz.
//
// budget: SkillTooltipShow cpu_us < 416 us (5 % of the frame)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/GameVideoSystem.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Video/BandiVideo.h"

namespace {

constexpr std::uint32_t kSkill = 3000, kNext = 3001, kNeed = 3002, kLinkA = 3003, kLinkB = 3004;

TB_SKILL SkillTipRow(std::uint32_t key, std::uint16_t script, std::uint32_t next, std::uint32_t need) {
    TB_SKILL r{};
    r.key = key;
    r.scriptId = script;
    r.requiredLevel = 5;
    r.pointCost = 2;
    r.maxLevel = 5;
    r.requiredDivideId = need;
    r.nextSkillId = next;
    r.furtherType = 1;
    return r;
}

TB_SKILL_SCRIPT SkillTipScript(std::uint16_t key, const wchar_t* name, const std::wstring& video) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.markedText = name;
    r.description = L"A long description of what the skill does to every foe in its reach.";
    r.nextLevelDescription = L"The next level adds a second hit and a short stun.";
    r.iconName = std::wstring(L"Icon/Skill/") + name;
    r.firstLinkedSkillId = kLinkA;
    r.secondLinkedSkillId = kLinkB;
    r.videoName = video;
    return r;
}

void SkillTooltipShow(benchmark::State& state) {
    RunLoadTimeList();
    RegisterGamePluginTypes();
    CDebugLog::SetEcho(false);
    qmbench::MovieRoot movieRoot;
    auto world = std::make_unique<qmbench::MoverGrid>(1);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_skill_tip_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string video = (dir / "preview").string();
    {
        std::ofstream out(video + ".avi", std::ios::binary);
        out << BandiVideoHeader::Make(540, 340, 30, 2000);
    }
    const std::wstring videoName(video.begin(), video.end());
    std::vector<TB_UI_STRING> texts;
    for (std::uint32_t id : {902u, 784u, 5001u, 5008u, 5009u, 5010u, 5012u, 7021u, 793u}) {
        TB_UI_STRING t{};
        t.key = id;
        t.text = L"Text " + std::to_wstring(id);
        texts.push_back(t);
    }
    const bool loaded =
        QmLoadTableRows(dir, std::vector<TB_SKILL>{SkillTipRow(kSkill, 1, kNext, 0), SkillTipRow(kNext, 1, 0, kNeed),
                                                     SkillTipRow(kNeed, 2, 0, 0), SkillTipRow(kLinkA, 3, 0, 0),
                                                     SkillTipRow(kLinkB, 4, 0, 0)}) &&
        QmLoadTableRows(dir, std::vector<TB_SKILL_SCRIPT>{SkillTipScript(1, L"Strike", videoName),
                                                            SkillTipScript(2, L"Guard", L"0"),
                                                            SkillTipScript(3, L"Swing", L"0"),
                                                            SkillTipScript(4, L"Sweep", L"0")}) &&
        QmLoadTableRows(dir, texts);
    if (!loaded) {
        state.SkipWithError("tables not loaded");
        return;
    }
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) UIManager::SetCurrentPanel(panel);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ToolTip_cl* tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr;
    if (!movie || !tooltip) {
        state.SkipWithError("the panel, its movie or the tooltip is missing");
        return;
    }
    const Scaleform::GFx::Value root = UiMovie::Root(movie);
    UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "tip" + std::to_string(i);
        UiMovie::FireExternalInterface(movie, "onLoadTooltip", {UiMovie::AddClip(root, name.c_str()), i});
    }
    SkillSlotRecord record;
    record.level = 2;
    record.skillId = kSkill;
    tooltip->ShowSkillTooltip(record);
    if (!tooltip->GetSkillPreviewMovie() || !tooltip->GetSkillPreviewMovie()->IsPlaying()) {
        state.SkipWithError("the preview video did not play");
        return;
    }
    UiMovie::SetJournalCapacity(0);
    for (auto _ : state) {
        tooltip->ShowSkillTooltip(record);
        benchmark::DoNotOptimize(tooltip->GetSkillPreviewMovie());
    }
    state.counters["videos"] = GameVideoSystem::GetInstance().GetVideoCount();
    tooltip->RemoveTooltip(true);
    GameVideoSystem::GetInstance().Shutdown();
    UIManager::GetInstance().Shutdown();
    world.reset();
    g_TableManager.Release();
    UiMovie::ResetAll();
    std::filesystem::remove_all(dir);
}
BENCHMARK(SkillTooltipShow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

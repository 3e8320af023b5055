// The HUD's share of a fight frame: the target frame, the combo counter and
// the defensive-weapon gauge of the in-game panel over the local player
// among 99 monsters of table rows and one player of an enemy nation.
//
// Three targets carry 50 buffs each (25 of the buff kind, 25 debuffs, every
// one with its icon): the player (listed first by the server, it takes the
// free slot 2), a grade-4 monster, the local player's own target (slot 1),
// and a grade-2 monster. Slot 0 and slot 2 never stand side by side, so the
// frame shows two of them with 50 icons each; the grade-2 monster is hit
// every frame and finds no free slot, as do the 97 others.
//
// One frame (TargetFrame): the part of a skill hit (6, 19) on the 100
// targets that reaches the HUD (the server's HP stored, then the target
// frame told of the local player's hit: a shown object asks for a refresh,
// the others for a free slot), the combo count of the hit, then the three
// pieces' per-frame work: the target frame's engine callback (guard and
// super-armour states, the pending refresh of the shown slots, the hiding
// timers), its super-armour readout, the combo counter's send and the
// gauge's poll of the weapon the player rides. The movies are not bound, as
// in the other benchmarks: the movie's own cost is not the client's.
// "budget%" is the share of a 120 Hz frame (8.33 ms) one frame takes;
// "allocs/frame" counts heap allocations inside the frames once the icon
// lists have grown; "shown" and "icons" are the slots shown and their icons.
//
// Budgets (scripts/bench.sh checks them):
// budget: TargetFrame cpu_us < 41.7 us (0.5 % of the frame)
// budget: TargetFrame allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/Dialog/Hud/ComboUI_cl.h"
#include "UI/Dialog/Hud/DefensiveWeaponUI_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kTargets = 100;  // 99 monsters and one player
constexpr int kBuffsPerTarget = 50;
constexpr int kWarmUpFrames = 8;
constexpr float kFrame = 1.0f / 120.0f;
constexpr std::uint32_t kGradeTwoRow = 900, kGradeFourRow = 901, kCommonRow = 902;
constexpr std::uint32_t kPlayerId = 300, kWeaponId = 400;

TB_MONSTER MonsterRow(std::uint32_t key, std::uint8_t grade) {
    TB_MONSTER row{};
    row.key = key;
    row.grade = grade;
    row.targetWindowValue = static_cast<std::uint16_t>(key - 800);
    return row;
}

// Buffs 1 to 50: odd ones of the buff kind, even ones debuffs, ten minutes
// long, each with its script row and icon.
void LoadBuffRows(const std::filesystem::path& dir) {
    std::vector<TB_BUFF> buffs;
    std::vector<TB_BUFF_SCRIPT> scripts;
    for (int id = 1; id <= kBuffsPerTarget; ++id) {
        TB_BUFF buff{};
        buff.key = static_cast<std::uint16_t>(id);
        buff.displayKind = static_cast<std::uint8_t>(id % 2 ? 0 : 1);
        buff.level = 1;
        buff.effectValueMs = 600000;
        buff.animName = L"0";
        buff.soundName = L"0";
        buff.scriptId = static_cast<std::uint16_t>(id);
        buffs.push_back(buff);
        TB_BUFF_SCRIPT script{};
        script.key = static_cast<std::uint16_t>(id);
        script.markedText = L"0";
        wchar_t icon[16];
        std::swprintf(icon, 16, L"Buff_%02d", id);
        script.iconName = icon;
        scripts.push_back(script);
    }
    (void)QmLoadTableRows<TB_BUFF>(dir, buffs);
    (void)QmLoadTableRows<TB_BUFF_SCRIPT>(dir, scripts);
}

struct Fight {
    Fight() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("qm_bench_target_" + std::to_string(::getpid()));
        (void)QmLoadTableRows<TB_MONSTER>(
            root, {MonsterRow(kGradeTwoRow, 2), MonsterRow(kGradeFourRow, 4), MonsterRow(kCommonRow, 1)});
        LoadBuffRows(root);
        world = std::make_unique<qmbench::MoverGrid>(kTargets);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        frame = TargetUI_cl::Find();
        combo = FindInGameDialog<ComboUI_cl>();
        gauge = FindInGameDialog<DefensiveWeaponUI_cl>();
        if (InGamePanel_cl* panel = GetInGamePanel())
            if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(HeadUpDisplay_cl::kWindowIndex)) hud->ShowHpText(true);

        for (std::size_t i = 0; i < world->monsters.size(); ++i) {
            CMonster* monster = world->monsters[i];
            const std::uint32_t row = i == 0 ? kGradeTwoRow : i == 1 ? kGradeFourRow : kCommonRow;
            monster->InitialObjectInfo(monster->GetID(), row, "Wolf");
            monster->SetupFromMonsterTable();
            monster->SetNation(2);
            monster->SetMaxHP(1000000);
            monster->SetHP(1000000);
            targets.push_back(monster);
        }
        player = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", hkvVec3(1200, 1000, 0)));
        player->SetID(kPlayerId);
        player->SetNation(2);
        player->SetMaxHP(1000000);
        player->SetHP(1000000);
        world->registry->AppendEntity(kPlayerId, player);
        // The server lists the player first: it takes the free slot 2.
        targets.insert(targets.begin(), player);

        // The three followed targets: super armour on the two monsters, and
        // 50 buffs each, cast by the local player.
        for (CMonster* monster : {world->monsters[0], world->monsters[1]}) {
            monster->SetMaxSuperArmorGage(1000.0f);
            monster->SetCurSuperArmorGage(1000.0f);
            monster->SetDefenseType(2);
        }
        for (CMoverEx* target : {static_cast<CMoverEx*>(world->monsters[0]), static_cast<CMoverEx*>(world->monsters[1]),
                                 static_cast<CMoverEx*>(player)})
            for (int id = 1; id <= kBuffsPerTarget; ++id) target->SetBuffStatus(static_cast<std::uint16_t>(id), 1, 1);

        weapon = static_cast<CDefensiveWeaponObject*>(
            VisGame_cl::CreateEntity("CDefensiveWeaponObject", hkvVec3(1000, 1050, 0)));
        weapon->SetID(kWeaponId);
        weapon->SetMaxHP(5000);
        weapon->SetHP(5000);
        world->registry->AppendEntity(kWeaponId, weapon);
        if (gauge) {
            gauge->SetWeapon(weapon);
            gauge->ShowGauge();
        }
        // The player's own target: shown forced, in slot 1.
        world->me->SetTargetID(world->monsters[1]->GetID());
    }
    ~Fight() {
        UIManager::GetInstance().Shutdown();
        world.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    Fight(const Fight&) = delete;
    Fight& operator=(const Fight&) = delete;

    void Frame() {
        ++frames;
        now += kFrame;
        world->clock->SetTime(now);
        // The hit: each target's HP from the server, then the target frame.
        const std::int64_t hp = 1000000 - static_cast<std::int64_t>(frames % 100000) - 1;
        for (CMoverEx* target : targets) {
            target->SetHP(hp);
            if (frame) frame->OnTargetHit(target, true);
        }
        world->me->SetComboCount(static_cast<int>(frames % 5000) + 1);
        // The super armour wears down; the ridden weapon takes damage.
        const float armour = float(1000 - frames % 1000);
        world->monsters[0]->SetCurSuperArmorGage(armour);
        world->monsters[1]->SetCurSuperArmorGage(armour);
        weapon->SetHP(5000 - static_cast<std::int64_t>(frames % 5000));
        // The per-frame work of the three pieces.
        if (frame) {
            frame->ProcessFrame();
            frame->Update(kFrame);
        }
        if (combo) combo->Update(kFrame);
        if (gauge) gauge->Update(kFrame);
    }

    int Shown() const {
        int shown = 0;
        for (int slot = 0; frame && slot < TargetUI_cl::kSlotCount; ++slot) shown += frame->GetSlot(slot).IsEmpty() ? 0 : 1;
        return shown;
    }
    std::size_t Icons() const {
        std::size_t icons = 0;
        for (int slot = 0; frame && slot < TargetUI_cl::kSlotCount; ++slot)
            if (!frame->GetSlot(slot).IsEmpty())
                icons += frame->GetBuffIcons(slot, 0).size() + frame->GetBuffIcons(slot, 1).size();
        return icons;
    }

    std::filesystem::path root;
    std::unique_ptr<qmbench::MoverGrid> world;
    std::vector<CMoverEx*> targets;
    CPlayer* player = nullptr;
    CDefensiveWeaponObject* weapon = nullptr;
    TargetUI_cl* frame = nullptr;
    ComboUI_cl* combo = nullptr;
    DefensiveWeaponUI_cl* gauge = nullptr;
    float now = 0.0f;
    std::uint64_t frames = 0;
};

void TargetFrame(benchmark::State& state) {
    Fight fight;
    if (!fight.frame || !fight.combo || !fight.gauge) {
        state.SkipWithError("the in-game panel has no target frame, combo counter or gauge");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) fight.Frame();
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) fight.Frame();
    const std::size_t allocations = AllocationCounter::Count() - before;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    state.counters["shown"] = fight.Shown();
    state.counters["icons"] = double(fight.Icons());
}
BENCHMARK(TargetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

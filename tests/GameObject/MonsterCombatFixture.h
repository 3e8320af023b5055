/*
 * Builds a small monster world on top of RegistryTest: the set-up loads the parts, script,
 * broken-parts and monster tables, adds two players and installs a presentation that writes what
 * it is told into the test journal as text. Tests spawn monsters by table key, drive them by hand
 * or with Frame, and then read monster state or journal lines. The test-client flag, the
 * presentation pointer, the system options and the skill views are process-wide, so set-up and
 * tear-down have to stay in step. Monster rows are kept as specs and turned into table rows on
 * each load, which lets a test swap one row before it spawns.
 */
#pragma once
// The monster combat fixture: a registry world with monster rows by name,
// the local player 900 and another player 901, test-client mode, a
// recording presentation and a manual clock.

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/SystemOption.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "RegistryFixture.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_BROKEN_PARTS.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_SKILL.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "Win32/CrtRandom.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "Physics/vHavokCharacterController.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"

namespace regtest {
namespace {

// Journals calls as "what id rest". The text is not always the method's name: OnTargetRemoved is
// written as TargetWindowRemoved and ShowMonsterRemainTime as RemainTime, so a test has to search
// for the text given here.
class RecordingPresentation : public IMonsterPresentation {
public:
    explicit RecordingPresentation(Journal& journal) : m_journal(journal) {}
    void CreateMonsterTarget(std::uint32_t id) override { Note("CreateMonsterTarget", id); }
    void RemoveMonsterTarget(std::uint32_t id) override { Note("RemoveMonsterTarget", id); }
    void ShowMonsterRemainTime(std::uint32_t id, float s) override {
        Note("RemainTime", id, " " + std::to_string(static_cast<int>(std::lround(s))));
    }
    void ShowPortalDisplay(std::uint32_t id, int state, float height) override {
        // The cast cuts the height off towards zero, so 50.9 reads 50, while the remaining time
        // above is rounded to the nearest second.
        Note("PortalDisplay", id, " " + std::to_string(state) + " " + std::to_string(static_cast<int>(height)));
    }
    void OnTargetRemoved(std::uint32_t id) override { Note("TargetWindowRemoved", id); }
    void RemovePanelEntries(std::uint32_t id) override { Note("RemovePanelEntries", id); }
    void RemoveOverheadDisplay(std::uint32_t id, int kind) override {
        Note("RemoveOverheadDisplay", id, " " + std::to_string(kind));
    }
    void RaiseMonsterDeath(std::uint32_t id) override { Note("RaiseMonsterDeath", id); }
    void PrintText(float x, float y, const char* text) override {
        m_journal.push_back(std::string("Print ") + text);
        // Points are kept beside the journal, in the order of the Print lines, so a test can
        // compare them as floats. Clearing one list leaves the other as it was.
        printedAt.emplace_back(x, y);
    }
    std::vector<std::pair<float, float>> printedAt;

private:
    void Note(const char* what, std::uint32_t id, const std::string& rest = "") {
        m_journal.push_back(std::string(what) + " " + std::to_string(id) + rest);
    }
    Journal& m_journal;
};

// Row values by name; every row has parts 7, script 70 and physics 30 x 180.
struct MonsterRowSpec {
    // Rows are written with designated initialisers, which C++ accepts only in declaration order:
    // moving a field here breaks initialisers such as the one of row 503.
    std::uint32_t key;
    std::uint8_t kind = 0;
    std::uint8_t grade = 1;
    std::uint8_t weight = 3;
    std::uint8_t deathType = 0;
    std::uint8_t nation = 2;
    std::uint32_t deathParts = 0;
    const wchar_t* deathMotion = L"0";
    std::uint32_t parts = 7;
    std::uint32_t parts2 = 0;
    std::uint8_t turnMode = 0;
    std::uint8_t standStyle = 0;
    std::uint8_t subType = 0;
};

// Starts from a zeroed row, so a field that is not set here is 0. A test that needs another one,
// such as height or weaponId, sets it on the returned row.
TB_MONSTER MakeRow(const MonsterRowSpec& spec) {
    TB_MONSTER row{};
    row.key = spec.key;
    row.resourceName = L"MOB_Wolf";
    row.scriptId = 70;
    row.partsId = spec.parts;
    row.parts2Id = spec.parts2;
    row.kind = spec.kind;
    row.grade = spec.grade;
    row.weightRank = spec.weight;
    row.deathMotion = spec.deathMotion;
    row.turnMode = spec.turnMode;
    row.subType = spec.subType;
    row.standStyle = spec.standStyle;
    row.outlineEnabled = 1;
    row.deathType = spec.deathType;
    row.deathPartsId = spec.deathParts;
    row.scale = 1.0f;
    row.nation = spec.nation;
    row.physicsRadius = 30;
    row.physicsHeight = 180;
    return row;
}

class MonsterCombat : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        QmSrand(11);
        // Has to be set before a spawn: a monster made in this mode starts with 10000 HP,
        // otherwise with 100.
        CGeneral::GetInstance().m_iTestClient = 1;
        g_pMonsterPresentation = &presentation;
        SystemOption::GetInstance().Reset();
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        TB_MONSTER_PARTS armParts = parts, legParts = parts;
        armParts.key = 31;
        legParts.key = 32;
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts, armParts, legParts});
        TB_MONSTER_SCRIPT script{};
        script.key = 70;
        script.text = L"Grey Wolf";
        LoadRows<TB_MONSTER_SCRIPT>("tb_Monster_script", {script});
        TB_MONSTER_BROKEN_PARTS arm{};
        arm.key = 31;
        arm.modelName = L"MOB_Golem_Arm";
        arm.partByte = 1;
        arm.hpRate = 5000;
        arm.transformId1 = 504;
        arm.transformMotion1 = L"B_Break_Arm";
        arm.transformId2 = 505;
        arm.transformMotion2 = L"B_Break_Both";
        // The leg keeps the arm's second pair (505, B_Break_Both), so both parts name the same
        // form once both are broken.
        TB_MONSTER_BROKEN_PARTS leg = arm;
        leg.key = 32;
        leg.partByte = 2;
        leg.transformId1 = 0;  // no transform while the arm is intact
        LoadRows<TB_MONSTER_BROKEN_PARTS>("tb_Monster_Broken_Parts", {arm, leg});
        // Rows 504 and 505 serve twice: as the boss and the grade 3 monster, and as the forms the
        // parts of 503 transform into. Changing their keys breaks the broken-parts rows above.
        m_rows = {
            {.key = 500},
            {.key = 501, .kind = 8},
            {.key = 502, .deathType = 4, .deathParts = 7},
            {.key = 503, .kind = 11, .parts = 31, .parts2 = 32},
            {.key = 504, .grade = 4},
            {.key = 505, .grade = 3},
            {.key = 506, .kind = 17},
            {.key = 507, .turnMode = 4},
            {.key = 508, .turnMode = 1},
            {.key = 510, .kind = 1},
        };
        LoadMonsterRows();
        me = AddMyPlayer(900);
        me->SetPosition({0, 100, 0});
        other = Add<CPlayer>("CPlayer", 901, {0, 200, 0});
        m_pTimer->SetTime(0.0f);
    }
    // The global pointer refers to a member of this fixture, so it is cleared before the fixture
    // goes away; the flag, views and options would otherwise carry over into the next test.
    void TearDown() override {
        g_pMonsterPresentation = nullptr;
        CGeneral::GetInstance().m_iTestClient = 0;
        CMonster::ClearMonsterSkillViews();
        SystemOption::GetInstance().Reset();
        RegistryTest::TearDown();
    }
    // Replaces the row with the given key (or adds it) and reloads the table.
    void SetRow(const MonsterRowSpec& spec) {
        std::erase_if(m_rows, [&](const MonsterRowSpec& r) { return r.key == spec.key; });
        m_rows.push_back(spec);
        LoadMonsterRows();
    }
    void LoadMonsterRows() {
        std::vector<TB_MONSTER> rows;
        for (const MonsterRowSpec& spec : m_rows) rows.push_back(MakeRow(spec));
        LoadRows<TB_MONSTER>("tb_Monster", rows);
    }
    CMonster* Spawn(std::uint32_t id, std::uint32_t table, hkvVec3 at = {}) {
        CMonster* m = m_registry->CreateMonster(at, id, table, nullptr, nullptr);
        EXPECT_NE(m, nullptr) << table;
        return m;
    }
    // One frame of dt seconds: the monster's think, then the registry.
    void Frame(CMonster* m, float dt) {
        // The clock moves before the think, so the monster already sees the new time. With dt 0
        // the clock stands still, and with a null monster only the registry runs.
        m_pTimer->SetTime(m_pTimer->GetTime() + dt);
        m_pTimer->SetTimeDifference(dt);
        if (m) m->ThinkFunction();
        m_registry->Update(dt);
    }
    // Frames of dt until the registry no longer holds the monster: the time
    // that took (the limit when it stays).
    float FramesUntilRemoved(std::uint32_t id, float dt, float limit) {
        float t = 0.0f;
        while (t < limit) {
            // Looked up anew in each round, because the registry's update may have removed the
            // monster and a kept pointer would dangle.
            CMonster* m = m_registry->GetMonster(id);
            if (!m) return t;
            Frame(m, dt);
            t += dt;
        }
        return limit;
    }
    CMoverEx::HitResult Hit(std::uint32_t attacker, std::int64_t damage, std::uint8_t reaction = 1) {
        CMoverEx::HitResult hit;
        hit.attackerId = attacker;
        hit.damage = damage;
        hit.reactionKind = reaction;
        return hit;
    }
    // Compares whole lines, wherever they stand in the journal: "RaiseMonsterDeath 100" does not
    // match a line for id 1000.
    bool Journaled(const std::string& line) const {
        return std::find(m_journal.begin(), m_journal.end(), line) != m_journal.end();
    }

    RecordingPresentation presentation{m_journal};
    std::vector<MonsterRowSpec> m_rows;
    CMyPlayer* me = nullptr;
    CPlayer* other = nullptr;
};

}  // namespace
}  // namespace regtest

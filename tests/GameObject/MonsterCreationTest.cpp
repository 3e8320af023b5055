// Monsters and NPCs built from table rows: classes and components by kind,
// the client AI, refused and failing creations, names, the super-armour
// break timing, the maze push-out, rim light, lookups and the NPC queue.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Engine/VScriptManager.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/NpcRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Physics/vHavokCharacterController.h"
#include "RegistryFixture.h"
#include "Scene/AbstractScene.h"
#include "Scene/PlayScene.h"
#include "ScriptedLogin.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_BROKEN_PARTS.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_RIMLIGHT.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "Table/Rows/TB_PARTYREVISE.h"
#include "Script/ScriptTestSupport.h"
#include "Scene/ClientMonsterWorld.h"

namespace regtest::monster_creation_test {
namespace {

// The world monster creation asks, recording what it is told.
class RecordingMonsterWorld : public IRegistryMonsterWorld {
public:
    // The journal is held by reference and belongs to the fixture's base, so calls to this world
    // land in the same list, and the same order, as entries from the registry's other neighbours,
    // such as "AddObjectMapIcon 31".
    explicit RecordingMonsterWorld(Journal& journal) : m_journal(journal) {}
    int GetOtherPartyMemberCount() override { return otherMembers; }
    int GetCurrentMazeKind() override { return mazeKind; }
    // With questTarget left at 0 no row of these tests matches, since their table ids start at
    // 300; a test opts in by storing the id before it creates the monster.
    bool IsQuestTargetMonster(std::uint32_t tableId) override { return tableId == questTarget; }
    void OnBossCreated(std::uint32_t objectId, float x, float y, float z) override {
        char line[96];
        // Coordinates are rounded to whole units, so a boss made as object 55 at (4, 5, 6) gives
        // "OnBossCreated 55 4 5 6". Tests compare whole lines, so a change of format here breaks
        // their expected text.
        std::snprintf(line, sizeof(line), "OnBossCreated %u %.0f %.0f %.0f", objectId, x, y, z);
        m_journal.push_back(line);
    }
    void AddRimLight(std::uint32_t objectId, float seconds, float width, std::uint32_t argb) override {
        char line[96];
        // The colour is written as eight upper-case hex digits with leading zeros, so each of its
        // four bytes can be read off the line, as in "FF332211"; the width keeps one decimal.
        std::snprintf(line, sizeof(line), "AddRimLight %u %.0f %.1f %08X", objectId, seconds, width, argb);
        m_journal.push_back(line);
    }
    void PlaySpawnBoxEffect(int boxId, float x, float y, float z) override {
        char line[96];
        std::snprintf(line, sizeof(line), "PlaySpawnBoxEffect %d %.0f %.0f %.0f", boxId, x, y, z);
        m_journal.push_back(line);
    }
    bool FindHelper(std::uint32_t objectId, std::wstring& text, int& level) override {
        // For another id the out parameters stay untouched, and the caller has to fall back on the
        // name and level it already has. A helperId of 0 means no helper for the non-zero ids used
        // here.
        if (objectId != helperId) return false;
        text = helperText;
        level = helperLevel;
        return true;
    }
    // These answers are plain public fields which a test sets before the creation that asks for
    // them; the defaults describe a player alone, outside the maze kind that pushes, with no
    // helper and no quest target.
    int otherMembers = 0;
    int mazeKind = 0;
    std::uint32_t helperId = 0;
    std::wstring helperText;
    int helperLevel = 0;
    std::uint32_t questTarget = 0;

private:
    Journal& m_journal;
};

// Shared ground for the monster tests: each one gets a registry wired to the recording world, a
// directory of Lua AI scripts, one body parts row (7) and one name row (70). The tests then load
// only the monster rows and extra tables they need.
class MonsterCreation : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        GetObjectMngNeighbours().monsterWorld = &m_world;
        // Registering the temporary directory lets relative paths such as
        // "Scripts/Ai_Client/Wolf.lua" resolve to the files written below. ASSERT ends the set-up
        // here if that fails, as the AI tests would then fail for the wrong reason.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
        const std::filesystem::path ai = std::filesystem::path(m_tables.path()) / "Scripts" / "Ai_Client";
        std::filesystem::create_directories(ai);
        // The AI scripts: one that starts, one whose start fails.
        qmtest::WriteFile((ai / "Wolf.lua").string(),
                          "started = {}\n"
                          "function Initial_Normal(o) started[#started + 1] = swig_type(o) return 1 end\n"
                          "function Started() return table.concat(started, ',') end\n");
        // Returning 0 from Initial_Normal reports a failed start, while 1 reports success. The
        // script itself loads and runs, which sets this case apart from a script file that does
        // not exist.
        qmtest::WriteFile((ai / "Broken.lua").string(),
                          "function Initial_Normal(o) return 0 end\n");
        // A form's AI that sets tuning values of its own.
        qmtest::WriteFile((ai / "WolfForm.lua").string(),
                          "function Initial_Normal(o)\n"
                          "  local ai = o:GetAi()\n"
                          "  ai:SetReturnDistance(5000)\n"
                          "  ai:SetGazeInfo(2, 6, 120, 220)\n"
                          "  ai:SetRunawayInfo(30, 2, 7, 8)\n"
                          "  ai:SetProtectInfo(1, 1)\n"
                          "  return 1\n"
                          "end\n");
        // AIs with a fuzzy script, whose terms need the AI being set up:
        // one whose set-up succeeds, one that reports a failure after its
        // first term, one whose file is missing.
        for (const char* fuzzy : {"WolfFuzzy", "HalfFuzzy", "NoSuchFuzzy"})
            qmtest::WriteFile((ai / (std::string("With") + fuzzy + ".lua")).string(),
                              std::string("function Initial_Normal(o)\n"
                                          "  local ai = o:GetAi()\n"
                                          "  ai:RegisterStateVars(3, 4, 8, 60)\n"
                                          "  ai:RegisterStateVars(3, 4, 5, 40)\n"
                                          "  ai:SetFuzzyScript('Scripts/Ai_Client/") +
                                  fuzzy + ".lua')\n  return 1\nend\n");
        // Group 0 gets the raw weights 3.0 and 1.0 and group 1 a lone 0.5, numbers chosen so that
        // normalising shows: 3/4 = 0.75, 1/4 = 0.25 and 0.5/0.5 = 1. The nil check turns a missing
        // AI into a reported failure, which the test would see in the log.
        qmtest::WriteFile((ai / "WolfFuzzy.lua").string(),
                          "function Initial_Normal(o)\n"
                          "  local ai = o:GetAi()\n"
                          "  if ai == nil then return 0 end\n"
                          "  ai:RegisterFuzzyConditions(0, 2, 3.0, 600, 150)\n"
                          "  ai:RegisterFuzzyConditions(0, 10, 1.0, 20, 80)\n"
                          "  ai:RegisterFuzzyConditions(1, 2, 0.5, 150, 600)\n"
                          "  return 1\n"
                          "end\n");
        // The term is registered before the 0 is returned, so the test can tell whether a reported
        // failure throws away what was already set; it is expected to stay, as 4.0/4.0 = 1 in
        // group 2.
        qmtest::WriteFile((ai / "HalfFuzzy.lua").string(),
                          "function Initial_Normal(o)\n"
                          "  o:GetAi():RegisterFuzzyConditions(2, 2, 4.0, 0, 100)\n"
                          "  return 0\n"
                          "end\n");
        // Creation looks up a row's partsId in this table and refuses the monster when it is
        // absent, so the default row needs key 7 to exist. Key 8 is left out on purpose for the
        // refusal test.
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER_SCRIPT script{};
        script.key = 70;
        script.text = L"Grey Wolf";
        LoadRows<TB_MONSTER_SCRIPT>("tb_Monster_script", {script});
    }
    void TearDown() override {
        // The directory is unregistered while m_tables still holds its path, before the base
        // fixture takes down the rest.
        VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
        RegistryTest::TearDown();
    }
    // A monster row of the kind with parts 7, script 70 and resource "MOB_Wolf".
    static TB_MONSTER Row(std::uint32_t key, std::uint8_t kind, const wchar_t* aiScript = L"") {
        // Value-initialising leaves all the columns not set below at zero or empty, so a default
        // row has no weapon, forms, rim light, push-out or revise group. Each test switches on
        // just the columns it is about.
        TB_MONSTER row{};
        row.key = key;
        row.resourceName = L"MOB_Wolf";
        row.scriptId = 70;
        row.partsId = 7;
        row.aiScript = aiScript;
        row.kind = kind;
        row.scale = 1.0f;
        row.physicsRadius = 30;
        row.physicsHeight = 180;
        return row;
    }
    void LoadMonsters(const std::vector<TB_MONSTER>& rows) {
        LoadRows<TB_MONSTER>("tb_Monster", rows);
    }

    // Built after the base class, whose m_journal it refers to, and destroyed before it, so the
    // reference stays valid for the fixture's whole life.
    RecordingMonsterWorld m_world{m_journal};
};

// One row of the kind table: the kind byte that goes into TB_MONSTER, the runtime class expected
// to come out, and whether a destruction component should be attached. The name only labels the
// test.
struct KindCase {
    const char* name;
    std::uint8_t kind;
    const char* className;
    bool destruction;
};

class MonsterKinds : public MonsterCreation, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MonsterKinds, ChooseTheClassAndTheDestructionComponent) {
    const KindCase& c = GetParam();
    LoadMonsters({Row(300, c.kind)});
    // A null name asks for the text of the script row, and the creation position is arbitrary
    // here. The object id 55 is unrelated to the table id 300: the first finds the object, the
    // second its row.
    CMonster* monster = m_registry->CreateMonster(hkvVec3(1, 2, 3), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    // Comparing the runtime class name checks the exact class. A pointer test or dynamic_cast to
    // CMonster would also accept CDefensiveWeaponObject, which is returned through a CMonster
    // pointer.
    EXPECT_STREQ(monster->GetTypeId()->m_lpszClassName, c.className);
    EXPECT_EQ(monster->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)) != nullptr, c.destruction);
    EXPECT_EQ(m_registry->GetMonster(55u), monster);
    EXPECT_STREQ(monster->GetName(), "Grey Wolf");  // the monster-script text
    // None of the kinds in this table is 9, the kind that starts a client AI, so the AI stays off.
    EXPECT_FALSE(monster->m_bAiActive);
}

INSTANTIATE_TEST_SUITE_P(Rows, MonsterKinds,
                         ::testing::Values(KindCase{"Plain", 0, "CMonster", false},
                                           KindCase{"Kind1", 1, "CMonster", true},
                                           KindCase{"Kind2", 2, "CMonster", true},
                                           KindCase{"DefensiveWeapon", 5, "CDefensiveWeaponObject", false},
                                           KindCase{"Kind7", 7, "CMonster", true},
                                           KindCase{"Gimmick", 8, "CMonster", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCreation, AKind9MonsterRunsInitialNormalAndDrivesItsAi) {
    // Three rows separate the two conditions for an AI: 300 meets both, 301 has the right kind but
    // a one-character script name, and 302 has a usable script name but kind 0.
    LoadMonsters({Row(300, 9, L"Wolf"), Row(301, 9, L"W"), Row(302, 0, L"Wolf")});
    CMonster* wolf = m_registry->CreateMonster(hkvVec3(), 55, 300, "Wolf", nullptr);
    ASSERT_NE(wolf, nullptr);
    EXPECT_TRUE(wolf->m_bAiActive);
    ASSERT_NE(wolf->GetAi(), nullptr);
    EXPECT_EQ(wolf->GetAi()->GetState(), 1);
    EXPECT_EQ(wolf->GetAi()->GetOwner(), wolf);
    ASSERT_NE(wolf->GetAiScript(), nullptr);
    // The script instance carries the monster's object id, which is how later code can find the
    // script from the monster and the other way round.
    EXPECT_EQ(wolf->GetAiScript()->GetUniqueID(), 55u);
    const char* started = nullptr;
    // Started() joins the type names of the objects Initial_Normal was called with. A single
    // "CMonster *" shows that it ran exactly once and received a typed monster; a second run would
    // give "CMonster *,CMonster *".
    ASSERT_TRUE(wolf->GetAiScript()->CallFunction("Started", ">s", &started));
    EXPECT_STREQ(started, "CMonster *");
    EXPECT_TRUE(wolf->IsCanAI());

    // A one-character script name loads no AI; a kind other than 9 neither.
    CMonster* shortName = m_registry->CreateMonster(hkvVec3(), 56, 301, nullptr, nullptr);
    ASSERT_NE(shortName, nullptr);
    EXPECT_EQ(shortName->GetAi(), nullptr);
    EXPECT_FALSE(shortName->m_bAiActive);
    CMonster* otherKind = m_registry->CreateMonster(hkvVec3(), 57, 302, nullptr, nullptr);
    ASSERT_NE(otherKind, nullptr);
    EXPECT_EQ(otherKind->GetAi(), nullptr);
}

TEST_F(MonsterCreation, AFailingAiScriptLeavesNothingBehind) {
    // Two ways to fail: "Broken" loads but reports 0, and "Missing" has no file at all. Both must
    // undo a creation that had already got past the row and parts checks.
    LoadMonsters({Row(300, 9, L"Broken"), Row(301, 9, L"Missing")});
    const int entities = VisGame_cl::GetEntityCount();
    EXPECT_EQ(m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr), nullptr);
    EXPECT_EQ(m_registry->CreateMonster(hkvVec3(), 56, 301, nullptr, nullptr), nullptr);
    VisGame_cl::RemoveAllEntities();  // ends the frame: removed entities go
    // The count is compared with LE because RemoveAllEntities also takes away entities that were
    // there before the test, so it may end up below the starting number. What matters is that the
    // failed monsters add nothing.
    EXPECT_LE(VisGame_cl::GetEntityCount(), entities);
    EXPECT_EQ(m_registry->GetMonster(55u), nullptr);
    // The registry has to forget the id as well as drop the entity, or a later lookup of 55 would
    // return a destroyed monster.
    EXPECT_EQ(m_registry->GetMonsterCount(), 0);
    EXPECT_EQ(ScriptCalls(), Journal{});  // never announced to the scene script
}

TEST_F(MonsterCreation, RefusedCreations) {
    // The second row is built in place by a lambda because it differs from the default in one
    // column: its parts id 8 has no parts row. Row 300 is valid and is refused only through the
    // despawned list.
    LoadMonsters({Row(300, 0), [] {
                      TB_MONSTER noParts = Row(301, 0);
                      noParts.partsId = 8;
                      return noParts;
                  }()});
    // The id is added twice so that the reset further down must clear duplicates too; one entry
    // left behind would still block the creation at the end.
    m_registry->AddDespawnedMonster(300);
    m_registry->AddDespawnedMonster(300);
    EXPECT_EQ(m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr), nullptr);
    EXPECT_EQ(m_registry->CreateMonster(hkvVec3(), 56, 301, nullptr, nullptr), nullptr);
    // The message gives the table id and then the parts id, and must appear once. The counts are
    // exact so that a refusal logged from two places would be noticed.
    EXPECT_EQ(LogLinesWith("CreateMonster>> Wrong monter parts table ID(301 / 8)").size(), 1u);
    EXPECT_EQ(m_registry->CreateMonster(hkvVec3(), 57, 999, nullptr, nullptr), nullptr);
    EXPECT_EQ(LogLinesWith("CreateMonster>> Wrong table ID(999)").size(), 1u);
    EXPECT_EQ(m_registry->GetMonsterCount(), 0);
    // A new world forgets the despawned ids.
    m_registry->ResetForNewWorld();
    // Same object id and table id as the first refused call, so the only thing that changed
    // between null and a monster is the cleared despawned list.
    EXPECT_NE(m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr), nullptr);
}

TEST_F(MonsterCreation, LongNamesAreCutAtACharacter) {
    LoadMonsters({Row(300, 0)});
    // 30 ASCII letters and a character of two UTF-16 units: 32 units.
    const std::string name = std::string(30, 'a') + "\xF0\x9F\x90\xBA";
    // The four UTF-8 bytes at the end become a surrogate pair, which makes 32 units against a
    // limit of 31. Cutting at exactly 31 would leave half a pair, so the whole last character goes
    // and 30 letters remain.
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, name.c_str(), nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(std::string(monster->GetName()), std::string(30, 'a'));
    EXPECT_EQ(LogLinesWith("CreateMonster>> name cut to 31 units").size(), 1u);
    // A name of exactly 31 units fits and must come through unchanged, which pins the limit from
    // the other side. The log was counted before this call, so that count belongs to the long name
    // alone.
    CMonster* exact = m_registry->CreateMonster(hkvVec3(), 56, 300, std::string(31, 'b').c_str(), nullptr);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(std::string(exact->GetName()), std::string(31, 'b'));
}

// otherMembers leaves the local player out, so a party has otherMembers + 1 people; expected is in
// seconds while the table holds milliseconds.
struct ReviseCase {
    const char* name;
    int otherMembers;
    float expected;
};

class ReviseTime : public MonsterCreation, public ::testing::WithParamInterface<ReviseCase> {};

TEST_P(ReviseTime, ByPartySize) {
    const ReviseCase& c = GetParam();
    auto revise = [](std::uint32_t key, std::uint32_t group, std::uint8_t size, std::uint32_t ms) {
        TB_PARTYREVISE r{};
        r.key = key, r.reviseGroup = group, r.partySize = size, r.delayMs = ms;
        return r;
    };
    // Group 3 has rows for sizes 1 and 4. The second size-4 row (9000) checks that the first match
    // wins, and the group 5 row for size 2 is a decoy: a lookup that ignored the group would
    // return 0.001 s for a party of two instead of the default.
    LoadRows<TB_PARTYREVISE>("tb_PartyRevise",
                             {revise(1, 3, 1, 2000), revise(2, 3, 4, 8000), revise(3, 3, 4, 9000), revise(4, 5, 2, 1)});
    TB_MONSTER row = Row(300, 0);
    row.partyReviseGroup = 3;
    row.armorBreakRevise = 1;
    LoadMonsters({row});
    // Set before CreateMonster, because the times are worked out while the monster is being made
    // and are only read back afterwards.
    m_world.otherMembers = c.otherMembers;
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_FLOAT_EQ(monster->m_fPartyReviseTime, c.expected);
    // With nothing to add from break sequences the armour break time equals the revise time. Both
    // are checked since armorBreakRevise is what ties the second to the first.
    EXPECT_FLOAT_EQ(monster->m_fArmorBreakTime, c.expected);  // no break sequences
    EXPECT_EQ(monster->m_bUsePartyReviseTime, 1);
}

// Alone is size 1, so 2000 ms gives 2.0 s. Four others make a party of five, capped to size 4, so
// the first row's 8000 ms gives 8.0 s. One other makes size 2, which group 3 lacks, so the default
// of 5.0 s applies.
INSTANTIATE_TEST_SUITE_P(Rows, ReviseTime,
                         ::testing::Values(ReviseCase{"Alone", 0, 2.0f},
                                           ReviseCase{"FiveMembersCountAsFour", 4, 8.0f},
                                           ReviseCase{"NoRowForTwo", 1, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's starting point and where the player should stand after a monster appears at the
// origin; the maze kind comes from the world and the mode from the monster's row.
struct PushCase {
    const char* name;
    int mazeKind;
    std::uint8_t mode;
    float playerX;
    float playerY;
    hkvVec3 expected;
};

class PushOut : public MonsterCreation, public ::testing::WithParamInterface<PushCase> {};

// Both radii 30, margin 10: at 60 apart the overlap is 10.
TEST_P(PushOut, MovesTheLocalPlayerOutOfAMazeMonster) {
    const PushCase& c = GetParam();
    TB_MONSTER row = Row(300, 0);
    row.pushOutMode = c.mode;
    LoadMonsters({row});
    m_world.mazeKind = c.mazeKind;
    CMyPlayer* me = AddMyPlayer(1);
    // The player has to be in place and have a body radius before the monster exists, because the
    // push happens inside CreateMonster and uses both.
    me->SetPosition(c.playerX, c.playerY, 0);
    me->SetupPhysicsAndBound(30, 180, 1);
    ASSERT_NE(m_registry->CreateMonster(hkvVec3(0, 0, 0), 55, 300, nullptr, nullptr), nullptr);
    // The tolerances differ on purpose. With the player at (60, 0.5) a push along the exact line
    // would move x to about 69.998, which 0.01 accepts, and y by about 0.08, which 0.001 would
    // reject; so y must not have moved.
    EXPECT_NEAR(me->GetPosition().x, c.expected.x, 0.01f);
    EXPECT_NEAR(me->GetPosition().y, c.expected.y, 0.001f);
}

// Contact reaches 30 + 30 + 10 = 70 units, so a player at 60 ends at 70 and one at 80 is left
// alone. The OtherMaze and OtherMode cases each change one condition, showing that maze kind 9 and
// mode 2 are both required.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushOut,
    ::testing::Values(PushCase{"PushedAlongTheLine", 9, 2, 60, 0, hkvVec3(70, 0, 0)},
                      PushCase{"SmallSidewaysPartDropped", 9, 2, 60, 0.5f, hkvVec3(70, 0.5f, 0)},
                      PushCase{"OtherMaze", 8, 2, 60, 0, hkvVec3(60, 0, 0)},
                      PushCase{"OtherMode", 9, 1, 60, 0, hkvVec3(60, 0, 0)},
                      PushCase{"NoOverlap", 9, 2, 80, 0, hkvVec3(80, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawn in front (the camera's fade of a monster in the way) the worn part
// (item 4) goes in front with the body; switched off, both stay in front
// until the monster is whole again, then both leave the front.
TEST_F(MonsterCreation, TheWornPartsFollowTheBodyInFront) {
    // The second part reuses parts row 7, so the monster wears something beside its body without
    // another table row.
    TB_MONSTER boss = Row(300, 0);
    boss.parts2Id = 7;
    LoadMonsters({boss});
    CMonster* b = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    const CItem* worn = b->GetEquip() ? b->GetEquip()->GetBaseEquipItem(4) : nullptr;
    // Checked as one chain, since the lines below dereference the worn item's entity; without
    // equipment the test ends here instead of crashing.
    ASSERT_TRUE(worn && worn->IsValid() && worn->GetEntity());
    b->SetAlwaysInForeground(true);
    EXPECT_TRUE(b->IsObjectAlwaysInForegroundEnabled());
    EXPECT_TRUE(worn->GetEntity()->IsObjectAlwaysInForegroundEnabled());
    // Half alpha makes the monster count as still fading at the moment the foreground is switched
    // off, so the switch is remembered and not carried out yet.
    b->SetAlpha(0.5f);
    b->SetAlwaysInForeground(false);
    // ThinkFunction is run with the world marked active, and the old value of this global is put
    // back after the second call. Only EXPECTs stand in between, so a failing check cannot skip
    // the restore.
    const bool worldWas = g_bWorldActive;
    g_bWorldActive = true;
    b->ThinkFunction();
    EXPECT_TRUE(worn->GetEntity()->IsObjectAlwaysInForegroundEnabled());
    b->SetAlpha(1.0f);
    // Alpha is back at 1.0, so this think step carries out the pending switch for the body and the
    // worn part together.
    b->ThinkFunction();
    g_bWorldActive = worldWas;
    EXPECT_FALSE(b->IsObjectAlwaysInForegroundEnabled());
    EXPECT_FALSE(worn->GetEntity()->IsObjectAlwaysInForegroundEnabled());
}

TEST_F(MonsterCreation, BossRimLightQuestMarkAndFarClip) {
    TB_MONSTER boss = Row(300, 0);
    // Grade 4 is what makes IsBoss true; the second row keeps grade 0 and serves as the ordinary
    // monster.
    boss.grade = 4;
    boss.rimLightId = 12;
    boss.flags = 0x20;
    boss.parts2Id = 7;  // a part it wears beside its body
    TB_MONSTER target = Row(301, 0);
    LoadMonsters({boss, target});
    TB_MONSTER_RIMLIGHT light{};
    // Each colour byte differs so the packing order can be read from the result: 0x11, 0x22, 0x33
    // become 0x332211 with the first byte lowest. The fourth byte, 0x44, does not appear: the top
    // byte is FF.
    light.key = 12, light.colour[0] = 0x11, light.colour[1] = 0x22, light.colour[2] = 0x33, light.colour[3] = 0x44, light.width = 2.5f;
    LoadRows<TB_MONSTER_RIMLIGHT>("tb_Monster_RimLight", {light});
    m_world.questTarget = 301;
    // Cleared so that the comparison of the whole journal at the end sees only what the two
    // creations caused.
    m_journal.clear();
    CMonster* b = m_registry->CreateMonster(hkvVec3(4, 5, 6), 55, 300, nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsBoss());
    EXPECT_FLOAT_EQ(b->GetForcedMoverFarClipDist(), 1000000.0f);
    EXPECT_FLOAT_EQ(b->GetFarClipDistance(), 1000000.0f);  // the engine draws it that far
    // ... and the part it wears (item 4) with it.
    const CItem* worn = b->GetEquip() ? b->GetEquip()->GetBaseEquipItem(4) : nullptr;
    ASSERT_TRUE(worn && worn->IsValid() && worn->GetEntity());
    EXPECT_FLOAT_EQ(worn->GetEntity()->GetFarClipDistance(), 1000000.0f);
    EXPECT_EQ(b->GetPortalDisplay(), 0);  // bosses get no quest mark
    CMonster* t = m_registry->CreateMonster(hkvVec3(), 56, 301, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPortalDisplay(), 2);
    // An exact match of the list also proves absences: the ordinary monster adds no entry, and the
    // boss is announced before its light. 31536000 is 365 x 24 x 3600 seconds.
    EXPECT_EQ(m_journal, (Journal{"OnBossCreated 55 4 5 6", "AddRimLight 55 31536000 2.5 FF332211"}));
}

// The running client's world hands the row's rim light to the scene's
// post-process for the monster: a year long, the row's width and colour.
TEST_F(MonsterCreation, TheClientsWorldLightsTheMonstersRim) {
    // Swaps the recording world for the one the client runs with, so the light goes all the way
    // into the scene manager and is read back there instead of from the journal.
    GetObjectMngNeighbours().monsterWorld = &ClientMonsterWorld::GetInstance();
    TB_MONSTER lit = Row(300, 0);
    lit.rimLightId = 12;
    // Row 301 keeps rimLightId 0 and acts as the control: its monster is made the same way but
    // must get no light.
    LoadMonsters({lit, Row(301, 0)});
    TB_MONSTER_RIMLIGHT light{};
    light.key = 12, light.colour[0] = 0x11, light.colour[1] = 0x22, light.colour[2] = 0x33, light.width = 2.5f;
    LoadRows<TB_MONSTER_RIMLIGHT>("tb_Monster_RimLight", {light});
    ASSERT_NE(m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr), nullptr);
    ASSERT_NE(m_registry->CreateMonster(hkvVec3(), 56, 301, nullptr, nullptr), nullptr);
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    VGamePlugInSceneManager::RimLight values;
    ASSERT_TRUE(scene.BackupPostProcessCustomRimLightingMover(55, values));
    EXPECT_FLOAT_EQ(values.start, 31536000.0f);
    EXPECT_FLOAT_EQ(values.end, 2.5f);
    // The colour is stored as a number converted to float, not as reinterpreted bits. A float
    // cannot hold all 32 bits, so the expected value takes the same rounding cast.
    EXPECT_FLOAT_EQ(values.colour, static_cast<float>(0xFF332211u));
    EXPECT_FALSE(scene.BackupPostProcessCustomRimLightingMover(56, values)) << "no rim row, no light";
    // The scene manager is a singleton that outlives the test, so the light of object 55 is
    // removed here; later tests use the same id. The recording world is then put back.
    scene.RemoveCustomRimLightingMover(55);
    GetObjectMngNeighbours().monsterWorld = &m_world;
}

TEST_F(MonsterCreation, LookupsByIdPairAndName) {
    LoadMonsters({Row(300, 0)});
    // An object id packs a pair: the top three bits hold the first number and the low 29 bits the
    // second, so (2, 5) is 0x40000005. The other monster's plain id 6 is the pair (0, 6).
    CMonster* a = m_registry->CreateMonster(hkvVec3(), (2u << 29) | 5u, 300, "Alpha", nullptr);
    CMonster* b = m_registry->CreateMonster(hkvVec3(), 6, 300, "alpha", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(m_registry->GetMonster(2u, 5u), a);
    // The pair (0, 5) is plain id 5, which no monster has. Matching on the low bits alone would
    // wrongly find Alpha.
    EXPECT_EQ(m_registry->GetMonster(0u, 5u), nullptr);
    EXPECT_EQ(m_registry->GetMonster("Alpha"), a);
    EXPECT_EQ(m_registry->GetMonster("alpha"), b);  // case counts
    EXPECT_EQ(m_registry->GetMonster("Beta"), nullptr);
    // The argument is a table id written as text, not an object id, and it also affects monsters
    // that already exist: the one asked about was made before this call.
    m_registry->AddClipCheckIgnoreMonster("300");
    EXPECT_FLOAT_EQ(a->GetForcedMoverFarClipDist(), 1000000.0f);
    // Both monsters are of kind 0, so neither started an AI on creation; the call must switch the
    // flag on for them all the same.
    m_registry->EnableAllMonsterAi();
    EXPECT_TRUE(a->m_bAiActive && b->m_bAiActive);
}

TEST_F(MonsterCreation, AFailedAiOnAFormChangeKeepsThePreviousAi) {
    LoadMonsters({Row(300, 9, L"Wolf")});
    AddMyPlayer(900);  // a kind-9 monster's target: the new AI stays in SelectAct
    // Turned off first so that the lookup by unique id at the end cannot lean on a setting left
    // over from an earlier test.
    IVScriptInstance::SetUseUniqueIDMap(false);
    CMonster* wolf = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(wolf, nullptr);
    CAi* first = wolf->GetAi();
    // Marker values on the running AI: after the failed set-up the same object must still be
    // there, and after the good one the new AI must show these two numbers.
    first->SetAiCheckTime(2.5f);
    first->m_fSinceDamage = 7.0f;
    IVScriptInstance* firstScript = wolf->GetAiScript();
    EXPECT_FALSE(wolf->InitAi("Scripts/Ai_Client/Broken.lua"));
    // Comparing pointers shows that the old AI and its script were kept as they were, not rebuilt
    // with equal values. So the new pair may only take their place once Initial_Normal has
    // succeeded.
    EXPECT_EQ(wolf->GetAi(), first);
    EXPECT_EQ(wolf->GetAiScript(), firstScript);
    EXPECT_EQ(LogLinesWith("InitAi>> Initial_Normal failed(Scripts/Ai_Client/Broken.lua)").size(), 1u);
    // A form's AI that starts replaces it, carrying the parameters over.
    ASSERT_TRUE(wolf->InitAi("Scripts/Ai_Client/Wolf.lua"));
    ASSERT_NE(wolf->GetAi(), nullptr);
    // A replacement that starts goes on to state 3 because a target exists, whereas the first
    // creation without a player stays in state 1, as the kind-9 test shows.
    EXPECT_EQ(wolf->GetAi()->GetState(), 3);
    EXPECT_FLOAT_EQ(wolf->GetAi()->m_fCheckTime, 2.5f);
    EXPECT_FLOAT_EQ(wolf->GetAi()->m_fSinceDamage, 7.0f);
    // The script instances are kept by their unique ids: the monster's id
    // finds its AI script.
    EXPECT_EQ(IVScriptInstance::FindByUniqueID(55), wolf->GetAiScript());
}

// A second set-up keeps the new script's return distance, gaze values 1-2
// and runaway values; the gaze distances, the runaway HP and count and the
// protect values come over from the AI it replaces.
TEST_F(MonsterCreation, ASecondAiSetUpKeepsTheNewScriptsReturnGazeAndRunawayValues) {
    LoadMonsters({Row(300, 9, L"Wolf")});
    AddMyPlayer(900);
    CMonster* wolf = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(wolf, nullptr);
    CAi* first = wolf->GetAi();
    ASSERT_NE(first, nullptr);
    // Each value differs from the one WolfForm.lua sets, so every check below tells which side
    // won: 9000 here against 5000 there, for instance.
    first->SetReturnDistance(9000.0f);
    // The first two arguments end up in m_fGazeC and m_fGazeD and the last two in the distances.
    // The form's script passes 2, 6, 120, 220, so the mixed result is 2 and 6 from the script with
    // 900 and 901 from here.
    first->SetGazeInfo(9.0f, 9.0f, 900.0f, 901.0f);
    // The order is HP, count, then the two runaway values. The script passes 30, 2, 7, 8, so the
    // outcome is 50 and 5 kept from here with 7 and 8 from the script.
    first->SetRunawayInfo(50, 5, 9.0f, 9.0f);
    first->SetProtectInfo(3.0f, 4.0f);
    ASSERT_TRUE(wolf->InitAi("Scripts/Ai_Client/WolfForm.lua"));
    const CAi* ai = wolf->GetAi();
    ASSERT_NE(ai, nullptr);
    // Makes sure a new AI object is being looked at; with the old one still in place the
    // carried-over values would pass without proving anything.
    ASSERT_NE(ai, first);
    EXPECT_FLOAT_EQ(ai->m_fReturnDistance, 5000.0f);
    EXPECT_FLOAT_EQ(ai->m_fGazeC, 2.0f);
    EXPECT_FLOAT_EQ(ai->m_fGazeD, 6.0f);
    EXPECT_FLOAT_EQ(ai->m_fRunawayA, 7.0f);
    EXPECT_FLOAT_EQ(ai->m_fRunawayB, 8.0f);
    EXPECT_FLOAT_EQ(ai->m_fGazeMinDist, 900.0f);
    EXPECT_FLOAT_EQ(ai->m_fGazeMaxDist, 901.0f);
    EXPECT_EQ(ai->m_nRunawayHP, 50);
    EXPECT_EQ(ai->m_nRunawayCount, 5);
    EXPECT_FLOAT_EQ(ai->m_fProtectA, 3.0f);
    EXPECT_FLOAT_EQ(ai->m_fProtectB, 4.0f);
}

// The fuzzy script runs while the new AI is being set up: its GetAi answers
// that AI, so its terms land there and are normalised per group; the
// action weights come from state 3's next states either way.
struct FuzzyCase {
    const char* name;
    const wchar_t* script;
    std::vector<std::vector<float>> weights;  // per group 0..3
    const char* logLine;                      // written once, or null
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the struct's
// namespace. Without it a case would be printed as raw bytes, vectors and pointers included.
void PrintTo(const FuzzyCase& c, std::ostream* os) { *os << c.name; }

class FuzzySetUp : public MonsterCreation, public ::testing::WithParamInterface<FuzzyCase> {};

TEST_P(FuzzySetUp, TermsLandOnTheAiBeingSetUp) {
    const FuzzyCase& c = GetParam();
    LoadMonsters({Row(300, 9, c.script)});
    CMonster* wolf = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(wolf, nullptr);
    CAi* ai = wolf->GetAi();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->GetState(), 1);  // the running AI answers once the set-up is over
    for (int group = 0; group < 4; ++group) {
        const std::vector<AiFuzzyTerm>& terms = ai->m_aFuzzyGroup[group].m_vecTerm;
        // The sizes are asserted before the loop because the expected weights are indexed with the
        // same counter; a term too many would otherwise read past the end of the expected list.
        ASSERT_EQ(terms.size(), c.weights[group].size()) << "group " << group;
        for (std::size_t i = 0; i < terms.size(); ++i) EXPECT_FLOAT_EQ(terms[i].m_fWeight, c.weights[group][i]);
    }
    // Both RegisterStateVars calls describe ways on from state 3, to state 8 with 60 and state 5
    // with 40, which gives two actions. They come from the outer AI script, so they hold even when
    // the fuzzy script is missing.
    EXPECT_EQ(ai->m_nActionCount, 2);
    EXPECT_EQ(ai->m_anActionWeight[0], 60);  // A: state 8
    EXPECT_EQ(ai->m_anActionWeight[1], 40);  // M: state 5
    // A case without an expected line demands silence: the shared prefix "CAi>> fuzzy" matches
    // both the failed and the not-loaded message.
    if (c.logLine) EXPECT_EQ(LogLinesWith(c.logLine).size(), 1u) << c.logLine;
    else EXPECT_TRUE(LogLinesWith("CAi>> fuzzy").empty());
    // Trouble in the fuzzy script is logged but does not count as a failed AI: Initial_Normal
    // still returns 1 after calling SetFuzzyScript, so the monster is created in all three cases.
    EXPECT_TRUE(LogLinesWith("InitAi>> Initial_Normal failed").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FuzzySetUp,
    ::testing::Values(
        FuzzyCase{"Registered", L"WithWolfFuzzy", {{0.75f, 0.25f}, {1.0f}, {}, {}}, nullptr},
        FuzzyCase{"FailureReportedTermsKept", L"WithHalfFuzzy", {{}, {}, {1.0f}, {}},
                  "CAi>> fuzzy set-up failed (Scripts/Ai_Client/HalfFuzzy.lua)"},
        FuzzyCase{"Missing", L"WithNoSuchFuzzy", {{}, {}, {}, {}},
                  "CAi>> fuzzy script not loaded (Scripts/Ai_Client/NoSuchFuzzy.lua)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCreation, AiRunsOnlyWhenAllowed) {
    LoadMonsters({Row(300, 9, L"Wolf")});
    CMonster* wolf = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(wolf, nullptr);
    // State 4 is set while nothing blocks the AI and becomes the baseline: the loop asks for 7
    // each time, and any leak would show as a state other than 4.
    wolf->ChangeAiStateIfAllowed(4);
    EXPECT_EQ(wolf->GetAi()->GetState(), 4);
    struct Block {
        std::uint32_t status;
        bool worldChange;
    };
    // Each entry sets a single cause, so each is shown to block by itself: three status bits one
    // at a time, then the world-change flag with no status at all.
    for (Block b : {Block{0x10000, false}, Block{0x1000000, false}, Block{4, false}, Block{0, true}}) {
        wolf->SetStatus(b.status);
        g_bChangingWorld = b.worldChange;
        EXPECT_FALSE(wolf->IsCanAI()) << b.status;
        wolf->ChangeAiStateIfAllowed(7);
        EXPECT_EQ(wolf->GetAi()->GetState(), 4);
        // Both causes are undone before the next round; otherwise a later case would pass because
        // of an earlier one, and the global flag would reach other tests.
        wolf->ClearStatus(b.status);
        g_bChangingWorld = false;
    }
    // A motion without a remap is returned unchanged, so callers can pass any motion through
    // RemapMotion without asking first.
    EXPECT_EQ(wolf->RemapMotion(13), 13);
    wolf->AddMotionRemap(13, 12);
    EXPECT_EQ(wolf->RemapMotion(13), 12);
}

// --- Parts, weapon and forms ----------------------------------------------------------

TEST_F(MonsterCreation, BrokenPartsFillTwoRecordsAndAThirdOnlyNames) {
    // Kind 11 takes its three parts from the broken-parts table, where each has its own share of
    // the monster's HP, in addition to the normal body row.
    TB_MONSTER row = Row(300, 11);
    row.partsId = 21, row.parts2Id = 22, row.parts3Id = 23;
    LoadMonsters({row});
    // hpRate counts in ten-thousandths of the monster's HP: 5000 is 0.5, so 100 HP give 50, and
    // 2500 gives 25.
    auto broken = [](std::uint32_t key, const wchar_t* model, std::uint32_t partByte, std::uint32_t rate) {
        TB_MONSTER_BROKEN_PARTS r{};
        r.key = key, r.modelName = model, r.animationName = L"anim", r.partByte = partByte, r.hpRate = rate;
        return r;
    };
    LoadRows<TB_MONSTER_BROKEN_PARTS>("tb_Monster_Broken_Parts",
                                      {broken(21, L"Body", 1, 5000), broken(22, L"Arm", 2, 2500), broken(23, L"Tail", 3, 100)});
    // The body's parts id needs a normal parts row too, or creation would be refused. Its model
    // name is left empty, so the "Body" found in slot 3 can only have come from the broken-parts
    // row.
    TB_MONSTER_PARTS body{};
    body.key = 21;
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {body});
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetBreakablePart(0).partId, 21u);
    EXPECT_EQ(monster->GetBreakablePart(0).maxHp, 50);  // 100 placeholder HP x 0.5
    EXPECT_EQ(monster->GetBreakablePart(1).partId, 22u);
    EXPECT_EQ(monster->GetBreakablePart(1).hp, 25);
    // The part byte selects the slot two higher: 1 lands in slot 3 and 3 in slot 5. The third part
    // still gets its slot and model although both breakable records are taken.
    EXPECT_EQ(monster->GetSlotPart(5).model, L"Tail");  // no free record left
    EXPECT_EQ(monster->GetSlotPart(3).model, L"Body");
}

TEST_F(MonsterCreation, WeaponFormsAndMasks) {
    TB_MONSTER row = Row(300, 0);
    row.weaponId = 4;                            // weapon
    row.formPartsIds[0] = 0, row.formPartsIds[1] = 7;               // form parts
    row.formBytes[0] = 11, row.formBytes[1] = 12;             // form bytes
    row.phaseForms[1] = 2, row.phaseForms[2] = 2;             // phases 1 and 2 use form 2
    // Replaces the 7 stored a few lines above, so form 2 uses parts row 17, whose different model
    // name makes the change of body visible.
    row.formPartsIds[1] = 17, row.specialAnims[1] = L"Change";  // form 2 waits for its change motion
    // The index counts from 1 while the arrays count from 0, so 2 picks element 1. The 1500 is in
    // milliseconds and comes out as a specialTime of 1.5 seconds.
    row.form2SpecialIndex = 2, row.specialTypes[1] = 3, row.specialValuesMs[1] = 1500;  // form 2's special: entry 2, type 3
    LoadMonsters({row});
    // The body's animations hold the change (motion 46).
    const std::filesystem::path animations = std::filesystem::path(m_tables.path()) / "Animation";
    std::filesystem::create_directories(animations);
    qmtest::WriteFile((animations / "WolfForms.anim").string(), "anim 1 1 0 0 N_Stand 2.0\nanim 460 46 0 0 Change 0.5\n");
    // Both bodies name the same animation set, so motion 46 can be found whichever of the two
    // models the monster is showing.
    TB_MONSTER_PARTS body{}, raged{};
    body.key = 7, body.modelName = L"MOB_Wolf", body.animationName = L"Animation/WolfForms";
    raged.key = 17, raged.modelName = L"MOB_Wolf_Rage", raged.animationName = L"Animation/WolfForms";
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {body, raged});
    TB_MONSTER_WEAPON weapon{};
    weapon.key = 4, weapon.modelName = L"Sword", weapon.health = 90, weapon.changeThresholds[0] = 50, weapon.changeThresholds[1] = 20;
    LoadRows<TB_MONSTER_WEAPON>("tb_Monster_Weapon", {weapon});
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    // Two thresholds are set without mesh names. The entries must be kept anyway, so that the
    // second threshold, 20, stays at index 1.
    ASSERT_EQ(monster->GetWeapon().changeMeshes.size(), 2u);  // empty names still count
    EXPECT_EQ(monster->GetWeapon().changeMeshes[1].first, 20);
    EXPECT_EQ(monster->GetWeapon().health, 90u);

    // The argument counts from 0 while GetFormIndex counts from 1, so 0 applies form 1 and the
    // call with 1 further down applies form 2.
    monster->ApplyMonsterForm(0);  // form 1, whose parts id 0 sets the masks
    EXPECT_EQ(monster->GetFormIndex(), 1);
    EXPECT_EQ(monster->GetFormState().formByte, 11);
    EXPECT_EQ(monster->GetParticleContainerMask(), (std::pair<std::uint32_t, std::uint32_t>{1u << 16, 1u << 17}));
    monster->ApplyMonsterForm(2);  // phase 2 is form 2: nothing
    EXPECT_EQ(monster->GetFormIndex(), 1);
    monster->ApplyMonsterForm(1);
    EXPECT_EQ(monster->GetFormIndex(), 2);
    EXPECT_EQ(monster->GetFormState().specialType, 3);
    EXPECT_FLOAT_EQ(monster->GetFormState().specialTime, 1.5f);
    // Form 2's body comes when its change motion has played out.
    EXPECT_STREQ(monster->GetMeshModelPath(), "MOB_Wolf");
    // Applying form 2 set its data at once but left the old mesh in place; playing motion 46 to
    // its end is what releases the new body.
    monster->ChangeMotion(46, 1, 1);
    ASSERT_EQ(monster->GetCurMotion(), 46);
    // Forty steps of 0.05 s give two seconds, well over the 0.5 in the Change line. The loop stops
    // as soon as the motion leaves 46, and the bound keeps a motion that never ends from hanging
    // the run.
    for (int i = 0; i < 40 && monster->GetCurMotion() == 46; ++i) {
        // The clock and the frame step are moved together, so code that reads the absolute time
        // and code that adds up steps see the same passage of time.
        m_pTimer->SetTime(m_pTimer->GetTime() + 0.05f);
        m_pTimer->SetTimeDifference(0.05f);
        monster->UpdateMotionState();
    }
    EXPECT_STREQ(monster->GetMeshModelPath(), "MOB_Wolf_Rage");
    EXPECT_EQ(monster->GetSlotPart(3).model, L"MOB_Wolf_Rage");

    // Parts id 0 changes nothing; another id is the body at once.
    monster->ChangeMonsterParts(0);
    EXPECT_STREQ(monster->GetMeshModelPath(), "MOB_Wolf_Rage");
    // A direct parts change does not wait for a motion, unlike the change by form just before: the
    // mesh path is checked right after the call with no update in between.
    monster->ChangeMonsterParts(7);
    EXPECT_STREQ(monster->GetMeshModelPath(), "MOB_Wolf");

    // The masks are computed by a static function, so they can be checked from plain numbers. Here
    // the first is 0x01020002, the second 0x20000, and the third joins the 5 passed in with bit 8
    // to give 0x105.
    const CMonster::ParticleMasks m = CMonster::MakeParticleContainerMasks(2, 0, 1, 202, 5, 1);
    EXPECT_EQ(m.first, (1u << 1) | (1u << 24) | (1u << 17));
    EXPECT_EQ(m.second, 1u << 17);
    EXPECT_EQ(m.third, 5u | (1u << 8));
    EXPECT_EQ(CMonster::MakeParticleContainerMasks(0, -1, -1, 104, 0, 0).second, 0u);
}

// --- Monster info records -------------------------------------------------------------

class MonsterInfo : public MonsterCreation {
protected:
    // Builds a record with the common state filled in. The owner of 0xFFFFFFFF, which is -1, means
    // nobody summoned the monster, and stats, buffs and spawn box are left for each test to add.
    static STMonsterInfo Info(std::uint32_t id, std::uint32_t tableId, hkvVec3 position) {
        STMonsterInfo info;
        info.objectId = id;
        info.tableId = tableId;
        info.header.x = position.x, info.header.y = position.y, info.header.z = position.z;
        info.header.direction = 45.0f;
        info.level = 12;
        info.ownerId = 0xFFFFFFFFu;
        info.monsterHp = 800;
        info.monsterMaxHp = 1000;
        return info;
    }
    void AddSpawnBox(int id, hkvVec3 position, const char* key) {
        VMonsterSpawnBox::Spawn spawn;
        spawn.monsterObjectKey = key;
        // The scene manager takes ownership of the box. Monster records refer to it only by id, so
        // the box has to be added before a record naming it is applied.
        VGamePlugInSceneManager::GetInstance().AddEventObject(
            std::make_unique<VMonsterSpawnBox>(id, position, hkvVec3(), spawn));
    }
};

TEST_F(MonsterInfo, ASpawnBoxUnderTenUnitsPlaysItsEffectAtTenOnlyGivesItsKey) {
    LoadMonsters({Row(300, 0)});
    AddSpawnBox(31, hkvVec3(0, 0, 0), "box-a");
    AddSpawnBox(32, hkvVec3(100, 0, 0), "box-b");
    // Cleared after the boxes are added, so that whatever adding them records stays out of the
    // exact comparison below.
    m_journal.clear();
    STMonsterInfo near = Info(55, 300, hkvVec3(9.9f, 0, 0));
    near.spawnBoxId = 31;
    // Box 32 stands at x = 100, so this monster is exactly 10 units away and pins the limit as
    // strict: 9.9 plays the effect and 10 does not.
    STMonsterInfo atTen = Info(56, 300, hkvVec3(110, 0, 0));
    atTen.spawnBoxId = 32;
    m_registry->ApplyMonsterInfo(near);
    m_registry->ApplyMonsterInfo(atTen);
    // The icon entry comes before the effect, and the effect is placed at the box's own position,
    // 0 0 0, not at the monster's 9.9.
    EXPECT_EQ(m_journal, (Journal{"AddObjectMapIcon 31", "PlaySpawnBoxEffect 31 0 0 0"}));
    EXPECT_STREQ(m_registry->GetMonster(55u)->GetObjectKey(), "box-a");
    EXPECT_STREQ(m_registry->GetMonster(56u)->GetObjectKey(), "box-b");
}

// Whoever makes a monster, the spot it was made at is its spawn point: the
// AI's return distance, patrol and way home are measured from there.
TEST_F(MonsterInfo, EveryCreationPathSetsTheSpawnPoint) {
    LoadMonsters({Row(300, 0), Row(301, 9, L"Wolf")});
    // The registry, as summons, traps and spawn boxes call it.
    CMonster* made = m_registry->CreateMonster(hkvVec3(10, -2800, 5), 55, 300, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    // Each path uses a different position, so a spawn point left at the origin or taken from
    // another monster would not pass.
    EXPECT_EQ(made->GetCreatePos(), hkvVec3(10, -2800, 5));
    // A kind-9 monster whose AI starts while it is being made.
    CMonster* driven = m_registry->CreateMonster(hkvVec3(-40, 70, 0), 56, 301, nullptr, nullptr);
    ASSERT_NE(driven, nullptr);
    ASSERT_NE(driven->GetAi(), nullptr);
    EXPECT_EQ(driven->GetCreatePos(), hkvVec3(-40, 70, 0));
    // The server's monster record.
    m_registry->ApplyMonsterInfo(Info(57, 300, hkvVec3(300, 400, 0)));
    ASSERT_NE(m_registry->GetMonster(57u), nullptr);
    EXPECT_EQ(m_registry->GetMonster(57u)->GetCreatePos(), hkvVec3(300, 400, 0));
    // A scene script (the maze's places its demo monster this way).
    ASSERT_EQ(qmtest::RunLua("local om = Quillmarch.ObjectManager() "
                             "return om:CreateMonster(Quillmarch.hkvVec3(0, -3050, 10), 58, 300, 'Scripted') ~= nil"),
              "ok:true");
    ASSERT_NE(m_registry->GetMonster(58u), nullptr);
    // The scripted creation goes through the Lua binding and must set the spawn point like a
    // native call.
    EXPECT_EQ(m_registry->GetMonster(58u)->GetCreatePos(), hkvVec3(0, -3050, 10));
    // A second creation of an existing id only moves the monster.
    ASSERT_EQ(m_registry->CreateMonster(hkvVec3(90, 90, 0), 55, 300, nullptr, nullptr), made);
    // The repeat returned the same monster and asked for (90, 90, 0). The spawn point must stay
    // where the monster first appeared, or the AI would measure its way home from wherever it was
    // last moved.
    EXPECT_EQ(made->GetCreatePos(), hkvVec3(10, -2800, 5));
}

TEST_F(MonsterInfo, StateStatsAndBuffsAreAppliedAndARepeatUpdates) {
    LoadMonsters({Row(300, 0)});
    TB_BUFF buff{};
    buff.key = 7;
    LoadRows<TB_BUFF>("tb_Buff", {buff});
    STMonsterInfo info = Info(55, 300, hkvVec3(1, 2, 3));
    // Each entry is a stat index and a value. The index is the stat id less 100, so 54 is the last
    // valid one and 55 would be id 155, which must still read 0.
    info.stats.push_back({3, 1.5f});
    info.stats.push_back({54, 2.5f});
    info.stats.push_back({55, 9.0f});  // beyond the stat array: skipped
    // Only the low 16 bits of 0x10007 name the buff, which gives 7 and matches the row loaded
    // above. The 4.0 is the remaining time and the 9 the buff's owner.
    info.buffs.push_back({0x10007, 4.0f, 0, 9, 1});
    m_registry->ApplyMonsterInfo(info);
    CMonster* monster = m_registry->GetMonster(55u);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetHp(), 800);
    EXPECT_EQ(monster->GetMaxHp(), 1000);
    // Index 3 is the ability stat of id 103, index 54 that of id 154.
    EXPECT_FLOAT_EQ(monster->GetStatValue(103), 1.5f);
    EXPECT_FLOAT_EQ(monster->GetStatValue(154), 2.5f);
    EXPECT_FLOAT_EQ(monster->GetStatValue(155), 0.0f);
    EXPECT_FLOAT_EQ(monster->GetTargetYaw(), 45.0f);
    EXPECT_EQ(monster->GetBuffSlot(0).buffId, 7);
    EXPECT_FLOAT_EQ(monster->GetBuffSlot(0).remaining, 4.0f);
    EXPECT_EQ(monster->m_dwOwnerID, 0xFFFFFFFFu);  // owner -1: no summon step

    // Same object id with a new position, HP and buff time: the record has to find the existing
    // monster and update it.
    info.header.x = 50;
    info.monsterHp = 300;
    info.buffs[0].remainingTime = 2.0f;
    m_registry->ApplyMonsterInfo(info);
    EXPECT_EQ(m_registry->GetMonster(55u), monster);
    EXPECT_EQ(m_registry->GetMonsterCount(), 1);
    EXPECT_EQ(monster->GetHp(), 300);
    EXPECT_FLOAT_EQ(monster->GetBuffSlot(0).remaining, 2.0f);
    // The repeated buff refreshed slot 0. An empty slot 1 shows that it was not added a second
    // time.
    EXPECT_EQ(monster->GetBuffSlot(1).buffId, 0);
    // Loads the table empty again so the buff row does not remain for tests that run later.
    LoadRows<TB_BUFF>("tb_Buff", {});
}

TEST_F(MonsterInfo, AHelperGetsItsNameAndLevelAndASummonItsOwner) {
    // Kind 10 is the helper kind, the one whose name and level are asked from the world by object
    // id.
    TB_MONSTER helper = Row(300, 10);
    LoadMonsters({helper, Row(301, 0)});
    m_world.helperId = 55;
    m_world.helperText = L"Ann";
    m_world.helperLevel = 30;
    m_registry->ApplyMonsterInfo(Info(55, 300, hkvVec3()));
    CMonster* monster = m_registry->GetMonster(55u);
    ASSERT_NE(monster, nullptr);
    EXPECT_STREQ(monster->GetName(), "Grey Wolf(Ann)");
    EXPECT_EQ(monster->GetLevel(), 30);
    // A helper without a record keeps its name and the record's level.
    m_registry->ApplyMonsterInfo(Info(56, 300, hkvVec3()));
    EXPECT_STREQ(m_registry->GetMonster(56u)->GetName(), "Grey Wolf");
    EXPECT_EQ(m_registry->GetMonster(56u)->GetLevel(), 12);
    // "Grey Wolf(" is 10 units: a text of 120 leaves room for 117 of it.
    m_world.helperId = 58;
    m_world.helperText = std::wstring(120, L'x');
    m_registry->ApplyMonsterInfo(Info(58, 300, hkvVec3()));
    // The limit is 127 units: "Grey Wolf(" takes 10 and 117 of the 120 letters fill the rest, so
    // the closing bracket is lost along with the last three letters.
    EXPECT_EQ(std::string(m_registry->GetMonster(58u)->GetName()), "Grey Wolf(" + std::string(117, 'x'));
    EXPECT_EQ(LogLinesWith("ApplyMonsterInfo>> helper name cut to 127 units").size(), 1u);

    STMonsterInfo summon = Info(57, 301, hkvVec3());
    // The owner, 56, is a monster created earlier in this test, and the summon's owner type is
    // expected to say so.
    summon.ownerId = 56;
    m_registry->ApplyMonsterInfo(summon);
    EXPECT_EQ(m_registry->GetMonster(57u)->m_dwOwnerID, 56u);
    EXPECT_EQ(m_registry->GetMonster(57u)->m_byOwnerType, CGameObject::TYPE_MONSTER);
}

// The same records as the server sends them: monster-info lists on the
// loopback server reach the play scene's handler and build the monsters.
class MonsterInfoOnTheWire : public MonsterInfo {
protected:
    void SetUp() override {
        // The registry and its world come first, because records arriving over the socket are
        // applied to them. The server must be listening before the parser's socket connects.
        MonsterInfo::SetUp();
        ASSERT_TRUE(m_server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(m_server));
    }
    void TearDown() override {
        // Taken down in the opposite order: the client socket is closed before the server it talks
        // to, and both are gone before the registry is.
        qmtest::ResetParserSocket();
        m_server.Stop();
        MonsterInfo::TearDown();
    }
    void SendList(const std::vector<STMonsterInfo>& monsters) {
        STMonsterInList list;
        list.monsters = monsters;
        // The combined command id is split into its main and sub parts to frame the record. A
        // failing ASSERT leaves only this helper, so the callers' waits are what stop a test whose
        // list never arrived.
        ASSERT_TRUE(m_server.Send(qmloop::ScriptedLogin::RecordFrame(
            GetMainCmd(eSUB_CMD_IN_INFO_MONSTER), GetSubCmd(eSUB_CMD_IN_INFO_MONSTER), list)));
    }
    // Pumps the received messages to the scene until the test holds (or 3 s
    // of wall time).
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 1500; ++i) {
            // Messages are handled on the test's own thread inside Update, so the condition never
            // runs alongside a handler and may read the registry without locking.
            CPacketParser::GetInstance().Update(1.0f / 120.0f);
            // Tested right after each update and before the sleep, so a condition that already
            // holds costs no waiting. 1500 rounds of 2 ms make up the three seconds.
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool Journaled(const std::string& line) const {
        // Looks for a whole line anywhere in the journal, regardless of order, since other entries
        // may come between when records arrive over the network.
        return std::find(m_journal.begin(), m_journal.end(), line) != m_journal.end();
    }

    qmloop::LoopbackServer m_server;
    // Has to exist while messages are pumped, as it is the scene whose handlers turn the received
    // records into monsters.
    PlayScene m_scene;
};

TEST_F(MonsterInfoOnTheWire, AListBuildsItsMonstersAndARepeatUpdatesOne) {
    LoadMonsters({Row(300, 0), Row(310, 10)});
    TB_BUFF buff{};
    buff.key = 7;
    LoadRows<TB_BUFF>("tb_Buff", {buff});
    AddSpawnBox(31, hkvVec3(0, 0, 0), "box-a");
    AddSpawnBox(32, hkvVec3(100, 0, 0), "box-b");
    m_world.helperId = 57;
    m_world.helperText = L"Ann";
    m_world.helperLevel = 30;
    m_journal.clear();

    STMonsterInfo near = Info(55, 300, hkvVec3(9.9f, 0, 0));
    near.spawnBoxId = 31;
    STMonsterInfo atTen = Info(56, 300, hkvVec3(110, 0, 0));
    atTen.spawnBoxId = 32;
    STMonsterInfo helper = Info(57, 310, hkvVec3(300, 0, 0));
    STMonsterInfo buffed = Info(58, 300, hkvVec3(400, 0, 0));
    buffed.buffs.push_back({0x10007, 4.0f, 2, 9, 1});
    SendList({near, atTen, helper, buffed});
    // Waiting for the full count of four guarantees that the whole list has been applied. It is an
    // ASSERT because the lines below dereference all four monsters.
    ASSERT_TRUE(PumpUntil([&] { return m_registry->GetMonsterCount() == 4; }));

    // The spawn box under 10 units plays its effect; the one at 10 only
    // gives its key.
    EXPECT_TRUE(Journaled("PlaySpawnBoxEffect 31 0 0 0"));
    EXPECT_TRUE(Journaled("AddObjectMapIcon 31"));
    EXPECT_FALSE(Journaled("PlaySpawnBoxEffect 32 100 0 0"));
    EXPECT_STREQ(m_registry->GetMonster(55u)->GetObjectKey(), "box-a");
    EXPECT_STREQ(m_registry->GetMonster(56u)->GetObjectKey(), "box-b");
    // The helper's name and level.
    EXPECT_STREQ(m_registry->GetMonster(57u)->GetName(), "Grey Wolf(Ann)");
    EXPECT_EQ(m_registry->GetMonster(57u)->GetLevel(), 30);
    // Owner -1: no summon step; the buff went through the mover's buff calls.
    CMonster* monster = m_registry->GetMonster(58u);
    EXPECT_EQ(monster->m_dwOwnerID, 0xFFFFFFFFu);
    EXPECT_EQ(monster->m_byOwnerType, 0);
    EXPECT_EQ(monster->GetBuffSlot(0).buffId, 7);
    EXPECT_EQ(monster->GetBuffSlot(0).ownerId, 9u);
    EXPECT_FLOAT_EQ(monster->GetBuffSlot(0).remaining, 4.0f);

    // A repeat of 58 moves it and updates its state; nothing is built twice.
    buffed.header.x = 450;
    buffed.monsterHp = 120;
    buffed.level = 20;
    buffed.buffs[0].remainingTime = 1.5f;
    SendList({buffed});
    // The count cannot signal this second list, since it must stay at 4, so the new HP of 120 is
    // used: it differs from the 800 of the first record.
    ASSERT_TRUE(PumpUntil([&] { return monster->GetHp() == 120; }));
    EXPECT_EQ(m_registry->GetMonster(58u), monster);
    EXPECT_EQ(m_registry->GetMonsterCount(), 4);
    EXPECT_EQ(monster->GetLevel(), 20);
    EXPECT_FLOAT_EQ(monster->GetPhysicsControl()->GetPosition().x, 450.0f);
    EXPECT_FLOAT_EQ(monster->GetBuffSlot(0).remaining, 1.5f);
    EXPECT_EQ(monster->GetBuffSlot(1).buffId, 0);
    LoadRows<TB_BUFF>("tb_Buff", {});
}

// Motions the server reserves for a monster (23, 20): played on the monster
// at once when it is there, else when its record builds it; another id's
// reservations wait for theirs, and a body cut short reserves nothing.
TEST_F(MonsterInfoOnTheWire, ReservedMotionsPlayOnTheMonsterNowOrWhenItsRecordBuildsIt) {
    LoadMonsters({Row(300, 0)});
    using Motions = std::vector<std::pair<std::int16_t, std::int16_t>>;
    const auto reserve = [&](std::uint32_t id, std::int16_t first, std::int16_t second) {
        STU32TwoU16 body;
        body.first = id;
        // The values travel as unsigned 16-bit numbers, so -6 is sent as 65530 and has to come
        // back as -6 in the monster's signed pair.
        body.second = static_cast<std::uint16_t>(first);
        body.third = static_cast<std::uint16_t>(second);
        ASSERT_TRUE(m_server.Send(qmloop::ScriptedLogin::RecordFrame(23, 20, body)));
    };
    const auto motions = [&](std::uint32_t id) {
        const CMonster* monster = m_registry->GetMonster(id);
        // An unknown monster yields an empty list, so the lambda can be used in a wait condition
        // before the monster has been built.
        return monster ? monster->GetReservedMotions() : Motions{};
    };
    // Before the monster: kept.
    reserve(55, 3, 4);
    reserve(55, 5, -6);
    reserve(56, 1, 1);
    // Kept reservations have no visible effect yet, so the handler's log lines are counted
    // instead. All three must be in before the record is sent, or the test would not exercise the
    // waiting path.
    ASSERT_TRUE(PumpUntil([&] { return LogLinesWith("receive_eSUB_CMD_MONSTER_RESERVE_MOTION").size() == 3; }));
    SendList({Info(55, 300, hkvVec3(10, 0, 0))});
    ASSERT_TRUE(PumpUntil([&] { return m_registry->GetMonster(55u) != nullptr; }));
    // Reservations are handed over in the order they arrived, and the one for 56 must not be among
    // them.
    EXPECT_EQ(motions(55), (Motions{{3, 4}, {5, -6}}));
    // The monster there: played at once, once.
    reserve(55, 7, 8);
    ASSERT_TRUE(PumpUntil([&] { return motions(55).size() == 3; }));
    // The exact list also shows that the kept reservations were used up when the monster was
    // built: replaying them would add 3, 4 and 5, -6 again.
    EXPECT_EQ(motions(55), (Motions{{3, 4}, {5, -6}, {7, 8}}));
    // The other id's reservation waited for its own monster.
    SendList({Info(56, 300, hkvVec3(20, 0, 0))});
    ASSERT_TRUE(PumpUntil([&] { return m_registry->GetMonster(56u) != nullptr; }));
    EXPECT_EQ(motions(56), (Motions{{1, 1}}));
    // A body without its motion values reserves nothing: the monster built
    // after it has none.
    STOneU32 cut;
    cut.value = 57;
    // Sent under the same command but with the id alone, so the handler finds no motion values. It
    // must drop the message whole and not keep a reservation of zeros for 57.
    ASSERT_TRUE(m_server.Send(qmloop::ScriptedLogin::RecordFrame(23, 20, cut)));
    ASSERT_TRUE(PumpUntil(
        [&] { return !LogLinesWith("receive_eSUB_CMD_MONSTER_RESERVE_MOTION : unreadable body").empty(); }));
    SendList({Info(57, 300, hkvVec3(30, 0, 0))});
    ASSERT_TRUE(PumpUntil([&] { return m_registry->GetMonster(57u) != nullptr; }));
    EXPECT_TRUE(motions(57).empty());
    EXPECT_EQ(motions(55).size(), 3u);
}

// --- NPCs ------------------------------------------------------------------------------

class NpcCreation : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        TB_NPC npc{};
        npc.key = 400, npc.resourceName = L"NPC_Smith", npc.partsId = 9, npc.scriptId = 90, npc.radius = 30, npc.height = 180;
        TB_NPC nameless = npc;
        // Script row 91 is never loaded, so this NPC has no text to be named by; likewise parts
        // row 10 below does not exist, which makes 402 impossible to build.
        nameless.key = 401, nameless.scriptId = 91;
        TB_NPC noParts = npc;
        noParts.key = 402, noParts.partsId = 10;
        LoadRows<TB_NPC>("tb_NPC", {npc, nameless, noParts});
        TB_NPC_PARTS parts{};
        parts.key = 9, parts.modelName = L"NPC/Smith.model", parts.animationName = L"NPC/Smith";
        LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {parts});
        TB_NPC_SCRIPT script{};
        script.key = 90, script.text = L"Smith";
        LoadRows<TB_NPC_SCRIPT>("tb_NPC_Script", {script});
    }
    static CObjectMng::NpcInfo Info(std::uint32_t id, std::uint32_t tableId, hkvVec3 position = {}) {
        CObjectMng::NpcInfo info;
        // Yaw, sector and waypoint get distinct non-zero values, so the queue test can see that
        // each of them reaches the finished NPC.
        info.id = id, info.tableId = tableId, info.position = position, info.yaw = 90.0f, info.sector = 4;
        info.waypoint = 8;
        return info;
    }
};

TEST_F(NpcCreation, NamesFromTheArgumentTheScriptRowOrNameless) {
    CNpc* named = m_registry->CreateNpc(hkvVec3(), 1, 400, "Bob");
    // An empty string counts as no name, just like null in the next call, so both go on to the
    // script row; only the missing row leads to the nameless form.
    CNpc* fromScript = m_registry->CreateNpc(hkvVec3(), 2, 400, "");
    CNpc* nameless = m_registry->CreateNpc(hkvVec3(), 3, 401, nullptr);
    ASSERT_TRUE(named && fromScript && nameless);
    EXPECT_STREQ(named->GetName(), "Bob");
    EXPECT_STREQ(fromScript->GetName(), "Smith");
    EXPECT_STREQ(nameless->GetName(), "nameless:NPC_Script_ID(91)");
    // The body part is the NPC's mesh.
    EXPECT_STREQ(named->GetMeshModelPath(), "NPC/Smith.model");
    EXPECT_STREQ(named->GetMeshAnimPath(), "NPC/Smith");
    EXPECT_EQ(m_registry->GetNpc("Smith"), fromScript);
    // The parts row is missing, so nothing is created and the log names both ids. The despawned id
    // further down is refused although its row and parts are fine.
    EXPECT_EQ(m_registry->CreateNpc(hkvVec3(), 4, 402, nullptr), nullptr);
    EXPECT_EQ(LogLinesWith("CreateNpc>> Wrong NPC parts table ID(402 / 10)").size(), 1u);
    m_registry->AddDespawnedNpc(400);
    EXPECT_EQ(m_registry->CreateNpc(hkvVec3(), 5, 400, nullptr), nullptr);
}

TEST_F(NpcCreation, ACreatedNpcStartsItsFirstMotionAndAModelWithoutSequencesIsMarkedSpawnless) {
    // No animation file has been written for "NPC/Smith" in this test, so the parts row names a
    // set that brings no sequences.
    CNpc* npc = m_registry->CreateNpc(hkvVec3(), 1, 400, "Bob");
    ASSERT_NE(npc, nullptr);
    // The model has no sequences: motion 1 is asked for and found missing.
    EXPECT_TRUE(npc->IsNoSpawn());
}

// The NPC's animations hold both battle turns: once its set is loaded it
// knows it has the turn and the wide turn (the turn update plays them).
TEST_F(NpcCreation, AnNpcWhoseAnimationsHoldTurnsKnowsItsTurns) {
    const std::filesystem::path npcs = std::filesystem::path(m_tables.path()) / "NPC";
    std::filesystem::create_directories(npcs);
    // The file name follows from the parts row's animation name, "NPC/Smith", with ".anim" added.
    // Both turn lines carry motion 7 and differ in the number after it, 0 for the turn and 1 for
    // the wide turn.
    qmtest::WriteFile((npcs / "Smith.anim").string(),
                      "anim 1 1 0 1 B_Stand 2.0\nanim 70 7 0 1 B_Turn 0.5\nanim 71 7 1 1 B_Turn_Wide 0.5\n");
    // Unlike the monster fixture, this one does not register the data directory itself, so the
    // test does so here and removes it again further down.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
    CNpc* npc = m_registry->CreateNpc(hkvVec3(), 1, 400, "Bob");
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->HasTurnAnimation());
    EXPECT_TRUE(npc->HasWideTurnAnimation());
    // Without the wide one only the turn.
    qmtest::WriteFile((npcs / "Smith.anim").string(), "anim 1 1 0 1 B_Stand 2.0\nanim 70 7 0 1 B_Turn 0.5\n");
    // The file was rewritten under the same name, so this NPC must be given the new content and
    // not a set remembered from the first one.
    CNpc* other = m_registry->CreateNpc(hkvVec3(), 2, 400, "Ann");
    VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->HasTurnAnimation());
    EXPECT_FALSE(other->HasWideTurnAnimation());
}

TEST_F(NpcCreation, TheQueueBuildsOneNpcPerHalfSecondInArrivalOrder) {
    m_registry->AddPendingNpc(Info(1, 400, hkvVec3(1, 1, 0)));
    m_registry->AddPendingNpc(Info(2, 401));
    m_registry->AddPendingNpc(Info(3, 999));  // no row: dropped all the same
    m_registry->AddPendingNpc(Info(4, 400));
    // Just short of half a second, so nothing may be built; the next 0.01 completes it, showing
    // that time is added up over calls.
    m_registry->CreatePendingNpc(0.49f);
    EXPECT_EQ(m_registry->GetNpcCount(), 0);
    m_registry->CreatePendingNpc(0.01f);
    ASSERT_EQ(m_registry->GetNpcCount(), 1);
    CNpc* first = m_registry->GetNpc(1u);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GetTargetYaw(), 90.0f);
    EXPECT_EQ(first->GetSectorID(), 4);
    EXPECT_EQ(first->GetCurrentWaypoint(), 8);
    // The timer started again after the first NPC: 0.3 is not enough and the following 0.2 brings
    // it to 0.5.
    m_registry->CreatePendingNpc(0.3f);
    EXPECT_EQ(m_registry->GetNpcCount(), 1);
    m_registry->CreatePendingNpc(0.2f);
    EXPECT_NE(m_registry->GetNpc(2u), nullptr);
    // Record 3 has no table row. It uses up its turn and leaves the queue, so one record, number
    // 4, is still pending while the NPC count stays at 2.
    m_registry->CreatePendingNpc(0.5f);
    EXPECT_EQ(m_registry->GetPendingNpcCount(), 1);
    EXPECT_EQ(m_registry->GetNpcCount(), 2);
    // Leaving before being built: the record goes, the answer is false.
    EXPECT_FALSE(m_registry->DestroyNpc(4));
    EXPECT_EQ(m_registry->GetPendingNpcCount(), 0);
}

TEST_F(NpcCreation, ARepeatMovesTheNpc) {
    CNpc* npc = m_registry->CreateNpc(hkvVec3(), 1, 400, nullptr);
    ASSERT_NE(npc, nullptr);
    // The repeat names a different table row, 401, but the id decides: the existing NPC is moved
    // and returned, and no second one is made.
    EXPECT_EQ(m_registry->CreateNpc(hkvVec3(5, 6, 7), 1, 401, nullptr), npc);
    EXPECT_EQ(npc->GetPhysicsControl()->GetPosition(), hkvVec3(5, 6, 7));
    EXPECT_EQ(m_registry->GetNpcCount(), 1);
    m_registry->AddPendingNpc(Info(9, 400));
    // Must empty the waiting queue as well as destroy the built NPCs; otherwise number 9 would
    // appear half a second after everything was cleared.
    m_registry->DestroyAllNpc();
    EXPECT_EQ(m_registry->GetPendingNpcCount(), 0);
}

}  // namespace
}  // namespace regtest::monster_creation_test

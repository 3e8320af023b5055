// The party, its member records and the quest manager as scripts see them:
// the party's reads on its member list and leader, copies of member records
// owned by the script, the record's fields, the quest manager's questions
// (answered from the manager's records), a quest manager made by a script and
// the cutscene player's cast.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisError.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Support/QuestRows.h"
#include "RegistryFixture.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptTestSupport.h"

namespace script_party_quest_test {

namespace {

using qmtest::RunLua;

struct Case {
    const char* code;
    const char* expected;
};

SPartyInfo Member(std::uint32_t id, int hp) {
    SPartyInfo m;
    m.dwMemberID = id;
    m.nHP = hp;
    m.strName[0] = u'A';
    return m;
}

class ScriptPartyQuestTest : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ScriptHookJournal::Clear();
        ASSERT_EQ(RunLua("party = Quillmarch.PartyManager() quest = QuestHandler return swig_type(quest)"),
                  "ok:CQuestMgr *");
    }
    void TearDown() override {
        CParty::GetInstance() = CParty();
        ScriptHookJournal::Clear();
        RegistryTest::TearDown();
    }
    static lua_State* L() { return VScriptResourceManager::GetInstance()->GetMasterState(); }
};

TEST_F(ScriptPartyQuestTest, PartyReadsItsMembersAndLeader) {
    CParty& party = CParty::GetInstance();
    // No party, no local character.
    const Case alone[] = {
        {"return party:IsParty(), party:IsPartyLeader(), party:GetPartyMemberCount()", "ok:0,0,0"},
        {"return party:GetPartyLeaderID() == 4294967295, party:GetPartyLeaderID() - 4294967294", "ok:true,1"},
        {"return tostring(party)", "ok:Party : Player Member Count [0]"},
        {"return party:GetPartyMember(0)",
         "error:Error in CParty_GetPartyMember (arg 2), the index must lie from 0 to the member count - 1"},
        {"return party:IsPartyMember(7)", "ok:0"},
    };
    for (const Case& c : alone) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;

    AddMyPlayer(7);
    party.SetMemberList({Member(7, 100), Member(8, 200)});
    party.SetPartyLeaderID(7);
    const Case two[] = {
        {"return party:IsParty(), party:IsPartyLeader(), party:GetPartyMemberCount()", "ok:1,1,2"},
        {"return type(party:IsParty()), type(party:IsPartyMember(8))", "ok:number,number"},
        // Own id: not a member to the script, though it is in the list.
        {"return party:IsPartyMember(7), party:IsPartyMember(8), party:IsPartyMember(9)", "ok:0,1,0"},
        {"return party:GetPartyLeaderID()", "ok:7"},
        {"return tostring(party)", "ok:Party : Player Member Count [2]"},
        {"return party:GetPartyMember(1).dwMemberID, party:GetPartyMember(1).nHP", "ok:8,200"},
        {"return party:GetPartyMember(2)",
         "error:Error in CParty_GetPartyMember (arg 2), the index must lie from 0 to the member count - 1"},
        {"return party:GetPartyMember(-1)",
         "error:Error in CParty_GetPartyMember (arg 2), the index must lie from 0 to the member count - 1"},
        // A copy: its change leaves the party; two reads are two objects.
        {"local m = party:GetPartyMember(0) m.nHP = 5 return m.nHP, party:GetPartyMember(0).nHP", "ok:5,100"},
        {"return swig_equals(party:GetPartyMember(0), party:GetPartyMember(0))", "ok:false"},
        {"return tostring(Quillmarch.CParty_Cast(nil))", "ok:nil"},
    };
    for (const Case& c : two) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;
    party.SetPartyLeaderID(8);
    EXPECT_EQ(RunLua("return party:IsPartyLeader()"), "ok:0");
    EXPECT_EQ(party.GetMemberList()[0].nHP, 100);
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
    lua_gc(L(), LUA_GCCOLLECT, 0);
}

TEST_F(ScriptPartyQuestTest, PartyChangesReachTheRoster) {
    AddMyPlayer(7);
    CParty& party = CParty::GetInstance();
    party.SetMemberList({Member(8, 200), Member(9, 50)});
    party.SetPartyLeaderID(7);
    // A nil record adds nothing; a member leaves; the leader changes.
    EXPECT_EQ(RunLua("party:AddPartyUser(nil) party:DeletePartyUser(8) party:ChangePartyLeader(9) "
                     "return party:GetPartyMemberCount(), party:GetPartyMember(0).dwMemberID, party:GetPartyLeaderID(), "
                     "party:IsPartyLeader()"),
              "ok:1,9,9,0");
    EXPECT_EQ(RunLua("party:ChangePartyLeader(-1)"), "error:number must not be negative");
    EXPECT_EQ(party.GetPartyLeaderID(), 9u);
    // The party goes whole.
    EXPECT_EQ(RunLua("party:UpdatePartyMemberStatus() party:RefreshPartyUI() party:DeleteParty() "
                     "return party:IsParty(), party:GetPartyMemberCount()"),
              "ok:0,0");
    EXPECT_EQ(party.GetPartyLeaderID(), CParty::kNoLeader);
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
}

TEST_F(ScriptPartyQuestTest, MemberRecordFields) {
    const Case cases[] = {
        {"local r = Quillmarch.SPartyInfo() return r.dwMemberID, r.strName, r.byLevel, r.nHP, r.bLogin",
         "ok:0,,0,0,false"},
        {"return Quillmarch.SPartyInfo(1)", "error:Error in SPartyInfo::SPartyInfo expected 0..0 args, got 1"},
        {"local r = Quillmarch.SPartyInfo() r.strName = string.rep('abcdefghij', 3) return r.strName, #r.strName",
         "ok:abcdefghijabcdefghija,21"},
        // A character of two UTF-16 units at the limit is left out whole.
        {"local r = Quillmarch.SPartyInfo() r.strName = string.rep('x', 20) .. '\\240\\159\\152\\128' return #r.strName",
         "ok:20"},
        {"local r = Quillmarch.SPartyInfo() r.strName = string.rep('x', 19) .. '\\240\\159\\152\\128' return #r.strName",
         "ok:23"},
        {"local r = Quillmarch.SPartyInfo() r.byLevel = 300 r.byClass = 255 return r.byLevel, r.byClass", "ok:44,255"},
        {"local r = Quillmarch.SPartyInfo() r.byLevel = -1", "error:number must not be negative"},
        {"local r = Quillmarch.SPartyInfo() r.byClass = -1", "error:number must not be negative"},
        {"local r = Quillmarch.SPartyInfo() r.dwMemberID = -1", "error:number must not be negative"},
        {"local r = Quillmarch.SPartyInfo() r.dwMemberID = 4294967295 r.nMapID = -3 r.nChannel = 2 r.bLogin = true "
         "return r.dwMemberID, r.nMapID, r.nChannel, r.bLogin",
         "ok:4294967295,-3,2,true"},
        {"local r = Quillmarch.SPartyInfo() r.bLogin = 1", "error:Error in bLogin (arg 2), expected 'bool' got 'number'"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;
    lua_gc(L(), LUA_GCCOLLECT, 0);
}

// The nine questions: the kind of each answer, the empty answers and the
// answers a test set, the episode written through the cell.
TEST_F(ScriptPartyQuestTest, QuestQuestionsAnswerFromTheManager) {
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.ClearAll();
    qmtest::SetDwordCell(L(), "episode", 99);
    EXPECT_EQ(RunLua("return quest:IsRegisterEpisodeAlarm(1), quest:HasEpisode(1), quest:GetEpisodeStatus(1), "
                     "quest:GetIssueEpisodeFromNPC(2), quest:GetEpisodeStatusByNPCID(2, episode), "
                     "quest:GetEpisodeTalkFromNPC(2), quest:IsCompleteEpisode(8), quest:IsProgressCondition(3), "
                     "quest:IsCompleteCondition(3)"),
              "ok:0,0,0,false,0,4294967295,0,0,0");
    EXPECT_EQ(qmtest::CellValue(L(), "episode", false), 0);

    // Episode 1 accepted from NPC 2 with a talk to NPC 2 running, in the
    // alarm list; episode 8 (completion bit 0) completed.
    qmtest::LoadQuestTables({{.id = 1, .bitIndex = 5, .conditions = {3}, .startNpc = 2}, {.id = 8, .bitIndex = 0}},
                            {{.id = 3, .kind = 0, .targetType = 0, .target = 2, .goal = 1}});
    quests.Init();
    quests.SetClassInfo(1, 0);
    std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {0x01};
    quests.ApplyCompletedList(bits, sizeof bits);
    quests.ApplyAcceptedEpisode(1, 0);
    quests.FindCompleteEpisode(1)->alarmRegistered = true;
    EXPECT_EQ(RunLua("return quest:IsRegisterEpisodeAlarm(1), quest:HasEpisode(1), quest:GetEpisodeStatus(1), "
                     "quest:GetIssueEpisodeFromNPC(2), quest:GetEpisodeStatusByNPCID(2, episode), "
                     "quest:GetEpisodeTalkFromNPC(2), quest:IsCompleteEpisode(8), quest:IsProgressCondition(3), "
                     "quest:IsCompleteCondition(3), quest:IsRegisterEpisodeAlarm(4294967295)"),
              "ok:1,1,5,true,6,3,1,1,0,0");
    EXPECT_EQ(qmtest::CellValue(L(), "episode", false), 1) << "the episode the status refers to";
    quests.ClearAll();
    qmtest::UnloadQuestTables();
    quests.Init();
}

// A giver whose id does not name an NPC (its kind byte is not 0) is nobody
// the question asks about, though the number matches.
TEST_F(ScriptPartyQuestTest, AGiverThatIsNoNpcDoesNotCount) {
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.ClearAll();
    // Episode 1's giver id 2 names no NPC (kind 1); episode 6's giver 3 does.
    qmtest::LoadQuestTables({{.id = 1, .bitIndex = 5, .startNpc = 2, .startNpcKind = 1},
                             {.id = 6, .bitIndex = 6, .startNpc = 3}},
                            {});
    quests.Init();
    quests.SetClassInfo(1, 0);
    quests.ApplyAcceptedEpisode(1, 0);
    quests.ApplyAcceptedEpisode(6, 0);
    EXPECT_EQ(RunLua("return quest:GetIssueEpisodeFromNPC(2), quest:GetIssueEpisodeFromNPC(3)"), "ok:false,true");
    quests.ClearAll();
    qmtest::UnloadQuestTables();
    quests.Init();
}

// A manager of the script's own: empty answers, never on the per-frame
// callback, and gone once collected.
TEST_F(ScriptPartyQuestTest, ScriptMadeQuestManagerLeavesNoCallback) {
    VCallback& frame = Vision::Callbacks().OnUpdateSceneBegin;
    const int before = frame.GetCallbackCount();
    qmtest::SetDwordCell(L(), "episode", 5);
    EXPECT_EQ(RunLua("own = Quillmarch.CQuestMgr() return swig_type(own), own:HasEpisode(1), "
                     "own:GetIssueEpisodeFromNPC(1), own:GetEpisodeTalkFromNPC(1), own:GetEpisodeStatusByNPCID(1, episode)"),
              "ok:CQuestMgr *,0,false,4294967295,0");
    EXPECT_EQ(frame.GetCallbackCount(), before) << "an empty manager has nothing to refresh";
    EXPECT_EQ(RunLua("return Quillmarch.CQuestMgr(1)"), "error:Error in CQuestMgr::CQuestMgr expected 0..0 args, got 1");
    EXPECT_EQ(RunLua("own = nil collectgarbage() collectgarbage()"), "ok:");
    EXPECT_EQ(frame.GetCallbackCount(), before);
}

}  // namespace

namespace {

// Casts take only live objects of their class: an entity is no cutscene
// player (nil and the warning); a cutscene player is one.
TEST_F(ScriptPartyQuestTest, CutscenePlayerCastTakesOnlyCutscenePlayers) {
    CMonster* monster = Make<CMonster>("CMonster", 401);
    LUA_PushObjectProxy(L(), monster);
    lua_setglobal(L(), "entity");
    CutSceneManager_cl manager;
    VScript::PushObject(L(), QuillmarchType(QmType::VisTypedEngineObject_cl), &manager, false);
    lua_setglobal(L(), "engineobject");
    VisError_cl::ClearJournal();
    EXPECT_EQ(RunLua("return Quillmarch.CutSceneManager_cl_Cast(entity)"), "ok:nil");
    ASSERT_FALSE(VisError_cl::Journal().empty());
    EXPECT_EQ(VisError_cl::Journal().back().text, "[Lua] Cannot cast to CutSceneManager_cl!");
    EXPECT_EQ(RunLua("local c = Quillmarch.CutSceneManager_cl_Cast(engineobject) return swig_type(c), c:IsPlay(), "
                     "c:IsCutPlay('x')"),
              "ok:CutSceneManager_cl *,false,false");
    EXPECT_EQ(RunLua("return Quillmarch.CutSceneManager_cl_Cast(nil)"), "ok:nil");
    lua_pushnil(L());
    lua_setglobal(L(), "engineobject");
}

}  // namespace

}  // namespace script_party_quest_test

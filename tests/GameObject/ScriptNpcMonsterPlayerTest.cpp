// NPCs, monsters, players and the local player as scripts reach them: the
// NPC switch and highlight, the monster's AI and notify mark, the text
// forms, the player accessors and motion overloads, and the local player's
// tutorial and alpha lists, skills and its script-made objects.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Engine/VScriptManager.h"
#include "Engine/VType.h"
#include "Engine/VisGame.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "RegistryFixture.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptTestSupport.h"
#include "System/AreaPorts.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Support/TestPaths.h"

namespace script_npc_monster_player_test {

namespace {

struct Case {
    const char* code;
    const char* expected;
};

// The head-up display's cross-hair as the NPC highlight sets it.
class RecordingHud : public IHudPort {
public:
    // Answers whatever the test sets, so the same recorder plays both a game with a head-up
    // display and one without.
    bool HasHeadUpDisplay() override { return present; }
    void SetCrossHairType(int type) override { types.push_back(type); }
    bool present = true;
    std::vector<int> types;
};

// Records the callbacks as text so that a test can compare them in order. Calls() empties the list
// as it answers, so each reading covers what happened since the last one. The boolean goes through
// tostring because Lua cannot join a boolean to a text.
const char* const kSceneScript =
    "calls = {}\n"
    "function OnStartSceneScript() end\n"
    "function OnTriggerSectorEvent(a, b, c, d)\n"
    "    calls[#calls + 1] = 'OnTriggerSectorEvent ' .. a .. ' ' .. b .. ' ' .. swig_type(c) .. ' ' .. tostring(d)\n"
    "end\n"
    "function OnObjectStatus(o) calls[#calls + 1] = 'OnObjectStatus ' .. o:GetID() end\n"
    "function Calls() local text = table.concat(calls, ';'); calls = {}; return text end\n";

// Gives each test one character of each kind under a script global of the same name, with the
// recording scene script loaded and the recording display in place.
class ScriptCharacters : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The scene script is written to the test's own table folder and loaded before the
        // characters are made.
        qmtest::WriteFile(m_tables / "Characters.lua", kSceneScript);
        GameScriptManager::GetInstance().RunSceneScript((m_tables / "Characters.lua").c_str());
        npc = Make<CNpc>("CNpc", 301, hkvVec3(1, 2, 3));
        monster = Make<CMonster>("CMonster", 302, hkvVec3(1, 2, 3));
        player = Make<CPlayer>("CPlayer", 303, hkvVec3(4, 5, 6));
        me = AddMyPlayer(304);
        // The keys show up in the texts that tostring gives for these objects, such as "CMonster:
        // 'Boar'".
        npc->SetObjectKey("Guard");
        monster->SetObjectKey("Boar");
        player->SetObjectKey("Hero");
        Push("npc", npc);
        Push("monster", monster);
        Push("player", player);
        Push("me", me);
        // Cleared last, so that hook calls made while the characters were set up do not count in a
        // test.
        ScriptHookJournal::Clear();
        SetHudPort(&hud);
    }
    void TearDown() override {
        // The display is a member of the fixture, so the port must let go of it before the fixture
        // is destroyed.
        SetHudPort(nullptr);
        RegistryTest::TearDown();
    }
    static void Push(const char* name, VTypedObject* object) {
        lua_State* L = VScriptResourceManager::GetInstance()->GetMasterState();
        LUA_PushObjectProxy(L, object);
        lua_setglobal(L, name);
    }
    static std::string Run(const std::string& code) { return qmtest::RunLua(code); }

    CNpc* npc = nullptr;
    CMonster* monster = nullptr;
    CPlayer* player = nullptr;
    CMyPlayer* me = nullptr;
    RecordingHud hud;
};

// Enabling the switch calls nothing. Setting its status does call the scene script, even when
// false is set on a switch that was already false.
TEST_F(ScriptCharacters, NpcSwitchCallsTheSceneScriptEvenWhenCleared) {
    EXPECT_EQ(Run("return npc:GetSwitchEnable(), npc:GetSwitchStatus(), npc:GetHighlightStatus()"),
              "ok:false,false,false");
    EXPECT_EQ(Run("npc:SetSwitchEnable(true) return npc:GetSwitchEnable()"), "ok:true");
    EXPECT_TRUE(ScriptCalls().empty());
    EXPECT_EQ(Run("npc:SetSwitchStatus(false) npc:SetSwitchStatus(true) return npc:GetSwitchStatus()"), "ok:true");
    EXPECT_EQ(ScriptCalls(), (regtest::Journal{"OnTriggerSectorEvent 301 1 CNpc * false",
                                               "OnTriggerSectorEvent 301 1 CNpc * true"}));
}

TEST_F(ScriptCharacters, NpcHighlightSelectsTheCrossHair) {
    // One row holds the state before the call, the value passed, the cross-hair types the display
    // must receive and the highlight the NPC must then report.
    struct HighlightCase {
        bool hudPresent;
        bool switchEnabled;
        bool on;
        std::vector<int> types;
        bool stored;
    };
    // With a display, turning the highlight on sends 3 for an enabled switch and 2 for a disabled
    // one; turning it off sends nothing for the enabled and 0 for the disabled. Without a display
    // nothing is sent and the highlight is not even stored.
    const HighlightCase cases[] = {
        {true, true, true, {3}, true},   {true, true, false, {}, false}, {true, false, true, {2}, true},
        {true, false, false, {0}, false}, {false, false, true, {}, false},
    };
    for (const HighlightCase& c : cases) {
        hud.types.clear();
        hud.present = c.hudPresent;
        npc->SetSwitchEnable(c.switchEnabled);
        // Brings the NPC back to a known state. With the switch disabled this reset sends type 0
        // itself, which is why the list is cleared again right after it.
        npc->SetHighlightStatus(false);
        hud.types.clear();
        hud.present = c.hudPresent;
        EXPECT_EQ(Run(std::string("npc:SetHighlightStatus(") + (c.on ? "true" : "false") +
                      ") return npc:GetHighlightStatus()"),
                  std::string("ok:") + (c.stored ? "true" : "false"));
        EXPECT_EQ(hud.types, c.types) << c.hudPresent << c.switchEnabled << c.on;
    }
}

TEST_F(ScriptCharacters, NotifyMarkIsOneBitAndRaisesObjectStatusPerDamage) {
    // An arbitrary pattern of other bits that does not contain 0x40000, so any change to a
    // neighbouring flag would show.
    monster->SetObjectFlags(0x12345u);
    EXPECT_EQ(Run("monster:SetNotifyToLua(true)"), "ok:");
    // Only the bit 0x40000 is added: 0x12345 becomes 0x52345.
    EXPECT_EQ(monster->GetObjectFlags(), 0x12345u | 0x40000u);
    EXPECT_EQ(Run("return monster:DamageProcessHP(7, monster:GetMaxHP(), 0, 0)"), "ok:0");
    EXPECT_EQ(Run("monster:DamageProcessHP(7, monster:GetMaxHP(), 0, 0)"), "ok:");
    // Two damage calls give two reports; whether the script uses the returned value makes no
    // difference.
    EXPECT_EQ(ScriptCalls(), (regtest::Journal{"OnObjectStatus 302", "OnObjectStatus 302"}));
    EXPECT_EQ(Run("monster:SetNotifyToLua(false) monster:DamageProcessHP(7, monster:GetMaxHP(), 0, 0)"), "ok:");
    // Clearing the mark takes away its own bit and leaves the rest as set at the start, and the
    // damage done after it is not reported.
    EXPECT_EQ(monster->GetObjectFlags(), 0x12345u);
    EXPECT_TRUE(ScriptCalls().empty());
}

// A hidden monster takes hits only with the stealth flag of value 1, whatever
// other flags its stealth carries.
TEST_F(ScriptCharacters, AHiddenMonsterIsHittableOnlyWithItsHittableStealthFlag) {
    // The lowest bit decides: 3 is 2 + 1 and 5 is 4 + 1, so both can be hit, while 2 and 4 lack
    // the bit and cannot.
    const std::pair<int, const char*> cases[] = {{0, "ok:0"}, {1, "ok:1"}, {2, "ok:0"}, {3, "ok:1"}, {5, "ok:1"}, {4, "ok:0"}};
    for (const auto& [flags, expected] : cases) {
        monster->SetStealth(1, flags, 0, 0);
        EXPECT_EQ(Run("return monster:IsCanHit(1, 0)"), expected) << flags;
    }
    // A monster that is not hidden can be hit without any stealth flag.
    monster->SetStealth(0, 0, 0, 0);
    EXPECT_EQ(Run("return monster:IsCanHit(1, 0)"), "ok:1");
}

TEST_F(ScriptCharacters, MonsterRowsAndTheirAnswers) {
    // The rows cover the answers a script author may not expect. No AI is nil, hit points come as
    // a 64-bit object rather than a Lua number, joining with ".." gives the position without class
    // or key, and an NPC's text carries the class name CMover.
    const Case cases[] = {
        {"return monster:GetAi()", "ok:nil"},
        {"return monster:IsCanHit(1, 0) == monster:IsCanHit(1, 12345)", "ok:true"},
        {"return monster:GetDamageCalc(0, 1, 1.0)", "ok:1"},
        {"return swig_type(monster:GetHP())", "ok:INT64 *|long long *|__int64 *|LONGLONG *"},
        {"return monster:IsBoss()", "ok:0"},
        {"return tostring(monster)", "ok:CMonster: 'Boar' [1.00,2.00,3.00]"},
        {"return monster .. '!', '<' .. monster", "ok:[1.00,2.00,3.00]!,<[1.00,2.00,3.00]"},
        {"return tostring(player)", "ok:CPlayer: 'Hero' [4.00,5.00,6.00]"},
        {"return tostring(npc)", "ok:CMover: 'Guard' [1.00,2.00,3.00]"},
        // An NPC is no monster.
        {"return monster.IsBoss(npc)", "error:Error in CMonster_IsBoss (arg 1), expected 'CMonster *' got 'CNpc *'"},
        {"return monster.GetAi(player)", "error:Error in CMonster_GetAi (arg 1), expected 'CMonster *' got 'CPlayer *'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
    // Hidden particles, yet the monster is asked to be shown.
    monster->SetVisible(false);
    // The monster was made invisible just before, so being visible afterwards is the work of this
    // call. It hides the particles and not the monster.
    EXPECT_EQ(Run("monster:SetHide(true)"), "ok:");
    EXPECT_FALSE(monster->IsParticleVisible());
    EXPECT_TRUE(monster->IsVisible());
    EXPECT_EQ(Run("monster:SetHide(false)"), "ok:");
    EXPECT_TRUE(monster->IsParticleVisible());
}

TEST_F(ScriptCharacters, GetAiAnswersTheMonstersAi) {
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
    ASSERT_TRUE(monster->InitAi("Scripts/Ai_Client/DemoMonster.lua"));
    // The directory is needed just while the AI script loads and is taken away at once, so the
    // rest of the test runs without the sample files.
    VisFile_cl::RemoveDataDirectory(::qmtest::InSourceDir("/sample/root"));
    ASSERT_NE(monster->GetAi(), nullptr);
    EXPECT_EQ(Run("return swig_type(monster:GetAi())"), "ok:CAi *");
    // The AI script set its tuning through GetAi.
    EXPECT_FLOAT_EQ(monster->GetAi()->m_fCheckTime, 0.5f);
    // A set-up call that fits no form names every form, longest first.
    EXPECT_EQ(Run("monster:GetAi():RegisterConditions(1, 3)"),
              "error:Wrong arguments for overloaded function 'CAi_RegisterConditions'\n"
              "  Possible C/C++ prototypes are:\n"
              "    RegisterConditions(CAi *,int,int,int,char *,float,float,int)\n"
              "    RegisterConditions(CAi *,int,int,int,char *,float,float)\n"
              "    RegisterConditions(CAi *,int,int,int,char *,float)\n");
    // One argument is given, while the shortest form needs four.
    EXPECT_EQ(Run("monster:GetAi():SetReservedCondition(1)"),
              "error:Wrong arguments for overloaded function 'CAi_SetReservedCondition'\n"
              "  Possible C/C++ prototypes are:\n"
              "    SetReservedCondition(CAi *,int,int,char *,float,float)\n"
              "    SetReservedCondition(CAi *,int,int,char *,float)\n");
}

TEST_F(ScriptCharacters, PlayerAccessors) {
    // The value is 4294967301, of which the script reads the low 32 bits: 5.
    player->SetGold((std::int64_t{1} << 32) + 5);
    // The rows run in order on the same player, so a value set by one is still there for the next.
    // The first row therefore has to come before the setters, as it reads the starting values. The
    // limits are in here too: 256 is one above what a BYTE holds, 4294967295 is the largest 32-bit
    // value, and a boolean is neither a motion number nor a text.
    const Case cases[] = {
        {"return player:GetTeam(), player:GetReady(), player:GetClass(), player:GetAttackSpeed()", "ok:2,0,1,1"},
        {"player:SetTeam(3) player:SetReady(1) player:SetGender(1) return player:GetTeam(), player:GetReady(), "
         "player:GetGender()",
         "ok:3,1,1"},
        {"return player:GetGold()", "ok:5"},
        {"player:SetExp(-1) return player:GetExp()", "ok:-1"},
        {"player:SetGold(4294967295) return player:GetGold()", "ok:4294967295"},
        {"player:SetClass(10) return player:GetClass(), me:GetUserClass()", "ok:10,1"},
        {"player:SetTeam(256)", "error:Error in CPlayer_SetTeam (arg 2), number out of range for 'BYTE'"},
        {"player:SetGold(-1)", "error:number must not be negative"},
        {"player:ChangeMotion(true)",
         "error:Wrong arguments for overloaded function 'CPlayer_ChangeMotion'\n"
         "  Possible C/C++ prototypes are:\n"
         "    ChangeMotion(CPlayer *,SHORT)\n"
         "    ChangeMotion(CPlayer *,TCHAR const *)\n"},
        {"player:EquipChange(nil, 0, 1)", "ok:"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
    EXPECT_EQ(player->GetExp(), -1);
    // The refused SetGold(-1) came after the row that set this value, so the gold must still be
    // the same.
    EXPECT_EQ(player->GetGold(), 4294967295);
}

// The value of an INT64 global (held inside its userdata).
std::int64_t Int64Global(const char* name) {
    // Reads the number straight from the object's memory, since the test needs all 64 bits.
    // Popping the stack first is fine because the global still holds the userdata. A global that
    // is no such object gives -1, which none of the expected values is.
    lua_State* L = VScriptResourceManager::GetInstance()->GetMasterState();
    lua_getglobal(L, name);
    const VScriptObjectRecord* rec = VScript::ToRecord(L, -1);
    lua_pop(L, 1);
    return rec && rec->address ? *static_cast<const std::int64_t*>(rec->address) : -1;
}

// Rows that reach the operations of their classes: hit points in 64 bits,
// legwear and underwear, the target change, taking an item off, and the
// attack and damage frames, which answer what their operations did.
TEST_F(ScriptCharacters, RowsReachTheOperationsOfTheirClasses) {
    // Each value has bits above the 32nd: 2^33 + 7 cut to 32 bits would come back as 7, so a
    // narrowing anywhere on the way is noticed.
    monster->SetHP((std::int64_t{1} << 33) + 7);
    monster->SetMaxHP((std::int64_t{1} << 34) + 1);
    player->SetHP((std::int64_t{1} << 32) + 3);
    ASSERT_EQ(Run("hp = monster:GetHP() maxHp = monster:GetMaxHP() playerHp = player:GetHP() npcHp = npc:GetHP()"),
              "ok:");
    EXPECT_EQ(Int64Global("hp"), (std::int64_t{1} << 33) + 7);
    EXPECT_EQ(Int64Global("maxHp"), (std::int64_t{1} << 34) + 1);
    EXPECT_EQ(Int64Global("playerHp"), (std::int64_t{1} << 32) + 3);
    // The NPC's 0 is a real reading, as a missing object would have given -1.
    EXPECT_EQ(Int64Global("npcHp"), 0);

    // The journal is switched on for these two calls alone, and cleared so that earlier lines
    // cannot match.
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    EXPECT_EQ(Run("player:ChangeSocks(0, 2) player:ChangeUnderwear(0, 1)"), "ok:");
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ChangeSocks"), (std::vector<std::string>{"ChangeSocks 303 0 2"}));
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ChangeUnderwear"),
              (std::vector<std::string>{"ChangeUnderwear 303 0 1"}));
    AppearanceJournal::Enable(false);

    // No item takes the slot's item off (1); a slot outside the list is refused.
    EXPECT_EQ(Run("return player:EquipChange(nil, 0, 3), player:EquipChange(nil, 0, 200)"), "ok:1,0");
    EXPECT_EQ(Run("player:LoadItem(nil)"), "ok:");

    // The nearest unfriendly monster within 2000 becomes the target, reported once.
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // The list is compared as a whole below, so requests sent before this point have to go.
    socket.m_SentRequests.clear();
    me->SetPosition(hkvVec3(0, 0, 0));
    // Monster 305 is 100 away and 306 is 3000 away, beyond the 2000 limit. The fixture's monster
    // 302 stands closer still, at (1, 2, 3), but it was built with Make instead of Add and is not
    // the one chosen.
    Add<CMonster>("CMonster", 305, hkvVec3(100, 0, 0));
    Add<CMonster>("CMonster", 306, hkvVec3(3000, 0, 0));
    // The second call finds the same target again, and an unchanged target sends no second
    // request.
    EXPECT_EQ(Run("me:ActionTargetChange() me:ActionTargetChange()"), "ok:");
    EXPECT_EQ(me->GetTargetID(), 305u);
    EXPECT_EQ(socket.m_SentRequests, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{6, 67}}));

    // Without a current skill no hit frame is processed.
    EXPECT_EQ(Run("return monster:ActionProcess(1), me:ActionProcess(1)"), "ok:0,0");
    // The log is emptied so that the single line counted below must come from this call.
    CDebugLog::ClearAll();
    EXPECT_EQ(Run("monster:ApplySkillDamageFrame(100, 1, 1, Quillmarch.hkvVec3(), 0, 0, false)"), "ok:");
    EXPECT_EQ(LogLinesWith("ApplySkillDamageFrame>> Not found skill table. (100)").size(), 1u);
}

// A player that keeps the motions it was asked for.
struct MotionPlayer : CPlayer {
    // Keeps the number and answers 0 without calling the base, so the test needs no animation and
    // sees just which requests arrive here.
    int SetMotion(int motion, bool keep, int unused) override {
        motions.push_back(motion);
        return 0;
    }
    std::vector<int> motions;
};

TEST_F(ScriptCharacters, ChangeMotionTakesDigitsAsANumber) {
    MotionPlayer mover;
    Push("mover", &mover);
    EXPECT_EQ(Run("mover:ChangeMotion('12') mover:ChangeMotion(3) mover:ChangeMotion('Walk')"), "ok:");
    // 'Walk' is missing from the list because a text that is no number does not come through
    // SetMotion. The text '12' and the number 3 both do.
    EXPECT_EQ(mover.motions, (std::vector<int>{12, 3}));
}

TEST_F(ScriptCharacters, TutorialListsAndLock) {
    EXPECT_EQ(Run("me:AddTutorialActionSkill(15) me:AddTutorialActionSkill(15)"), "ok:");
    // The list keeps duplicates: the same skill added twice is stored twice.
    EXPECT_EQ(me->GetTutorialActionList(), (std::vector<std::uint8_t>{15, 15}));
    EXPECT_EQ(Run("me:ResetTutorialActionList()"), "ok:");
    EXPECT_TRUE(me->GetTutorialActionList().empty());
    // The rows reach the player's own operations, which refuse under the lock.
    EXPECT_EQ(Run("me:SetTutorialLock(true)"), "ok:");
    EXPECT_TRUE(me->GetTutorialLock());
    // Empties the journal so that it holds just the three calls made under the lock.
    me->ClearActionJournal();
    EXPECT_EQ(Run("me:ActionJump() me:ActionSkill(2) me:ActionRun()"), "ok:");
    // The jump and the skill are recorded with their arguments, which shows that the script calls
    // arrived at the player. ActionRun leaves no entry.
    EXPECT_EQ(me->GetActionJournal(),
              (std::deque<CMyPlayer::ActionCall>{{"ActionJump"}, {"ActionSkill", 2}}));
    EXPECT_EQ(Run("me:SetTutorialLock(false)"), "ok:");
    EXPECT_FALSE(me->GetTutorialLock());
}

TEST_F(ScriptCharacters, AlphaObjectsAreKeptOnceInOrder) {
    // Engine entities: the player holds a reference to each.
    V_REGISTER_CLASS(VisBaseEntity_cl);
    VisBaseEntity_cl* a = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    VisBaseEntity_cl* b = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Push("a", a);
    Push("b", b);
    // The last call passes a vector where an entity is expected and raises an error. The three
    // calls before it have already taken effect, so the list can still be checked.
    EXPECT_EQ(Run("me:AddAlphaObject(a) me:AddAlphaObject(b) me:AddAlphaObject(a) me:RemoveAlphaObject(Quillmarch.hkvVec3())"),
              "error:Error in CMyPlayer_RemoveAlphaObject (arg 2), expected 'VisBaseEntity_cl *' got 'hkvVec3 *'");
    // Adding a for the second time neither repeats it nor moves it behind b.
    EXPECT_EQ(me->GetAlphaObjects(), (std::vector<VisBaseEntity_cl*>{a, b}));
    // Removing nil, or an entity that is no longer in the list, does nothing and raises no error.
    EXPECT_EQ(Run("me:RemoveAlphaObject(nil) me:RemoveAlphaObject(a) me:RemoveAlphaObject(a)"), "ok:");
    EXPECT_EQ(me->GetAlphaObjects(), (std::vector<VisBaseEntity_cl*>{b}));
}

TEST_F(ScriptCharacters, SkillTextsMustBeDecimalNumbers) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.m_SentRequests.clear();
    CMySkillList& list = CMySkillList::GetInstance();
    // Prepares skill set 0 with one learnt skill, ID 12 at level 1, so that a text read as 12
    // answers true and one read as 100 answers false.
    list.CreateSkillSet(0);
    list.SetCurrentSkillSet(0);
    list.GetSkillSet(0)->divide[0] = {.level = 1, .skillId = 12};
    // A text counts by its leading number: '12a' and '  12' both read as 12, and a Lua number is
    // taken like its text. 'abc' has no number, nil has no text and 99999999999 does not fit in 32
    // bits, so those three raise the error.
    const Case cases[] = {
        {"return me:IsLearn('100')", "ok:false"},
        {"return me:IsLearn(100)", "ok:false"},
        {"return me:IsLearn('12a')", "ok:true"},  // the leading number: 12, learnt
        {"return me:IsLearn('  12')", "ok:true"},
        {"return me:IsLearn('abc')", "error:Error in CMyPlayer_IsLearn (arg 2), the skill ID must be a 32-bit decimal number"},
        {"me:LearnSkill(nil)", "error:Error in CMyPlayer_LearnSkill (arg 2), the skill ID must be a 32-bit decimal number"},
        {"me:LearnSkill('99999999999')",
         "error:Error in CMyPlayer_LearnSkill (arg 2), the skill ID must be a 32-bit decimal number"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
    // The refused skill IDs must fail before anything is sent.
    EXPECT_TRUE(socket.m_SentRequests.empty());
    // The skill list is a single shared object, so the skill learnt here would otherwise still be
    // there for later tests.
    list.Release();
}

TEST_F(ScriptCharacters, ScriptMadeLocalPlayerTakesNothingOfTheClients) {
    // The counts are taken before the script makes its player, because a local player that hooked
    // itself to scene loading would raise them.
    const int before = Vision::Callbacks().OnBeforeSceneLoaded.GetCallbackCount();
    const int after = Vision::Callbacks().OnAfterSceneLoaded.GetCallbackCount();
    EXPECT_EQ(Run("mine = Quillmarch.CMyPlayer() return swig_type(mine), mine:GetTeam()"), "ok:CMyPlayer *,2");
    EXPECT_EQ(Vision::Callbacks().OnBeforeSceneLoaded.GetCallbackCount(), before);
    EXPECT_EQ(Vision::Callbacks().OnAfterSceneLoaded.GetCallbackCount(), after);
    // The registry still answers the fixture's player, so constructing a second one must not take
    // its place.
    EXPECT_EQ(m_registry->GetMyPlayer(), me);
    // Dropping the reference and collecting runs the destruction now, inside the test. The real
    // local player and the scene callbacks must survive it.
    EXPECT_EQ(Run("mine = nil collectgarbage()"), "ok:");
    EXPECT_EQ(m_registry->GetMyPlayer(), me);
    EXPECT_EQ(Vision::Callbacks().OnBeforeSceneLoaded.GetCallbackCount(), before);
    // Script-made objects stay out of the engine's entity pass.
    const int entities = VisGame_cl::GetEntityCount();
    EXPECT_EQ(Run("made = {Quillmarch.CPlayer(), Quillmarch.CNpc(), Quillmarch.CMyPlayer()} "
                  "return swig_type(made[1]), swig_type(made[2])"),
              "ok:CPlayer *,CNpc *");
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
    EXPECT_EQ(Run("made = nil collectgarbage()"), "ok:");
}

// Offline the requests change nothing: no warp, nothing learned.
TEST_F(ScriptCharacters, OfflineWarpAndLearnChangeNothing) {
    // This fixture connects to no server. The position is set to a known value so that a warp done
    // locally would show.
    me->SetPosition({1, 2, 3});
    EXPECT_EQ(Run("me:WarpToPortal(7) me:LearnSkill('113') return me:IsLearn('113')"), "ok:false");
    EXPECT_EQ(me->GetPosition(), hkvVec3(1, 2, 3));
}

// The sample district's scene script spawns its demo monster with the next
// counter ID and reports each scripted hit through "OnObjectStatus"; then its
// demo NPC, shown by its row alone.
TEST_F(ScriptCharacters, SampleDistrictSpawnsTheDemoMonster) {
    // The tables come first, because the scene script spawns from their rows as soon as it runs.
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
    GameScriptManager::GetInstance().RunSceneScript("Scripts/Scene/District_1.lua");
    VisFile_cl::RemoveDataDirectory(::qmtest::InSourceDir("/sample/root"));
    std::vector<std::string> lines;
    // The history also holds the program's own lines; those written by scripts are picked out by
    // their prefix at position 0.
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.rfind("Lua>> ", 0) == 0) lines.push_back(line);
    // The monster gets 4210000000 and the NPC 4210000001, so both kinds draw from one counter. The
    // two OnObjectStatus lines are the two scripted hits.
    EXPECT_EQ(lines, (std::vector<std::string>{"Lua>> OnStartSceneScript: CMyPlayer *, CParty *",
                                               "Lua>> OnSpawnMonster(4210000000)", "Lua>> demo monster: 4210000000",
                                               "Lua>> OnObjectStatus(4210000000)",
                                               "Lua>> OnObjectStatus(4210000000)",
                                               "Lua>> demo npc: 4210000001"}));
    CMonster* demo = m_registry->GetMonster(4210000000u);
    ASSERT_NE(demo, nullptr);
    // Without this mark the hits would have raised no OnObjectStatus lines.
    EXPECT_TRUE(demo->IsNotifyToLua());
    // Hides the fixture's member of the same name: from here on npc is the one the script spawned,
    // not 301.
    CNpc* npc = m_registry->GetNpc(4210000001u);
    ASSERT_NE(npc, nullptr);
    // Row 500 of the sample tables is where the name and the position checked below come from.
    EXPECT_EQ(npc->GetObjectIndex(), 500u);
    EXPECT_STREQ(npc->GetName(), "Quartermaster Bren");
    EXPECT_TRUE(npc->IsShown());
    EXPECT_EQ(npc->GetPosition(), hkvVec3(300, 0, 0));
}

}  // namespace

}  // namespace script_npc_monster_player_test

// Every row of the script classes of game objects, movers, NPCs, monsters,
// players and the local player, the cutscene player, the party, the quest
// manager, the script helper and the object registry, swept from their
// fixtures (Script/ScriptRowSweep.h).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Combat/CMySkillList.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisGame.h"
#include "Engine/VisStaticMeshInstance.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "RegistryFixture.h"
#include "Script/QuillmarchModule.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptRowSweep.h"
#include "Script/ScriptTestSupport.h"

namespace script_row_sweep_test {

namespace {

using qmtest::ScriptRowSweeper;

struct Case {
    const char* value;
    const char* expected;
};

class ScriptRowSweep : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        npc = Make<CNpc>("CNpc", 301);
        monster = Make<CMonster>("CMonster", 302);
        player = Make<CPlayer>("CPlayer", 303);
        me = new CMyPlayer(CMyPlayer::ScriptMade{});
        Push("npc", npc);
        Push("monster", monster);
        Push("player", player);
        Push("me", me);
        ScriptRowSweeper::Install();
    }
    void TearDown() override {
        delete me;
        RegistryTest::TearDown();
    }
    static lua_State* L() { return VScriptResourceManager::GetInstance()->GetMasterState(); }
    static void Push(const char* name, VTypedObject* object) {
        LUA_PushObjectProxy(L(), object);
        lua_setglobal(L(), name);
    }
    // A wrapper of an object of the class that no longer exists.
    template <class T>
    static void PushGone(T* object) {
        Push("gone", object);
        delete object;
    }

    void Sweep(const std::string& className, const std::set<std::string>& overloaded) {
        ScriptRowSweeper::Sweep(className, self_name, overloaded);
    }

    CNpc* npc = nullptr;
    CMonster* monster = nullptr;
    CPlayer* player = nullptr;
    CMyPlayer* me = nullptr;
    const char* self_name = nullptr;
};

TEST_F(ScriptRowSweep, GameObject) {
    self_name = "go";
    PushGone(new CMonster);
    Sweep("CGameObject", {});
}

TEST_F(ScriptRowSweep, Mover) {
    self_name = "npc";
    PushGone(new CMonster);
    Sweep("CMover", {"CreateLinkEffect", "SetSlowTime", "ChangeSequence"});
}

TEST_F(ScriptRowSweep, Npc) {
    self_name = "npc";
    PushGone(new CNpc);
    Sweep("CNpc", {});
}

TEST_F(ScriptRowSweep, Monster) {
    self_name = "monster";
    PushGone(new CMonster);
    Sweep("CMonster", {});
}

TEST_F(ScriptRowSweep, Player) {
    self_name = "player";
    PushGone(new CPlayer);
    Sweep("CPlayer", {"ChangeMotion"});
}

TEST_F(ScriptRowSweep, MyPlayer) {
    self_name = "me";
    PushGone(new CMyPlayer(CMyPlayer::ScriptMade{}));
    Sweep("CMyPlayer", {});
}

// The action pointer has no script value: every value fails its check.
TEST_F(ScriptRowSweep, ActionBufferProcessTakesNoScriptValue) {
    const Case cases[] = {
        {"0", "error:Error in ActionBufferProcess (arg 2), expected 'LPACTION_BUFFER' got 'number'"},
        {"nil", "error:Error in ActionBufferProcess (arg 2), expected 'LPACTION_BUFFER' got 'nil'"},
        {"vec", "error:Error in CMonster_ActionBufferProcess (arg 2), expected 'LPACTION_BUFFER *' got 'hkvVec3 *'"},
        {"npc", "error:Error in CMonster_ActionBufferProcess (arg 2), expected 'LPACTION_BUFFER *' got 'CNpc *'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qmtest::RunLua(std::string("monster:ActionBufferProcess(") + c.value + ")"), c.expected) << c.value;
}

}  // namespace

// The cutscene player, the party and the quest manager: the program's own
// objects (the party and the quest manager never go; a cutscene player that
// went is the gone self).
class ScriptManagerRowSweep : public ScriptRowSweep {
protected:
    void SetUp() override {
        ScriptRowSweep::SetUp();
        SPartyInfo member;
        member.dwMemberID = 5;
        CParty::GetInstance().SetMemberList({member});
        cine = new CutSceneManager_cl;
        VScript::PushObject(L(), QuillmarchType(QmType::CutSceneManager_cl), cine, false);
        lua_setglobal(L(), "cine");
        ASSERT_EQ(luaL_dostring(L(), "party = Quillmarch.PartyManager() quest = QuestHandler gone = nil"), 0);
        qmtest::SetDwordCell(L(), "episode", 9);
    }
    void TearDown() override {
        CParty::GetInstance().SetMemberList({});
        CParty::GetInstance().SetPartyLeaderID(CParty::kNoLeader);
        delete cine;
        ScriptRowSweep::TearDown();
    }
    CutSceneManager_cl* cine = nullptr;
};

TEST_F(ScriptManagerRowSweep, CutScene) {
    auto* went = new CutSceneManager_cl;
    VScript::PushObject(L(), QuillmarchType(QmType::CutSceneManager_cl), went, false);
    lua_setglobal(L(), "gone");
    delete went;
    self_name = "cine";
    Sweep("CutSceneManager_cl", {});
}

TEST_F(ScriptManagerRowSweep, Party) {
    self_name = "party";
    Sweep("CParty", {});
}

TEST_F(ScriptManagerRowSweep, QuestManager) {
    ASSERT_EQ(luaL_dostring(L(), "assert(quest ~= nil)"), 0) << lua_tostring(L(), -1);
    self_name = "quest";
    Sweep("CQuestMgr", {});
}

// "DWORD &" needs a cell: nil, a number or another object is refused.
TEST_F(ScriptManagerRowSweep, EpisodeOutNeedsADwordCell) {
    const Case cases[] = {
        {"nil", "error:Error in GetEpisodeStatusByNPCID (arg 3), expected 'DWORD &' got 'nil'"},
        {"0", "error:Error in GetEpisodeStatusByNPCID (arg 3), expected 'DWORD &' got 'number'"},
        {"vec", "error:Error in CQuestMgr_GetEpisodeStatusByNPCID (arg 3), expected 'unsigned long *' got 'hkvVec3 *'"},
    };
    for (const Case& c : cases) {
        ScriptHookJournal::Clear();
        EXPECT_EQ(qmtest::RunLua(std::string("return quest:GetEpisodeStatusByNPCID(1, ") + c.value + ")"), c.expected)
            << c.value;
        EXPECT_TRUE(ScriptHookJournal::Lines().empty());
    }
}

// The script helper and the object registry: the program's own objects (no
// gone self). The helper's CreateEntity reads its own arguments (checked in
// the helper's tests), so its row is driven but not swept.
TEST_F(ScriptManagerRowSweep, Helper) {
    VisStaticMeshInstance_cl mesh("sweep", 2);
    VScript::PushObject(L(), QuillmarchType(QmType::VisStaticMeshInstance_cl), &mesh, false);
    lua_setglobal(L(), "mesh");
    ASSERT_EQ(luaL_dostring(L(), "h = Quillmarch.GetHelper() gone = nil"), 0) << lua_tostring(L(), -1);
    self_name = "h";
    Sweep("VGameHelper", {"SetObjectBehavior"});
    if (VisBaseEntity_cl* made = VisGame_cl::SearchEntity("sweep")) VisGame_cl::RemoveEntity(made);
    CMySkillList::GetInstance().SetActiveGroupSkill(2, 1, 0);
    lua_pushnil(L());
    lua_setglobal(L(), "mesh");
}

TEST_F(ScriptManagerRowSweep, ObjectRegistry) {
    ASSERT_EQ(luaL_dostring(L(), "om = Quillmarch.ObjectManager() gone = nil"), 0) << lua_tostring(L(), -1);
    self_name = "om";
    Sweep("CObjectMng", {"CreatePlayer", "GetPlayer", "CreateMonster", "GetMonster", "CreateNpc", "GetNpc"});
}

}  // namespace script_row_sweep_test

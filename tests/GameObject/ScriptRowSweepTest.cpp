// Every row of the script classes of game objects, movers, NPCs, monsters,
// players and the local player, generated from their fixtures (the seeds of
// the script-objects fuzz target, fuzz/corpus/script_objects/<class>.lua): each
// fixture first drives every row with good values; then each row is called
// with a nil, a wrong and a destroyed self, each argument of a wrong kind,
// one argument too many and too few, and unsigned numbers that are
// negative, 2^32 or NaN. Each must fail with its exact message, record
// nothing, send nothing and leave the stack as it was. A row that no fixture
// drives fails the test.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/VScriptManager.h"
#include "GameObject/CMonster.h"
#include "GameObject/CMyPlayer.h"
#include "GameObject/CNpc.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "RegistryFixture.h"
#include "Script/QuillmarchModule.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptTestSupport.h"

namespace {

std::string ReadFixture(const std::string& className) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/fuzz/corpus/script_objects/" + className + ".lua");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls row i of the fixture with self replaced and one edit of the
// arguments; answers "ok" or "error:<message>".
const char* const kSweepCall = R"(
function sweep_call(i, selfv, edit, pos, value)
    local row = rows[i]
    local f = _G[self_name][row[1]]
    local n = (row.n or #row) - 1
    local a = {}
    for k = 1, n do a[k] = row[k + 1] end
    if edit == "replace" then a[pos] = value
    elseif edit == "add" then n = n + 1; a[n] = 0
    elseif edit == "drop" then a[n] = nil; n = n - 1 end
    local ok, err = pcall(f, selfv, unpack(a, 1, n))
    if ok then return "ok" end
    return "error:" .. tostring(err)
end
)";

struct Row {
    std::string name;
    int argCount = 0;
    bool fails = false;
    std::vector<int> unsignedArgs;
};

struct Case {
    const char* value;
    const char* expected;
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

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
        ASSERT_EQ(luaL_dostring(L(), kSweepCall), 0);
        ASSERT_EQ(luaL_dostring(L(), "vec = Quillmarch.hkvVec3(1, 2, 3)"), 0);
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

    static std::vector<Row> ReadRows() {
        std::vector<Row> rows;
        lua_State* s = L();
        lua_getglobal(s, "rows");
        const int count = static_cast<int>(lua_objlen(s, -1));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(s, -1, i);
            Row row;
            lua_rawgeti(s, -1, 1);
            row.name = lua_tostring(s, -1);
            lua_pop(s, 1);
            lua_getfield(s, -1, "n");
            row.argCount = (lua_isnumber(s, -1) ? static_cast<int>(lua_tonumber(s, -1))
                                                : static_cast<int>(lua_objlen(s, -2))) - 1;
            lua_pop(s, 1);
            lua_getfield(s, -1, "fails");
            row.fails = lua_toboolean(s, -1) != 0;
            lua_pop(s, 1);
            lua_getfield(s, -1, "unsigned");
            if (lua_istable(s, -1))
                for (int k = 1; k <= static_cast<int>(lua_objlen(s, -1)); ++k) {
                    lua_rawgeti(s, -1, k);
                    row.unsignedArgs.push_back(static_cast<int>(lua_tonumber(s, -1)));
                    lua_pop(s, 1);
                }
            lua_pop(s, 2);
            rows.push_back(row);
        }
        lua_pop(s, 1);
        return rows;
    }

    // One failing call: the exact message (or its fixed prefix and suffix),
    // nothing recorded or sent, the stack as it was.
    static void ExpectFailure(int row, const char* selfExpr, const char* edit, int pos, const char* value,
                              const std::string& prefix, const std::string& suffix, bool exact) {
        lua_State* s = L();
        const int top = lua_gettop(s);
        const std::size_t journal = ScriptHookJournal::Lines().size();
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        char code[256];
        std::snprintf(code, sizeof code, "return sweep_call(%d, %s, '%s', %d, %s)", row, selfExpr, edit, pos, value);
        ASSERT_EQ(luaL_dostring(s, code), 0) << code;
        const std::string answer = lua_tostring(s, -1) ? lua_tostring(s, -1) : "?";
        lua_pop(s, 1);
        if (exact)
            EXPECT_EQ(answer, prefix) << code;
        else
            EXPECT_TRUE(StartsWith(answer, prefix) && EndsWith(answer, suffix))
                << code << "\n  got: " << answer << "\n  want: " << prefix << "..." << suffix;
        EXPECT_EQ(ScriptHookJournal::Lines().size(), journal) << code;
        EXPECT_EQ(CPacketParser::GetInstance().GetSocket().m_SentRequests.size(), sent) << code;
        EXPECT_EQ(lua_gettop(s), top) << code;
    }

    void Sweep(const std::string& className, const std::set<std::string>& overloaded) {
        SCOPED_TRACE(className);
        ASSERT_EQ(luaL_dostring(L(), ReadFixture(className).c_str()), 0) << lua_tostring(L(), -1);
        const std::vector<Row> rows = ReadRows();
        ASSERT_FALSE(rows.empty());

        // Every row of the class table is driven by the fixture.
        const ScriptModuleDef& module = QuillmarchModuleDef();
        const ScriptClass* cls = nullptr;
        for (std::size_t i = 0; i < module.classCount; ++i)
            if (className == module.classes[i]->name) cls = module.classes[i];
        ASSERT_NE(cls, nullptr);
        std::set<std::string> driven;
        for (const Row& row : rows) driven.insert(row.name);
        for (std::size_t i = 0; i < cls->methodCount; ++i) {
            const std::string name = cls->methods[i].name;
            if (StartsWith(name, "__")) continue;
            EXPECT_TRUE(driven.count(name)) << "the row " << className << "." << name << " is driven by no fixture";
        }

        ScriptHookJournal::Clear();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            const int i = static_cast<int>(r) + 1;
            const std::string full = className + "_" + row.name;
            const int count = row.argCount + 1;
            SCOPED_TRACE(row.name);
            if (row.fails) continue;  // its own failure is checked with the row's behaviour
            const bool over = overloaded.count(row.name) != 0;
            const std::string overloadText = "error:Wrong arguments for overloaded function '" + full + "'\n";
            auto expectSelf = [&](const char* self, const std::string& message) {
                if (over)
                    ExpectFailure(i, self, "none", 0, "nil", overloadText, "", false);
                else
                    ExpectFailure(i, self, "none", 0, "nil", message, "", true);
            };
            expectSelf("nil", "error:Error in " + full + " (arg 1), the object is nil");
            expectSelf("vec", "error:Error in " + full + " (arg 1), expected '" + className + " *' got 'hkvVec3 *'");
            expectSelf("gone", "error:Error in " + full + " (arg 1), the object no longer exists");
            for (int k = 1; k <= row.argCount; ++k) {
                if (over)
                    ExpectFailure(i, self_name, "replace", k, "{}", overloadText, "", false);
                else
                    ExpectFailure(i, self_name, "replace", k, "{}",
                                  "error:Error in " + row.name + " (arg " + std::to_string(k + 1) + "), expected '",
                                  "' got 'table'", false);
            }
            auto countText = [&](int given) {
                return "error:Error in " + row.name + " expected " + std::to_string(count) + ".." +
                       std::to_string(count) + " args, got " + std::to_string(given);
            };
            // An overloaded name's neighbouring forms may take another count.
            if (!over) {
                ExpectFailure(i, self_name, "add", 0, "nil", countText(count + 1), "", true);
                if (row.argCount > 0) ExpectFailure(i, self_name, "drop", 0, "nil", countText(count - 1), "", true);
            }
            for (int k : row.unsignedArgs) {
                const std::string range =
                    "error:Error in " + full + " (arg " + std::to_string(k + 1) + "), number out of range for '";
                ExpectFailure(i, self_name, "replace", k, "-1", "error:number must not be negative", "", true);
                ExpectFailure(i, self_name, "replace", k, "2^32", range, "'", false);
                ExpectFailure(i, self_name, "replace", k, "0/0", range, "'", false);
            }
        }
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

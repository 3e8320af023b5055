#pragma once
// The generated sweep over the rows of a script class. A class's fixture (the
// seed of the script-objects fuzz target, fuzz/corpus/script_objects/
// <class>.lua) lists its rows and first drives every row with good values;
// then each row is called with a nil, a wrong and (when the test gives one
// as the global "gone") a destroyed self, each argument of a wrong kind,
// one argument too many and too few (for an overloaded name, one fewer than
// its fewest and one more than its most), and unsigned numbers that are
// negative, 2^32 or NaN. Each must fail with its exact message, record
// nothing, send nothing and leave the stack as it was. A row that no
// fixture drives fails the test.
//
// A row: {name, arguments..., n = count when one is nil, unsigned = {positions},
// fails = true when no value passes, bare = the name its errors carry,
// forms = {argument counts of an overloaded name's forms, self not counted}}.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/VScriptManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Script/QuillmarchModule.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptModule.h"
#include "Support/TestPaths.h"

namespace qmtest {

inline std::string ReadScriptFixture(const std::string& className) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/fuzz/corpus/script_objects/" + className + ".lua");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScriptRowSweeper {
public:
    struct Row {
        std::string name;
        std::string bare;  // the name the row's errors carry
        int argCount = 0;
        bool fails = false;
        std::vector<int> unsignedArgs;
        std::vector<int> forms;
    };

    static lua_State* L() { return VScriptResourceManager::GetInstance()->GetMasterState(); }

    // Loads the sweep's call helper; once per state.
    static void Install() {
        static const char* const kSweepCall = R"(
function sweep_call(i, selfv, edit, pos, value)
    local row = rows[i]
    local f = _G[self_name][row[1]]
    local n = (row.n or #row) - 1
    local a = {}
    for k = 1, n do a[k] = row[k + 1] end
    if edit == "replace" then a[pos] = value
    elseif edit == "add" then n = n + 1; a[n] = 0
    elseif edit == "drop" then a[n] = nil; n = n - 1
    elseif edit == "count" then
        for k = n + 1, pos do a[k] = 0 end
        n = pos
    end
    local ok, err = pcall(f, selfv, unpack(a, 1, n))
    if ok then return "ok" end
    return "error:" .. tostring(err)
end
)";
        ASSERT_EQ(luaL_dostring(L(), kSweepCall), 0);
        ASSERT_EQ(luaL_dostring(L(), "vec = Quillmarch.hkvVec3(1, 2, 3)"), 0);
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
            lua_getfield(s, -1, "bare");
            row.bare = lua_isstring(s, -1) ? lua_tostring(s, -1) : row.name;
            lua_pop(s, 1);
            lua_getfield(s, -1, "n");
            row.argCount = (lua_isnumber(s, -1) ? static_cast<int>(lua_tonumber(s, -1))
                                                : static_cast<int>(lua_objlen(s, -2))) - 1;
            lua_pop(s, 1);
            lua_getfield(s, -1, "fails");
            row.fails = lua_toboolean(s, -1) != 0;
            lua_pop(s, 1);
            ReadNumbers(s, "unsigned", row.unsignedArgs);
            ReadNumbers(s, "forms", row.forms);
            lua_pop(s, 1);
            rows.push_back(row);
        }
        lua_pop(s, 1);
        return rows;
    }

    // The numbers of the list field `name` of the row on the stack top.
    static void ReadNumbers(lua_State* s, const char* name, std::vector<int>& out) {
        lua_getfield(s, -1, name);
        if (lua_istable(s, -1))
            for (int k = 1; k <= static_cast<int>(lua_objlen(s, -1)); ++k) {
                lua_rawgeti(s, -1, k);
                out.push_back(static_cast<int>(lua_tonumber(s, -1)));
                lua_pop(s, 1);
            }
        lua_pop(s, 1);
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

    // Sweeps the class's rows with the fixture's self global `selfName`.
    static void Sweep(const std::string& className, const char* selfName, const std::set<std::string>& overloaded) {
        SCOPED_TRACE(className);
        ASSERT_EQ(luaL_dostring(L(), ReadScriptFixture(className).c_str()), 0) << lua_tostring(L(), -1);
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
        lua_getglobal(L(), "gone");
        const bool hasGone = !lua_isnil(L(), -1);
        lua_pop(L(), 1);

        ScriptHookJournal::Clear();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            const int i = static_cast<int>(r) + 1;
            const std::string full = className + "_" + row.bare;
            const int count = row.argCount + 1;
            SCOPED_TRACE(row.name);
            if (row.fails) continue;  // its own failure is checked with the row's behaviour
            const bool over = overloaded.count(row.name) != 0;
            if (over) EXPECT_FALSE(row.forms.empty()) << "the overloaded row " << row.name << " lists no forms";
            const std::string overloadText = "error:Wrong arguments for overloaded function '" + full + "'\n";
            auto expectSelf = [&](const char* self, const std::string& message) {
                if (over)
                    ExpectFailure(i, self, "none", 0, "nil", overloadText, "", false);
                else
                    ExpectFailure(i, self, "none", 0, "nil", message, "", true);
            };
            expectSelf("nil", "error:Error in " + full + " (arg 1), the object is nil");
            expectSelf("vec", "error:Error in " + full + " (arg 1), expected '" + className + " *' got 'hkvVec3 *'");
            if (hasGone) expectSelf("gone", "error:Error in " + full + " (arg 1), the object no longer exists");
            for (int k = 1; k <= row.argCount; ++k) {
                if (over)
                    ExpectFailure(i, selfName, "replace", k, "{}", overloadText, "", false);
                else
                    ExpectFailure(i, selfName, "replace", k, "{}",
                                  "error:Error in " + row.bare + " (arg " + std::to_string(k + 1) + "), expected '",
                                  "' got 'table'", false);
            }
            auto countText = [&](int given) {
                return "error:Error in " + row.bare + " expected " + std::to_string(count) + ".." +
                       std::to_string(count) + " args, got " + std::to_string(given);
            };
            if (!over) {
                ExpectFailure(i, selfName, "add", 0, "nil", countText(count + 1), "", true);
                if (row.argCount > 0) ExpectFailure(i, selfName, "drop", 0, "nil", countText(count - 1), "", true);
            } else if (!row.forms.empty()) {
                // Counts next to the forms' range fit no form.
                const auto [fewest, most] = std::minmax_element(row.forms.begin(), row.forms.end());
                if (*fewest > 0) ExpectFailure(i, selfName, "count", *fewest - 1, "nil", overloadText, "", false);
                ExpectFailure(i, selfName, "count", *most + 1, "nil", overloadText, "", false);
            }
            for (int k : row.unsignedArgs) {
                const std::string range =
                    "error:Error in " + full + " (arg " + std::to_string(k + 1) + "), number out of range for '";
                ExpectFailure(i, selfName, "replace", k, "-1", "error:number must not be negative", "", true);
                ExpectFailure(i, selfName, "replace", k, "2^32", range, "'", false);
                ExpectFailure(i, selfName, "replace", k, "0/0", range, "'", false);
            }
        }
    }

private:
    static bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
    static bool EndsWith(const std::string& text, const std::string& suffix) {
        return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
};

}  // namespace qmtest

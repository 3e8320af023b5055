// The server's script values reaching the main script's "OnLuaValue".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Script/ScriptTestSupport.h"
#include "Support/TestSupport.h"
#include "PlayMessagesFixture.h"

namespace event_lua_values_test {
namespace {

class EventLuaValues : public playmsgtest::PlayMessagesTest {
protected:
    // The script environment goes up after the base scene, and TearDown releases it first, so no
    // script objects outlive the scene they were made under.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        m_script = std::make_unique<qmtest::ScriptEnvironment>();
    }
    void TearDown() override {
        m_script.reset();
        PlayMessagesTest::TearDown();
    }
    // Writes the source into the test's own directory and makes it the game script, which Seen
    // later asks for what was recorded.
    void UseMainScript(const std::string& source) {
        qmtest::WriteFile(m_dir / "Main.lua", source);
        VScriptResourceManager* scripts = VScriptResourceManager::GetInstance();
        scripts->SetGameScript(scripts->CreateScriptInstanceFromFile((m_dir / "Main.lua").c_str()));
    }
    // The signature ">s" passes no argument and takes one string back. A missing script or a
    // failed call gives "no script", so neither can pass for an empty result.
    static std::string Seen() {
        IVScriptInstance* main = VScriptResourceManager::GetInstance()->GetGameScript();
        const char* text = nullptr;
        if (!main || !main->CallFunction("Seen", ">s", &text)) return "no script";
        return text ? text : "";
    }
    static XPacket Values(std::initializer_list<const char*> texts) {
        STEventLuaValues body;
        for (const char* text : texts) body.values.push_back({text});
        XPacket m(42, 16);
        EXPECT_TRUE(Wire::WriteRecord(m, body));
        return m;
    }

    // Declared before m_script so that it is destroyed after it, since members go in reverse
    // order.
    qmtest::TempDir m_dir;
    std::unique_ptr<qmtest::ScriptEnvironment> m_script;
};

// The script appends each argument to a table and Seen joins them with commas, so a lost, repeated
// or reordered value changes the string.
TEST_F(EventLuaValues, EachValueCallsOnLuaValueInWireOrder) {
    UseMainScript(
        "seen = {}\n"
        "function OnLuaValue(v) seen[#seen + 1] = v end\n"
        "function Seen() return table.concat(seen, ',') end\n");
    Deliver(Values({"alpha", "beta", "gamma"}));
    EXPECT_EQ(Seen(), "alpha,beta,gamma");
}

TEST_F(EventLuaValues, WithoutTheFunctionTheValuesAreDroppedWithOneLineAndAnEmptyListDoesNotLook) {
    UseMainScript("function Seen() return 'none' end\n");
    Deliver(Values({}));
    EXPECT_EQ(LogCount("Lua Function 'OnLuaValue' have't exist."), 0);
    Deliver(Values({"alpha", "beta"}));
    // Two values but one line: the missing function is reported per message, not per value.
    EXPECT_EQ(LogCount("Lua Function 'OnLuaValue' have't exist."), 1);
    EXPECT_EQ(Seen(), "none");
}

}  // namespace
}  // namespace event_lua_values_test

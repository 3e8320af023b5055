// A script's chat line: the helper's MessageToChat puts it into the chat
// window's log as a line of type 7 on channel 4, cut at 1,023 UTF-16 units;
// without the in-game panel nothing happens. The script's message box.
#include <gtest/gtest.h>

#include <string>

#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Script/VGameHelper.h"
#include "ScriptTestSupport.h"
#include "System/LoadTimeObjects.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

class ScriptHelperChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        ASSERT_EQ(env.Run("h = Quillmarch.GetHelper()"), "ok:");
        chat = FindInGameDialog<ChattingDialog_cl>();
        ASSERT_NE(chat, nullptr);
        chat->ClearLines();
    }
    void TearDown() override { UIManager::GetInstance().Shutdown(); }

    qmtest::ScriptEnvironment env;
    ChattingDialog_cl* chat = nullptr;
};

TEST_F(ScriptHelperChatTest, ALineGoesToTheChatLogAsASystemLine) {
    ASSERT_EQ(env.Run("h:MessageToChat('The gate opens')"), "ok:");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    const ChattingDialog_cl::ChatLine& line = chat->GetLines().back();
    EXPECT_EQ(line.text, L"The gate opens");
    EXPECT_EQ(line.type, 7);
    EXPECT_EQ(line.channel, 4);
}

TEST_F(ScriptHelperChatTest, ALongLineIsCutAt1023Units) {
    ASSERT_EQ(env.Run("h:MessageToChat(string.rep('a', 1100))"), "ok:");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines().back().text, std::wstring(1023, L'a'));
}

// A character of two UTF-16 units at the limit is left out whole.
TEST_F(ScriptHelperChatTest, TheCutNeverSplitsACharacter) {
    // U+1F600 in UTF-8.
    ASSERT_EQ(env.Run("h:MessageToChat(string.rep('a', 1022) .. '\\240\\159\\152\\128')"), "ok:");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines().back().text, std::wstring(1022, L'a'));
    ASSERT_EQ(env.Run("h:MessageToChat(string.rep('a', 1021) .. '\\240\\159\\152\\128')"), "ok:");
    EXPECT_EQ(chat->GetLines().back().text, std::wstring(1021, L'a') + L"\U0001F600");
}

// The script's box: title "ScriptCall", box 9999999, "OK" and "CANCEL", its
// text cut at 255 units without splitting a character.
TEST_F(ScriptHelperChatTest, AMessageBoxOfTheScript) {
    CDebugLog::ClearAll();
    ASSERT_EQ(env.Run("h:MessageBox(string.rep('b', 254) .. '\\240\\159\\152\\128')"), "ok:");
    bool seen = false;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find("box 9999999 ") != std::string::npos) {
            seen = true;
            EXPECT_NE(line.find("\"ScriptCall\" \"" + std::string(254, 'b') + "\" [OK|CANCEL|]"), std::string::npos)
                << line;
        }
    EXPECT_TRUE(seen);
}

TEST_F(ScriptHelperChatTest, WithoutTheInGamePanelNothingHappens) {
    UIManager::GetInstance().Shutdown();
    EXPECT_EQ(env.Run("h:MessageToChat('lost')"), "ok:");
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    ChattingDialog_cl* fresh = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(fresh, nullptr);
    for (const ChattingDialog_cl::ChatLine& line : fresh->GetLines()) EXPECT_NE(line.text, L"lost");
}

}  // namespace

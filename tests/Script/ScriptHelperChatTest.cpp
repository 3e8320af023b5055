// A script's chat line: the helper's MessageToChat puts it into the chat
// window's log as a line of type 7 on channel 4, cut at 1,023 UTF-16 units;
// without the in-game panel nothing happens.
#include <gtest/gtest.h>

#include <string>

#include "GamePlugin/GamePlugin.h"
#include "Script/VGameHelper.h"
#include "ScriptTestSupport.h"
#include "System/LoadTimeObjects.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"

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
    const ChattingDialog_cl::Line& line = chat->GetLines().back();
    EXPECT_EQ(line.text, L"The gate opens");
    EXPECT_EQ(line.type, 7);
    EXPECT_EQ(line.subType, 4);
}

TEST_F(ScriptHelperChatTest, ALongLineIsCutAt1023Units) {
    ASSERT_EQ(env.Run("h:MessageToChat(string.rep('a', 1100))"), "ok:");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines().back().text, std::wstring(1023, L'a'));
}

TEST_F(ScriptHelperChatTest, WithoutTheInGamePanelNothingHappens) {
    UIManager::GetInstance().Shutdown();
    EXPECT_EQ(env.Run("h:MessageToChat('lost')"), "ok:");
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    ChattingDialog_cl* fresh = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(fresh, nullptr);
    for (const ChattingDialog_cl::Line& line : fresh->GetLines()) EXPECT_NE(line.text, L"lost");
}

}  // namespace

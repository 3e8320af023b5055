// The chat option group: colour texts, message limits with the rewrite of
// the account's file, the copy and the comparison.
#include <gtest/gtest.h>

#include <string>

#include "OptionTestSupport.h"

namespace {

using optiontest::OptionTest;

struct ColorCase {
    const char* text;
    std::uint32_t color;
};
class ColorTexts : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTexts, RedGreenBlueLowBytes) {
    std::uint32_t color = 0xABCDEF;
    CChattingOption::ParseColor(GetParam().text, color);
    EXPECT_EQ(color, GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Texts, ColorTexts,
                         ::testing::Values(ColorCase{"255", 0xFF0000}, ColorCase{"1,2,3,4", 0x010203},
                                           ColorCase{"300,0,0", 0x2C0000}, ColorCase{"1,,3", 0x010003},
                                           ColorCase{",255", 0x00FF00}, ColorCase{",,255", 0x0000FF},
                                           ColorCase{"10,", 0x0A0000}, ColorCase{",", 0x000000},
                                           ColorCase{"-1,256,x", 0xFF0000}, ColorCase{"", 0xABCDEF}));

TEST_F(OptionTest, ALongMessageIsCutAndTheFileRewrittenEvenAtTheCurrentVersion) {
    const std::string macro(60, 'm');
    const std::string fixture = "[Option Info]\nOPTFile Version=222\n[Chat Option]\nMacroChatMSG_3=" + macro +
                                "\nChatColor_2=300,0,0\n";
    qmtest::WriteFile(UserFile(), fixture);
    Options().LoadUserOption(kAccount);
    EXPECT_EQ(Options().m_Chat.macroMessages[3], std::wstring(50, L'm'));
    EXPECT_EQ(Value(UserFile(), "Chat Option", "MacroChatMSG_3"), std::string(50, 'm'));
    EXPECT_EQ(Value(UserFile(), "Chat Option", "ChatColor_2"), "44,0,0");
}

TEST_F(OptionTest, AColourWithAnEmptyRedPieceLoadsAsGreenNotRed) {
    qmtest::WriteFile(UserFile(), "[Option Info]\nOPTFile Version=222\n[Chat Option]\nChatColor_1=,255\n"
                                  "SystemMSGColor_0=,,128\n");
    Options().LoadUserOption(kAccount);
    EXPECT_EQ(Options().m_Chat.GetColor(1), 0x00FF00u);
    EXPECT_EQ(Options().m_Chat.GetColor(CChattingOption::kChatColorCount), 0x000080u);
}

TEST_F(OptionTest, MessagesAreCountedInUtf16Units) {
    // 49 letters and a character outside the basic plane: 51 units.
    const std::string text = std::string(49, 'a') + "\xF0\x9F\x98\x80";
    qmtest::WriteFile(root / "chat.ini", "[Chat Option]\nAutoWordMSG_0=" + text + "\nAutoWordMSG_1=" +
                                             std::string(48, 'b') + "\xF0\x9F\x98\x80\n");
    EXPECT_TRUE(Options().m_Chat.Load(OptionTable::kFileVersion, (root / "chat.ini").c_str()));
    EXPECT_EQ(Options().m_Chat.autoWordMessages[0], std::wstring(49, L'a'));
    EXPECT_EQ(Options().m_Chat.autoWordMessages[1], std::wstring(48, L'b') + L"\U0001F600");
}

TEST_F(OptionTest, ChatCopyRaisesTheFontAndLeavesThePosition) {
    CChattingOption edited = Options().m_Chat;
    edited.fontSize = 8;
    edited.windowX = 55.0f;
    edited.windowY = 66.0f;
    edited.macroMessages[0] = L"hello";
    Options().m_Chat.windowX = 1.0f;
    Options().CopyOptionGroup(eOptionGroup_Chat, &edited);
    EXPECT_EQ(Options().m_Chat.fontSize, 12);
    EXPECT_EQ(Options().m_Chat.macroMessages[0], L"hello");
    EXPECT_EQ(Options().m_Chat.windowX, 1.0f);

    // Groups differing in the position only are not changed against each other.
    CChattingOption moved = Options().m_Chat;
    moved.windowX = 300.0f;
    moved.windowY = 10.0f;
    EXPECT_FALSE(Options().IsOptionGroupChanged(eOptionGroup_Chat, &moved));
    moved.SetStepValue(4);
    EXPECT_TRUE(Options().IsOptionGroupChanged(eOptionGroup_Chat, &moved));
}

TEST_F(OptionTest, ChatSaveWritesColoursAsTextsAndThePositionAsWholeNumbers) {
    CChattingOption& chat = Options().m_Chat;
    chat.SetColor(11, 0x0A0B0C);
    chat.SetColor(12, 0x111111);  // outside: ignored
    chat.windowX = 12.9f;
    chat.windowY = -3.7f;
    chat.autoWordMessages[8] = L"gg";
    chat.Save();
    EXPECT_EQ(Value(UserFile(), "Chat Option", "SystemMSGColor_4"), "10,11,12");
    EXPECT_EQ(Value(UserFile(), "Chat Option", "ChattingUIPosX"), "12");
    EXPECT_EQ(Value(UserFile(), "Chat Option", "ChattingUIPosY"), "-3");
    EXPECT_EQ(Value(UserFile(), "Chat Option", "AutoWordMSG_8"), "gg");
    EXPECT_EQ(chat.GetColor(12), 0u);

    chat.windowX = 40.0f;
    chat.SavePosition();
    EXPECT_EQ(Value(UserFile(), "Chat Option", "ChattingUIPosX"), "40");
}

TEST_F(OptionTest, ChatAccessorsByIndex) {
    CChattingOption& chat = Options().m_Chat;
    chat.useQuickReply = 1;
    chat.disableAlpha = 35;
    EXPECT_EQ(chat.GetDropdownValue(2), 1);
    EXPECT_EQ(chat.GetDropdownValue(3), 1);  // time stamps on by default
    EXPECT_EQ(chat.GetDropdownValue(4), 0);
    EXPECT_EQ(chat.GetSliderValue(1), 35);
    EXPECT_EQ(chat.GetSliderValue(2), 0);
    std::wstring label = L"unchanged";
    chat.GetMessageLabel(19, label);
    EXPECT_EQ(label, L"unchanged");
    EXPECT_EQ(chat.GetMessage(19), nullptr);
}

}  // namespace

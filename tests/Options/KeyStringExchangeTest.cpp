// The action names, the key and pad texts the option files and the screen
// show, and the key string the game server keeps for the account: built from
// the bindings, applied back token by token, and sent with the account
// number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "OptionTestSupport.h"
#include "Support/ParserSocket.h"

namespace key_string_exchange_test {

namespace {

using optiontest::OptionTest;

// Checks the text forms of bindings in both directions: key names and pad names for files and the
// screen, and the numeric key string exchanged with the server. Key names ignore case, while
// action names and pad control names must match exactly. A key string is a list of tokens such as
// MazeRetry=131+197, modifier before key; applying one changes the live groups and saves only the
// group that changed. The send tests add a loopback server and look at the bytes that arrive.
TEST(KeyNameTable, NamesAreFoundWithoutCaseAndControlIsOnlyAModifier) {
    struct Case {
        const wchar_t* name;
        int key;
    };
    // Ctrl gives 127, the code for no key, since it may only be a modifier. A lone c is the letter
    // key 194, although c before a plus sign stands for the control key.
    const Case cases[] = {{L"space", 159}, {L"SPACE", 159}, {L"Space", 159}, {L"Ctrl", 127}, {L"c", 194}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key);
        EXPECT_EQ(COptionManager::FindKeyCode(c.name), c.key);
    }
    char text[260];
    COptionManager::FormatKeyText(197, 131, text, sizeof(text));
    EXPECT_STREQ(text, "c+F");
    EXPECT_EQ(COptionManager::ParseKeyText(text), 197);
    EXPECT_EQ(COptionManager::ParseModifierText(text), 131);
    // The control key used as a key has no name: an empty text, read back as
    // no key.
    COptionManager::FormatKeyText(131, 127, text, sizeof(text));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(COptionManager::ParseKeyText(text), 127);
}

TEST_F(OptionTest, ActionNamesAreTheIniKeysWithoutKeyAndExactlyCased) {
    struct Case {
        const char* name;
        int action;
    };
    // The last rows show what is refused: another case, a space, the ini key with its ending, an
    // empty name and null all give -1.
    const Case cases[] = {
        {"Up", 0},          {"MazeRetry", 34}, {"ToggleVoiceRing", 35}, {"PartySearch", 54},
        {"SetNextTarget", 80}, {"partysearch", -1}, {"Party Search", -1}, {"Party Search Key", -1},
        {"PrintScreen", -1}, {"Up Key", -1},     {"", -1},                {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(Options().FindActionIndex(c.name), c.action);
    }
    EXPECT_EQ(Options().GetActionName(45), nullptr);
    EXPECT_EQ(Options().GetActionName(81), nullptr);
    EXPECT_STREQ(Options().GetActionName(54), "PartySearch");
    int named = 0;
    // The loop starts one before the first action and ends one past the last, so both outside
    // indices must give null. Of the real actions only 45 and 81 have no name.
    for (int action = -1; action <= CKeyOption::kActionCount; ++action) named += Options().GetActionName(action) != nullptr;
    EXPECT_EQ(named, 80);

    // The first registration of a name or an index wins; empty names and
    // index -1 are ignored.
    Options().RegisterActionName("Up", 70);
    // Names and indices are looked up separately. Sprint is a new name and leads to action 0, but
    // that action already has a name, so it is still shown as Up.
    Options().RegisterActionName("Sprint", 0);
    Options().RegisterActionName("", 45);
    Options().RegisterActionName("Nowhere", -1);
    EXPECT_EQ(Options().FindActionIndex("Up"), 0);
    EXPECT_STREQ(Options().GetActionName(0), "Up");
    EXPECT_EQ(Options().FindActionIndex("Sprint"), 0);
    EXPECT_EQ(Options().GetActionName(45), nullptr);
    EXPECT_EQ(Options().FindActionIndex("Nowhere"), -1);
}

TEST_F(OptionTest, PadTextsFollowTheNamingAndTheKindOfPad) {
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    // The same chord is written three ways: L2 in files, L1 on a generic pad's display and LB on
    // an Xbox pad. Text meant for files must therefore use the file naming, whatever pad is
    // connected.
    const CKeyOption::PadBinding chord{1, 96, 82, 0};
    std::wstring text;
    pad.SetName("Generic Pad");
    ASSERT_TRUE(COptionManager::FormatPadText(chord, text, COptionManager::kPadFileNaming));
    EXPECT_EQ(text, L"L2+DPAD_LEFT");
    ASSERT_TRUE(COptionManager::FormatPadText(chord, text, COptionManager::kPadDisplayNaming));
    EXPECT_EQ(text, L"L1+D_LEFT");
    pad.SetName("Xbox Wireless");
    ASSERT_TRUE(COptionManager::FormatPadText(chord, text, COptionManager::kPadDisplayNaming));
    EXPECT_EQ(text, L"LB+D_LEFT");

    // Starts at a value the call would not produce, so the -1 below shows that the output was
    // written.
    int direction = 7;
    EXPECT_EQ(COptionManager::FindPadControlCode("ls_up", direction), -1);
    EXPECT_EQ(COptionManager::FindPadControlCode("LS_UP", direction), 85);
    EXPECT_EQ(direction, -1);

    // The pad screenshot binding (action 81) in the display naming.
    CKeyOption::PadBinding shot;
    // The binding is parsed from the file naming and shown in the display naming, so L2+A appears
    // as LB+A or L1+X depending on the pad's name.
    COptionManager::ParsePadText(shot, "L2+A");
    Options().m_Key.SetPadBinding(81, shot);
    Options().GetScreenshotPadText(text);
    EXPECT_EQ(text, L"LB+A");
    pad.SetName("Generic Pad");
    Options().GetScreenshotPadText(text);
    EXPECT_EQ(text, L"L1+X");
    // The pad is shared by all tests, so its name is cleared for the next one.
    pad.SetName("");
}

// ---- The key string

class KeyString : public OptionTest {
protected:
    // Fixes the bindings and the screenshot key, 248, so the expected strings do not depend on an
    // earlier test.
    void SetUp() override {
        OptionTest::SetUp();
        Options().m_Key.Reset();
        Options().m_Game.screenShotKey = 248;
    }
    // Saving creates a file, so the absence of both files shows that neither group was saved.
    bool NoFileWritten() const {
        return !std::filesystem::exists(CommonFile()) && !std::filesystem::exists(UserFile());
    }
};

TEST_F(KeyString, TheDefaultBindingsGiveOneTokenPerNamedActionAndTheScreenShotKey) {
    const std::string text = Options().BuildServerKeyString();
    // rfind with position 0 finds the text only at the very start, so this is a test for the
    // beginning of the string.
    EXPECT_EQ(text.rfind("Up=214;Down=210;Left=192;", 0), 0u) << text;
    EXPECT_NE(text.find(";MazeRetry=131+197;"), std::string::npos);
    EXPECT_NE(text.find(";ToggleVoiceRing=136;"), std::string::npos);
    EXPECT_NE(text.find(";PartySearch=205;"), std::string::npos);
    const std::string tail = ";ScreenShot=248";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.find("PrintScreen"), std::string::npos);
    EXPECT_EQ(text.find(";;"), std::string::npos);
    // One more token than separators: 80 named actions and the screenshot key make 81.
    int tokens = 1;
    for (char c : text) tokens += c == ';';
    EXPECT_EQ(tokens, 81);
    // Keeps the default text well inside the 2047 characters that are read back.
    EXPECT_LT(text.size(), 1600u);

    // One action's token; nothing for the unnamed ones.
    std::string token = "stale";
    Options().BuildServerKeyString(34, token);
    EXPECT_EQ(token, "MazeRetry=131+197");
    for (int action : {-1, 45, 81, 82}) {
        Options().BuildServerKeyString(action, token);
        EXPECT_EQ(token, "") << action;
    }

    // Applying it back changes nothing and writes no file.
    const CKeyOption before = Options().m_Key;
    int flags = 0;
    Options().ApplyServerKeyToken(flags, "MazeRetry=131+197");
    Options().ApplyServerKeyToken(flags, "ScreenShot=248");
    // A token equal to the live binding marks no group as changed, which is why the whole string
    // below writes no file.
    EXPECT_EQ(flags, 0);
    Options().ApplyServerKeyString(text.c_str());
    EXPECT_FALSE(Options().m_Key.IsChanged(&before));
    EXPECT_TRUE(NoFileWritten());
}

TEST_F(KeyString, EachTokenChangesOnlyItsBindingAndSavesOnlyItsGroup) {
    struct Case {
        const char* name;
        std::string text;
        int mazeKey, mazeModifier, screenShot;
        bool commonSaved, userSaved;
    };
    // A plus sign needs a number on both sides, otherwise the binding stays. A value without one
    // is read as leading digits: " 12abc" gives 12 and "abc" gives 0, and both count as a change.
    // A single number also removes the modifier, so it becomes 127.
    const Case cases[] = {
        {"the screenshot key", "ScreenShot=188", 197, 131, 188, true, false},
        {"a key without modifier", "MazeRetry=197", 197, 127, 248, false, true},
        {"a modifier and a key", "MazeRetry=131+200", 200, 131, 248, false, true},
        {"both groups", "ScreenShot=188;MazeRetry=200", 200, 127, 188, true, true},
        {"not an action", "Foo=12", 197, 131, 248, false, false},
        {"no value", "MazeRetry", 197, 131, 248, false, false},
        {"no numbers", "MazeRetry=+", 197, 131, 248, false, false},
        {"one number with a plus", "MazeRetry=131+", 197, 131, 248, false, false},
        {"a differently cased name", "mazeretry=12", 197, 131, 248, false, false},
        {"empty", "", 197, 131, 248, false, false},
        {"empty tokens", ";;=;", 197, 131, 248, false, false},
        {"C library digits", "MazeRetry= 12abc", 12, 127, 248, false, true},
        {"no digits", "MazeRetry=abc", 0, 127, 248, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each row, because the bindings and files of the row before would otherwise
        // decide this one's result.
        SetUp();
        Options().ApplyServerKeyString(c.text.c_str());
        EXPECT_EQ(Options().m_Key.GetKey(CKeyOption::MazeRetry), c.mazeKey);
        EXPECT_EQ(Options().m_Key.GetModifier(CKeyOption::MazeRetry), c.mazeModifier);
        EXPECT_EQ(Options().m_Game.screenShotKey, c.screenShot);
        EXPECT_EQ(std::filesystem::exists(CommonFile()), c.commonSaved);
        EXPECT_EQ(std::filesystem::exists(UserFile()), c.userSaved);
        if (c.commonSaved) {
            EXPECT_EQ(Value(CommonFile(), "Game Option", "Save ScreenShot Key"), "Print Screen");
        }
        if (c.userSaved) {
            char expected[260];
            COptionManager::FormatKeyText(c.mazeKey, c.mazeModifier, expected, sizeof(expected));
            // The server string holds numbers but the file holds names: 131+200 is stored as c+I.
            // The expected text is therefore made with the same formatter.
            EXPECT_EQ(Value(UserFile(), "Key Option", "MazeRetry Key"), expected);
        }
    }
    Options().ApplyServerKeyString(nullptr);
    int flags = 0;
    Options().ApplyServerKeyToken(flags, nullptr);
    EXPECT_EQ(flags, 0);
}

TEST_F(KeyString, OnlyTheFirst2047CharactersOfALongTextAreRead) {
    // A token straddles the limit: only "Up=15" of "Up=155" is inside it,
    // and the token after the limit is never read.
    std::string text = "MazeRetry=200;";
    // Fills up to 2042 characters, so the five of "Up=15" take the text to exactly 2047 and the
    // second 5 falls outside. Down keeps its default 210.
    text.append(2042 - text.size(), ';');
    text += "Up=155;Down=100;";
    text.append(3000 - text.size(), ';');
    ASSERT_EQ(text.size(), 3000u);
    Options().ApplyServerKeyString(text.c_str());
    EXPECT_EQ(Options().m_Key.GetKey(CKeyOption::MazeRetry), 200);
    EXPECT_EQ(Options().m_Key.GetKey(CKeyOption::Up), 15);
    EXPECT_EQ(Options().m_Key.GetKey(CKeyOption::Down), 210);

    // A token's value is read up to 63 characters.
    const std::string value = "MazeRetry=" + std::string(62, '0') + "77";
    Options().ApplyServerKeyString(value.c_str());
    EXPECT_EQ(Options().m_Key.GetKey(CKeyOption::MazeRetry), 7);
}

// The send goes to the server as (1, 1): the account number and the text.
class KeyStringSend : public KeyString {
protected:
    void SetUp() override {
        KeyString::SetUp();
        // The server must be listening before the parser socket connects. A failed step stops the
        // test here instead of letting it wait for frames.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        // The client side is reset before the server stops, and the global flag is cleared so that
        // no later test starts with a pending request.
        qmtest::ResetParserSocket();
        server.Stop();
        g_bKeyBindingDefault = false;
        KeyString::TearDown();
    }
    qmloop::LoopbackServer server;
};

TEST_F(KeyStringSend, TheRequestCarriesTheAccountAndTheTextAndClearsTheFlag) {
    g_bKeyBindingDefault = true;
    Options().SendKeyOptionToServer();
    EXPECT_FALSE(g_bKeyBindingDefault);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const std::string text = Options().BuildServerKeyString();
    // The body is the two command bytes, the account number in four bytes with the lowest first,
    // and the text padded with zeros to 2048. The size is the same, 2054 bytes, however short the
    // text is.
    std::vector<std::uint8_t> expected{1, 1, kAccount, 0, 0, 0};
    expected.insert(expected.end(), text.begin(), text.end());
    expected.resize(2 + 4 + 2048, 0);
    EXPECT_EQ(server.GetFrames()[0].body, expected);

    // Without an account nothing goes out; the flag is cleared all the same.
    general->m_dwAccountNumber = 0;
    g_bKeyBindingDefault = true;
    Options().SendKeyOptionToServer();
    EXPECT_FALSE(g_bKeyBindingDefault);
    // Waits briefly for a second frame and expects none; the first frame still counts, hence the
    // 2.
    EXPECT_FALSE(server.WaitForFrames(2, 300));
    // Puts the account number back, since the object holding it is not owned by this test.
    general->m_dwAccountNumber = kAccount;
}

}  // namespace

}  // namespace key_string_exchange_test

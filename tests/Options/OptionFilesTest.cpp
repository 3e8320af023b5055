// The option files: the version rule of the common and the per-account file
// (loaded or not, the bytes after, the graphic card level and [Extra Info]
// kept), the accounts that touch nothing, and how values are read and written.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "OptionTestSupport.h"
#include "System/General.h"

namespace {

using optiontest::OptionTest;

// The version line lands inside [Option Info] and has to bring its own newline; an empty string
// leaves that section without a key. The settings below it differ from their defaults (7 against
// 2, 61 against 50, 33 against 80, both switches 0 against on), so a check can tell a loaded value
// from a default one.
std::string CommonFixture(const char* versionLine) {
    return std::string("[Option Info]\n") + versionLine +
           "[My Graphic Card]\nMy Default Graphic Option=1\n"
           "[Control Option]\nEvadeAfterDash=0\n"
           "[Game Option]\nCameraSensitivity=7\n"
           "[Graphic Option]\nBrightness=61\nVSync=0\n"
           "[Sound Option]\nBG SOUND VOL=33\n";
}

// loaded and rewritten are separate answers: a file can be taken over and still be written anew,
// as with version 213, which keeps its values but gets the current version number.
struct CommonCase {
    const char* name;
    const char* versionLine;  // null: no file
    bool loaded;
    bool rewritten;
    const char* graphicCard;  // the level in the file afterwards
    bool vsync;               // after the load (file 0, migrations, or the default on)
};

class CommonFileVersions : public OptionTest, public ::testing::WithParamInterface<CommonCase> {};

TEST_P(CommonFileVersions, LoadOrWriteAnew) {
    const CommonCase& c = GetParam();
    std::remove(CommonFile().c_str());
    const std::string fixture = c.versionLine ? CommonFixture(c.versionLine) : std::string();
    if (c.versionLine) qmtest::WriteFile(CommonFile(), fixture);

    Options().LoadCommonOption();

    EXPECT_EQ(Options().m_Control.evadeAfterDash, !c.loaded);
    EXPECT_EQ(Options().m_Game.cameraSensitivity, c.loaded ? 7 : 2);
    EXPECT_EQ(Options().m_Graphic.brightness, c.loaded ? 61 : 50);
    EXPECT_EQ(Options().m_Sound.bgVolume, c.loaded ? 33 : 80);
    EXPECT_EQ(Options().m_Graphic.vsync, c.vsync);
    const std::string after = Read(CommonFile());
    if (c.rewritten) {
        EXPECT_EQ(Value(CommonFile(), "Option Info", "OPTFile Version"), "222");
        // Nothing of a file that was not loaded is left.
        if (!c.loaded) {
            EXPECT_EQ(after.find("Brightness=61"), std::string::npos) << after;
        }
        EXPECT_EQ(Value(CommonFile(), "Control Option", "Camera Mode"), "1");
        EXPECT_EQ(Value(CommonFile(), "Control Option", "EvadeAfterDash"), c.loaded ? "0" : "1");
        EXPECT_EQ(Value(CommonFile(), "Game Option", "CameraSensitivity"), c.loaded ? "7" : "2");
    } else {
        EXPECT_EQ(after, fixture);
    }
    // Checked in both branches, since the card level follows neither flag: a file without a
    // version key keeps its 1, one of version 212 loses it, though both are refused and rewritten.
    EXPECT_EQ(Value(CommonFile(), "My Graphic Card", "My Default Graphic Option"), c.graphicCard);
}

// The two borders are covered from both sides: 212 is refused and 213 loaded, 221 is rewritten and
// 222 left alone. VSync=0 from the file stays at 213, is turned on by a migration at 221 and stays
// again at 222; a refused file ends with the default, on. A newer file such as 300 is treated like
// 222.
INSTANTIATE_TEST_SUITE_P(
    Versions, CommonFileVersions,
    ::testing::Values(CommonCase{"NoFile", nullptr, false, true, "missing", true},
                      CommonCase{"NoVersionKey", "", false, true, "1", true},
                      CommonCase{"V212", "OPTFile Version=212\n", false, true, "missing", true},
                      CommonCase{"V213", "OPTFile Version=213\n", true, true, "1", false},
                      CommonCase{"V221", "OPTFile Version=221\n", true, true, "1", true},
                      CommonCase{"V222", "OPTFile Version=222\n", true, false, "1", false},
                      CommonCase{"V300", "OPTFile Version=300\n", true, false, "1", false}),
    [](const auto& info) { return std::string(info.param.name); });

// OpenedCitadel=2 must become a plain on, later written as 1, and 12abc must be cut to 12, so a
// rewritten file differs visibly from this text even where the values are kept.
std::string UserFixture(const char* versionLine) {
    return std::string("[Option Info]\n") + versionLine +
           "[Extra Info]\nOpenedCitadel=2\nBackgroundID=12abc\n"
           "[Chat Option]\nChatFontSize=15\n";
}

struct UserCase {
    const char* name;
    const char* versionLine;  // null: no file
    bool loaded;
    bool rewritten;
};

class UserFileVersions : public OptionTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(UserFileVersions, ExtraInfoSurvivesEveryRule) {
    const UserCase& c = GetParam();
    // Unlike the common file, nothing is removed here, so the case without a file counts on the
    // account's file not existing when the test starts.
    const std::string fixture = c.versionLine ? UserFixture(c.versionLine) : std::string();
    if (c.versionLine) qmtest::WriteFile(UserFile(), fixture);
    // Has to come before the load, because the calls that the load makes are recorded through
    // these fakes and compared at the end.
    fakes.InstallAll();

    Options().LoadUserOption(kAccount);

    // The chat group obeys the version rule, while the two values below do not: at version 212 the
    // font falls back to 10 but the background stays 12.
    EXPECT_EQ(Options().m_Chat.fontSize, c.loaded ? 15 : 10);
    // Read before the rule, kept through a rewrite.
    EXPECT_EQ(Options().m_bOpenedCitadel, c.versionLine != nullptr);
    EXPECT_EQ(Options().m_iBackgroundID, c.versionLine ? 12 : 0);
    if (c.rewritten) {
        EXPECT_EQ(Value(UserFile(), "Option Info", "OPTFile Version"), "222");
        EXPECT_EQ(Value(UserFile(), "Extra Info", "OpenedCitadel"), c.versionLine ? "1" : "0");
        EXPECT_EQ(Value(UserFile(), "Extra Info", "BackgroundID"), c.versionLine ? "12" : "0");
        EXPECT_EQ(Value(UserFile(), "Chat Option", "ChatFontSize"), c.loaded ? "15" : "10");
    } else {
        EXPECT_EQ(Read(UserFile()), fixture);
    }
    EXPECT_EQ(fakes.calls.lines, std::vector<std::string>{"quick menu keys"});
}

INSTANTIATE_TEST_SUITE_P(Versions, UserFileVersions,
                         ::testing::Values(UserCase{"NoFile", nullptr, false, true},
                                           UserCase{"V212", "OPTFile Version=212\n", false, true},
                                           UserCase{"V213", "OPTFile Version=213\n", true, true},
                                           UserCase{"V221", "OPTFile Version=221\n", true, true},
                                           UserCase{"V222", "OPTFile Version=222\n", true, false},
                                           UserCase{"V300", "OPTFile Version=300\n", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Version 100 would be refused and rewritten for a valid account, so unchanged bytes mean that the
// load did not get as far as a write.
TEST_F(OptionTest, AccountsOfZeroOrLessTouchNothing) {
    fakes.InstallAll();
    for (int account : {0, -5}) {
        qmtest::WriteFile(UserFile(account), UserFixture("OPTFile Version=100\n"));
        Options().LoadUserOption(account);
        EXPECT_EQ(Read(UserFile(account)), UserFixture("OPTFile Version=100\n"));
    }
    EXPECT_EQ(Options().m_Chat.fontSize, 10);
    // [Extra Info] is taken even from a refused file, so a flag that is still off shows that the
    // file was not read at all.
    EXPECT_FALSE(Options().m_bOpenedCitadel);
    EXPECT_TRUE(fakes.calls.lines.empty());
}

TEST_F(OptionTest, ResetCommonOptionCreatesTheDirectoryAndWritesTheGroupsInOrder) {
    // The file goes first, because a directory can only be removed while it is empty.
    std::remove(CommonFile().c_str());
    std::remove((root / "UserData").c_str());
    Options().ResetCommonOption();
    const std::string file = Read(CommonFile());
    std::size_t at = 0;
    for (const char* section : {"[Option Info]", "[Control Option]", "[Game Option]", "[Graphic Option]",
                                "[Sound Option]"}) {
        // Each search starts at the previous hit, so a section that stands before its predecessor
        // is not found and the assertion stops the test.
        const std::size_t next = file.find(section, at);
        ASSERT_NE(next, std::string::npos) << section;
        at = next;
    }
    // A reset writes no card level; that section appears only through the separate call below,
    // which adds it to the same file.
    EXPECT_EQ(file.find("[My Graphic Card]"), std::string::npos);
    Options().WriteGraphicCardOption(2);
    EXPECT_EQ(Value(CommonFile(), "My Graphic Card", "My Default Graphic Option"), "2");
    // The graphic group's [Screen] keys went to "General.ini" as well.
    EXPECT_EQ(Value(root / "General.ini", "Screen", "CHANGEINFO"), "0");
}

// Numbers read like atoi (beyond the int range: its end), on/off values
// written 0 or 1.
struct NumberCase {
    const char* text;
    int value;
};
class NumberTexts : public OptionTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTexts, ReadAsTheLeadingNumber) {
    qmtest::WriteFile(root / "number.ini", std::string("[Game Option]\nCameraSensitivity=") + GetParam().text + "\n");
    Options().m_Game.Load(OptionTable::kFileVersion, (root / "number.ini").c_str());
    EXPECT_EQ(Options().m_Game.cameraSensitivity, GetParam().value);
}

// A key with no text gives 0 and not the default 2, so an empty value counts as present.
// 99999999999 is above 2147483647 and stops there instead of wrapping round; the negative one
// stops at the lower end.
INSTANTIATE_TEST_SUITE_P(Texts, NumberTexts,
                         ::testing::Values(NumberCase{"12abc", 12}, NumberCase{"abc", 0}, NumberCase{"-3x", -3},
                                           NumberCase{"", 0}, NumberCase{"99999999999", INT_MAX},
                                           NumberCase{"-99999999999", INT_MIN}));

TEST_F(OptionTest, OnOffTwoReadsOnAndIsWrittenAsOne) {
    qmtest::WriteFile(root / "flag.ini", "[Game Option]\nNPCName Show=2\nShowFPS=2\n");
    Options().m_Game.Load(OptionTable::kFileVersion, (root / "flag.ini").c_str());
    EXPECT_TRUE(Options().m_Game.npcNameShow);
    EXPECT_TRUE(Options().m_Game.showFPS);
    // Saving goes to the common file and not back to flag.ini, so the values checked next come
    // from the members: 2 was read as true and true is written as 1.
    Options().SaveOptionGroup(eOptionGroup_Game);
    EXPECT_EQ(Value(CommonFile(), "Game Option", "NPCName Show"), "1");
    EXPECT_EQ(Value(CommonFile(), "Game Option", "ShowFPS"), "1");
}

TEST_F(OptionTest, GroupOperationsByType) {
    CGameOption edited = Options().m_Game;
    EXPECT_FALSE(Options().IsOptionGroupChanged(eOptionGroup_Game, &edited));
    edited.cameraSensitivity = 5;
    EXPECT_TRUE(Options().IsOptionGroupChanged(eOptionGroup_Game, &edited));
    // Another type, another class or nothing: false, and nothing copied.
    EXPECT_FALSE(Options().IsOptionGroupChanged(7, &edited));
    EXPECT_FALSE(Options().IsOptionGroupChanged(eOptionGroup_Game, nullptr));
    // The sound group is asked with a game option object; the class has to match the type before
    // anything is compared or copied.
    EXPECT_FALSE(Options().IsOptionGroupChanged(eOptionGroup_Sound, &edited));
    Options().CopyOptionGroup(eOptionGroup_Sound, &edited);
    Options().CopyOptionGroup(eOptionGroup_Game, nullptr);
    EXPECT_EQ(Options().m_Game.cameraSensitivity, 2);
    Options().CopyOptionGroup(eOptionGroup_Game, &edited);
    EXPECT_EQ(Options().m_Game.cameraSensitivity, 5);

    // With the file gone beforehand, its absence after the next two calls proves that types 0 and
    // 7 write nothing.
    std::remove(CommonFile().c_str());
    Options().SaveOptionGroup(0);
    Options().SaveOptionGroup(7);
    EXPECT_FALSE(qmtest::FileExists(CommonFile()));
    Options().SaveOptionGroup(eOptionGroup_Game);
    EXPECT_EQ(Value(CommonFile(), "Game Option", "CameraSensitivity"), "5");
}

TEST_F(OptionTest, FeatureSwitchFourOffForcesTheGamePadOff) {
    qmtest::WriteFile(CommonFile(), "[Option Info]\nOPTFile Version=222\n[Control Option]\nUseGamePad=0\n");
    Options().LoadCommonOption();
    EXPECT_EQ(Options().m_Control.useGamePad, 0);
    // The file is unchanged, yet the second load gives 1, the off value here: the switch overrules
    // the 0 in the file.
    general->m_byFeatureSwitch[4] = 0;
    Options().LoadCommonOption();
    EXPECT_EQ(Options().m_Control.useGamePad, 1);
}

TEST_F(OptionTest, DefaultFilesAreReadFromGameEtc) {
    qmtest::WriteFile(root / "GameEtc/DefaultGameOption.ini",
                      "[Control Option]\nUseSuboAttackAssist=1\n[Game Option]\nUIScalePer=90\n"
                      "[Graphic Option]\nGamma=40\n[Sound Option]\nSOUND VOL=55\n");
    qmtest::WriteFile(root / "GameEtc/DefaultKeyOption.ini", "[Chat Option]\nChatFontSize=14\n");
    // The constructor reads the default files, so both must be on disk before this line.
    COptionManager fresh;
    EXPECT_EQ(fresh.m_Control.useSuboAttackAssist, 1);
    EXPECT_EQ(fresh.m_Game.uiScalePer, 90);  // a default file: no migration
    EXPECT_EQ(fresh.m_Graphic.gamma, 40);
    EXPECT_EQ(fresh.m_Graphic.width, 1440);
    EXPECT_EQ(fresh.m_Sound.soundVolume, 55);
    EXPECT_EQ(fresh.m_Chat.fontSize, 14);
}

}  // namespace

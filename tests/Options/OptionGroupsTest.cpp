// The common option groups: their tables, the migrations by file version,
// the quality presets, the [Screen] keys, resets, display values and the
// screenshot key's text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OptionTestSupport.h"
#include "System/General.h"
#include "Win32/Profile.h"

namespace {

using optiontest::OptionTest;

// ---- The tables

template <class G>
void ExpectUniqueKeys(std::span<const OptionTable::Key<G>> keys, std::set<int>& displays) {
    // Names have to be unique within one group, so their set is local; the display indexes go into
    // the caller's set, which can then be checked for completeness. insert reports a repeated
    // value through second.
    std::set<std::string> names;
    for (const auto& k : keys) {
        if (k.ini) {
            EXPECT_TRUE(names.insert(k.ini).second) << k.ini;
        }
        // The three member pointers are alternatives, and each comparison counts as 0 or 1: a row
        // with none has no value to read, one with two would be ambiguous.
        EXPECT_EQ((k.number != nullptr) + (k.flag != nullptr) + (k.real != nullptr), 1);
        if (k.display >= 0) {
            EXPECT_TRUE(displays.insert(k.display).second) << "display " << int(k.display);
        }
    }
}

TEST(OptionTables, KeysDisplaysMigrationsAndServerIndexesAreEachOnce) {
    std::set<int> control, game, graphic, sound, chat;
    ExpectUniqueKeys(CControlOption::Keys(), control);
    ExpectUniqueKeys(CGameOption::Keys(), game);
    ExpectUniqueKeys(CGraphicOption::Keys(), graphic);
    ExpectUniqueKeys(CSoundOption::Keys(), sound);
    EXPECT_EQ(control, (std::set<int>{0, 1, 2, 3, 4, 5}));
    game.insert(CGameOption::kLanguageDisplayIndex);  // by hand
    EXPECT_EQ(game.size(), 33u);
    EXPECT_EQ(*game.rbegin(), 32);
    // Negative indexes were skipped, so thirteen different ones with 12 as the largest can only be
    // 0 to 12 without a gap.
    EXPECT_EQ(graphic.size(), 13u);
    EXPECT_EQ(*graphic.rbegin(), 12);

    // Every migration names a key of its group's tables.
    for (const OptionTable::Migration& m : OptionTable::GetMigrations()) {
        SCOPED_TRACE(m.ini);
        // A migration of any group but these three counts as not found, and for chat only the
        // position keys are searched. A new rule for another group needs its own line here.
        const bool found =
            (m.group == eOptionGroup_Game && OptionTable::Find(CGameOption::Keys(), m.ini)) ||
            (m.group == eOptionGroup_Graphic && OptionTable::Find(CGraphicOption::Keys(), m.ini)) ||
            (m.group == eOptionGroup_Chat &&
             OptionTable::Find(std::span<const OptionTable::Key<CChattingOption>>(CChattingOption::kPositionKeys), m.ini));
        EXPECT_TRUE(found);
        // With an empty range the rule would not apply to any file: below is the first version
        // that it no longer touches.
        EXPECT_LT(m.from, m.below);
    }

    // The server option string: indexes 1..32, each once.
    std::multiset<int> server;
    for (const auto& k : CControlOption::Keys())
        if (k.server >= 0) server.insert(k.server);
    for (const auto& k : CGameOption::Keys())
        if (k.server >= 0) server.insert(k.server);
    // A multiset keeps repeats. The total of 32 together with one hit for each of 1 to 32 also
    // rules out an index outside that range.
    EXPECT_EQ(server.size(), 32u);
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(server.count(i), 1u) << i;
}

// ---- Migrations

struct MigrationCase {
    const char* name;
    int group;
    const char* file;
    int version;
    const char* key;
    int expected;
};

// Reads a field by its ini name through the group's table, so the name must be a key there. A
// group other than game or graphic gives the chat window's Y position, whatever the key.
int ValueOf(COptionManager& o, int group, const char* key) {
    if (group == eOptionGroup_Game) return OptionTable::Find(CGameOption::Keys(), key)->Get(o.m_Game);
    if (group == eOptionGroup_Graphic) return OptionTable::Find(CGraphicOption::Keys(), key)->Get(o.m_Graphic);
    return static_cast<int>(o.m_Chat.windowY);
}

class Migrations : public OptionTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(Migrations, BelowTheirVersionTheRuleWins) {
    const MigrationCase& c = GetParam();
    const std::string file = root / "migrate.ini";
    qmtest::WriteFile(file, c.file);
    Options().GetOptionGroup(c.group)->Load(c.version, file.c_str());
    EXPECT_EQ(ValueOf(Options(), c.group, c.key), c.expected);
}

// Each value differs from what its migration sets (3 against 0, 90 against 130, 0 against 1, 4
// against 0), so a test can tell whether the rule or the file won.
constexpr const char* kGameFile =
    "[Game Option]\nSkillNavigation=3\nUIScalePer=90\nHelpPopup Show=0\nQuestMarkLevel=4\n";
constexpr const char* kVSyncOff = "[Graphic Option]\nVSync=0\n";
constexpr const char* kChatY = "[Chat Option]\nChattingUIPosY=123\n";

// VSync has two bands: the file's 0 becomes 1 at 100 and at 214, but survives at 212 and 222. The
// end of a rule is sharp: QuestMarkLevel is reset at 217 and keeps its 4 at 218, the chat position
// moves from 123 to 400 at 85 and stays at 86. Version -1 marks a default file and gets no VSync
// migration, although its number is the lowest here.
INSTANTIATE_TEST_SUITE_P(
    Versions, Migrations,
    ::testing::Values(
        MigrationCase{"VSyncAt100", eOptionGroup_Graphic, kVSyncOff, 100, "VSync", 1},
        MigrationCase{"VSyncAt212", eOptionGroup_Graphic, kVSyncOff, 212, "VSync", 0},
        MigrationCase{"VSyncAt214", eOptionGroup_Graphic, kVSyncOff, 214, "VSync", 1},
        MigrationCase{"VSyncAt222", eOptionGroup_Graphic, kVSyncOff, 222, "VSync", 0},
        MigrationCase{"VSyncDefaultFile", eOptionGroup_Graphic, kVSyncOff, -1, "VSync", 0},
        MigrationCase{"SkillNavigationAt82", eOptionGroup_Game, kGameFile, 82, "SkillNavigation", 0},
        MigrationCase{"UIScaleAt82", eOptionGroup_Game, kGameFile, 82, "UIScalePer", 130},
        MigrationCase{"HelpPopupAt82", eOptionGroup_Game, kGameFile, 82, "HelpPopup Show", 1},
        MigrationCase{"QuestMarkAt82", eOptionGroup_Game, kGameFile, 82, "QuestMarkLevel", 0},
        MigrationCase{"SkillNavigationAt217", eOptionGroup_Game, kGameFile, 217, "SkillNavigation", 3},
        MigrationCase{"UIScaleAt217", eOptionGroup_Game, kGameFile, 217, "UIScalePer", 90},
        MigrationCase{"HelpPopupAt217", eOptionGroup_Game, kGameFile, 217, "HelpPopup Show", 0},
        MigrationCase{"QuestMarkAt217", eOptionGroup_Game, kGameFile, 217, "QuestMarkLevel", 0},
        MigrationCase{"QuestMarkAt218", eOptionGroup_Game, kGameFile, 218, "QuestMarkLevel", 4},
        MigrationCase{"ChatYAt85", eOptionGroup_Chat, kChatY, 85, "ChattingUIPosY", 400},
        MigrationCase{"ChatYAt86", eOptionGroup_Chat, kChatY, 86, "ChattingUIPosY", 123}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionTest, CameraModeIsWrittenButNeverRead) {
    qmtest::WriteFile(root / "control.ini", "[Control Option]\nCamera Mode=0\nUseGamePad=0\n");
    Options().m_Control.cameraMode = 1;
    // The member is set to 1 and the file says 0, so a load that read the key would show;
    // UseGamePad from the same section is taken.
    Options().m_Control.Load(OptionTable::kFileVersion, (root / "control.ini").c_str());
    EXPECT_EQ(Options().m_Control.cameraMode, 1);
    EXPECT_EQ(Options().m_Control.useGamePad, 0);
    Options().m_Control.Save();
    EXPECT_EQ(Value(CommonFile(), "Control Option", "Camera Mode"), "1");
}

// ---- Presets

TEST(GraphicPresets, ApplyMatchAndFind) {
    CGraphicOption g;
    g.ApplyPreset(1);
    const CGraphicOption preset1 = g;
    // Level 3 changes only GraphicQuality.
    g.ApplyPreset(3);
    EXPECT_EQ(g.quality, 3);
    // Level 3 has just been set, so the level is put back before comparing; any difference left
    // would be a field that ApplyPreset(3) had changed.
    g.quality = 1;
    EXPECT_FALSE(g.IsChanged(&preset1));

    g.ApplyPreset(0);
    EXPECT_EQ(g.shadowType, 0);
    EXPECT_EQ(g.particleQuality, 1);
    EXPECT_FALSE(g.antiAliasing);
    EXPECT_FALSE(g.motionBlur);

    // VisibilityQuality is not compared; ShowSubWeapon is.
    CGraphicOption nearly = preset1;
    nearly.visibilityQuality = 0;
    nearly.quality = 2;
    // FindPreset also stores what it finds: quality is 2 before the call and 1 afterwards.
    EXPECT_EQ(nearly.FindPreset(), 1);
    EXPECT_EQ(nearly.quality, 1);
    nearly.showSubWeapon = false;
    // With the sub-weapon hidden no preset fits any more, and 3 is the answer for that, again
    // written to quality.
    EXPECT_EQ(nearly.FindPreset(), 3);
    EXPECT_EQ(nearly.quality, 3);
    CGraphicOption top;
    top.ApplyPreset(2);
    EXPECT_EQ(top.FindPreset(), 2);
}

TEST_F(OptionTest, ChangedScreenQualityWinsOnEveryGraphicLoad) {
    general->m_bScreenChange = true;
    general->m_iQuality = 0;
    general->m_bAntiAliasing = true;
    // Even the default file (version -1) ends at preset 0 with the flag.
    Options().m_Graphic.LoadDefaults(Options());
    CGraphicOption preset0;
    preset0.ApplyPreset(0);
    EXPECT_EQ(Options().m_Graphic.quality, 0);
    EXPECT_EQ(Options().m_Graphic.shadowType, preset0.shadowType);
    EXPECT_EQ(Options().m_Graphic.textureQuality, preset0.textureQuality);
    // Preset 0 switches anti-aliasing off, so this true can only hold if the general setting is
    // applied after the preset.
    EXPECT_TRUE(Options().m_Graphic.antiAliasing);
}

TEST_F(OptionTest, GraphicSaveWritesTheScreenKeysWithChangeInfoZero) {
    const std::string generalIni = root / "General.ini";
    WritePrivateProfileStringA("Screen", "CHANGEINFO", "1", generalIni.c_str());
    CGraphicOption& g = Options().m_Graphic;
    g.screenMode = 1;
    g.width = 1600;
    g.height = 900;
    g.quality = 0;
    g.antiAliasing = false;
    g.Save();
    EXPECT_EQ(Value(generalIni, "Screen", "CHANGEINFO"), "0");
    EXPECT_EQ(Value(generalIni, "Screen", "WIDTH"), "1600");
    EXPECT_EQ(Value(generalIni, "Screen", "HEIGHT"), "900");
    EXPECT_EQ(Value(generalIni, "Screen", "SCREENMODE"), "1");
    EXPECT_EQ(Value(generalIni, "Screen", "QUALITY"), "0");
    EXPECT_EQ(Value(generalIni, "Screen", "ANTIALIASING"), "0");
    EXPECT_EQ(Value(CommonFile(), "Graphic Option", "GraphicQuality"), "0");
    EXPECT_EQ(Value(CommonFile(), "Graphic Option", "AntiAliasing"), "0");
}

// ---- Resets and display values

TEST_F(OptionTest, ResetsTakeTheResetValues) {
    Options().m_Game.cameraSensitivity = 9;
    Options().m_Game.screenShotPath.clear();
    Options().m_Game.Reset();
    EXPECT_EQ(Options().m_Game.cameraSensitivity, 2);
    EXPECT_EQ(Options().m_Game.screenShotPath, COptionManager::GetCurrentDirectory());
    EXPECT_EQ(Options().m_Game.screenShotKey, COptionManager::kPrintScreenKey);

    CGraphicOption& g = Options().m_Graphic;
    g.quality = 0;
    g.particleQuality = 2;
    g.motionBlur = false;
    g.Reset();
    EXPECT_EQ(g.quality, 0);  // unchanged
    // Left alone as well: Reset does not go back to a preset, while motion blur, size and
    // resolution index are set anew.
    EXPECT_EQ(g.particleQuality, 2);
    EXPECT_TRUE(g.motionBlur);
    EXPECT_EQ(g.width, 1440);
    EXPECT_EQ(g.height, 900);
    // No supported-window list here: the index stays inside the adapter list.
    EXPECT_GE(g.resolutionIndex, 0);
    EXPECT_LT(g.resolutionIndex, static_cast<int>(Options().GetResolutionList(0).size()));

    Options().m_Chat.fontSize = 3;
    Options().m_Chat.SetColor(0, 0x123456);
    Options().m_Chat.Reset();
    // A reset gives 12, not the 10 that an account without a file gets, so the two kinds of
    // default must not be swapped.
    EXPECT_EQ(Options().m_Chat.fontSize, 12);
    EXPECT_EQ(Options().m_Chat.GetColor(0), 0xFFFFFFu);
    EXPECT_EQ(Options().m_Chat.GetColor(8), 0xFF6600u);
}

TEST_F(OptionTest, DisplayValuesInvertOnOffSettings) {
    CControlOption& c = Options().m_Control;
    c.evadeAfterDash = true;
    c.useGamePad = 0;
    // A switch is turned round for display: on gives 0 and off gives 1. useGamePad is stored as a
    // number and its 0 stays 0.
    EXPECT_EQ(c.GetDisplayValue(1), 0);
    EXPECT_EQ(c.GetDisplayValue(0), 0);
    c.evadeAfterDash = false;
    EXPECT_EQ(c.GetDisplayValue(1), 1);
    // The control group's indexes end at 5, and one past the end gives 0 instead of failing; 33
    // does the same for the game group.
    EXPECT_EQ(c.GetDisplayValue(6), 0);

    CGameOption& game = Options().m_Game;
    game.uiScalePer = 120;
    game.npcNameShow = false;
    EXPECT_EQ(game.GetSliderValue(1), 120);
    EXPECT_EQ(game.GetDisplayValue(5), 1);
    EXPECT_EQ(game.GetDisplayValue(33), 0);
    // What is shown is the slot in the language list, not the language itself: the index 5 is
    // stored in slot 3, so the result is 3.
    general->m_iLanguageList[3] = 5;  // English in slot 3
    game.languageIndex = 5;
    EXPECT_EQ(game.GetDisplayValue(CGameOption::kLanguageDisplayIndex), 3);
    general->m_iLanguageList[3] = -1;

    CGraphicOption& g = Options().m_Graphic;
    g.textureQuality = 1;
    g.gamma = 44;
    EXPECT_EQ(g.GetStepValue(5), 1);
    EXPECT_EQ(g.GetStepValue(0), 0);
    EXPECT_EQ(g.GetSliderValue(2), 44);
    EXPECT_EQ(Options().m_Sound.GetDropdownValue(0), 1);
    EXPECT_EQ(Options().m_Sound.GetDropdownValue(1), 0);
}

// ---- The screenshot key and key texts

struct KeyTextCase {
    const char* text;
    int key;
    int modifier;
};
class KeyTexts : public ::testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyTexts, ParseAndFormat) {
    const KeyTextCase& c = GetParam();
    EXPECT_EQ(COptionManager::ParseKeyText(c.text), c.key);
    EXPECT_EQ(COptionManager::ParseModifierText(c.text), c.modifier);
}

// 127 is the answer for no key and for no modifier, as with null, empty text, 255 and Ctrl. In c+F
// the part before the plus gives modifier 131 and the rest key 197; a second plus is skipped.
INSTANTIATE_TEST_SUITE_P(Texts, KeyTexts,
                         ::testing::Values(KeyTextCase{"Print Screen", 188, 127}, KeyTextCase{"255", 127, 127},
                                           KeyTextCase{"c+F", 197, 131}, KeyTextCase{"c++F", 197, 131},
                                           KeyTextCase{"SPACE", 159, 127}, KeyTextCase{"Ctrl", 127, 127},
                                           KeyTextCase{"", 127, 127}, KeyTextCase{nullptr, 127, 127}));

TEST(KeyNames, FormatWritesOnlyNamedKeys) {
    char text[260];
    COptionManager::FormatKeyText(197, 131, text, sizeof(text));
    EXPECT_STREQ(text, "c+F");
    COptionManager::FormatKeyText(131, 127, text, sizeof(text));  // the control key has no key name
    EXPECT_STREQ(text, "");
    COptionManager::FormatKeyText(262, 127, text, sizeof(text));
    EXPECT_STREQ(text, "\\");
    EXPECT_EQ(COptionManager::FindKeyCode(L"space"), 159);
    // Upper and lower case make no difference: SPACE, space and Space all give 159.
    EXPECT_EQ(COptionManager::FindKeyCode(L"Space"), 159);
}

TEST_F(OptionTest, ScreenshotKeyIsStoredAsKeyText) {
    qmtest::WriteFile(root / "game.ini", "[Game Option]\nSave ScreenShot Key=F12\nSave ScreenShot Path=/shots\n");
    Options().m_Game.Load(OptionTable::kFileVersion, (root / "game.ini").c_str());
    // F12 is kept as the code 248 in memory, while the file holds the key's name, which is why
    // Save turns the code set below back into Print Screen.
    EXPECT_EQ(Options().m_Game.screenShotKey, 248);
    EXPECT_EQ(Options().m_Game.screenShotPath, "/shots");
    Options().m_Game.screenShotKey = COptionManager::kPrintScreenKey;
    Options().m_Game.screenShotPath.clear();
    Options().m_Game.Save();
    EXPECT_EQ(Value(CommonFile(), "Game Option", "Save ScreenShot Key"), "Print Screen");
    // An empty path is stored as the current directory first.
    EXPECT_EQ(Options().m_Game.screenShotPath, COptionManager::GetCurrentDirectory());
    EXPECT_EQ(Value(CommonFile(), "Game Option", "Save ScreenShot Path"), COptionManager::GetCurrentDirectory());
}

TEST_F(OptionTest, LanguageIndexFollowsTheConfigurationAfterEveryLoad) {
    // The index comes from the configuration and not from an option file, so it has to be in place
    // before the load copies it.
    general->m_iLanguageIndex = 4;
    Options().m_Game.LoadDefaults();
    EXPECT_EQ(Options().m_Game.languageIndex, 4);
}

}  // namespace

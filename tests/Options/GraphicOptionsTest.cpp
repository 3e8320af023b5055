// What the option manager pushes to the game plug-in and the engine: the
// first application, the re-application, the setters, an edited graphic
// group, the shadow and effect levels of characters; and the manager's
// other queries (volumes, filters, mouse, choice texts, aspect ratio).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VisTextureManager.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/SystemOption.h"
#include "OptionTestSupport.h"
#include "System/General.h"
#include "Win32/Window.h"

namespace {

using optiontest::OptionTest;
using Call = SystemOption::Call;

// Calls the option manager and compares what reaches SystemOption's journal, an ordered record of
// setter names, values and, for calls about a character, the character itself. The manager, the
// SystemOption singleton and the fakes that play the neighbouring systems come from the fixture or
// are process-wide, so steps within one test build on each other. A test that compares the whole
// journal clears it first, or the calls of the step before would count too. Neighbour-dependent
// tests install the fakes before the call they check; several tests leave them out first to fix
// the answer without neighbours.
std::vector<Call> Journal() {
    const auto& j = SystemOption::GetInstance().GetJournal();
    return std::vector<Call>(j.begin(), j.end());
}

// Drops values and characters, for tests where the order or presence of a push matters but its
// number does not.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Call& c : Journal()) names.emplace_back(c.name);
    return names;
}

TEST_F(OptionTest, FirstApplicationPushesThePresetInItsOrder) {
    // The second argument says that the level is newly detected. With true the preset of that
    // level overwrites the group, screen size included; with false the first argument does not
    // replace what is stored.
    Options().ApplyGraphicOption(1, true);
    // Vector equality checks order, values and count together, so a moved, missing or extra push
    // fails. Seven values go out through Init calls here, where a later re-application uses the
    // matching Set calls.
    const std::vector<Call> expected = {
        {"SetSelectLevel", 1},        {"SetShadowExpression", 1},   {"SetShadowQuality", 1},
        {"SetVisibility", 2},         {"SetParticleVisibility", 1}, {"SetObjectVisibility", 2},
        {"InitTerrainVisibility", 2}, {"InitBrightness", 50},       {"InitContrast", 50},
        {"InitGamma", 50},            {"SetRadialBlur", 0},         {"SetScreenBlur", 1},
        {"InitDepthOfField", 0},      {"InitDestructionPhysics", 1}, {"SetAntiAliasing", 2},
        {"InitVSync", 1},
    };
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(Options().m_Graphic.width, 1440);
    EXPECT_EQ(Options().m_Graphic.height, 900);
    EXPECT_EQ(Options().GetDesktopWidth(), 1920);

    // Level 0 must replace the size and the anti-aliasing value left by level 1, which shows that
    // a second detection overwrites the group just as the first did.
    Options().ApplyGraphicOption(0, true);
    EXPECT_EQ(Options().m_Graphic.width, 1024);
    EXPECT_EQ(Options().m_Graphic.height, 768);
    EXPECT_EQ(SystemOption::GetInstance().GetLastValue("SetAntiAliasing"), 0);

    // A stored level: the group keeps its values and size.
    Options().m_Graphic.width = 1600;
    // The width 1600 belongs to no preset used here, so it would be lost if a preset were applied.
    // The level pushed is 0, the quality kept from the step before, and not the argument 2.
    Options().ApplyGraphicOption(2, false);
    EXPECT_EQ(Options().m_Graphic.width, 1600);
    EXPECT_EQ(SystemOption::GetInstance().GetLastValue("SetSelectLevel"), 0);
    // A negative quality level means the detected one.
    Options().SetGraphicQuality(-1, true);
    // The -1 is resolved before it is stored or pushed: both the group and the plug-in see 2.
    EXPECT_EQ(Options().m_Graphic.quality, 2);
    EXPECT_EQ(SystemOption::GetInstance().GetLastValue("SetSelectLevel"), 2);
}

// A first start writes the common file from the built-in values, then
// detects the graphic level and applies its preset: the files must hold the
// preset, so that committing the same preset (no difference, nothing saved)
// and the next start both keep it.
TEST_F(OptionTest, ANewlyDetectedPresetIsSavedAndSurvivesTheNextStart) {
    Options().LoadCommonOption();
    // Proves that the file exists with level 2 before the detection, so the 0 read below can only
    // come from a second write.
    ASSERT_EQ(Value(CommonFile(), "Graphic Option", "GraphicQuality"), "2") << "the built-in values first";
    Options().ApplyGraphicOption(0, true);
    EXPECT_EQ(Value(CommonFile(), "Graphic Option", "GraphicQuality"), "0");
    EXPECT_EQ(Value(CommonFile(), "Graphic Option", "ShadowQuality"), "0");
    EXPECT_EQ(Value(CommonFile(), "Graphic Option", "TextureQuality"), "1");
    // The quality and size are also kept in General.ini, so both files have to follow the preset
    // or they would disagree at the next start.
    EXPECT_EQ(Value(root / "General.ini", "Screen", "QUALITY"), "0");
    EXPECT_EQ(Value(root / "General.ini", "Screen", "WIDTH"), "1024");
    // The user picks preset 0 again: no difference from the live group.
    CGraphicOption copy;
    copy.CopyFrom(Options().m_Graphic);
    copy.ApplyPreset(0);
    // Committing a copy equal to the live group would save nothing. The file must therefore
    // already hold the preset when the user picks it.
    EXPECT_FALSE(Options().IsOptionGroupChanged(eOptionGroup_Graphic, &copy));
    // The next start reads the preset back.
    Options() = COptionManager();
    // A fresh manager starts at quality 2. Without this check, the 0 expected after loading could
    // be a leftover of the old manager instead of the value in the file.
    ASSERT_EQ(Options().m_Graphic.quality, 2);
    Options().LoadCommonOption();
    EXPECT_EQ(Options().m_Graphic.quality, 0);
    EXPECT_EQ(Options().m_Graphic.shadowQuality, 0);
    EXPECT_EQ(Options().m_Graphic.textureQuality, 1);
    // A stored level (not newly detected) keeps the group and writes nothing.
    const std::string before = Read(CommonFile());
    // Makes the live group differ from the file, so an unwanted save would change the text
    // compared below.
    Options().m_Graphic.shadowQuality = 2;
    Options().ApplyGraphicOption(1, false);
    EXPECT_EQ(Read(CommonFile()), before);
}

TEST_F(OptionTest, ReapplicationPushesEveryStoredValueThroughTheSetters) {
    CGraphicOption& g = Options().m_Graphic;
    g.ApplyPreset(1);
    // These two fields have no journal entry of their own. They show in the minimum effect value
    // (1) and the texture down-scale (2 for quality 0).
    g.minimumGraphic = true;
    g.textureQuality = 0;
    // The second argument is the zone's force option and is pushed first, because the terrain
    // value sent later depends on it; -1 forces nothing. The third argument, when true, leaves
    // brightness and contrast alone.
    Options().ReapplyGraphicOptions(false, -1, false);
    const std::vector<Call> expected = {
        {"SetForceOption", -1},     {"SetShadowExpression", 1},  {"SetShadowQuality", 1},
        {"SetVisibility", 2},       {"SetObjectVisibility", 2},  {"SetTerrainVisibility", 2},
        {"SetParticleVisibility", 1}, {"SetBrightness", 50},     {"SetContrast", 50},
        {"SetGamma", 50},           {"SetRadialBlur", 0},        {"SetScreenBlur", 1},
        {"SetFakeGlowEffect", 1},   {"SetDepthOfField", 0},      {"SetDestructionPhysics", 1},
        {"SetMotionBlur", 1},       {"SetVSync", 1},
    };
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(VisTextureManager_cl::GetDownScale(), 2);
    EXPECT_EQ(general->m_iMinimumEffect, 1);

    // Without clearing, the brightness and contrast calls of the first run would be counted below.
    SystemOption::GetInstance().ClearJournal();
    Options().ReapplyGraphicOptions(false, 1, true);
    const std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetBrightness"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetContrast"), 0);
    EXPECT_EQ(SystemOption::GetInstance().GetLastValue("SetTerrainVisibility"), 1);  // the zone's force option
}

TEST_F(OptionTest, ShadowAndVisibilityReachEveryCharacter) {
    CMover player, monster;
    // The null entry in the middle must be skipped without ending the walk: the journal has to
    // show the player and the monster, in list order.
    fakes.characters = {&player, nullptr, &monster};
    fakes.InstallAll();
    Options().SetShadowType(0, true);
    // The plug-in is told first, then each character. Type 0 adds the shadow expression and the
    // character then reports its shadow as disabled; type 1 removes the expression and enables the
    // shadow. The call names read the other way round.
    EXPECT_EQ(Journal(), (std::vector<Call>{{"SetShadowExpression", 0},
                                            {"_getAddShadowExpression", 0, &player},
                                            {"_getAddShadowExpression", 0, &monster}}));
    EXPECT_FALSE(player.IsShadowEnabled());
    SystemOption::GetInstance().ClearJournal();
    Options().SetShadowType(1, true);
    EXPECT_EQ(Journal(), (std::vector<Call>{{"SetShadowExpression", 1},
                                            {"_getRemoveShadowExpression", 0, &player},
                                            {"_getRemoveShadowExpression", 0, &monster}}));
    EXPECT_TRUE(monster.IsShadowEnabled());
    SystemOption::GetInstance().ClearJournal();
    Options().SetShadowType(2, true);  // other values: the plug-in only
    Options().SetObjectVisibility(0, true);
    // One journal covers both setters: type 2 yields a single entry with no character, while
    // object visibility yields one entry for the plug-in and one per character.
    EXPECT_EQ(Journal(), (std::vector<Call>{{"SetShadowExpression", 2},
                                            {"SetObjectVisibility", 0},
                                            {"_getObjectVisibility", 0, &player},
                                            {"_getObjectVisibility", 0, &monster}}));
    // Without apply the value is only stored.
    SystemOption::GetInstance().ClearJournal();
    Options().SetShadowType(0, false);
    EXPECT_EQ(Options().m_Graphic.shadowType, 0);
    EXPECT_TRUE(Journal().empty());

    // A new character takes the stored shadow type.
    Options().ApplyShadowOption(&player);
    Options().m_Graphic.shadowType = 1;
    Options().ApplyShadowOption(&monster);
    Options().m_Graphic.shadowType = 5;
    Options().ApplyShadowOption(&monster);
    EXPECT_EQ(Journal(), (std::vector<Call>{{"_getAddShadowExpression", 0, &player},
                                            {"_getRemoveShadowExpression", 0, &monster}}));
}

// One row of the terrain test: the map type and force option in effect, the value the user sets,
// and the value the plug-in must receive.
struct TerrainCase {
    int mapType;
    int force;
    int value;
    int engine;
};
class TerrainVisibility : public OptionTest, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(TerrainVisibility, MapTypeThenForceOption) {
    const TerrainCase& c = GetParam();
    fakes.mapType = c.mapType;
    GetOptionNeighbours().objects = &fakes;
    // The force option has to be in place before the setter runs, because the setter works out the
    // pushed value at that moment.
    SystemOption::GetInstance().SetForceOption(c.force);
    Options().SetTerrainVisibility(c.value, true);
    // The group keeps the user's value even when the plug-in gets another one. Map type 1 without
    // a force option stores 0 and pushes 2, so the user's choice survives a visit to such a map.
    EXPECT_EQ(Options().m_Graphic.terrainVisibilityQuality, c.value);
    EXPECT_EQ(SystemOption::GetInstance().GetLastValue("SetTerrainVisibility"), c.engine);
}

// Map type 1 lifts value 0 to 2, and the force option then lowers it: force 0 gives 0, force 1
// gives 1. On map type 0 the value itself is the start: 2 under force 1 becomes 1, but 0 under
// force 2 stays 0, so a force option does not raise a value in these rows.
INSTANTIATE_TEST_SUITE_P(Cases, TerrainVisibility,
                         ::testing::Values(TerrainCase{1, -1, 0, 2}, TerrainCase{1, 0, 0, 0}, TerrainCase{1, 1, 0, 1},
                                           TerrainCase{0, -1, 1, 1}, TerrainCase{0, 2, 0, 0}, TerrainCase{0, 1, 2, 1}));

TEST_F(OptionTest, SettersWithoutAPlugInCall) {
    // Switching off first makes the later check for true meaningful, whatever value the group
    // started with.
    Options().SetAntiAliasing(false, true);
    Options().SetAntiAliasing(true, true);
    EXPECT_TRUE(Options().m_Graphic.antiAliasing);
    EXPECT_TRUE(Journal().empty());
    // The down-scale runs against the quality: 0 gives 2, 1 gives 1, 2 gives 0. A quality outside
    // that range, such as 7, gives 0 as well, not a negative number.
    for (auto [quality, downScale] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 0}, std::pair{7, 0}}) {
        Options().SetTextureQuality(quality, true);
        EXPECT_EQ(VisTextureManager_cl::GetDownScale(), downScale) << quality;
    }
    Options().SetMinimumGraphic(true, true);
    EXPECT_EQ(general->m_iMinimumEffect, 1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(OptionTest, AnEditedGraphicGroupPushesWhatChanged) {
    fakes.InstallAll();
    // A reference to the manager's own group, so the checks on it below see what the call changed;
    // the edited group is a separate copy.
    CGraphicOption& live = Options().m_Graphic;
    live.ApplyPreset(2);
    CGraphicOption edited = live;
    edited.brightness = 70;
    edited.showSubWeapon = false;
    Options().ApplyGraphicChanges(&edited);
    // Two edits give two pushes. The sub-weapon switch has no setter of its own and shows up as a
    // repeated particle visibility, still 2.
    EXPECT_EQ(Journal(), (std::vector<Call>{{"SetBrightness", 70}, {"SetParticleVisibility", 2}}));
    EXPECT_FALSE(live.showSubWeapon);
    // After the pushes the option window is brought up to date: its working copy is refilled first
    // and then tab 3 is refreshed.
    EXPECT_EQ(fakes.calls.lines, (std::vector<std::string>{"working copy quality 2", "refresh tab 3"}));

    // A new quality: the preset, then the preset's fields from the edited group.
    SystemOption::GetInstance().ClearJournal();
    edited.ApplyPreset(0);
    edited.shadowType = 1;  // not the preset's
    // The live quality is 2 and the edited one 0, so this call takes the path for a new quality.
    // The shadow type is pushed after the preset's values, and brightness is not pushed at all
    // because both groups already hold 70.
    Options().ApplyGraphicChanges(&edited);
    const std::vector<std::string> expected = {
        "SetSelectLevel",        "SetShadowQuality", "SetVisibility",     "SetObjectVisibility",
        "SetTerrainVisibility",  "SetParticleVisibility", "SetRadialBlur", "SetScreenBlur",
        "SetFakeGlowEffect",     "SetDepthOfField",  "SetDestructionPhysics", "SetMotionBlur",
        "SetShadowExpression",   "SetParticleVisibility",
    };
    EXPECT_EQ(Names(), expected);
    // Whatever route a field took, the live group must end equal to the edited one, or the next
    // commit would find a difference again.
    EXPECT_FALSE(live.IsChanged(&edited));

    // Another class or nothing: no change.
    SystemOption::GetInstance().ClearJournal();
    // The argument is a general option group, so its class is checked before its fields are read;
    // a sound group is ignored just like a null pointer.
    Options().ApplyGraphicChanges(&Options().m_Sound);
    Options().ApplyGraphicChanges(nullptr);
    EXPECT_TRUE(Journal().empty());
}

// ---- Effect levels of other players and the aspect test

TEST_F(OptionTest, OtherPlayersEffectLevelFollowsTheOptionAndTheMazeOverride) {
    // The level is sent through the objects neighbour, so it must be set before the first call.
    GetOptionNeighbours().objects = &fakes;
    Options().SetOtherEffectOption(false);
    EXPECT_EQ(fakes.calls.lines.back(), "other player effect level 1");
    Options().SetOtherPlayerEffectOverride(true);  // entering a maze of kind 10
    // Level 0 means the effects show as when the option is on, although the option is off: the
    // override wins over the stored value.
    EXPECT_EQ(fakes.calls.lines.back(), "other player effect level 0");
    fakes.calls.lines.clear();
    Options().SetOtherPlayerEffectOverride(true);  // the same: nothing
    Options().SetOtherEffectOption(false);          // stored, level unchanged
    EXPECT_TRUE(fakes.calls.lines.empty());
    EXPECT_FALSE(Options().m_Graphic.showOtherPlayerEffect);
    Options().SetOtherPlayerEffectOverride(false);  // leaving it
    // Leaving the maze returns to the option stored meanwhile. It is false, so level 1 is sent
    // again; had the override changed the option itself, this would be lost.
    EXPECT_EQ(fakes.calls.lines, std::vector<std::string>{"other player effect level 1"});
    Options().SetOtherEffectOption(true);
    EXPECT_EQ(fakes.calls.lines.back(), "other player effect level 0");
}

TEST(AspectRatio, UpToTwoPointThreeInSinglePrecision) {
    EXPECT_FALSE(COptionManager::IsAspectRatioSupported(2560, 1080));
    EXPECT_TRUE(COptionManager::IsAspectRatioSupported(1920, 1080));
    // 2300 / 1000 is the limit itself and must pass. The float nearest to 2.3 lies slightly below
    // it, so a quotient in double compared with that float would be too large and be refused. For
    // comparison, 2560 / 1080 is about 2.37 and 1920 / 1080 about 1.78.
    EXPECT_TRUE(COptionManager::IsAspectRatioSupported(2300, 1000));
    EXPECT_FALSE(COptionManager::IsAspectRatioSupported(1920, 0));
    // The ratio would be -384, which is below the limit, so the height has to be tested by itself
    // and not only through the quotient.
    EXPECT_FALSE(COptionManager::IsAspectRatioSupported(1920, -5));
}

TEST_F(OptionTest, ParticleAndObjectVisibilityComeFromThePlugIn) {
    // Both values are set straight on the plug-in and never on the option group, so getters that
    // read the group would not return them.
    SystemOption::GetInstance().SetParticleVisibility(2);
    SystemOption::GetInstance().SetObjectVisibilityValue(4321.5f);
    EXPECT_EQ(Options().GetParticleVisibility(), 2);
    EXPECT_FLOAT_EQ(Options().GetObjectVisibility(), 4321.5f);
}

// ---- Volumes, filters, mouse, choice texts, keys

TEST_F(OptionTest, VolumeFactorsInSinglePrecision) {
    CSoundOption& s = Options().m_Sound;
    s.soundVolume = 50;
    s.bgVolume = 80;
    // The master volume scales the channel's own volume, each out of 100: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(Options().GetBGSoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Options().GetEffectSoundVolume(), 0.4f);
    s.soundVolume = 0;
    EXPECT_EQ(Options().GetVoiceSoundVolume(), 0.0f);
    // The volume is restored before the switch goes off, so the zero below can only come from the
    // switch.
    s.soundVolume = 50;
    s.soundOn = false;
    EXPECT_EQ(Options().GetBGSoundVolume(), 0.0f);
    s.soundOn = true;
    s.envOn = false;
    EXPECT_EQ(Options().GetEnvSoundVolume(), 0.0f);
}

// One row of the filter test: the setting, the character asked about, and whether it is shown.
struct FilterCase {
    int setting;
    int objectId;
    bool shown;
};
class ShowFilters : public OptionTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ShowFilters, EverybodyOwnCircleOrNobody) {
    fakes.InstallAll();
    // Names and chat bubbles have separate settings but follow one rule, so each row sets and
    // checks both.
    Options().m_Game.characterNameShow = GetParam().setting;
    Options().m_Game.chattingBubbleShow = GetParam().setting;
    EXPECT_EQ(Options().IsCharacterNameShownFor(GetParam().objectId), GetParam().shown);
    EXPECT_EQ(Options().IsChatBubbleShownFor(GetParam().objectId), GetParam().shown);
}

// Setting 0 shows even the stranger 999. Setting 1 shows 1, 101 and 202, whom the fakes know, but
// not 999. Any other setting tried, 2 or -1, hides even those known characters.
INSTANTIATE_TEST_SUITE_P(Cases, ShowFilters,
                         ::testing::Values(FilterCase{0, 999, true}, FilterCase{1, 1, true}, FilterCase{1, 101, true},
                                           FilterCase{1, 202, true}, FilterCase{1, 999, false},
                                           FilterCase{2, 1, false}, FilterCase{-1, 101, false}));

TEST_F(OptionTest, ReceiveFiltersAskTheFriendList) {
    CGameOption& g = Options().m_Game;
    g.whisperMsgRecv = 1;
    g.personalTradeRecv = 1;
    // Setting 1 accepts friends only. With no list to ask, nobody counts as a friend and the
    // whisper is refused.
    EXPECT_FALSE(Options().AcceptsWhisperFrom(L"Aria"));  // no friend list
    fakes.InstallAll();
    EXPECT_TRUE(Options().AcceptsWhisperFrom(L"Aria"));
    EXPECT_FALSE(Options().AcceptsWhisperFrom(L"Bran"));
    EXPECT_FALSE(Options().AcceptsWhisperFrom(nullptr));
    EXPECT_TRUE(Options().AcceptsTradeRequestFrom(303));
    EXPECT_FALSE(Options().AcceptsTradeRequestFrom(304));
    g.partyInviteRecv = 0;
    g.leagueInviteRecv = 2;
    // Setting 0 accepts the unknown 999, and setting 2 refuses 303, who passed as a friend above:
    // neither depends on the friend list.
    EXPECT_TRUE(Options().AcceptsPartyInviteFrom(999));
    EXPECT_FALSE(Options().AcceptsLeagueInviteFrom(303));
    g.whisperMsgRecv = 0;
    // With setting 0 the answer comes before the name is looked at, so even a null name is
    // accepted; under setting 1 it was refused.
    EXPECT_TRUE(Options().AcceptsWhisperFrom(nullptr));
}

TEST_F(OptionTest, MouseSpeedIsStoredOrReapplied) {
    auto& system = Win32Window::Settings();
    Options().m_Game.mouseSensitivity = 12;
    // A negative speed is a request to send the stored 12 to the system again and must not be
    // stored itself. A real speed, 15 below, is both stored and applied.
    Options().ApplyMouseSpeed(-1);
    EXPECT_EQ(system.mouseSpeed, 12);
    EXPECT_EQ(Options().m_Game.mouseSensitivity, 12);
    Options().ApplyMouseSpeed(15);
    EXPECT_EQ(system.mouseSpeed, 15);
    EXPECT_EQ(Options().m_Game.mouseSensitivity, 15);
}

TEST_F(OptionTest, AnEmptyChoiceEntryAsksForNoTextRow) {
    // Extra list 1 ends with an entry that stands empty: it is no text id, so
    // no row lookup names it as missing.
    CDebugLog::ClearAll();
    std::vector<std::wstring> extra;
    COptionManager::GetExtraChoiceTexts(1, extra);
    ASSERT_EQ(extra.size(), 4u);
    EXPECT_EQ(extra[3], L"");
    // 4294967295 is -1 written as an unsigned 32-bit number, which is how a lookup of the empty
    // entry would appear in the log.
    EXPECT_FALSE(LogHas("MissingRow>> tb_UI_String 4294967295"));
}

TEST(ChoiceTexts, OneListPerKind) {
    // Kinds 0 and 11 lie just outside the valid ones and must give an empty list, not a read
    // beyond the table.
    for (auto [kind, count] : {std::pair{1, 3}, std::pair{4, 4}, std::pair{10, 2}, std::pair{0, 0}, std::pair{11, 0}}) {
        std::vector<std::wstring> texts;
        COptionManager::GetChoiceTexts(kind, texts);
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(count)) << kind;
    }
    std::vector<std::wstring> extra = {L"kept"};
    COptionManager::GetExtraChoiceTexts(1, extra);
    // One kept entry plus the four of list 1 makes five. Kind 3 below has no extra list and leaves
    // the vector as it is.
    ASSERT_EQ(extra.size(), 5u);  // appended after what was there
    EXPECT_EQ(extra[4], L"");
    COptionManager::GetExtraChoiceTexts(3, extra);
    EXPECT_EQ(extra.size(), 5u);
}

TEST_F(OptionTest, SkillSlotKeysNeedAnOpenQuickSlotWindow) {
    // A key group that binds nothing (the manager starts from the built-in keys).
    Options().m_Key.CopyFrom(CKeyOption{});
    // Asked before the fakes are installed: without a quick slot window the answer is no, and
    // nothing may be read through the absent neighbour.
    EXPECT_FALSE(Options().IsSkillSlotKey(176));
    fakes.InstallAll();
    fakes.quickSlotLocked = true;
    EXPECT_FALSE(Options().IsSkillSlotKey(176));
    EXPECT_FALSE(Options().IsBreakSkillKey(176));
    EXPECT_FALSE(Options().IsAkashicSlotKey(176));
}

TEST_F(OptionTest, OptionWindowTabRefresh) {
    // Without an option window the refresh returns 0; the fake window answers 10 plus the tab, so
    // 12 and 13 prove that its result is passed on.
    EXPECT_EQ(Options().RefreshOptionWindowTab(3), 0);
    fakes.InstallAll();
    EXPECT_EQ(Options().RefreshOptionWindowTab(2), 12);
    EXPECT_EQ(Options().RefreshOptionWindowTab(3), 13);
    // Only tab 3 has its working copy refilled, and that comes before its refresh, so the tab is
    // drawn from current values.
    EXPECT_EQ(fakes.calls.lines,
              (std::vector<std::string>{"refresh tab 2", "working copy quality 2", "refresh tab 3"}));
}

}  // namespace

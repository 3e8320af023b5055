// The help pop-ups over the movie journal and the account's file in a client
// root of its own: which numbers exist, the shown record and its file (with
// the option off, read back in a second session, outside names made safe),
// the places without pop-ups, the alarm table, and the pop-up window's
// picture and video modes, its loading on demand and its timed closing.
#include <gtest/gtest.h>

#include <deque>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Support/LocalPlayer.h"
#include "Support/PlayingCut.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CUTSCENE_STRING.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_HELP.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_HELP_POPUP.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_IMG.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/Hud/HelpPopupDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/Hud/CaptionStringUI_cl.h"
#include "UI/Dialog/Hud/KeyInfoDialog_cl.h"
#include "UI/Dialog/Hud/LargeHelpPopupDialog_cl.h"
#include "System/AreaPorts.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "System/InGamePorts.h"
#include "Manager/CQuestMgr.h"
#include "Engine/VInputCallbacks.h"
#include "GamePlugin/CutScene.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Camera/CutSceneManager_cl.h"
#include "Script/VGameHelper.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Profile.h"

namespace help_popup_test {

namespace {

using UiMovie::EntryKind;
using GfxValue = Scaleform::GFx::Value;

TB_CUTSCENE_STRING CutsceneText(std::uint32_t id, const wchar_t* text) {
    TB_CUTSCENE_STRING row{};
    row.key = id;
    row.text = text;
    return row;
}

// A picture or video of L"0" stands for none, so a row with L"0" in both has nothing to show. The
// display time is in milliseconds, while the window counts down in seconds.
TB_HELP_POPUP PopupRow(std::uint32_t number, std::uint32_t tooltip, std::uint32_t ms, const wchar_t* picture,
                       const wchar_t* video) {
    TB_HELP_POPUP row{};
    row.key = number;
    row.tooltipStringId = tooltip;
    row.durationMs = ms;
    row.image = picture;
    row.movie = video;
    return row;
}

// The title and second text are ids into the UI strings; the second one names the parent entry in
// the help tree. Left at their defaults, kind, category and slot keep a row out of the event and
// slot tables.
TB_HELP HelpRow(std::uint32_t id, std::uint16_t title, std::uint16_t second, const wchar_t* description,
                std::uint32_t kind = 0, std::uint32_t category = 0, std::uint32_t slot = 0) {
    TB_HELP row{};
    row.key = id;
    row.titleTextId = title;
    row.secondTextId = second;
    row.kind = kind;
    row.category = category;
    row.description = description;
    row.slot = slot;
    return row;
}

TB_TOOLTIP_STRING Tooltip(std::uint32_t key, const wchar_t* title, const wchar_t* body) {
    TB_TOOLTIP_STRING row{};
    row.key = key;
    row.title = title;
    row.body = body;
    return row;
}

// Runs the real manager and window against a temporary client root, so the record files are really
// written and read back. Much of what it touches lives in singletons and globals, hence the long
// reset in TearDown.
class HelpPopupTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The registered configuration supplies the root directory for the user files. The earlier
        // one is kept so that TearDown can register it again once the temporary root is no longer
        // wanted.
        previousConfiguration = COptionManager::GetConfiguration();
        std::snprintf(configuration.m_szRootDirectory, sizeof(configuration.m_szRootDirectory), "%s",
                      root.path().c_str());
        COptionManager::RegisterOptions(&configuration);
        // The account id becomes part of the record's file name: "tester01" gives
        // UserData/tester01_HelpPopup.dat. The player's name, set just below, becomes the section
        // inside it.
        std::snprintf(CGeneral::GetInstance().m_szAccountID, sizeof(CGeneral::GetInstance().m_szAccountID), "%s",
                      "tester01");
        player = std::make_unique<qmtest::ScopedLocalPlayer>();
        (*player)->SetID(7);
        (*player)->SetNameW(L"Hero");
        COptionManager::GetInstance().m_Game.helpPopupShow = true;
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        // The maze rule blocks pop-ups only after the world is entered, so the fixture starts in
        // that state and a maze test needs to set just the two maze globals.
        CPacketParser::GetInstance().m_iWorldEntered = 1;
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(720, L"Help")});
        qmtest::LoadTableRows<TB_TOOLTIP_STRING>({Tooltip(9001, L"Help window", L"Pick a topic")});
        // One row for each way a pop-up can end up: 315 is a picture for two seconds, 316 a video,
        // 317 has neither, and 318 has a picture but a display time of zero.
        qmtest::LoadTableRows<TB_HELP_POPUP>({PopupRow(315, 9001, 2000, L"help_315.dds", L"0"),
                                              PopupRow(316, 9001, 5000, L"0", L"tutorial_316.usm"),
                                              PopupRow(317, 9001, 4000, L"0", L"0"),
                                              PopupRow(318, 9001, 0, L"help_318.dds", L"0")});

        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // The container's load call comes before the window is looked up and before any pop-up is
        // asked for, since the windows' own clips are loaded into this movie.
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        window = panel->GetDialogAs<HelpPopupDialog_cl>(HelpPopupDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        // The manager is a singleton and still holds what an earlier test left. The reload comes
        // after the root, account and player are set, because those three decide which file and
        // section are read.
        CHelperManager::GetInstance().SetOwnTitleCount(0);
        CHelperManager::GetInstance().ReloadHelpPopupData();
        CHelperManager::GetInstance().ClearAskedHelpPopups();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CHelperManager::GetInstance().ReloadHelpPopupData();
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        COptionManager::GetInstance().m_Game.helpPopupShow = true;
        GameWorldManager::GetInstance().SetCurrentWorld(0, nullptr);
        // A test may have dropped the player already; resetting an empty pointer does nothing.
        player.reset();
        CGeneral::GetInstance().m_szAccountID[0] = '\0';
        // The fixture's configuration is a member and dies with it, so its pointer must be taken
        // out of the option manager before the earlier one is put back.
        COptionManager::UnregisterOptions(&configuration);
        COptionManager::RegisterOptions(previousConfiguration);
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
        qmtest::LoadTableRows<TB_HELP_POPUP>({});
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_HELP>({});
        // Clearing and loading again after the help table is emptied leaves the manager without
        // entries built from this test's rows.
        CHelperManager::GetInstance().Clear();
        CHelperManager::GetInstance().LoadHelpEntries();
        CGeneral::GetInstance().m_iFileArchive = 0;
        // The base class is torn down last, as the steps above still use the singletons, tables
        // and windows it set up.
        UIManagerTest::TearDown();
    }

    std::string File() const { return root / "UserData/tester01_HelpPopup.dat"; }
    // The value of a key of the file, "missing" when there is none.
    static std::string Value(const std::string& file, const char* section, int key) {
        char out[64] = {};
        const std::string name = std::to_string(key);
        // The default text tells an absent key or file from a stored value such as "0". The buffer
        // keeps at most 63 characters, plenty for the one-digit states compared here.
        GetPrivateProfileStringA(section, name.c_str(), "missing", out, sizeof(out), file.c_str());
        return out;
    }
    // The movie's load call for the pop-up, as the movie makes it once loaded.
    void LoadPopupMovie() {
        Fire(movie, "onLoadHelpPopup", {UiMovie::AddClip(UiMovie::Root(movie), "HelpPopupDialog")});
    }
    // Calls made on the pop-up's own clip, as "Function".
    std::vector<std::string> PopupCalls() const {
        // Filters by the clip's path rather than by function name, so a SetText sent to another
        // window of the same movie is not counted as the pop-up's.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie))
            if (e.path.find("HelpPopupDialog") != std::string::npos) out.push_back(e.function);
        return out;
    }
    // Looks through the whole movie for one function name, whatever clip it was called on. This is
    // how the tests see UILoad and the calls made on the panel.
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        return UiMovie::Find(EntryKind::Invoke, movie, function);
    }
    CHelperManager& helpers() { return CHelperManager::GetInstance(); }

    // Members are destroyed in reverse order, so the directory, declared first, outlives the
    // player and the configuration that point into it.
    qmtest::TempDir root;
    CGeneral configuration;
    CGeneral* previousConfiguration = nullptr;
    std::unique_ptr<qmtest::ScopedLocalPlayer> player;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    HelpPopupDialog_cl* window = nullptr;
};

// The sum spells out the five ranges: 100 to 103, 200 to 204, 300 to 320, 400 to 403 and 500 to
// 502, together 37 numbers. The count catches a stray number inside 0 to 600, and the lists below
// catch a range shifted by one.
TEST(HelpPopupNumbers, ExactlyTheListedRangesExistAndAlarmsMapToTheirs) {
    int count = 0;
    for (int n = 0; n <= 600; ++n) count += CHelperManager::IsHelpPopupId(n) ? 1 : 0;
    EXPECT_EQ(count, 4 + 5 + 21 + 4 + 3);
    for (int n : {100, 103, 200, 204, 300, 320, 400, 403, 500, 502}) EXPECT_TRUE(CHelperManager::IsHelpPopupId(n)) << n;
    for (int n : {99, 104, 199, 205, 321, 404, 503, -1}) EXPECT_FALSE(CHelperManager::IsHelpPopupId(n)) << n;
    const std::pair<int, int> alarms[] = {{3, 302}, {4, 303},  {5, 304},  {6, 300},  {8, 308}, {9, 311},
                                          {10, 318}, {11, 314}, {12, 312}, {20, 319}, {7, 0},   {13, 0}};
    // Alarm types without a pop-up map to 0, which lies outside the ranges and so is never a real
    // number.
    for (auto [type, popup] : alarms) EXPECT_EQ(CHelperManager::HelpPopupOfContent(type), popup) << type;
}

// A login id or character name goes into a file name as it stands (UTF-8)
// unless it holds a path part, a control character or a character file
// names do not allow; the section escapes the ini's own marks.
TEST(HelpPopupNames, OutsideTextIsAFileNamePartOnlyWithoutPathOrForbiddenCharacters) {
    const std::pair<const char*, bool> names[] = {
        {"tester_01-x", true}, {"Ann", true},        {"\xC3\x89lodie", true}, {"a b%", true},
        {"", false},           {"../evil", false},   {"a/b", false},          {"a\\b", false},
        {"x..y", false},       {"tab\tname", false}, {"a:b", false},          {"a*b", false},
        {"a?b", false},        {"a\"b", false},      {"a<b>", false},         {"a|b", false},
        {"del\x7F", false},
    };
    // Two dots in a row are refused even without a slash, as in "x..y", while spaces, percent
    // signs and bytes above 0x7F pass.
    for (auto [name, safe] : names) EXPECT_EQ(HelpPopupFile::IsSafeFileNamePart(name), safe) << name;
    EXPECT_EQ(HelpPopupFile::SafeSection("Hero"), "Hero");
    // Each mark becomes a percent sign and its two hex digits, for example '[' to %5B. The percent
    // sign itself turns into %25, so a name that already contains "%5B" cannot land in the same
    // section as one with a bracket.
    EXPECT_EQ(HelpPopupFile::SafeSection("[x]=y\r\n%"), "%5Bx%5D%3Dy%0D%0A%25");
}

// The option decides only whether the window appears; the pop-up is marked as shown either way.
// Switching the option on later therefore does not bring it back.
TEST_F(HelpPopupTest, WithTheOptionOffThePopupIsRecordedAndNeverShownLater) {
    COptionManager::GetInstance().m_Game.helpPopupShow = false;
    helpers().ShowHelpPopup(315);
    EXPECT_EQ(Value(File(), "Hero", 315), "1");
    EXPECT_TRUE(helpers().IsHelpPopupDone(315));
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(PopupCalls().empty());
    EXPECT_TRUE(Calls("UILoad").empty()) << "the pop-up's movie is not even loaded";

    COptionManager::GetInstance().m_Game.helpPopupShow = true;
    helpers().ShowHelpPopup(315);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(PopupCalls().empty());
    EXPECT_TRUE(Calls("UILoad").empty());
}

TEST_F(HelpPopupTest, AnyNonZeroValueReadsShownAndZeroOrMissingNot) {
    // Each line covers one reading: 7 is non-zero and counts as shown, 0 does not, and "junk"
    // reads as not shown. The 317 entry sits under another character's section and must not be
    // picked up for Hero.
    qmtest::WriteFile(root / "UserData/tester01_HelpPopup.dat",
                      "[Hero]\r\n315=7\r\n316=0\r\n318=junk\r\n[Other]\r\n317=1\r\n");
    helpers().ReloadHelpPopupData();
    EXPECT_EQ(helpers().GetHelpPopupEntryCount(), 37) << "an entry for every existing number";
    struct Case {
        int number;
        bool done;
    };
    for (const Case c : {Case{315, true}, Case{316, false}, Case{317, false}, Case{318, false}, Case{500, false}})
        EXPECT_EQ(helpers().IsHelpPopupDone(c.number), c.done) << c.number;
    // 315 is shown already: asking again writes and opens nothing.
    helpers().ShowHelpPopup(315);
    // The stored 7 is the proof that nothing was written: recording the pop-up again would have
    // replaced it with 1.
    EXPECT_EQ(Value(File(), "Hero", 315), "7");
    EXPECT_FALSE(window->IsOpen());
}

// The number 104 lies just past the first range. Reporting it as done lets a caller that checks
// before asking skip it, and no file is created for it.
TEST_F(HelpPopupTest, AnUnknownNumberDoesNothingAndWritesNothing) {
    helpers().ShowHelpPopup(104);
    EXPECT_FALSE(qmtest::FileExists(File()));
    EXPECT_TRUE(helpers().IsHelpPopupDone(104)) << "a number without an entry counts as done";
    EXPECT_TRUE(PopupCalls().empty());
    EXPECT_TRUE(Calls("UILoad").empty());
}

// The window takes 317 as its current pop-up and the record is written, but with neither picture
// nor video it sends nothing to the movie and stays closed.
TEST_F(HelpPopupTest, ARowWithoutPictureOrVideoIsRecordedButNeverShown) {
    LoadPopupMovie();
    UiMovie::ClearJournal();
    helpers().ShowHelpPopup(317);
    EXPECT_EQ(Value(File(), "Hero", 317), "1");
    EXPECT_TRUE(PopupCalls().empty());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->GetCurrentPopup(), 317);
}

// Asking starts the load and keeps the request. The clip's arrival alone does not open the window;
// the next Update does, which is why the journal is cleared between the two.
TEST_F(HelpPopupTest, APopupAskedBeforeItsMovieLoadsShowsOnceLoaded) {
    helpers().ShowHelpPopup(315);
    EXPECT_EQ(Calls("UILoad").size(), 1u);
    EXPECT_FALSE(window->IsOpen());
    LoadPopupMovie();
    UiMovie::ClearJournal();
    window->Update(0.0f);
    EXPECT_TRUE(window->IsOpen());
    const std::vector<std::string> calls = PopupCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetContentsImage"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetText"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetContentsText"), 1);
    const auto image = Calls("SetContentsImage");
    ASSERT_EQ(image.size(), 1u);
    EXPECT_NE(image[0].text.find("help_315.dds"), std::string::npos) << image[0].text;
    const auto text = Calls("SetText");
    ASSERT_FALSE(text.empty());
    // The first argument is the title of tooltip string 9001, the second is UI string 720.
    EXPECT_NE(text.back().text.find("L\"Help window\", L\"Help\""), std::string::npos) << text.back().text;
}

// Row 315 shows for 2000 ms. The first Update of 0.5 leaves 1.5, which goes to the movie as the
// length of the fade. Then 1.0 and 0.4 leave 0.1, and the last 0.2 passes zero and closes the
// window.
TEST_F(HelpPopupTest, TwoSecondsStartTheFadeAtOnceAndCloseAfterTwoSeconds) {
    LoadPopupMovie();
    window->ShowPopup(315);
    ASSERT_TRUE(window->IsOpen());
    UiMovie::ClearJournal();
    window->Update(0.5f);
    ASSERT_EQ(Calls("SetDisappear").size(), 1u);
    EXPECT_NE(Calls("SetDisappear")[0].text.find("1.5"), std::string::npos) << Calls("SetDisappear")[0].text;
    EXPECT_TRUE(window->IsFading());
    window->Update(1.0f);
    window->Update(0.4f);
    EXPECT_TRUE(window->IsOpen()) << "0.1 s left";
    EXPECT_EQ(Calls("SetDisappear").size(), 1u) << "the fade starts once";
    window->Update(0.2f);
    EXPECT_FALSE(window->IsOpen());
}

// Texts and picture are sent before the time is looked at, so row 318 fills the clip although the
// window never opens.
TEST_F(HelpPopupTest, AZeroDisplayTimeFillsButDoesNotOpen) {
    LoadPopupMovie();
    UiMovie::ClearJournal();
    window->ShowPopup(318);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Calls("SetText").size(), 1u);
}

// In video mode the picture call is still made, with an empty name. The video's bitmap is
// registered on the panel under the name "tutorial_video" at 320 by 200, together with the number
// 60.
TEST_F(HelpPopupTest, AVideoPopupRegistersItsBitmapOnThePanel) {
    LoadPopupMovie();
    UiMovie::ClearJournal();
    window->ShowPopup(316);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetMode(), HelpPopupDialog_cl::kModeVideo);
    const auto image = Calls("SetContentsImage");
    ASSERT_EQ(image.size(), 1u);
    EXPECT_NE(image[0].text.find("SetContentsImage(L\"\")"), std::string::npos) << image[0].text;
    const auto bitmap = Calls("RegisterBitmapResToDialog");
    ASSERT_EQ(bitmap.size(), 1u);
    EXPECT_NE(bitmap[0].text.find("(60, \"tutorial_video\", 320, 200)"), std::string::npos) << bitmap[0].text;
    ASSERT_NE(window->GetVideo(), nullptr);
    // Closing releases the video; a picture pop-up registers no bitmap.
    EXPECT_TRUE(window->CloseOnEscape());
    EXPECT_EQ(window->GetVideo(), nullptr);
    EXPECT_FALSE(window->CloseOnEscape()) << "Escape on the closed pop-up is not used up";
    UiMovie::ClearJournal();
    window->ShowPopup(315);
    EXPECT_TRUE(Calls("RegisterBitmapResToDialog").empty());
    EXPECT_EQ(window->GetMode(), HelpPopupDialog_cl::kModePicture);
}

// A blocked pop-up is not recorded as shown, unlike one held back by the option, so it can still
// appear once the player is out of the maze.
TEST_F(HelpPopupTest, NoPopupsInAMazeOfKindOneOnceTheWorldIsEntered) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    helpers().ShowHelpPopup(315);
    EXPECT_FALSE(helpers().IsHelpPopupDone(315));
    EXPECT_FALSE(qmtest::FileExists(File()));
    // With the same maze globals the pop-up now goes through, which shows that the rule needs all
    // three: in a maze, of kind one, and the world entered.
    CPacketParser::GetInstance().m_iWorldEntered = 0;
    helpers().ShowHelpPopup(315);
    EXPECT_TRUE(helpers().IsHelpPopupDone(315));
}

// Pop-up 101 belongs to district 10003 and 313 is about an own title. Asked for in district 10001
// with no title, both are refused without being recorded, so the second asking after the change
// still counts.
TEST_F(HelpPopupTest, TheTutorialDistrictAndTitlePopupsWaitForTheirPlace) {
    TB_DISTRICT town{};
    town.key = 10003;
    TB_DISTRICT other{};
    other.key = 10001;
    qmtest::LoadTableRows<TB_DISTRICT>({town, other});
    GameWorldManager::GetInstance().SetCurrentWorld(10001, L"town");
    helpers().ShowHelpPopup(101);
    helpers().ShowHelpPopup(313);
    EXPECT_FALSE(helpers().IsHelpPopupDone(101));
    EXPECT_FALSE(helpers().IsHelpPopupDone(313));
    GameWorldManager::GetInstance().SetCurrentWorld(10003, L"tutorial");
    helpers().SetOwnTitleCount(1);
    helpers().ShowHelpPopup(101);
    helpers().ShowHelpPopup(313);
    EXPECT_EQ(Value(File(), "Hero", 101), "1");
    EXPECT_EQ(Value(File(), "Hero", 313), "1");
}

// Type 9 maps to 311 and is recorded. Type 7 maps to 0 and leaves no trace, so the list of pop-ups
// asked for holds one number.
TEST_F(HelpPopupTest, AlarmTypesAskForTheirPopups) {
    helpers().ShowContentHelpPopup(9);
    helpers().ShowContentHelpPopup(7);
    EXPECT_EQ(Value(File(), "Hero", 311), "1");
    EXPECT_EQ(helpers().GetAskedHelpPopups(), std::vector<int>{311});
}

// Reloading throws away what is in memory and reads the section named after the current character.
// Going from Hero to Second and back shows that the answer comes from the file and not from the
// session.
TEST_F(HelpPopupTest, TheRecordSurvivesARestartPerCharacterInTheSameRoot) {
    COptionManager::GetInstance().m_Game.helpPopupShow = false;
    helpers().ShowHelpPopup(315);
    // The next session: the record is read again when the character enters.
    helpers().ReloadHelpPopupData();
    EXPECT_TRUE(helpers().IsHelpPopupDone(315));
    (*player)->SetNameW(L"Second");
    helpers().ReloadHelpPopupData();
    EXPECT_FALSE(helpers().IsHelpPopupDone(315)) << "another character of the account has its own section";
    (*player)->SetNameW(L"Hero");
    helpers().ReloadHelpPopupData();
    EXPECT_TRUE(helpers().IsHelpPopupDone(315));
}

// A login id or character name with path parts is refused: nothing is
// written anywhere, the pop-up is still marked shown for the session. A
// non-ASCII name goes into the section and the file name as UTF-8.
TEST_F(HelpPopupTest, ALoginIdOrNameWithPathPartsWritesNoFile) {
    // From UserData this id would climb two levels, to esc_HelpPopup.dat beside the temporary
    // root. That is the first path checked below; the second check shows that not even the folder
    // is made.
    std::snprintf(CGeneral::GetInstance().m_szAccountID, sizeof(CGeneral::GetInstance().m_szAccountID), "%s",
                  "../../esc");
    COptionManager::GetInstance().m_Game.helpPopupShow = false;
    helpers().ShowHelpPopup(315);
    EXPECT_TRUE(helpers().IsHelpPopupDone(315));
    EXPECT_TRUE(CHelperManager::GetHelpPopupFilePath().empty());
    EXPECT_FALSE(qmtest::FileExists(root / "../esc_HelpPopup.dat"));
    EXPECT_FALSE(qmtest::FileExists(root / "UserData"));

    // Puts the plain account id back, so that from here on the character's name alone is the
    // reason why a file is refused.
    std::snprintf(CGeneral::GetInstance().m_szAccountID, sizeof(CGeneral::GetInstance().m_szAccountID), "%s",
                  "tester01");
    (*player)->SetNameW(L"..\\Hero");
    helpers().ReloadHelpPopupData();
    helpers().ShowHelpPopup(316);
    EXPECT_FALSE(qmtest::FileExists(File()));
    EXPECT_TRUE(CHelperManager::GetHelperFilePath().empty());

    (*player)->SetNameW(L"\u00C9lodie");
    // The name starts with U+00C9, which is the two bytes C3 89 in UTF-8. The pop-up record uses
    // them as a section name, while the other help file has them in its file name, without the
    // account id.
    helpers().ReloadHelpPopupData();
    helpers().ShowHelpPopup(317);
    EXPECT_EQ(Value(File(), "\xC3\x89lodie", 317), "1");
    EXPECT_EQ(CHelperManager::GetHelperFilePath(), root / "UserData/\xC3\x89lodieHelper.dat");
}

// Adds the help window and three rows to the pop-up fixture. Row 7 is the only one of kind 1, so
// it alone can be armed and triggered, through its category 3.
class HelpWindowTest : public HelpPopupTest {
protected:
    void SetUp() override {
        HelpPopupTest::SetUp();
        // Loading replaces the table as a whole, so string 720 from the base fixture is listed
        // again here.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(720, L"Help"), uitest::TextRow(49501, L"Game help"),
                                             uitest::TextRow(11, L"Combat"), uitest::TextRow(12, L"Skills"),
                                             uitest::TextRow(13, L"Items")});
        // The rows are given in the order 9, 7, 3 on purpose: the window is expected to list them
        // by id. Row 7 has string 11 as its second text, which makes it a child of "Combat".
        qmtest::LoadTableRows<TB_HELP>({HelpRow(9, 13, 0, L"Items go in the bag"),
                                        HelpRow(7, 12, 11, L"Skills cost stamina", 1, 3),
                                        HelpRow(3, 11, 0, L"combat.htm")});
        helpers().LoadHelpEntries();
        help = panel->GetDialogAs<HelpDialog_cl>(HelpDialog_cl::kWindowIndex);
        ASSERT_NE(help, nullptr);
        // Picking an entry asks for pop-up 315. With the option off it is recorded only, so the
        // pop-up window adds no UILoad or SetText calls to those the tests count.
        COptionManager::GetInstance().m_Game.helpPopupShow = false;
    }
    void LoadHelpMovie() { Fire(movie, "onLoadHelp", {UiMovie::AddClip(UiMovie::Root(movie), "HelpDialog")}); }
    // Calls on the help window's clip, as the journal writes them.
    std::vector<std::string> HelpCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find("HelpDialog.");
            if (at != std::string::npos) out.push_back(e.text.substr(at + std::strlen("HelpDialog.")));
        }
        return out;
    }

    HelpDialog_cl* help = nullptr;
};

// Choosing an entry on the closed window reserves the opening and the selection together. After
// the load one Update does both, and the selection has to come last, since the tree must contain
// entry 7 before it can be selected.
TEST_F(HelpWindowTest, SelectingAnEntryOnTheClosedWindowOpensFillsAndSelectsItOnceLoaded) {
    help->SelectHelpContents(7);
    EXPECT_FALSE(help->IsOpen());
    EXPECT_EQ(Calls("UILoad").size(), 1u);
    LoadHelpMovie();
    UiMovie::ClearJournal();
    help->Update(0.0f);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(HelpCalls(), (std::vector<std::string>{
                               "onToggleUI()", "SetText(L\"Game help\")",
                               "AddHelpContents(L\"Combat\", L\"\", 3)", "AddHelpContents(L\"Skills\", L\"Combat\", 7)",
                               "AddHelpContents(L\"Items\", L\"\", 9)", "ReduceCategoryTree()",
                               "SelectHelpContents(7)"}));
    // A second opening sends the title no more.
    UiMovie::ClearJournal();
    // The first Toggle closes the window and the second opens it again. The movie keeps the title
    // it was sent the first time.
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_TRUE(Calls("SetText").empty());
}

TEST_F(HelpWindowTest, APickShowsTheDescriptionMarksItViewedAndRecordsTheFirstUsePopup) {
    // Loading arms entry 7 in category 3, and triggering that category makes it pending, stored as
    // state 2. Only a pending entry can become viewed, state 3, so the pick below depends on these
    // two steps.
    ASSERT_TRUE(helpers().LoadHelperData());
    ASSERT_TRUE(helpers().SetHelperDone(3));
    EXPECT_EQ(Value(root / "UserData/HeroHelper.dat", "Help Data", 7), "2");
    LoadHelpMovie();
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onClickHelpContents", {GfxValue(7.0)});
    EXPECT_EQ(HelpCalls(), std::vector<std::string>{"SetHelpDescText(L\"Skills cost stamina\")"});
    // Two files are involved: the account's file records the first-use pop-up under the
    // character's section, and the character's own file holds the state of the entry.
    EXPECT_EQ(Value(File(), "Hero", 315), "1");
    // The entry's state in the character's help file: viewed.
    EXPECT_EQ(Value(root / "UserData/HeroHelper.dat", "Help Data", 7), "3");
    EXPECT_TRUE(helpers().GetPendingHelpers().empty());
}

TEST_F(HelpWindowTest, APickWithoutARowOrWithTwoArgumentsChangesNothingElse) {
    LoadHelpMovie();
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    // The handler takes exactly one argument. With two it returns before doing anything, so even
    // the first-use pop-up is left unrecorded although 7 is a valid entry.
    Fire(movie, "onClickHelpContents", {GfxValue(7.0), GfxValue(3.0)});
    EXPECT_EQ(Value(File(), "Hero", 315), "missing") << "a call of two arguments is not handled";
    // No row has the id 404, so there is no description to send and no state to write, but the
    // call has the right form and the first-use pop-up is recorded.
    Fire(movie, "onClickHelpContents", {GfxValue(404.0)});
    EXPECT_TRUE(HelpCalls().empty());
    EXPECT_EQ(Value(File(), "Hero", 315), "1") << "the first-use pop-up is still recorded";
    EXPECT_FALSE(qmtest::FileExists(root / "UserData/HeroHelper.dat"));
    // A pending entry stays pending and unviewed through such picks.
    ASSERT_TRUE(helpers().LoadHelperData());
    ASSERT_TRUE(helpers().SetHelperDone(3));
    Fire(movie, "onClickHelpContents", {GfxValue(404.0)});
    Fire(movie, "onClickHelpContents", {GfxValue(7.0), GfxValue(3.0)});
    EXPECT_TRUE(HelpCalls().empty());
    EXPECT_EQ(helpers().GetPendingHelpers(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(Value(root / "UserData/HeroHelper.dat", "Help Data", 7), "2");
}

// Viewing writes the viewed state only for an entry that was pending, and
// only with an own character.
TEST_F(HelpWindowTest, ViewingWritesTheViewedStateOfAPendingEntryOfTheOwnCharacterOnly) {
    // Entry 9 exists but was never triggered, so it is not on the pending list and viewing it must
    // not create the character's file.
    helpers().MarkHelperViewed(9);
    EXPECT_FALSE(qmtest::FileExists(root / "UserData/HeroHelper.dat")) << "nothing pending";
    ASSERT_TRUE(helpers().LoadHelperData());
    ASSERT_TRUE(helpers().SetHelperDone(3));
    // One id without a row and one entry that is not pending: both leave the list as it is and
    // write no key.
    helpers().MarkHelperViewed(404);
    helpers().MarkHelperViewed(9);
    EXPECT_EQ(helpers().GetPendingHelpers(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(Value(root / "UserData/HeroHelper.dat", "Help Data", 9), "missing");
    EXPECT_EQ(Value(root / "UserData/HeroHelper.dat", "Help Data", 404), "missing");
    // Without a character there is no name to build the file path from. Viewing still takes entry
    // 7 off the pending list, while the file keeps state 2.
    player.reset();
    EXPECT_TRUE(CHelperManager::GetHelperFilePath().empty());
    helpers().MarkHelperViewed(7);
    EXPECT_TRUE(helpers().GetPendingHelpers().empty());
    EXPECT_EQ(Value(root / "UserData/HeroHelper.dat", "Help Data", 7), "2") << "no own character: not written";
}

// Escape through the panel's chain: an open message box takes it first (its
// last button answers), then the stacked windows close together (the help
// window is one) and the cursor goes back to the game; with nothing left the
// key is not used (the system menu would follow).
TEST_F(HelpWindowTest, EscapeAnswersTheMessageBoxThenClosesTheStackedWindows) {
    // The Escape handler is reached through the window port, which exists only between this call
    // and RemoveInGamePorts at the end.
    InstallInGamePorts();
    LoadHelpMovie();
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(help->IsOpen());
    ASSERT_EQ(panel->GetOpenStack().size(), 1u);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    std::vector<int> answers;
    MessageBoxRequest request;
    request.m_iBoxId = 4321;
    request.m_sButton[0] = L"Yes";
    request.m_sButton[1] = L"No";
    // The callback holds a reference to the local list. It is called with the index of the button,
    // so the second of two buttons answers 1.
    request.m_Callback = [&answers](int button) { answers.push_back(button); };
    ASSERT_TRUE(box->OpenMessageBox(request));

    EXPECT_TRUE(WindowPort().HandleEscape());
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(help->IsOpen()) << "the box took the key";

    EXPECT_TRUE(WindowPort().HandleEscape());
    EXPECT_FALSE(help->IsOpen());
    EXPECT_TRUE(panel->GetOpenStack().empty());
    EXPECT_TRUE(panel->IsGameMode());

    // With the box answered and the stack empty the key is reported as unused, and the box's
    // callback does not run a second time.
    EXPECT_FALSE(WindowPort().HandleEscape());
    EXPECT_EQ(answers, std::vector<int>{1});
    RemoveInGamePorts();
}

// The pad: the navigation's start and each step go to the movie as
// tab-less hints (nothing for another step or before the movie loads); the
// default focus is the panel "Help" at its reported pad position.
TEST_F(HelpWindowTest, PadNavigationHintsTheMovieAndTheDefaultFocusIsHelp) {
    // Without an argument PadNavigate starts the navigation. With one, the steps 0 to 3 mean left,
    // up, right and down; any other step is refused and sends nothing.
    EXPECT_FALSE(help->PadNavigate()) << "no movie yet";
    EXPECT_FALSE(help->PadNavigate(1));
    LoadHelpMovie();
    UiMovie::ClearJournal();
    EXPECT_TRUE(help->PadNavigate());
    for (int step : {0, 1, 2, 3}) EXPECT_TRUE(help->PadNavigate(step));
    EXPECT_FALSE(help->PadNavigate(4));
    EXPECT_FALSE(help->PadNavigate(-1));
    EXPECT_EQ(HelpCalls(), (std::vector<std::string>{"SetPadStart()", "SetPadLeft()", "SetPadUp()", "SetPadRight()",
                                                      "SetPadDown()"}));

    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // The pad manager is a singleton, so panels left over from elsewhere are dropped before this
    // layout is built, and the layout itself is dropped at the end.
    pad.Clear();
    pad.AddPanel("Help", 0, 0, 1920, 1080, -1, -1);
    // The button starts at 620, 340 and measures 40 by 40, which puts its middle at 640, 360. The
    // focus is expected there and not at the corner.
    pad.AddButton("Help", 0, 0, 620.0f, 340.0f, 40.0f, 40.0f);
    pad.SetActivePanel("Help");
    EXPECT_TRUE(help->SetPadDefaultFocus());
    const GamepadDefaultFocusHelper& focus = help->GetPadDefaultFocus();
    EXPECT_EQ(focus.GetPanelName(), "Help");
    EXPECT_EQ(focus.GetX(), 640);
    EXPECT_EQ(focus.GetY(), 360);
    EXPECT_TRUE(focus.IsApplied());
    VScaleformGamePadManager::GetInstance().Clear();
}

// Only in mode 2, and only for a bare file name, is the folder put in front. A description with a
// slash, a backslash or two dots in a row is passed on as plain text.
TEST_F(HelpWindowTest, InTableModeTwoTheDescriptionNamesAPlainHelpFileOnly) {
    struct Case {
        const wchar_t* description;
        int mode;
        std::wstring text;
    };
    // The folder prefix has 21 characters, so with 600 more the text would reach 621. The result
    // is cut to 510, which keeps the prefix and the first 489 letters of the name.
    const std::wstring longName(600, L'a');
    const Case cases[] = {
        {L"combat.htm", 0, L"combat.htm"},
        {L"combat.htm", 2, L"..\\Localization\\help\\combat.htm"},
        {L"../../secret.txt", 2, L"../../secret.txt"},
        {L"sub\\file.htm", 2, L"sub\\file.htm"},
        {L"a..b", 2, L"a..b"},
        {longName.c_str(), 2, (L"..\\Localization\\help\\" + longName).substr(0, 510)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpDialog_cl::DescriptionText(c.description, c.mode), c.text) << c.mode;
    // Switches the whole client to mode 2 for the rest of the test; the base TearDown sets it back
    // to 0.
    CGeneral::GetInstance().m_iFileArchive = 2;
    LoadHelpMovie();
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onClickHelpContents", {GfxValue(3.0)});
    // The journal writes strings quoted, with each backslash doubled, and this literal doubles
    // them once more. The movie itself receives single backslashes.
    EXPECT_EQ(HelpCalls(), std::vector<std::string>{"SetHelpDescText(L\"..\\\\Localization\\\\help\\\\combat.htm\")"});
}

// While the search box has the focus, Enter belongs to it and must not open the chat input. The
// window keeps that as a flag, and each way of leaving the box has to clear it, or Enter would
// stay lost to the chat.
TEST_F(HelpWindowTest, TheSearchBoxKeepsEnterFromTheChatUntilTheWindowCloses) {
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex);
    ASSERT_NE(chat, nullptr);
    LoadHelpMovie();
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(help->IsOpen());
    // Compared relative to this value, because the chat's counter need not start at zero.
    const int before = chat->GetInputActivationCount();
    Fire(movie, "onSearchFocusIn");
    EXPECT_TRUE(help->IsSearchFocused());
    panel->ProcessEnterKey();
    EXPECT_EQ(chat->GetInputActivationCount(), before);
    // Closing the window with the focus still in the box clears the flag without a focus-out call
    // from the movie.
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(help->IsSearchFocused());
    panel->ProcessEnterKey();
    EXPECT_EQ(chat->GetInputActivationCount(), before + 1);
    // Focus out, and the reset pass, give it back as well.
    panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    Fire(movie, "onSearchFocusIn");
    Fire(movie, "onSearchFocusOut");
    EXPECT_FALSE(help->IsSearchFocused());
    Fire(movie, "onSearchFocusIn");
    // The reset is tried with the focus set again, so it has to clear the flag itself and cannot
    // rely on the focus-out above.
    help->ResetContents();
    EXPECT_FALSE(help->IsSearchFocused());
}

// --- The key guide ------------------------------------------------------------

class KeyGuideTest : public HelpPopupTest {
protected:
    // The clip is bound here while the guide stays closed, so the tests see the texts that the
    // first opening sends and none that come from loading.
    void SetUp() override {
        HelpPopupTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49625, L"Move"), uitest::TextRow(49626, L"Attack"),
                                             uitest::TextRow(49627, L"Pad")});
        TB_UI_IMG first{};
        first.key = 1;
        first.imagePath = L"guide_keys.dds";
        TB_UI_IMG second{};
        second.key = 2;
        second.imagePath = L"guide_pad.dds";
        qmtest::LoadTableRows<TB_UI_IMG>({first, second});
        guide = panel->GetDialogAs<KeyInfoDialog_cl>(KeyInfoDialog_cl::kWindowIndex);
        ASSERT_NE(guide, nullptr);
        // The switch belongs to the shared settings object and each test here may change it, so
        // the value found is put back in TearDown.
        savedSwitch = CGeneral::GetInstance().m_byFeatureSwitch[4];
        Fire(movie, "onLoadOperatingGuide", {UiMovie::AddClip(UiMovie::Root(movie), "KeyInfoDialog")});
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CGeneral::GetInstance().m_byFeatureSwitch[4] = savedSwitch;
        qmtest::LoadTableRows<TB_UI_IMG>({});
        HelpPopupTest::TearDown();
    }
    std::vector<std::string> GuideCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            // The open and close call is left out, so an empty list means that the guide sent no
            // content, even if it was toggled in between.
            const std::size_t at = e.text.find("KeyInfoDialog.");
            if (at != std::string::npos && e.function != "onToggleUI")
                out.push_back(e.text.substr(at + std::strlen("KeyInfoDialog.")));
        }
        return out;
    }

    KeyInfoDialog_cl* guide = nullptr;
    std::uint8_t savedSwitch = 0;
};

// Feature switch 4 adds the third text, the one for the pad. The two pictures come from image rows
// 1 and 2, in that order. Texts and pictures are sent once, and a later opening relies on the
// movie still holding them.
TEST_F(KeyGuideTest, TheFirstOpeningFillsTheGuideAndLaterOnesSendNothing) {
    CGeneral::GetInstance().m_byFeatureSwitch[4] = 1;
    ASSERT_TRUE(panel->Toggle(KeyInfoDialog_cl::kWindowIndex, nullptr));
    EXPECT_TRUE(guide->IsOpen());
    EXPECT_EQ(GuideCalls(), (std::vector<std::string>{"SetText(L\"Move\", L\"Attack\", L\"Pad\")",
                                                     "SetOperatingGuideImage(L\"guide_keys.dds\", L\"guide_pad.dds\")"}));
    UiMovie::ClearJournal();
    EXPECT_TRUE(guide->OnEscKey()) << "Escape closes the open guide";
    EXPECT_FALSE(guide->IsOpen());
    panel->Toggle(KeyInfoDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(guide->IsOpen());
    EXPECT_TRUE(GuideCalls().empty()) << "a second opening sends no texts";
}

// The call keeps its three arguments with the last one empty, so its form does not depend on the
// switch. Missing image rows become empty names in the same way.
TEST_F(KeyGuideTest, WithoutFeatureFourTheThirdTextIsEmpty) {
    CGeneral::GetInstance().m_byFeatureSwitch[4] = 0;
    qmtest::LoadTableRows<TB_UI_IMG>({});
    panel->Toggle(KeyInfoDialog_cl::kWindowIndex, nullptr);
    EXPECT_EQ(GuideCalls(), (std::vector<std::string>{"SetText(L\"Move\", L\"Attack\", L\"\")",
                                                     "SetOperatingGuideImage(L\"\", L\"\")"}));
}

// Returning false passes the key on to whoever handles Escape next, and asking must not open the
// guide as a side effect.
TEST_F(KeyGuideTest, EscapeOnTheClosedGuideIsNotConsumed) {
    EXPECT_FALSE(guide->IsOpen());
    EXPECT_FALSE(guide->OnEscKey());
    EXPECT_FALSE(guide->IsOpen());
    EXPECT_TRUE(GuideCalls().empty());
}

// --- The tutorial's large pop-up ---------------------------------------------

class LargePopupTest : public HelpPopupTest {
protected:
    void SetUp() override {
        HelpPopupTest::SetUp();
        // One string for the first three titles, one for the other four, and the first of eight
        // page texts. The seven missing texts are left out deliberately and should arrive as empty
        // strings.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(25400, L"Basics"), uitest::TextRow(25410, L"Combat"),
                                             uitest::TextRow(25003, L"Welcome")});
        // The chat window is needed as well, because closing the pop-up may close it too.
        popup = panel->GetDialogAs<LargeHelpPopupDialog_cl>(LargeHelpPopupDialog_cl::kWindowIndex);
        ASSERT_NE(popup, nullptr);
        chat = panel->GetDialogAs<QuillmarchDialogBase_cl>(LargeHelpPopupDialog_cl::kChatWindow);
        ASSERT_NE(chat, nullptr);
        // The chat window's clip, as the container gives it.
        if (!chat->IsLoaded())
            ScaleformListener_cl::BindMovieValue(chat, chat->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), chat->GetClassName()));
    }
    void TearDown() override {
        // The maze globals are set by one of the tests and would otherwise keep blocking or
        // closing windows in later ones.
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        HelpPopupTest::TearDown();
    }
    // This and PopupCalls hide the base functions of the same name, so in these tests both refer
    // to the large pop-up's clip and not to the small one's.
    void LoadPopupMovie() {
        Fire(movie, "onLoadTutorialbigpopup",
             {UiMovie::AddClip(UiMovie::Root(movie), LargeHelpPopupDialog_cl::kRootName)});
    }
    std::vector<std::string> PopupCalls() const {
        std::vector<std::string> out;
        const std::string marker = std::string(LargeHelpPopupDialog_cl::kRootName) + ".";
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find(marker);
            if (at != std::string::npos) out.push_back(e.text.substr(at + marker.size()));
        }
        return out;
    }
    // Fires the engine's global mouse-up event, so the release reaches the pop-up through its own
    // registration as in the game, not by a direct call.
    static void ReleaseMouse() {
        VInputMouseButtonDataObject release(&VInputCallbacks::OnMouseButtonUp, 0);
        VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&release);
    }

    LargeHelpPopupDialog_cl* popup = nullptr;
    QuillmarchDialogBase_cl* chat = nullptr;
};

// Titles and texts are tied to the first bound root value. The movie may report the same load
// again, and the second call must not send them twice.
TEST_F(LargePopupTest, TheTitlesAndTextsGoOnceOnTheFirstBoundValue) {
    UiMovie::ClearJournal();
    LoadPopupMovie();
    EXPECT_EQ(PopupCalls(), (std::vector<std::string>{
                                "SetTitle(L\"Basics\", L\"Basics\", L\"Basics\", L\"Combat\", L\"Combat\", "
                                "L\"Combat\", L\"Combat\")",
                                "SetText(L\"Welcome\", L\"\", L\"\", L\"\", L\"\", L\"\", L\"\", L\"\")"}));
    UiMovie::ClearJournal();
    LoadPopupMovie();
    EXPECT_TRUE(PopupCalls().empty());
}

// With the movie loaded the type is sent before the opening, so the clip already shows the right
// content when it appears. On an open pop-up a second OpenPopup must not toggle, as that would
// close it; only the type changes.
TEST_F(LargePopupTest, OpeningLocksThePlayerAndAnOpenPopupOnlyChangesItsType) {
    LoadPopupMovie();
    UiMovie::ClearJournal();
    popup->OpenPopup(3);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE((*player)->IsInputLocked());
    EXPECT_EQ(PopupCalls(), (std::vector<std::string>{"SetType(3)", "onToggleUI()"}));
    UiMovie::ClearJournal();
    popup->OpenPopup(5);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(PopupCalls(), std::vector<std::string>{"SetType(5)"});
    EXPECT_EQ(popup->GetPopupType(), 5);
    // Closing through the panel gives the input back, so the lock lasts exactly as long as the
    // pop-up is open.
    panel->Toggle(LargeHelpPopupDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE((*player)->IsInputLocked());
}

// Escape and two mouse releases make three page turns. Escape is reported as used although the
// window stays open, which keeps the key from reaching anything behind it.
TEST_F(LargePopupTest, EscapeAndMouseReleasesTurnThePageAndKeepItOpen) {
    LoadPopupMovie();
    UiMovie::ClearJournal();
    EXPECT_FALSE(popup->OnEscKey()) << "closed: Escape is not used";
    // A release while the pop-up is closed must not turn a page, even though its clip is already
    // loaded.
    ReleaseMouse();
    EXPECT_TRUE(PopupCalls().empty());
    popup->OpenPopup(2);
    UiMovie::ClearJournal();
    EXPECT_TRUE(popup->OnEscKey());
    ReleaseMouse();
    ReleaseMouse();
    EXPECT_EQ(PopupCalls(), (std::vector<std::string>{"NextPage()", "NextPage()", "NextPage()"}));
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(LargePopupTest, APopupOpenedBeforeItsMovieLoadsGetsItsTypeOnceLoaded) {
    // Nothing can be shown yet, so the opening is reserved and type 4 is remembered until the
    // first Update after the load.
    popup->OpenPopup(4);
    EXPECT_FALSE(popup->IsOpen());
    LoadPopupMovie();
    UiMovie::ClearJournal();
    popup->Update(0.0f);
    EXPECT_TRUE(popup->IsOpen());
    const std::vector<std::string> calls = PopupCalls();
    ASSERT_FALSE(calls.empty());
    // On this path the type follows the opening call instead of preceding it, so it is looked for
    // at the end of the list.
    EXPECT_EQ(calls.back(), "SetType(4)");
}

// Both conditions are needed: a maze of kind 2, or kind 1 left in the global while outside a maze,
// leaves the chat window open.
TEST_F(LargePopupTest, ClosingInAMazeOfKindOneClosesTheChatWindow) {
    struct Case {
        std::uint8_t inMaze;
        std::uint8_t kind;
        bool chatOpenAfter;
    };
    LoadPopupMovie();
    for (const Case c : {Case{1, 1, false}, Case{1, 2, true}, Case{0, 1, true}}) {
        // An earlier case may have closed the chat window, so it is opened again before each one;
        // otherwise a case could pass with a window that was closed all along.
        if (!chat->IsOpen()) panel->Toggle(LargeHelpPopupDialog_cl::kChatWindow, nullptr);
        ASSERT_TRUE(chat->IsOpen());
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.kind;
        popup->OpenPopup(1);
        panel->Toggle(LargeHelpPopupDialog_cl::kWindowIndex, nullptr);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(chat->IsOpen(), c.chatOpenAfter) << int(c.inMaze) << " " << int(c.kind);
    }
}

// While the pop-up covers the screen the hidden-quest main effect is hidden;
// closing it shows the effect again only when the hidden-quest guide is
// shown.
TEST_F(LargePopupTest, OpeningHidesTheHiddenQuestEffectAndClosingShowsAShownOneAgain) {
    LoadPopupMovie();
    // The panel's effect clip, as the container gives it.
    ScaleformListener_cl::BindMovieValue(panel, "HiddenQuestMainEffect",
                                         UiMovie::AddClip(UiMovie::Root(movie), "HiddenQuestMainEffect"));
    // Unlike the other filters this one keeps the clip's name in the result, so the expected
    // strings start with it.
    auto effectCalls = [this] {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find("HiddenQuestMainEffect.");
            if (at != std::string::npos) out.push_back(e.text.substr(at));
        }
        return out;
    };
    // A running hidden quest is the quest manager's record, not the panel's
    // own flag.
    TB_EVENT_CONDITION condition{};
    condition.key = 77;
    qmtest::LoadTableRows<TB_EVENT_CONDITION>({condition});
    // The guide stays suppressed in both rounds, so the hidden quest set in the second is the only
    // thing that differs between them.
    CQuestMgr::GetInstance().SetGuideSuppressed(true);
    for (const bool guideShown : {false, true}) {
        SCOPED_TRACE(guideShown);
        if (guideShown) CQuestMgr::GetInstance().SetHiddenQuest(77);
        UiMovie::ClearJournal();
        popup->OpenPopup(2);
        // The panel's full-screen mark follows the pop-up in both rounds; only the effect's return
        // depends on the quest.
        EXPECT_TRUE(panel->IsHiddenForFullScreen());
        EXPECT_EQ(effectCalls(), std::vector<std::string>{"HiddenQuestMainEffect.SetVisible(false)"});
        UiMovie::ClearJournal();
        panel->Toggle(LargeHelpPopupDialog_cl::kWindowIndex, nullptr);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_FALSE(panel->IsHiddenForFullScreen());
        EXPECT_EQ(effectCalls(), guideShown ? std::vector<std::string>{"HiddenQuestMainEffect.SetVisible(true)"}
                                            : std::vector<std::string>{});
    }
    // The quest manager is shared, so the running quest and the suppression must not reach the
    // next test.
    CQuestMgr::GetInstance().Release();
    qmtest::LoadTableRows<TB_EVENT_CONDITION>({});
}

// Unloading erases the pop-up's load callback and leaves its load flags.
TEST_F(LargePopupTest, UnloadingErasesTheLoadCallbackAndKeepsTheLoadFlags) {
    LoadPopupMovie();
    CallbackRegistry& registry = UIManager::GetInstance().GetCallbackRegistry();
    // Checked first, as otherwise the lookup after unloading would also succeed for a callback
    // that had never been registered.
    ASSERT_NE(registry.Find("onLoadTutorialbigpopup"), registry.End());
    // Both flags are compared with their values from before the call, so the test fixes that
    // unloading changes neither, whatever they were.
    const std::uint32_t flags = popup->GetFlags() & (UI_FLAG_LOADED | UI_FLAG_UNLOADED);
    popup->OnUnload();
    EXPECT_EQ(registry.Find("onLoadTutorialbigpopup"), registry.End());
    EXPECT_EQ(popup->GetFlags() & (UI_FLAG_LOADED | UI_FLAG_UNLOADED), flags);
}

// --- The boss and prologue captions -------------------------------------------

class CaptionTest : public HelpPopupTest {
protected:
    void SetUp() override {
        HelpPopupTest::SetUp();
        boss = panel->GetDialogAs<BossStringUI_cl>(BossStringUI_cl::kWindowIndex);
        prologue = panel->GetDialogAs<PrologueStringUI_cl>(PrologueStringUI_cl::kWindowIndex);
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(prologue, nullptr);
        // Monster 10190034 leads through script 501 to "The Warden". Monster 777 points to script
        // 999, which has no row, so the chain breaks at its second link.
        TB_MONSTER monster{};
        monster.key = 10190034;
        monster.scriptId = 501;
        TB_MONSTER nameless{};
        nameless.key = 777;
        nameless.scriptId = 999;
        qmtest::LoadTableRows<TB_MONSTER>({monster, nameless});
        TB_MONSTER_SCRIPT script{};
        script.key = 501;
        script.text = L"The Warden";
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({script});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(720, L"Help"), uitest::TextRow(30100, L"Long ago")});
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
        HelpPopupTest::TearDown();
    }
    void LoadBoss() { Fire(movie, "onSBossStringLoad", {UiMovie::AddClip(UiMovie::Root(movie), "BossStringUI_cl")}); }
    void LoadPrologue() {
        Fire(movie, "onSPrologueString", {UiMovie::AddClip(UiMovie::Root(movie), "PrologueString_cl")});
    }
    // Takes the clip's name as an argument because two caption windows share the movie. The dot in
    // the marker keeps a match to calls made on the clip.
    std::vector<std::string> CallsOn(const std::string& clip) const {
        std::vector<std::string> out;
        const std::string marker = clip + ".";
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find(marker);
            if (at != std::string::npos) out.push_back(e.text.substr(at + marker.size()));
        }
        return out;
    }

    BossStringUI_cl* boss = nullptr;
    PrologueStringUI_cl* prologue = nullptr;
};

// There is room for one waiting caption, and a newer one replaces it. The first Update after the
// load shows it and clears the wait, so the second Update sends nothing.
TEST_F(CaptionTest, TwoCaptionsBeforeTheMovieLoadsShowTheSecondOnce) {
    boss->ShowBossString(L"First");
    boss->ShowBossString(L"Second");
    EXPECT_EQ(Calls("UILoad").size(), 1u) << "the movie is asked for once";
    LoadBoss();
    UiMovie::ClearJournal();
    boss->Update(0.0f);
    boss->Update(0.0f);
    EXPECT_EQ(CallsOn("BossStringUI_cl"), std::vector<std::string>{"ShowBossString(L\"Second\")"});
    // Loaded, a caption shows at once; a null text shows empty.
    UiMovie::ClearJournal();
    boss->ShowBossString(nullptr);
    EXPECT_EQ(CallsOn("BossStringUI_cl"), std::vector<std::string>{"ShowBossString(L\"\")"});
}

// A missing monster or script row still sends a call, with an empty text, so an earlier caption
// does not stay on the screen under the wrong boss.
TEST_F(CaptionTest, ABossCaptionComesFromTheMonstersScriptRowOrIsEmpty) {
    LoadBoss();
    UiMovie::ClearJournal();
    boss->ShowBossStringForMonster(10190034);
    boss->ShowBossStringForMonster(777);    // no script row
    boss->ShowBossStringForMonster(12345);  // no monster row
    EXPECT_EQ(CallsOn("BossStringUI_cl"),
              (std::vector<std::string>{"ShowBossString(L\"The Warden\")", "ShowBossString(L\"\")",
                                        "ShowBossString(L\"\")"}));
}

TEST_F(CaptionTest, APrologueLineSendsTheScreenSizeFirstAndWaitsForItsMovie) {
    // The second call replaces the waiting line in full, number and text. Its null text later
    // arrives as an empty string.
    prologue->ShowString(3, L"Once");
    prologue->ShowString(4, nullptr);
    LoadPrologue();
    UiMovie::ClearJournal();
    // Cleared so that the log line checked at the end can only come from the Update that follows.
    CDebugLog::ClearAll();
    prologue->Update(0.0f);
    const std::vector<std::string> calls = CallsOn("PrologueString_cl");
    ASSERT_EQ(calls.size(), 2u);
    // Asking rfind to start at position 0 tests whether the text begins with "SetSize(". The size
    // itself is not compared, since it depends on the screen.
    EXPECT_EQ(calls[0].rfind("SetSize(", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "ShowString(4, L\"\")");
    EXPECT_TRUE(uitest::LogHas("PrologueStringUI_cl::ProcessToggleReservation()"));
}

TEST_F(CaptionTest, TheCutscenesStringMessagesReachTheCaptions) {
    LoadBoss();
    LoadPrologue();
    UiMovie::ClearJournal();
    // The argument is not a number, so the caption falls back to monster 10190034, whose script
    // text is expected below.
    EXPECT_TRUE(CutSceneStrings::HandleMessage("ShowBossString", "boss"));  // no number: the default boss
    EXPECT_TRUE(CutSceneStrings::HandleMessage("ShowString", "2 30100"));
    EXPECT_FALSE(CutSceneStrings::HandleMessage("ShowString", "2"));  // no text id: not executed
    EXPECT_FALSE(CutSceneStrings::HandleMessage("PlaySound", "1"));
    EXPECT_EQ(CallsOn("BossStringUI_cl"), std::vector<std::string>{"ShowBossString(L\"The Warden\")"});
    // The one line that was executed leaves two calls, the size and then the text. The message
    // without a text id adds neither.
    const std::vector<std::string> lines = CallsOn("PrologueString_cl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "ShowString(2, L\"Long ago\")");
}

// The clip events' game functions, as the cutscene player names them.
TEST_F(CaptionTest, TheCutsceneFunctionsShowTheirTextsOrReportThatTheyDidNot) {
    // Row 12 has a text and row 13 an empty one, while 99 is used below as an id without any row.
    qmtest::LoadTableRows<TB_CUTSCENE_STRING>({CutsceneText(12, L"The gate opens."), CutsceneText(13, L"")});
    LoadBoss();
    LoadPrologue();
    // The result says whether the function was understood, not whether something appeared: ShowSub
    // with an unknown id counts as executed and shows nothing. Names are compared with their case,
    // so "showsub" is unknown. Times are in milliseconds, and 2500 reaches the subtitle as 2.5.
    struct Case {
        const char* name;
        const char* a1;
        const char* a2;
        bool executed;
        std::vector<std::string> boss, prologue, subtitle;
    };
    const Case cases[] = {
        {"ShowBossString", "x", "", true, {"ShowBossString(L\"The Warden\")"}, {}, {}},
        {"ShowBossString", "", "", false, {}, {}, {}},
        {"ShowSub", "12", "2500", true, {}, {}, {"SetSubtitle(L\"The gate opens.\", 2.5, 1)"}},
        {"ShowSub", "99", "2500", true, {}, {}, {}},  // no row: nothing shown, still executed
        {"ShowSub", "13", "1000", true, {}, {}, {}},  // an empty text
        {"ShowString", "2", "30100", true, {}, {"ShowString(2, L\"Long ago\")"}, {}},
        {"ShowString", "2", "abc", false, {}, {}, {}},
        {"ShowString", "", "30100", false, {}, {}, {}},
        {"showsub", "12", "2500", false, {}, {}, {}},
        {"PlaySound", "1", "", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.a1 + " " + c.a2);
        UiMovie::ClearJournal();
        EXPECT_EQ(ExecuteCutsceneFunction(c.name, c.a1, c.a2, "", ""), c.executed);
        std::vector<std::string> prologueCalls;
        // Each prologue line is preceded by a size call, which is dropped here so that the table
        // needs to list the texts only.
        for (const std::string& call : CallsOn("PrologueString_cl"))
            if (call.rfind("SetSize(", 0) != 0) prologueCalls.push_back(call);
        EXPECT_EQ(CallsOn("BossStringUI_cl"), c.boss);
        EXPECT_EQ(prologueCalls, c.prologue);
        std::vector<std::string> subtitles;
        // The subtitle belongs to neither caption clip, so it is searched for by function name
        // across the whole movie.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie))
            if (const std::size_t at = e.text.find("SetSubtitle("); at != std::string::npos)
                subtitles.push_back(e.text.substr(at));
        EXPECT_EQ(subtitles, c.subtitle);
    }
}

// With the display switch on, the lookup returns a marked text, "[ID:12]" added at the end. If the
// mark went into the table row itself, it would be added again at each lookup and remain after the
// switch is turned off.
TEST_F(CaptionTest, TheCutsceneStringIdDisplayMarksACopyAndLeavesTheRow) {
    qmtest::LoadTableRows<TB_CUTSCENE_STRING>({CutsceneText(12, L"The gate opens.")});
    const TB_CUTSCENE_STRING* stored = CTableManager::FindCutsceneString(12);
    ASSERT_NE(stored, nullptr);
    CGeneral::GetInstance().m_byShowTextId = 1;
    const TB_CUTSCENE_STRING* shown = CTableManager::FindCutsceneString(12);
    // Turned off right after the lookup, so the next one returns the plain row and other tests are
    // not affected. The marked text is read before another lookup takes place.
    CGeneral::GetInstance().m_byShowTextId = 0;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, L"The gate opens.[ID:12]");
    EXPECT_EQ(CTableManager::FindCutsceneString(12)->text, L"The gate opens.");
    EXPECT_EQ(stored->text, L"The gate opens.");
}

TEST_F(CaptionTest, ClipEventsReachTheCaptionsTheFadesAndThePlayersDouble) {
    qmtest::LoadTableRows<TB_CUTSCENE_STRING>({CutsceneText(12, L"The gate opens.")});
    LoadBoss();
    CutSceneManager_cl cutscenes;
    // From here on the plugin's global callbacks lead to this local object, so it has to be
    // deregistered before the test returns.
    cutscenes.RegisterCallbacks();
    GamePluginCallbacks& plugin = GamePluginCallbacks::Callbacks();
    CDebugLog::ClearAll();
    UiMovie::ClearJournal();
    // A function call: the name travels as an argument of the log line.
    VCutsceneFunctionDataObject_cl call(&plugin.OnCutsceneFunction);
    call.m_pszFunction = "ShowString";
    call.m_pszArguments[0] = "1";
    // The text id is not a number, so the function is not executed and the failure is logged. The
    // percent marks would do harm if the text were ever used as a format string.
    call.m_pszArguments[1] = "%s%n";
    plugin.OnCutsceneFunction.TriggerCallbacks(&call);
    EXPECT_TRUE(uitest::LogHas("Could not execute function: ShowString"));
    call.m_pszFunction = "ShowBossString";
    call.m_pszArguments[0] = "boss";
    // An unused argument may be null, and the boss caption works with the first one alone.
    call.m_pszArguments[1] = nullptr;
    plugin.OnCutsceneFunction.TriggerCallbacks(&call);
    EXPECT_EQ(CallsOn("BossStringUI_cl"), std::vector<std::string>{"ShowBossString(L\"The Warden\")"});
    // A fade of each kind; an unknown kind does nothing.
    VCutsceneScreenFadeDataObject_cl fade(&plugin.OnCutsceneScreenFade);
    fade.m_iKind = 7;
    // The mode is compared with its value before the event, since nothing here sets it to a known
    // one.
    const int before = VGameHelper::GetInstance().GetScreenFadeMode();
    plugin.OnCutsceneScreenFade.TriggerCallbacks(&fade);
    EXPECT_EQ(VGameHelper::GetInstance().GetScreenFadeMode(), before);
    // The player's double: a key that names no entity leaves the offset as it is.
    RegisterGamePluginTypes();
    qmtest::ScopedLocalPlayer me;
    me->SetClass(2);
    TB_CHARACTER_INFO classRow{};
    // The double is created from the class row, whose key is the class times 1000, so class 2
    // needs row 2000.
    classRow.key = static_cast<std::uint32_t>(me->GetClass()) * 1000u;
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    VCutscenePlayerDoubleDataObject_cl twin(&plugin.OnCutscenePlayerDouble);
    twin.m_byOn = 1;
    twin.m_pszAnimation = "Cut_Idle";
    // With a reference entity the offset would be relative to it. Nothing has this name, so the
    // double is expected at exactly 10, 20, 30.
    twin.m_pszReferenceKey = "NoSuchEntity";
    twin.m_fOffset[0] = 10.0f;
    twin.m_fOffset[1] = 20.0f;
    twin.m_fOffset[2] = 30.0f;
    twin.m_fYaw = 90.0f;
    plugin.OnCutscenePlayerDouble.TriggerCallbacks(&twin);
    EXPECT_TRUE(cutscenes.IsDoubleShown());
    ASSERT_NE(me->GetCutSceneDouble(), nullptr);
    EXPECT_TRUE(me->GetCutSceneDouble()->GetPosition().isEqual(hkvVec3(10.0f, 20.0f, 30.0f), 0.01f));
    // Switching off hides the double but does not delete it, so the pointer can still be asked for
    // its visibility afterwards and the removal is a separate step.
    twin.m_byOn = 0;
    plugin.OnCutscenePlayerDouble.TriggerCallbacks(&twin);
    EXPECT_EQ(me->GetCutSceneDouble()->GetVisibleBitmask(), 0u) << "hidden";
    me->RemoveCutSceneDouble();
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
    cutscenes.DeregisterCallbacks();
}

// The messages are due at 0.5 and 1 second. After 0.6 the first is handed out, after 1.2 the
// second, and each leaves the due list once taken. In the replay a single step of 1.5 passes both,
// so they come together.
TEST(CutSceneMessages, ACutHandsOutItsMessagesOnceEachWhenTheirTimeComes) {
    const char* text =
        "<cutscene duration=\"2\"><message at=\"0.5\" name=\"ShowBossString\" arg=\"7\"/>"
        "<message at=\"1\" name=\"ShowString\" arg=\"1 2\"/></cutscene>";
    CutScene cut;
    ASSERT_TRUE(cut.ParseText(text, std::strlen(text)));
    ASSERT_EQ(cut.GetMessages().size(), 2u);
    cut.OnEvent(CutScene::kEventPlay, nullptr);
    EXPECT_TRUE(cut.TakeDueMessages().empty());
    ASSERT_TRUE(cut.OnUpdate(0.6f));
    std::vector<CutScene::Message> due = cut.TakeDueMessages();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].name, "ShowBossString");
    EXPECT_EQ(due[0].argument, "7");
    EXPECT_TRUE(cut.TakeDueMessages().empty()) << "handed out once";
    ASSERT_TRUE(cut.OnUpdate(0.6f));
    due = cut.TakeDueMessages();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].argument, "1 2");
    // Playing again hands them out again.
    cut.OnEvent(CutScene::kEventPlay, nullptr);
    ASSERT_TRUE(cut.OnUpdate(1.5f));
    EXPECT_EQ(cut.TakeDueMessages().size(), 2u);
}

// A negative time, a missing name, a name of 300 characters and a time that is not a number each
// make the whole text fail. The duration stays 0 although the text gives 2, so a failed parse
// leaves nothing half filled.
TEST(CutSceneMessages, ADamagedMessageLeavesTheCutAtItsDefaults) {
    const std::string longName(300, 'x');
    const std::string texts[] = {
        "<cutscene duration=\"2\"><message at=\"-1\" name=\"ShowString\"/></cutscene>",
        "<cutscene duration=\"2\"><message at=\"1\"/></cutscene>",
        "<cutscene duration=\"2\"><message name=\"" + longName + "\"/></cutscene>",
        "<cutscene duration=\"2\"><message at=\"nan\" name=\"ShowString\"/></cutscene>",
    };
    for (const std::string& text : texts) {
        CutScene cut;
        EXPECT_FALSE(cut.ParseText(text.c_str(), text.size())) << text;
        EXPECT_TRUE(cut.GetMessages().empty());
        EXPECT_EQ(cut.GetDuration(), 0.0f);
    }
    std::string many = "<cutscene>";
    // One message more than the limit; each is valid by itself, so the number alone is the reason
    // for the refusal.
    for (int i = 0; i < 33; ++i) many += "<message name=\"ShowString\"/>";
    many += "</cutscene>";
    CutScene cut;
    EXPECT_FALSE(cut.ParseText(many.c_str(), many.size())) << "at most 32 messages";
}

TEST_F(CaptionTest, APlayingCutsMessagesShowTheCaptions) {
    LoadBoss();
    LoadPrologue();
    UiMovie::ClearJournal();
    CutSceneManager_cl cutscenes;
    // The first message has no time and is due at once. The second waits until 3000 seconds into
    // an hour-long cut, far beyond what this test can reach.
    CutScene* cut = qmtest::StartTestCut(cutscenes, "CaptionCut",
                                         "<cutscene duration=\"3600\"><message name=\"ShowBossString\" arg=\"10190034\"/>"
                                         "<message at=\"3000\" name=\"ShowString\" arg=\"1 30100\"/></cutscene>");
    ASSERT_NE(cut, nullptr);
    cut->SetCurrentPlayEvent(CutScene::eCutPlayEvent_Playing);
    // Two updates, but the caption is expected once, because a message that was handed out is not
    // given again.
    cutscenes.UpdatePlayback();
    cutscenes.UpdatePlayback();
    EXPECT_EQ(CallsOn("BossStringUI_cl"), std::vector<std::string>{"ShowBossString(L\"The Warden\")"});
    EXPECT_TRUE(CallsOn("PrologueString_cl").empty()) << "its time has not come";
    cutscenes.Clear();
}

// ---- Help entries: the character's help file, the category and slot
// tables, the pending list and the minimap's alarm.

class HelpEntryTest : public HelpPopupTest {
protected:
    // Init gives the manager empty entry, category and pending tables, and the alarm clip is bound
    // before anything is pending. The journal is cleared last, so the tests see only the alarm
    // calls of their own loads.
    void SetUp() override {
        HelpPopupTest::SetUp();
        helpers().Init();
        miniMap = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex);
        ASSERT_NE(miniMap, nullptr);
        Fire(movie, "onLoadHelpAlarm", {UiMovie::AddClip(UiMovie::Root(movie), "helpalarm")});
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        helpers().Init();
        HelpPopupTest::TearDown();
    }
    std::string HelperFile() const { return root / "UserData/HeroHelper.dat"; }
    void WriteState(std::uint32_t id, const char* state) {
        // The profile function creates a missing file but not a missing folder, so the folder is
        // made first.
        std::filesystem::create_directories(root / "UserData");
        const std::string key = std::to_string(id);
        ASSERT_TRUE(WritePrivateProfileStringA("Help Data", key.c_str(), state, HelperFile().c_str()));
    }
    // The minimap's alarm calls, as "Function(args)".
    std::vector<std::string> AlarmCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find("helpalarm.");
            if (at != std::string::npos) out.push_back(e.text.substr(at + std::strlen("helpalarm.")));
        }
        return out;
    }
    MiniMapControl_cl* miniMap = nullptr;
};

TEST_F(HelpEntryTest, TheFileStatesArmTriggerOrLeaveTheEntries) {
    qmtest::LoadTableRows<TB_HELP>({HelpRow(1001, 0, 0, L"viewed", 1, 2), HelpRow(1002, 0, 0, L"armed", 1, 4),
                                    HelpRow(1003, 0, 0, L"later", 1, 4), HelpRow(1004, 0, 0, L"waiting", 1, 5),
                                    HelpRow(1005, 0, 0, L"not an event", 0, 6)});
    // The states in the file are 0 or a missing key for untouched, 1 for armed, 2 for triggered
    // and waiting, and 3 for viewed. Entry 1002 is given no key, so it starts from 0.
    WriteState(1001, "3");
    WriteState(1003, "1");
    WriteState(1004, "2");
    ASSERT_TRUE(helpers().LoadHelperData());
    // 1001 viewed: neither armed nor pending.
    EXPECT_EQ(helpers().FindHelper(1001)->state, CHelperManager::kHelpStateViewed);
    EXPECT_EQ(helpers().GetArmedHelper(2), 0u);
    // Two rows of category 4 in states 0 and 1: the later one is armed.
    EXPECT_EQ(helpers().GetArmedHelper(4), 1003u);
    EXPECT_EQ(helpers().FindHelper(1002)->state, CHelperManager::kStateArmed);
    // 1004 waits on the minimap; a row of another kind is never armed.
    EXPECT_EQ(helpers().GetPendingHelpers(), std::vector<std::uint32_t>{1004});
    EXPECT_EQ(helpers().GetArmedHelper(6), 0u);
    // The queued help's title (none in these rows) and text 49500 go to the talk box.
    EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"HelpAlarmVisible(true)", "HelpTalkBoxVisible(true)",
                                                      "HelpAlarmCount(1)", "SetHelpAlarmText(L\" \")"}));
    EXPECT_EQ(miniMap->GetHelpAlarmQueue(), std::deque<std::uint32_t>{1004});
}

// Triggering moves the entry from its category to the pending list and writes state 2. The
// category is then empty, which is what makes it work only once.
TEST_F(HelpEntryTest, ACategoryTriggersOnceAndWritesTriggered) {
    qmtest::LoadTableRows<TB_HELP>({HelpRow(1101, 0, 0, L"drops", 1, 11)});
    ASSERT_TRUE(helpers().LoadHelperData());
    EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"HelpAlarmVisible(false)", "HelpTalkBoxVisible(false)"}));
    UiMovie::ClearJournal();
    EXPECT_TRUE(helpers().SetHelperDone(11));
    EXPECT_EQ(Value(HelperFile(), "Help Data", 1101), "2");
    // The queued help's title (none in these rows) and text 49500 go to the talk box.
    EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"HelpAlarmVisible(true)", "HelpTalkBoxVisible(true)",
                                                      "HelpAlarmCount(1)", "SetHelpAlarmText(L\" \")"}));
    // The second time: false, nothing written or shown.
    WriteState(1101, "0");
    UiMovie::ClearJournal();
    EXPECT_FALSE(helpers().SetHelperDone(11));
    EXPECT_EQ(Value(HelperFile(), "Help Data", 1101), "0");
    EXPECT_TRUE(AlarmCalls().empty());
    EXPECT_EQ(helpers().GetPendingHelpers(), std::vector<std::uint32_t>{1101});
    // Categories without an armed entry and outside the table.
    for (int category : {0, -1, 22, 1000}) EXPECT_FALSE(helpers().SetHelperDone(category)) << category;
}

// A second load without Clear appends to the pending list, which is how entry 5 gets there twice.
// Viewing has to remove both, or the minimap would go on counting a help that was already read.
TEST_F(HelpEntryTest, ViewingRemovesEveryOccurrenceAndTheMinimapCountFollows) {
    qmtest::LoadTableRows<TB_HELP>({HelpRow(5, 0, 0, L"five", 1, 1), HelpRow(9, 0, 0, L"nine", 1, 2)});
    WriteState(5, "2");
    ASSERT_TRUE(helpers().LoadHelperData());  // [5], 9 armed
    ASSERT_TRUE(helpers().SetHelperDone(2));  // [5, 9]
    // Triggering stored 2 for entry 9. Setting it back to 1 makes the next load arm it instead of
    // adding it to the list a second time.
    WriteState(9, "1");
    ASSERT_TRUE(helpers().LoadHelperData());  // loaded again without clearing: [5, 9, 5]
    ASSERT_EQ(helpers().GetPendingHelpers(), (std::vector<std::uint32_t>{5, 9, 5}));
    UiMovie::ClearJournal();
    helpers().MarkHelperViewed(5);
    EXPECT_EQ(helpers().GetPendingHelpers(), std::vector<std::uint32_t>{9});
    EXPECT_EQ(Value(HelperFile(), "Help Data", 5), "3");
    EXPECT_EQ(AlarmCalls(), std::vector<std::string>{"HelpAlarmCount(1)"});
    EXPECT_EQ(miniMap->GetHelpAlarmCount(), 1);
    UiMovie::ClearJournal();
    helpers().MarkHelperViewed(9);
    EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"HelpAlarmVisible(false)", "HelpTalkBoxVisible(false)"}));
    EXPECT_FALSE(miniMap->IsHelpAlarmShown());
    // Clear empties everything and clears the minimap's queue.
    helpers().Clear();
    EXPECT_EQ(helpers().FindHelper(5), nullptr);
    EXPECT_TRUE(miniMap->GetHelpAlarmQueue().empty());
}

// Rows whose category or slot lie outside the tables stay out of them, with
// one log line for the load.
TEST_F(HelpEntryTest, RowsOutsideTheCategoryOrSlotTablesAreLeftOutOfThem) {
    // Categories go up to 21 and slots up to 106, and row 2 sits on both limits. Rows 3, 4 and 5
    // each break at least one of them; the last uses the largest 32-bit value, which would become
    // -1 if it were taken as a signed number.
    qmtest::LoadTableRows<TB_HELP>({HelpRow(1, 0, 0, L"slot one", 0, 0, 1), HelpRow(2, 0, 0, L"last slot", 1, 21, 106),
                                    HelpRow(3, 0, 0, L"category 22", 1, 22, 0),
                                    HelpRow(4, 0, 0, L"slot 107", 0, 0, 107),
                                    HelpRow(5, 0, 0, L"huge", 1, 0xFFFFFFFFu, 0xFFFFFFFFu)});
    CDebugLog::ClearAll();
    CDebugLog::SetNormalLogLv(0);
    ASSERT_TRUE(helpers().LoadHelperData());
    int lines = 0;
    // The line gives the number of such rows and the id of the first. Here both happen to be 3.
    for (const std::string& line : CDebugLog::GetHistory())
        lines += line.find("CHelperManager::LoadHelperData>> 3 help rows (first 3)") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(helpers().GetSlotHelper(1), 1u);
    EXPECT_EQ(helpers().GetSlotHelper(106), 2u);
    EXPECT_EQ(helpers().GetSlotHelper(107), 0u);
    EXPECT_EQ(helpers().GetArmedHelper(21), 2u);
    EXPECT_EQ(helpers().GetArmedHelper(22), 0u);
    ASSERT_NE(helpers().FindHelper(3), nullptr) << "the entry itself is kept";
    // Category 22 is refused when triggered, just as it was when loading, so the table is never
    // read past its end.
    EXPECT_FALSE(helpers().SetHelperDone(22));
}

// Row 5 can be reached through its slot and row 9 through its category, which gives the two ways
// of opening the window one distinct id each.
TEST_F(HelpEntryTest, HelpContentsAndSlotsOpenTheHelpWindowOnTheirEntry) {
    qmtest::LoadTableRows<TB_HELP>({HelpRow(5, 0, 0, L"five", 1, 1, 3), HelpRow(9, 0, 0, L"nine", 1, 2)});
    ASSERT_TRUE(helpers().LoadHelperData());
    auto* help = panel->GetDialogAs<HelpDialog_cl>(HelpDialog_cl::kWindowIndex);
    ASSERT_NE(help, nullptr);
    Fire(movie, "onLoadHelp", {UiMovie::AddClip(UiMovie::Root(movie), "HelpDialog")});
    const auto selected = [&] {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : Calls("SelectHelpContents")) out.push_back(e.text.substr(e.text.rfind('(')));
        return out;
    };
    (*player)->SetHP(100);
    // The id 0 means the first pending entry. With an empty list nothing opens; once category 2 is
    // triggered the same call selects entry 9.
    helpers().OpenHelpContents(0);
    EXPECT_TRUE(selected().empty()) << "nothing pending";
    ASSERT_TRUE(helpers().SetHelperDone(2));
    helpers().OpenHelpContents(0);
    EXPECT_EQ(selected(), std::vector<std::string>{"(9)"});
    UiMovie::ClearJournal();
    (*player)->SetHP(0);
    helpers().OpenHelpContents(5);
    EXPECT_TRUE(selected().empty()) << "a dead character opens no help";
    (*player)->SetHP(100);
    // The slot argument counts from 0 and the row's slot from 1, so argument 2 finds the row with
    // slot 3, which is entry 5.
    helpers().OpenHelpSlot(2);
    EXPECT_EQ(selected(), std::vector<std::string>{"(5)"});
    UiMovie::ClearJournal();
    // These are empty slots and the borders of the table: 105 stands for the last slot, 106, while
    // 106 and -1 fall outside or onto the unused slot 0.
    for (int slot : {0, 1, 105, 106, -1}) helpers().OpenHelpSlot(slot);
    EXPECT_TRUE(selected().empty());
}

TEST_F(HelpEntryTest, TheTutorialPopupIsWrittenOnceAndOnlyInItsDistrict) {
    TB_DISTRICT town{};
    town.key = 10003;
    TB_DISTRICT other{};
    other.key = 10001;
    qmtest::LoadTableRows<TB_DISTRICT>({town, other});
    GameWorldManager::GetInstance().SetCurrentWorld(10001, L"town");
    // The refusal must not create the file, since a record written here would count the pop-up as
    // shown before the player ever gets to the district.
    helpers().ShowHelpPopup(101);
    EXPECT_FALSE(qmtest::FileExists(File()));
    GameWorldManager::GetInstance().SetCurrentWorld(10003, L"tutorial");
    helpers().ShowHelpPopup(101);
    EXPECT_EQ(Value(File(), "Hero", 101), "1");
    const std::string once = qmtest::ReadFile(File());
    EXPECT_NE(once.find("101=1"), std::string::npos);
    // The first and the last match are at the same place, so the key occurs once in the file.
    EXPECT_EQ(once.find("101="), once.rfind("101="));
    helpers().ShowHelpPopup(101);
    // The whole content is compared, which also catches a rewrite that changes order or adds a
    // line without touching the key's value.
    EXPECT_EQ(qmtest::ReadFile(File()), once);
}

TEST_F(HelpEntryTest, TheHelpFileOfAnnIsNamedAfterHerWithoutASeparator) {
    (*player)->SetNameW(L"Ann");
    // The name is followed directly by "Helper.dat". The path is compared as plain text, so the
    // separators after the root and the folder are checked as well.
    EXPECT_EQ(CHelperManager::GetHelperFilePath(), root.path() + "/UserData/AnnHelper.dat");
    qmtest::LoadTableRows<TB_HELP>({HelpRow(7, 0, 0, L"seven", 1, 3)});
    ASSERT_TRUE(helpers().LoadHelperData());
    ASSERT_TRUE(helpers().SetHelperDone(3));
    EXPECT_EQ(Value(root / "UserData/AnnHelper.dat", "Help Data", 7), "2");
    EXPECT_FALSE(qmtest::FileExists(HelperFile()));
    // Without an own character nothing loads.
    player.reset();
    // Both loads need the character's name, one for its file and one for its section, and report
    // false when there is no character.
    EXPECT_FALSE(helpers().LoadHelperData());
    EXPECT_FALSE(helpers().LoadHelpPopupData());
}

}  // namespace

}  // namespace help_popup_test

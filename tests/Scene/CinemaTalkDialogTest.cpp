// The cinematic talk window with its two talk players on fixture tables and
// talk files: which file a class loads, the players' lifetimes, the
// ActionScript calls by type code, spoken lines as subtitles and chat lines,
// quest questions, talk ends to the server and the main script, the
// cutscene stop, the world's unloading, the table texts and the cinema
// strings' id display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Camera/GameDirector.h"
#include "Engine/VisEditor.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "GamePlugin/VGroupTalkObject.h"
#include "LoopbackServer.h"
#include "QuestMgrFixture.h"
#include "Script/ScriptTestSupport.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CINEMA_STRING.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/Framework/UIConfig.h"

namespace cinema_talk_dialog_test {

namespace {

// Not the sample's common file: the test's own.
constexpr const char* kTestCommonFile = "Scripts/CinemaTalk/Common.xml";

// Calls() hands over the record and empties it, so each read covers only the calls made since the
// previous read. A talk with operation 12 that also ends group 4 reads as "end 12,group 4", and a
// second read gives an empty text.
constexpr const char* kCinemaMainScript =
    "calls = {}\n"
    "function InitScript(root) return true end\n"
    "function OnCinemaTalkEnd(id) calls[#calls + 1] = 'end ' .. id end\n"
    "function OnCinemaTalkGroupEnd(id) calls[#calls + 1] = 'group ' .. id end\n"
    "function Calls() local text = table.concat(calls, ',') calls = {} return text end\n";

// A talk file whose one talk (id 1, group 5, operation 12) names itself in
// its first call, so a test sees which file was read.
std::string TalkFileNamed(const std::string& name) {
    // Talk 1 has a length of 1 and is still current after Play returns, which the tests on
    // stopping and deleting a playing player build on. Talk 2 has no steps, no length and no
    // operation, so playing group 7 ends at once and reports the end of the group alone.
    return "<cinematalk><talk id=\"1\" group=\"5\" operation=\"12\" length=\"1\">"
           "<call value=\"onLoadCinemaTalk\" function=\"ShowFile\"><arg type=\"2\" text=\"" +
           name + "\"/></call></talk><talk id=\"2\" group=\"7\"/></cinematalk>";
}

// Puts the same text in all nine class columns and in the monster and NPC columns, so a test on
// these rows gets the same line whatever the speaker. Only a row whose columns must be told apart
// is filled by hand.
TB_CINEMA_STRING CinemaRow(std::uint16_t id, const std::wstring& all) {
    TB_CINEMA_STRING row{};
    row.key = id;
    for (std::wstring* text : {&row.pcText1, &row.pcText2, &row.pcText3, &row.pcText4, &row.pcText5, &row.pcText6, &row.pcText7, &row.pcText8, &row.pcText9,
                               &row.mobText, &row.npcText})
        *text = all;
    return row;
}

// Base of all the tests here. SetUp loads one small set of rows into each table, binds the talk
// window to a movie clip and then empties every record, so a test sees only what it caused itself.
// The helpers raise the plugin callbacks directly, which lets most tests do without a talk file.
class CinemaTalkTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a fixture that is half built.
        if (HasFatalFailure()) return;
        // The script has to be in place before RunMainScript, since the recording functions it
        // defines are what ScriptCalls reads from.
        qmtest::WriteFile(scripts / "Scripts/QuillmarchMain.lua", kCinemaMainScript);
        GameScriptManager::GetInstance().RunMainScript();
        Start({{.id = 60, .conditions = {601}}, {.id = 61, .conditions = {611}}},
              {{.id = 601, .kind = 3, .targetType = 1, .target = 1, .goal = 1},
               {.id = 611, .kind = 3, .targetType = 1, .target = 1, .goal = 1}});
        quests.AcceptEpisode(60);
        // Cinema strings: 100 one text per column; 101 a "0" line; 102 a
        // line with a break; 103 empty.
        TB_CINEMA_STRING lines = CinemaRow(100, L"");
        const wchar_t* names[] = {L"pc1", L"pc2", L"pc3", L"pc4", L"pc5", L"pc6", L"pc7", L"pc8", L"pc9"};
        // These pointers aim into the row itself, so the loop must run before the row is copied
        // into the load list below. Index i belongs to class i + 1: names[6] is "pc7" and lands in
        // pcText7, the text for class 7.
        std::wstring* pcTexts[] = {&lines.pcText1, &lines.pcText2, &lines.pcText3, &lines.pcText4, &lines.pcText5,
                                   &lines.pcText6, &lines.pcText7, &lines.pcText8, &lines.pcText9};
        for (int i = 0; i < 9; ++i) *pcTexts[i] = names[i];
        lines.mobText = L"mob line";
        lines.npcText = L"npc line";
        qmtest::LoadTableRows<TB_CINEMA_STRING>({lines, CinemaRow(101, L"0"), CinemaRow(102, L"first\nsecond"),
                                                 CinemaRow(103, L"")});
        TB_NPC npc{};
        npc.key = 500;
        // An NPC's name is stored under its script id and not under its own key: 500 leads to
        // 8500, whose text is "Mira". The two numbers differ so that a lookup with the wrong one
        // finds no row. Monster 700 leads to 7700 and "Grub" in the same way.
        npc.scriptId = 8500;
        npc.operationMovie = L"npc_operation";
        npc.situationMovie = L"npc_situation";
        qmtest::LoadTableRows<TB_NPC>({npc});
        TB_NPC_SCRIPT npcName{};
        npcName.key = 8500;
        npcName.text = L"Mira";
        qmtest::LoadTableRows<TB_NPC_SCRIPT>({npcName});
        TB_MONSTER monster{};
        monster.key = 700;
        monster.scriptId = 7700;
        monster.operationMovie = L"mob_operation";
        qmtest::LoadTableRows<TB_MONSTER>({monster});
        TB_MONSTER_SCRIPT monsterName{};
        monsterName.key = 7700;
        monsterName.text = L"Grub";
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({monsterName});
        TB_CHARACTER_INFO info{};
        info.key = 3;
        info.operationMovie = L"char_operation";
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({info});
        me->SetClass(1);
        me->SetNameW(L"Hero");
        // Binds the clip to the value "onLoadCinemaTalk", the name that later calls use to reach
        // it. The clip's spelling matters, because TalkCalls searches the journal for exactly this
        // name.
        Fire(movie, "onLoadCinemaTalk", {UiMovie::AddClip(root, "cinamatalk")});
        ASSERT_NE(talk(), nullptr);
        // The talks are stopped before the records are emptied, since stopping a playing talk can
        // itself send a packet and call the script. In the other order those traces would leak
        // into the test.
        talk()->StopTalks();
        if (ChattingDialog_cl* c = chat()) c->ClearLines();
        // Called for its side effect: reading the script's record empties it, and the result is
        // not needed.
        ScriptCalls();
        UiMovie::ClearJournal();
        Sent().clear();
        CDebugLog::ClearAll();
    }
    // GoogleTest runs TearDown even when SetUp failed fatally, so the talk window may be missing
    // here. The editor flag, the id display flag and the tables are global and would otherwise
    // carry over into the next test. The talks stop first, while the tables and the base fixture
    // still exist.
    void TearDown() override {
        if (talk()) talk()->StopTalks();
        Vision::Editor::SetInEditor(false);
        CGeneral::GetInstance().m_byShowTextId = 0;
        qmtest::LoadTableRows<TB_CINEMA_STRING>({});
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_NPC_SCRIPT>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        QuestMgrTest::TearDown();
    }
    CinemaTalkDialog_cl* talk() const {
        return panel->GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex);
    }
    // Looked up on each use and not kept, so it turns null as soon as a test removes the chat
    // window from the panel. Callers that can run without the window check for that.
    ChattingDialog_cl* chat() const { return panel->GetDialogAs<ChattingDialog_cl>(9); }
    void WriteTalk(const std::string& name, const std::string& text) const {
        qmtest::WriteFile(scripts / ("Scripts/CinemaTalk/" + name), text);
    }
    // The talk window's movie calls of a function, in order.
    static std::vector<std::string> TalkCalls(const char* function) {
        // Cuts off whatever the journal puts before the clip's name, so a test can compare whole
        // calls such as cinamatalk.Show(1.5). The dot belongs to the search text: calls on the
        // clip "cinamatalk2" do not match.
        std::vector<std::string> out;
        for (const std::string& line : CallLines(function))
            if (line.find("cinamatalk.") != std::string::npos) out.push_back(line.substr(line.find("cinamatalk.")));
        return out;
    }
    // Searches the whole history for a part of a line. SetUp clears the log last, so a hit comes
    // from the test itself.
    static bool Logged(const std::string& part) {
        for (const std::string& line : CDebugLog::GetHistory())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Keeps only the lines of type 14 on channel 11, the pair that spoken lines carry, so other
    // chat output cannot disturb a comparison. Without a chat window the list is empty.
    std::vector<std::wstring> ChatTexts() const {
        std::vector<std::wstring> out;
        if (ChattingDialog_cl* c = chat())
            for (const auto& line : c->GetLines())
                if (line.type == 14 && line.channel == 11) out.push_back(line.text);
        return out;
    }
    // Raises a callback as a talk player does.
    template <class Data>
    static void Raise(VCallback& callback, Data& data) {
        // The handlers work on the caller's own object. That is how the tests on quest questions
        // and table texts can read an answer from the object right after this returns.
        callback.TriggerCallbacks(&data);
    }
    // The defaults describe a line for the chat alone. A subtitle needs both the flag and a time
    // other than 0, so a test that wants one has to pass the last two arguments.
    void Line(std::uint16_t id, int kind, int speaker = 0, unsigned char subtitle = 0, float time = 0.0f) {
        VTalkLineDataObject_cl line(&GamePluginCallbacks::Callbacks().OnTalkLine);
        line.m_uCinemaStringId = id;
        line.m_iSpeakerKind = kind;
        line.m_iSpeakerId = speaker;
        line.m_bySubtitle = subtitle;
        line.m_fSubtitleTime = time;
        Raise(GamePluginCallbacks::Callbacks().OnTalkLine, line);
    }
};

// ---- Files and players ---------------------------------------------------------------------------

struct FileCase {
    const char* what;
    int characterClass;
    bool variantPresent;
    bool inEditor;
    // The file name without its folder. It is compared twice: with the path the window reports and
    // with the name the file's own talk passes to ShowFile.
    const char* loaded;
};

class CinemaTalkFiles : public CinemaTalkTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CinemaTalkFiles, ChoosesTheClassVariantOrThePassedName) {
    const FileCase& c = GetParam();
    me->SetClass(c.characterClass);
    WriteTalk("T.xml", TalkFileNamed("T.xml"));
    if (c.variantPresent) {
        // The suffix is "_PC_" and a letter that follows the class number: 3 gives C and 9 gives
        // I. Both files exist together, so a wrong letter would show up as the wrong name and not
        // merely as a missing file.
        WriteTalk("T_PC_C.xml", TalkFileNamed("T_PC_C.xml"));
        WriteTalk("T_PC_I.xml", TalkFileNamed("T_PC_I.xml"));
    }
    // Has to be set before the load, because the file is chosen during the load. TearDown switches
    // it off again.
    Vision::Editor::SetInEditor(c.inEditor);
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    EXPECT_EQ(std::string(talk()->GetTalkFile()), std::string("Scripts/CinemaTalk/") + c.loaded) << c.what;
    ASSERT_NE(talk()->GetTalkPlayer(), nullptr);
    EXPECT_TRUE(talk()->GetTalkPlayer()->IsStarted());
    EXPECT_EQ(talk()->GetTalkPlayer()->GetCharacterClass(), c.characterClass);
    // "CleanSWF" without arguments, the window left closed.
    EXPECT_EQ(TalkCalls("CleanSWF"), (std::vector<std::string>{"cinamatalk.CleanSWF()"}));
    EXPECT_FALSE(talk()->IsOpen());
    // Playing the talk proves which content was read, as the path above only shows which name was
    // kept. The talk's first call runs within Play itself, with no engine update in between.
    talk()->Play(1);
    EXPECT_EQ(TalkCalls("ShowFile"), (std::vector<std::string>{std::string("cinamatalk.ShowFile(\"") + c.loaded + "\")"}));
}

INSTANTIATE_TEST_SUITE_P(
    CinemaTalk, CinemaTalkFiles,
    ::testing::Values(FileCase{"class 3 with its variant", 3, true, false, "T_PC_C.xml"},
                      FileCase{"class 3 without a variant", 3, false, false, "T.xml"},
                      FileCase{"class 9 without its variant", 9, false, false, "T.xml"},
                      FileCase{"class 9 with its variant", 9, true, false, "T_PC_I.xml"},
                      FileCase{"class 0 appends nothing", 0, true, false, "T.xml"},
                      FileCase{"class 10 appends nothing", 10, true, false, "T.xml"},
                      FileCase{"inside the editor", 3, true, true, "T.xml"}));

// The values 0 and 10 above lie just outside the valid classes 1 to 9, and there the plain name is
// kept even though variants exist. Here class 7 must give G. None.xml is not written, so the name
// is formed without any talk having been read.
TEST_F(CinemaTalkTest, MakeClassTalkFileNameUsesTheSuffixTable) {
    me->SetClass(7);
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/None.xml");
    EXPECT_EQ(talk()->MakeClassTalkFileName("Talk01.xml"), "Talk01_PC_G.xml");
    // A name without an extension gets ".xml" as well, so both spellings give the same file.
    EXPECT_EQ(talk()->MakeClassTalkFileName("Talk01"), "Talk01_PC_G.xml");
}

TEST_F(CinemaTalkTest, ASecondLoadDeletesTheFirstPlayerBeforeTheNext) {
    WriteTalk("A.xml", TalkFileNamed("A.xml"));
    WriteTalk("B.xml", TalkFileNamed("B.xml"));
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/A.xml");
    talk()->Play(1);
    ASSERT_NE(talk()->GetTalkPlayer(), nullptr);
    EXPECT_TRUE(Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(talk()->GetTalkPlayer()));
    // Counted while the first player is playing and therefore registered. A player that is merely
    // loaded does not add a handler, which is why the count after the second load is one lower and
    // not the same.
    const int handlers = Vision::Callbacks().OnUpdateSceneBegin.GetCallbackCount();
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/B.xml");
    // The playing player went off the engine's update with its deletion.
    EXPECT_EQ(Vision::Callbacks().OnUpdateSceneBegin.GetCallbackCount(), handlers - 1);
    EXPECT_EQ(talk()->GetTalkPlayer()->GetFileName(), "Scripts/CinemaTalk/B.xml");
    // The new player starts idle: the talk that was playing in the old file is not carried over to
    // it.
    EXPECT_EQ(talk()->GetTalkPlayer()->GetCurrentTalk(), nullptr);
}

TEST_F(CinemaTalkTest, PlayBeforeAnyLoadAndStopWithoutPlayersDoNothing) {
    // All three ways to play, and the stop, have to cope with players that were never made. The
    // empty journal and packet list show that they return without touching the movie or the
    // server.
    talk()->Play(1);
    talk()->RamdomPlay(5);
    talk()->PlayCommonTalk(10000);
    talk()->StopTalks();
    EXPECT_EQ(talk()->GetTalkPlayer(), nullptr);
    EXPECT_EQ(talk()->GetCommonTalkPlayer(), nullptr);
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CinemaTalkTest, AFailedLoadKeepsThePlayerUnstartedAndItRefusesToPlay) {
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/Missing.xml");
    // A failed load still leaves a player behind, so a player that exists is no proof of a usable
    // file. IsStarted makes the difference, and the movie is not cleaned for a file that did not
    // load.
    ASSERT_NE(talk()->GetTalkPlayer(), nullptr);
    EXPECT_FALSE(talk()->GetTalkPlayer()->IsStarted());
    EXPECT_FALSE(talk()->IsTalkStarted());
    EXPECT_TRUE(TalkCalls("CleanSWF").empty());
    talk()->Play(1);
    talk()->RamdomPlay(5);
    EXPECT_TRUE(Logged("CinemaTalkDialog_cl::Play>> \"Scripts/CinemaTalk/Missing.xml\" did not load"));
    EXPECT_TRUE(Logged("CinemaTalkDialog_cl::RamdomPlay>>"));
    EXPECT_FALSE(talk()->GetTalkPlayer()->IsStarted());
    EXPECT_EQ(talk()->GetTalkPlayer()->GetCurrentTalk(), nullptr);
}

TEST_F(CinemaTalkTest, TheCommonTalkLoadsOnceAndPlaysAGroupAtRandom) {
    WriteTalk("Common.xml", "<cinematalk><talk id=\"1\" group=\"10000\" operation=\"31\"/></cinematalk>");
    talk()->LoadCommonTalk(kTestCommonFile);
    VGroupTalkObject* first = talk()->GetCommonTalkPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsStarted());
    talk()->LoadCommonTalk(kTestCommonFile);
    // Comparing the pointers shows that the second load kept the existing player. LoadCinemaTalk
    // behaves differently and replaces its player each time.
    EXPECT_EQ(talk()->GetCommonTalkPlayer(), first);
    // The death staging plays group 10000: the end goes to the server and
    // both script functions.
    GameDirector director;
    director.DirectMyPlayerDeath();
    director.ProcessFront();
    // 17 and 98 are the first two bytes of the body that the wire test below reads. There is one
    // packet, for operation 31. The end of group 10000 reaches the script but adds no packet of
    // its own.
    EXPECT_EQ(SentCount(17, 98), 1);
    EXPECT_EQ(ScriptCalls(), "end 31,group 10000");
}

TEST_F(CinemaTalkTest, TheVolumeReachesBothPlayersAndTheNextOnes) {
    WriteTalk("T.xml", TalkFileNamed("T.xml"));
    WriteTalk("Common.xml", TalkFileNamed("Common.xml"));
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    talk()->LoadCommonTalk(kTestCommonFile);
    talk()->SetTalkVolume(0.25f);
    EXPECT_FLOAT_EQ(talk()->GetTalkPlayer()->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(talk()->GetCommonTalkPlayer()->GetVolume(), 0.25f);
    // Loading again makes a new player, so the volume must be kept by the window and handed on. If
    // it lived only in the player, this load would lose the 0.25.
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    EXPECT_FLOAT_EQ(talk()->GetTalkPlayer()->GetVolume(), 0.25f);
}

TEST_F(CinemaTalkTest, TheLoadCallSizesTheMovieToTheWindow) {
    // A second clip under another name keeps this call apart from the one SetUp already fired. The
    // expected text is searched within each line, since the journal's lines can hold more than the
    // call itself.
    Fire(movie, "onLoadCinemaTalk", {UiMovie::AddClip(root, "cinamatalk2")});
    const SceneManager& scenes = SceneManager::GetInstance();
    const std::string expected = "cinamatalk2.SetSize(" + std::to_string(scenes.GetDesktopWidth()) + ", " +
                                 std::to_string(scenes.GetDesktopHeight()) + ")";
    bool found = false;
    for (const std::string& line : CallLines("SetSize")) found = found || line.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << expected;
}

// ---- ActionScript calls ----------------------------------------------------------------------

struct CallCase {
    const char* what;
    int type;
    // The narrow text that is converted according to the type code. The expected value in the next
    // field is written as the movie journal prints it, with quotes around texts.
    const char* text;
    const char* shown;
};

class CinemaTalkCalls : public CinemaTalkTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CinemaTalkCalls, ConvertTheArgumentByItsTypeCode) {
    const CallCase& c = GetParam();
    VScaleformCall_cl call("onLoadCinemaTalk", "Show");
    // Every case passes the same wide text, but only type 3 may show it. For the other codes the
    // narrow text counts, so a mix-up of the two would print "wide".
    call.AddArgument(c.type, c.text, L"wide");
    Raise(GamePluginCallbacks::Callbacks().OnScaleformCall, call);
    EXPECT_EQ(TalkCalls("Show"), (std::vector<std::string>{std::string("cinamatalk.Show(") + c.shown + ")"})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    CinemaTalk, CinemaTalkCalls,
    ::testing::Values(CallCase{"a number", 0, "1.5", "1.5"}, CallCase{"a member number", 1, "2.25", "2.25"},
                      CallCase{"a narrow text", 2, "face", "\"face\""},
                      CallCase{"a wide text", 3, "", "L\"wide\""}, CallCase{"the word true", 4, "true", "false"},
                      CallCase{"one", 4, "1", "true"}, CallCase{"an unsigned integer", 5, "4000", "4000"},
                      CallCase{"a signed integer", 6, "-12", "-12"},
                      CallCase{"an unknown code", 7, "5", "undefined"},
                      CallCase{"a number that does not parse", 0, "abc", "0"},
                      CallCase{"an integer that does not parse", 6, "12x", "0"},
                      CallCase{"an unsigned integer below 0", 5, "-1", "0"}));

// The conversions above are strict. The whole text must be a number, so "12x" gives 0 and not 12,
// and "-1" as an unsigned integer gives 0 and does not wrap round. For type 4 "1" is true while
// the word "true" gives false. A code without a conversion arrives as undefined.
TEST_F(CinemaTalkTest, ACallWithArgumentsOpensTheClosedWindowFirstOneWithoutDoesNot) {
    ASSERT_FALSE(talk()->IsOpen());
    VScaleformCall_cl bare("onLoadCinemaTalk", "Clear");
    Raise(GamePluginCallbacks::Callbacks().OnScaleformCall, bare);
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_EQ(TalkCalls("Clear"), (std::vector<std::string>{"cinamatalk.Clear()"}));
    VScaleformCall_cl withArgs("onLoadCinemaTalk", "Show");
    withArgs.AddArgument(2, "x");
    Raise(GamePluginCallbacks::Callbacks().OnScaleformCall, withArgs);
    EXPECT_TRUE(talk()->IsOpen());
    // A value the window has not bound: nothing.
    VScaleformCall_cl elsewhere("noSuchValue", "Show");
    elsewhere.AddArgument(2, "y");
    Raise(GamePluginCallbacks::Callbacks().OnScaleformCall, elsewhere);
    // The one call is the earlier one with "x". The call to the unbound value must not fall back
    // to the talk window's clip.
    EXPECT_EQ(TalkCalls("Show").size(), 1u);
}

TEST_F(CinemaTalkTest, ABadNumberIsLogged) {
    VScaleformCall_cl call("onLoadCinemaTalk", "Show");
    call.AddArgument(5, "many");
    Raise(GamePluginCallbacks::Callbacks().OnScaleformCall, call);
    // A number that does not parse still reaches the movie as 0, so this log line with the type
    // code is the trace that the talk file holds a bad value.
    EXPECT_TRUE(Logged("CinemaTalkDialog_cl::OnScaleformCall>> argument type 5"));
}

// ---- Lines ---------------------------------------------------------------------------------

TEST_F(CinemaTalkTest, LinesBySpeakerKind) {
    struct Case {
        const char* what;
        int characterClass;
        std::uint16_t id;
        int kind;
        int speaker;
        // The expected chat lines, each made of the speaker's name, a colon and the text. An empty
        // list means that the line must leave neither a chat line nor a subtitle.
        std::vector<std::wstring> chat;
    };
    // The speaker's kind selects the column of one and the same row: 1 and 4 take the player's
    // class column, 2 the monster's and 3 the NPC's. Row 100 differs in every column, so a wrong
    // choice is visible. An NPC without a row costs only the name, which leaves ":npc line".
    const Case cases[] = {
        {"a '0' text shows nothing", 1, 101, 1, 0, {}},
        {"the player's class 7 line", 7, 100, 1, 0, {L"Hero:pc7"}},
        {"kind 4 is the player too", 2, 100, 4, 0, {L"Hero:pc2"}},
        {"a monster", 1, 100, 2, 700, {L"Grub:mob line"}},
        {"an NPC", 1, 100, 3, 500, {L"Mira:npc line"}},
        {"an NPC without row keeps the line", 1, 100, 3, 999, {L":npc line"}},
        {"kind 5 shows nothing", 1, 100, 5, 0, {}},
        {"a class outside 1 to 9 gives no line", 10, 100, 1, 0, {}},
        {"an empty text", 1, 103, 3, 500, {}},
        {"a missing row", 1, 999, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chat()->ClearLines();
        UiMovie::ClearJournal();
        // Set before the line is raised, because the player's current class decides the column:
        // class 7 reads "pc7", class 2 reads "pc2" and class 10 has no column.
        me->SetClass(c.characterClass);
        Line(c.id, c.kind, c.speaker, 1, 2.0f);
        EXPECT_EQ(ChatTexts(), c.chat);
        // Each line is raised with the subtitle flag and a time of 2, so every chat line must come
        // with exactly one subtitle. A line that is dropped must drop both.
        EXPECT_EQ(CallLines("SetSubtitle").size(), c.chat.size());
    }
}

TEST_F(CinemaTalkTest, ALineBreakStaysInTheSubtitleAndIsABlankInTheChat) {
    Line(102, 1, 0, 1, 3.5f);
    const std::vector<std::string> subtitles = CallLines("SetSubtitle");
    ASSERT_EQ(subtitles.size(), 1u);
    // The journal prints the break as an escaped \n, hence the doubled backslash here. The
    // subtitle keeps the stored text and carries no speaker name, while the chat line has the name
    // in front.
    EXPECT_NE(subtitles[0].find("SetSubtitle(L\"first\\nsecond\", 3.5, 0)"), std::string::npos) << subtitles[0];
    EXPECT_EQ(ChatTexts(), (std::vector<std::wstring>{L"Hero:first second"}));
    // Time 0, or no flag: the chat line only.
    chat()->ClearLines();
    UiMovie::ClearJournal();
    // Each of these two calls lacks one condition: the first has the flag but no time, the second
    // has a time but no flag.
    Line(102, 1, 0, 1, 0.0f);
    Line(102, 1, 0, 0, 3.5f);
    EXPECT_TRUE(CallLines("SetSubtitle").empty());
    EXPECT_EQ(ChatTexts(), (std::vector<std::wstring>{L"Hero:first second", L"Hero:first second"}));
}

TEST_F(CinemaTalkTest, WithoutAChatWindowALineDoesNothing) {
    ASSERT_TRUE(panel->RemoveInGameUI(ChattingDialog_cl::kWindowIndex));
    ASSERT_EQ(chat(), nullptr);
    // A line that would give both the subtitle and the chat line.
    Line(102, 1, 0, 1, 3.5f);
    Line(100, 3, 500, 1, 2.0f);
    // The subtitle depends on the chat window too. With the window gone, even a line with the flag
    // and a time stays off the screen.
    EXPECT_TRUE(CallLines("SetSubtitle").empty());
    EXPECT_FALSE(Logged("ChattingDialog_cl::AddMessage>>"));
    // The talk goes on: the next line of a talk meets the same.
    EXPECT_NE(talk(), nullptr);
    Line(100, 1, 0, 1, 2.0f);
    EXPECT_TRUE(CallLines("SetSubtitle").empty());
}

// ---- Questions and ends ----------------------------------------------------------------------

TEST_F(CinemaTalkTest, QuestQuestions) {
    struct Case {
        int episode;
        // 0 asks about the episode alone. With any other number the condition must belong to that
        // episode: 60 with 601 gives "1", while 60 with 611 gives "0" because 611 is part of 61.
        int condition;
        const char* answer;
    };
    // 60 is accepted with 601 in progress; 61 is not accepted.
    for (const Case& c : {Case{60, 0, "1"}, Case{61, 0, "0"}, Case{60, 601, "1"}, Case{60, 611, "0"},
                          Case{61, 611, "0"}}) {
        VQuestStateQueryDataObject_cl query(&GamePluginCallbacks::Callbacks().OnQuestStateQuery);
        query.m_iEpisodeId = c.episode;
        query.m_iConditionId = c.condition;
        Raise(GamePluginCallbacks::Callbacks().OnQuestStateQuery, query);
        EXPECT_EQ(query.m_sResult.str(), c.answer) << c.episode << " " << c.condition;
    }
}

TEST_F(CinemaTalkTest, TalkEnds) {
    struct Case {
        int group;
        // -1 stands for a talk without an operation. Then no packet goes out and OnCinemaTalkEnd
        // is not called, although the end of the group can still be reported.
        int operation;
        unsigned char groupEnd;
        int sent;
        const char* calls;
    };
    for (const Case& c : {Case{4, -1, 1, 0, "group 4"}, Case{4, 12, 0, 1, "end 12"}, Case{4, 12, 1, 1, "end 12,group 4"},
                          Case{4, -1, 0, 0, ""}}) {
        Sent().clear();
        VTalkEndDataObject_cl end(&GamePluginCallbacks::Callbacks().OnTalkEnd);
        end.m_iGroupId = c.group;
        end.m_iOperationId = c.operation;
        end.m_byGroupEnd = c.groupEnd;
        Raise(GamePluginCallbacks::Callbacks().OnTalkEnd, end);
        EXPECT_EQ(SentCount(17, 98), c.sent) << c.operation;
        // Compares the total as well, so a packet of another kind cannot slip past the count
        // above.
        EXPECT_EQ(Sent().size(), static_cast<std::size_t>(c.sent));
        EXPECT_EQ(ScriptCalls(), c.calls);
    }
}

TEST_F(CinemaTalkTest, ACutsceneStartStopsBothPlayersAndEndsAPlayingOperation) {
    WriteTalk("T.xml", TalkFileNamed("T.xml"));
    WriteTalk("Common.xml", TalkFileNamed("Common.xml"));
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    talk()->LoadCommonTalk(kTestCommonFile);
    auto cuts = std::make_unique<CutSceneManager_cl>();
    // Both idle: stopped, nothing sent.
    cuts->Start("None.cut");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ScriptCalls(), "");
    // Both play a talk of operation 12: each end goes out, scene player
    // first.
    talk()->Play(1);
    // Play takes a talk id and PlayCommonTalk a group, yet both reach the same talk: number 1 is
    // the only one in group 5 of these files.
    talk()->PlayCommonTalk(5);
    ASSERT_NE(talk()->GetCommonTalkPlayer()->GetCurrentTalk(), nullptr);
    cuts->Start("None.cut");
    EXPECT_EQ(SentCount(17, 98), 2);
    // The record holds no "group 5". A stopped talk still ends its operation for the server and
    // the script, but it does not count as the end of its group.
    EXPECT_EQ(ScriptCalls(), "end 12,end 12");
    EXPECT_EQ(talk()->GetTalkPlayer()->GetCurrentTalk(), nullptr);
    EXPECT_EQ(talk()->GetCommonTalkPlayer()->GetCurrentTalk(), nullptr);
    EXPECT_NE(talk()->GetTalkPlayer(), nullptr) << "stopped, not deleted";
}

TEST_F(CinemaTalkTest, TheWorldsUnloadingDeletesBothPlayers) {
    WriteTalk("T.xml", TalkFileNamed("T.xml"));
    WriteTalk("Common.xml", TalkFileNamed("Common.xml"));
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    talk()->LoadCommonTalk(kTestCommonFile);
    talk()->Play(1);
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
    EXPECT_EQ(talk()->GetTalkPlayer(), nullptr);
    EXPECT_EQ(talk()->GetCommonTalkPlayer(), nullptr);
    // The scene talk was playing with operation 12, so a plain stop would have sent its end.
    // Deleting the players on unload must stay silent.
    EXPECT_TRUE(Sent().empty());
}

// The panel goes out of sight with both players playing: its hide stops and
// deletes them, with no scene unload after it, and sends nothing.
TEST_F(CinemaTalkTest, ThePanelsHideDeletesBothPlayers) {
    WriteTalk("T.xml", TalkFileNamed("T.xml"));
    WriteTalk("Common.xml", TalkFileNamed("Common.xml"));
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    talk()->LoadCommonTalk(kTestCommonFile);
    talk()->Play(1);
    talk()->PlayCommonTalk(5);
    ASSERT_NE(talk()->GetTalkPlayer()->GetCurrentTalk(), nullptr);
    ASSERT_NE(talk()->GetCommonTalkPlayer()->GetCurrentTalk(), nullptr);
    ASSERT_TRUE(Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(talk()->GetTalkPlayer()));
    // Both players are playing here and each has its own handler, so the count must fall by two. A
    // handler left behind would point to a deleted player on the next update.
    const int handlers = Vision::Callbacks().OnUpdateSceneBegin.GetCallbackCount();
    panel->Hide();
    EXPECT_EQ(talk()->GetTalkPlayer(), nullptr);
    EXPECT_EQ(talk()->GetCommonTalkPlayer(), nullptr);
    // Both went off the engine's update with their deletion.
    EXPECT_EQ(Vision::Callbacks().OnUpdateSceneBegin.GetCallbackCount(), handlers - 2);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CinemaTalkTest, ATalkPlaysOnTheEngineClockToItsEnd) {
    WriteTalk("T.xml", "<cinematalk><talk id=\"3\" group=\"9\" operation=\"44\">"
                       "<line at=\"0.5\" string=\"100\" speaker=\"3\" speakerId=\"500\" subtitle=\"1\" time=\"2\"/>"
                       "<quest at=\"1\" episode=\"60\"/><line at=\"1.5\" string=\"100\" speaker=\"2\" speakerId=\"700\"/>"
                       "</talk></cinematalk>");
    // The clock is set before Play, because the steps count from the moment the talk starts. With
    // a start at 100, the step at 0.5 is due at 100.5.
    timer.Set(100.0f);
    talk()->LoadCinemaTalk("Scripts/CinemaTalk/T.xml");
    talk()->Play(3);
    // At 100.4 nothing is due yet. At 100.6 the NPC's line appears, at 101.0 the question about
    // episode 60 is asked, and at 101.6 the monster's line follows. That was the last step and the
    // talk has no length, so it ends in the same run and reports operation 44 and group 9.
    for (float t : {100.4f, 100.6f, 101.0f, 101.6f}) {
        timer.Set(t);
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    }
    EXPECT_EQ(ChatTexts(), (std::vector<std::wstring>{L"Mira:npc line", L"Grub:mob line"}));
    // Two lines were spoken, but only the first has the subtitle flag and a time in the file.
    EXPECT_EQ(CallLines("SetSubtitle").size(), 1u);
    EXPECT_EQ(SentCount(17, 98), 1);
    EXPECT_EQ(ScriptCalls(), "end 44,group 9");
}

// ---- Table texts ---------------------------------------------------------------------------

TEST_F(CinemaTalkTest, TableTexts) {
    const std::string ext = UIConfig::GetMovieExtension();
    struct Case {
        const char* table;
        int key;
        const char* column;
        // A request has two separate results. Movie columns fill the file name, with the movie
        // extension added, and text columns fill the wide text. No case fills both.
        std::string file;
        std::wstring text;
    };
    const Case cases[] = {
        {"tb_NPC", 500, "NPC_Operation_SWF", "npc_operation" + ext, L"-"},
        {"tb_NPC", 500, "NPC_Situation_SWF", "npc_situation" + ext, L"-"},
        {"tb_NPC", 500, "NPC_Name_D", "-", L"-"},
        {"tb_NPC", 501, "NPC_Operation_SWF", "-", L"-"},
        {"tb_Monster", 700, "Monster_Operation_SWF", "mob_operation" + ext, L"-"},
        {"tb_Character_Info", 3, "Character_Operation_SWF", "char_operation" + ext, L"-"},
        {"tb_Monster_script", 700, "Monster_Name_D", "-", L"Grub"},
        {"tb_NPC_Script", 500, "NPC_Name_D", "-", L"Mira"},
        {"tb_Cinema_String", 100, "PC3_String", "-", L"pc3"},
        {"tb_Cinema_String", 100, "NPC_String", "-", L"npc line"},
        {"tb_Cinema_String", 100, "PC10_String", "-", L"-"},
        {"tb_Unknown", 100, "PC3_String", "-", L"-"},
    };
    // The name tables are asked with the key of the monster or NPC: 700 gives "Grub" although that
    // row is stored under 7700. An unknown key, column or table, such as 501, PC10_String or
    // tb_Unknown, must leave the request as it was.
    for (const Case& c : cases) {
        VTalkTableTextDataObject_cl request(&GamePluginCallbacks::Callbacks().OnTalkTableText);
        request.m_sTableName = c.table;
        request.m_iKey = c.key;
        request.m_sColumnName = c.column;
        // The dash marks a result as untouched. An empty start value could not tell a handler that
        // left the field alone from one that wrote an empty text.
        request.m_sResultFileName = "-";
        request.m_wsResultText = L"-";
        Raise(GamePluginCallbacks::Callbacks().OnTalkTableText, request);
        EXPECT_EQ(request.m_sResultFileName.str(), c.file) << c.table << " " << c.column;
        EXPECT_EQ(request.m_wsResultText, c.text) << c.table << " " << c.column;
    }
}

TEST_F(CinemaTalkTest, TheIdDisplayMarksTheCinemaStringOnceAndCutsItWhenOff) {
    const TB_CINEMA_STRING* plain = CTableManager::FindCinemaString(100);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pcText7, L"pc7");
    CGeneral::GetInstance().m_byShowTextId = 1;
    // The marker is added or cut during the lookup, so the row has to be fetched again after each
    // change of the flag before its text is compared.
    const TB_CINEMA_STRING* marked = CTableManager::FindCinemaString(100);
    EXPECT_EQ(marked->pcText7, L"pc7[ID:100]");
    EXPECT_EQ(CTableManager::FindCinemaString(100)->pcText7, L"pc7[ID:100]") << "once";
    EXPECT_EQ(CTableManager::FindCinemaString(103)->pcText7, L"") << "an empty text stays empty";
    CGeneral::GetInstance().m_byShowTextId = 0;
    EXPECT_EQ(CTableManager::FindCinemaString(100)->pcText7, L"pc7");
    // A stored text with the marker is cut while the display is off and
    // left as it is while it is on.
    qmtest::LoadTableRows<TB_CINEMA_STRING>({CinemaRow(200, L"said[ID:200]")});
    EXPECT_EQ(CTableManager::FindCinemaString(200)->pcText1, L"said");
    // The lookup just before has cut the marker. With the display on again the text must carry it
    // exactly once, whether it is put back or was still there.
    CGeneral::GetInstance().m_byShowTextId = 1;
    EXPECT_EQ(CTableManager::FindCinemaString(200)->pcText1, L"said[ID:200]");
    EXPECT_EQ(CTableManager::FindCinemaString(201), nullptr);
}

// ---- The script hooks ------------------------------------------------------------------------

TEST_F(CinemaTalkTest, TheScriptHooksLoadAndPlay) {
    WriteTalk("S.xml", TalkFileNamed("S.xml"));
    EXPECT_EQ(qmtest::RunLua("local c = InGamePanel:GetCinemaTalkDialog() c:LoadCinemaTalk('Scripts/CinemaTalk/S.xml') "
                             "c:Play(1) c:RamdomPlay(7)"),
              "ok:");
    ASSERT_NE(talk()->GetTalkPlayer(), nullptr);
    EXPECT_EQ(talk()->GetTalkPlayer()->GetFileName(), "Scripts/CinemaTalk/S.xml");
    EXPECT_EQ(TalkCalls("ShowFile").size(), 1u);
    // Group 7's talk has no steps: played at random, it ends its group.
    EXPECT_EQ(ScriptCalls(), "group 7");
}

// ---- The operation's end on the wire ----------------------------------------------------------

class CinemaTalkWire : public CinemaTalkTest {
protected:
    void SetUp() override {
        CinemaTalkTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Removes whatever arrived while connecting, so that the test can expect exactly one
        // frame.
        server.ClearFrames();
        Sent().clear();
    }
    void TearDown() override {
        // The client's socket is reset before the server stops, and the base fixture goes last
        // because the connection was set up on top of it.
        qmtest::ResetParserSocket();
        server.Stop();
        CinemaTalkTest::TearDown();
    }
    qmloop::LoopbackServer server;
};

TEST_F(CinemaTalkWire, TheEndSendsTheOperationId) {
    VTalkEndDataObject_cl end(&GamePluginCallbacks::Callbacks().OnTalkEnd);
    end.m_iGroupId = 4;
    end.m_iOperationId = 12;
    Raise(GamePluginCallbacks::Callbacks().OnTalkEnd, end);
    // The frame arrives asynchronously, so the test waits for it, with a limit, before reading.
    // The fatal form keeps the code below from indexing an empty list.
    ASSERT_TRUE(server.WaitForFrames(1, 3000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    // After the two leading bytes comes the operation id as four bytes, lowest first, so 12
    // becomes 12, 0, 0, 0. The group id 4 is not part of the packet.
    EXPECT_EQ(std::vector<std::uint8_t>(frames[0].body.begin(), frames[0].body.end()),
              (std::vector<std::uint8_t>{17, 98, 12, 0, 0, 0}));
}

}  // namespace

}  // namespace cinema_talk_dialog_test

// The game plug-in's talk player: reading talk files (bounds, whole
// rejection), playing a talk by id or from a group on the engine clock, the
// callbacks its steps raise in order, the talk's end with its group-end flag,
// and stopping.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VisFile.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "GamePlugin/VGroupTalkObject.h"
#include "Support/TestSupport.h"
#include "Win32/CrtRandom.h"

namespace talk_player_test {

namespace {

// Records every talk callback as one line.
class TalkCallbackRecorder : public IVisCallbackHandler_cl {
public:
    // One handler listens to all five callbacks, so the lines it keeps show the order of events
    // across them, not just within one.
    TalkCallbackRecorder() {
        GamePluginCallbacks& cb = GamePluginCallbacks::Callbacks();
        for (VCallback* c : {&cb.OnTalkTableText, &cb.OnScaleformCall, &cb.OnTalkLine, &cb.OnQuestStateQuery,
                             &cb.OnTalkEnd})
            c->RegisterCallback(this);
    }
    // Tells the events apart by the sender's address; each sender goes with one data type, which
    // is what makes the static_casts valid. A new callback needs a branch here as well as the
    // registration above.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        GamePluginCallbacks& cb = GamePluginCallbacks::Callbacks();
        // Long texts are cut to fit, since snprintf writes at most the buffer's size with its
        // closing zero.
        char text[512];
        if (data->m_pSender == &cb.OnTalkLine) {
            auto* d = static_cast<VTalkLineDataObject_cl*>(data);
            std::snprintf(text, sizeof text, "line %u %d %d %u %.1f", d->m_uCinemaStringId, d->m_iSpeakerKind,
                          d->m_iSpeakerId, d->m_bySubtitle, d->m_fSubtitleTime);
        } else if (data->m_pSender == &cb.OnScaleformCall) {
            auto* d = static_cast<VScaleformCall_cl*>(data);
            std::string args;
            // Each argument adds a space, its type, a colon and its text, as in " 2:face_01". The
            // space leads, so a call without arguments ends right after the function name.
            for (const auto& a : d->m_Arguments) args += " " + std::to_string(a->m_iType) + ":" + a->m_sText.str();
            std::snprintf(text, sizeof text, "call %s.%s%s", d->m_sValueName.AsChar(), d->m_sFunctionName.AsChar(),
                          args.c_str());
        } else if (data->m_pSender == &cb.OnQuestStateQuery) {
            auto* d = static_cast<VQuestStateQueryDataObject_cl*>(data);
            std::snprintf(text, sizeof text, "quest %d %d", d->m_iEpisodeId, d->m_iConditionId);
            // The answer goes back through the data object: the player reads it once the callback
            // has returned, and "1" lets the talk go on.
            d->m_sResult = questAnswer.c_str();
        } else if (data->m_pSender == &cb.OnTalkTableText) {
            auto* d = static_cast<VTalkTableTextDataObject_cl*>(data);
            std::snprintf(text, sizeof text, "table %s %d %s", d->m_sTableName.AsChar(), d->m_iKey,
                          d->m_sColumnName.AsChar());
            // The file name given here comes back as the argument of the call that follows the
            // table request, seen in the tests as "2:npc_face.gfx".
            d->m_sResultFileName = tableAnswer.c_str();
        } else if (data->m_pSender == &cb.OnTalkEnd) {
            auto* d = static_cast<VTalkEndDataObject_cl*>(data);
            std::snprintf(text, sizeof text, "end %d %d %u", d->m_iGroupId, d->m_iOperationId, d->m_byGroupEnd);
        } else {
            // Leaves before the line is stored, because text has not been filled in on this path.
            return;
        }
        lines.emplace_back(text);
    }
    std::vector<std::string> Take() {
        // Hands over what was recorded since the last Take, so each check sees only its own
        // events. A moved-from vector has no guaranteed content, hence the clear.
        std::vector<std::string> out = std::move(lines);
        lines.clear();
        return out;
    }
    std::vector<std::string> lines;
    std::string questAnswer = "1";
    std::string tableAnswer = "npc_face.gfx";
};

// Init and Update do nothing, so time stands still until a test calls SetTime and does not depend
// on the machine's speed.
class ManualTalkTimer : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

// Talk 1 has an operation and steps at 0, 0.5, 1 and 2 seconds. Talk 2, the last of group 100, has
// no operation, which its end reports as -1, and sets a length beyond its last step. Talk 3 has
// neither group nor steps, so it ends as soon as it is played.
constexpr const char* kTalkFile = R"(<cinematalk>
  <talk id="1" group="100" operation="12">
    <line at="0" string="20001" speaker="3" speakerId="500" subtitle="1" time="3.5"/>
    <call at="0.5" value="onLoadCinemaTalk" function="ShowFace"><arg type="2" text="face_01"/><arg type="0" text="1.5"/></call>
    <table at="1" table="tb_NPC" key="500" column="NPC_Operation_SWF" value="onLoadCinemaTalk" function="SetImage"/>
    <line at="2" string="20002" speaker="1"/>
  </talk>
  <talk id="2" group="100" length="1.5">
    <quest at="0" episode="5" condition="7"/>
    <line at="1" string="20003" speaker="2" speakerId="9"/>
  </talk>
  <talk id="3" operation="4"/>
</cinematalk>)";

// Gives each test an empty data directory, a clock moved by hand and a recorder that is already
// listening when a player is made.
class TalkPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        m_pTimer = new ManualTalkTimer;
        // The fixture holds a reference of its own, so m_pTimer stays usable until TearDown
        // releases it, whatever the engine does with the pointer it was given.
        m_pTimer->AddRef();
        Vision::SetTimer(m_pTimer);
        // A fixed seed makes the random choice from a group the same on each run.
        QmSrand(1);
    }
    void TearDown() override {
        // The engine lets go of the timer before the fixture's reference is released, so it is not
        // left pointing at a deleted clock.
        Vision::SetTimer(nullptr);
        m_pTimer->Release();
        VisFile_cl::RemoveAllDataDirectories();
        CDebugLog::ClearAll();
    }
    // Moves the engine clock and runs one scene update.
    void Frame(float seconds) {
        // Takes the absolute time, not a step, and is set before the callbacks run so that the
        // player sees the new time in this very update.
        m_pTimer->SetTime(seconds);
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    }
    static bool LogHas(const std::string& part) {
        for (const std::string& line : CDebugLog::GetHistory())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    qmtest::TempDir m_dir;
    ManualTalkTimer* m_pTimer = nullptr;
    TalkCallbackRecorder rec;
};

TEST_F(TalkPlayerTest, LoadsThroughTheFileSystemAndPlaysItsStepsOnTheEngineClock) {
    // Written below the directory that SetUp registered as a data directory, so the relative path
    // given to Load finds it.
    qmtest::WriteFile(m_dir / "Scripts/CinemaTalk/T.xml", kTalkFile);
    VGroupTalkObject player;
    ASSERT_TRUE(player.Load("Scripts/CinemaTalk/T.xml"));
    ASSERT_EQ(player.GetTalks().size(), 3u);
    ASSERT_TRUE(player.Start());
    // Puts the clock at 10 before the talk begins, so the checks below show that step times count
    // from the talk's start: a step at 1 is due at 11.
    Frame(10.0f);
    // The last argument chooses what the number means: false plays the talk with id 1, true would
    // take a talk from group 1. The 3 and the true before it are the class and the dungeon flag
    // read back below.
    ASSERT_TRUE(player.Play(nullptr, 1, 3, true, false));
    EXPECT_TRUE(player.IsInDungeon());
    EXPECT_EQ(player.GetCharacterClass(), 3);
    ASSERT_NE(player.GetCurrentTalk(), nullptr);
    EXPECT_EQ(player.GetCurrentTalk()->GetOperationID(), 12);
    // The step at 0 is raised inside Play, before another frame has run.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"line 20001 3 500 1 3.5"}));
    // Only 0.4 seconds into the talk, while the next step is due at 0.5.
    Frame(10.4f);
    EXPECT_TRUE(rec.Take().empty());
    // Passes two steps in one frame, the call at 0.5 and the table request at exactly 1. Both are
    // raised, in file order, and the table's answer is sent on at once as a call of its own.
    Frame(11.0f);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"call onLoadCinemaTalk.ShowFace 2:face_01 0:1.5",
                                                    "table tb_NPC 500 NPC_Operation_SWF",
                                                    "call onLoadCinemaTalk.SetImage 2:npc_face.gfx"}));
    // The last step, then the end: talk 1 is not its group's last talk.
    Frame(12.0f);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"line 20002 1 0 0 0.0", "end 100 12 0"}));
    EXPECT_EQ(player.GetCurrentTalk(), nullptr);
    // A further frame shows that the end is raised once and that nothing of the talk is left
    // running.
    Frame(13.0f);
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(TalkPlayerTest, GroupEndsAndAQuestAnswerOtherThanOneSkipsTheRest) {
    VGroupTalkObject player;
    ASSERT_TRUE(player.LoadText(kTalkFile, std::strlen(kTalkFile), "T.xml"));
    ASSERT_TRUE(player.Start());
    // Talk 2 is the last of group 100: its end carries the flag.
    rec.questAnswer = "0";
    ASSERT_TRUE(player.Play(nullptr, 2, 1, false, false));
    Frame(2.0f);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"quest 5 7", "end 100 -1 1"}));
    // Talk 3 has no group.
    ASSERT_TRUE(player.Play(nullptr, 3, 1, false, false));
    // No frame is needed: without steps or length the talk ends inside Play.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"end -1 4 0"}));
    // A group played at random ends its group, whichever talk was chosen.
    rec.questAnswer = "1";
    // Sets the clock back from 2 without running an update, so the frame at 5 lies five seconds
    // into the new talk, past the last step of talk 1 at 2 and the length of talk 2, 1.5.
    m_pTimer->SetTime(0.0f);
    ASSERT_TRUE(player.Play(nullptr, 100, 1, false, true));
    Frame(5.0f);
    const std::vector<std::string> lines = rec.Take();
    // Stops here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // Either talk may have been chosen. Talk 1 now ends with flag 1, although it ended with 0 when
    // played by its id.
    EXPECT_TRUE(lines.back() == "end 100 12 1" || lines.back() == "end 100 -1 1") << lines.back();
}

TEST_F(TalkPlayerTest, TheGroupChoiceFollowsTheSeededGenerator) {
    VGroupTalkObject player;
    ASSERT_TRUE(player.LoadText(kTalkFile, std::strlen(kTalkFile), "T.xml"));
    ASSERT_TRUE(player.Start());
    std::vector<int> first;
    std::vector<int> second;
    for (std::vector<int>* run : {&first, &second}) {
        // Both runs start from the same seed, so their eight choices must be the same; without
        // this line the second run would go on from where the first left the generator.
        QmSrand(7);
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(player.Play(nullptr, 100, 1, false, true));
            // There is a current talk to ask right after Play, because neither talk of group 100
            // ends at time 0 while the quest answer is "1".
            run->push_back(player.GetCurrentTalk()->GetID());
            player.Stop();
        }
    }
    EXPECT_EQ(first, second);
    rec.Take();
}

TEST_F(TalkPlayerTest, StopEndsTheTalkWithoutItsEndAndAnotherPlayReplacesIt) {
    VGroupTalkObject player;
    ASSERT_TRUE(player.LoadText(kTalkFile, std::strlen(kTalkFile), "T.xml"));
    ASSERT_TRUE(player.Start());
    ASSERT_TRUE(player.Play(nullptr, 1, 1, false, false));
    player.Stop();
    EXPECT_EQ(player.GetCurrentTalk(), nullptr);
    // Stop also takes the player off the scene update, so the frame at 20 cannot raise the
    // remaining steps or the end.
    EXPECT_FALSE(Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(&player));
    Frame(20.0f);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"line 20001 3 500 1 3.5"}));
    ASSERT_TRUE(player.Play(nullptr, 1, 1, false, false));
    // Replaces talk 1 while it is running. The list below has no "end 100 12", so a replaced talk
    // goes without its end, just like a stopped one.
    ASSERT_TRUE(player.Play(nullptr, 3, 1, false, false));
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"line 20001 3 500 1 3.5", "end -1 4 0"}));
}

TEST_F(TalkPlayerTest, AnUnstartedOrUnloadedPlayerRefusesToPlay) {
    VGroupTalkObject player;
    EXPECT_FALSE(player.Load("Scripts/CinemaTalk/Missing.xml"));
    EXPECT_TRUE(LogHas("VGroupTalkObject::Load>> \"Scripts/CinemaTalk/Missing.xml\""));
    // Start needs a loaded file, and Play needs a successful Start; this player has neither.
    EXPECT_FALSE(player.Start());
    EXPECT_FALSE(player.Play(nullptr, 1, 1, false, false));
    EXPECT_TRUE(LogHas("VGroupTalkObject::Play>>"));
    VGroupTalkObject loaded;
    ASSERT_TRUE(loaded.LoadText(kTalkFile, std::strlen(kTalkFile), "T.xml"));
    // Here the talks are loaded but Start has not been called, which is enough for Play to refuse.
    EXPECT_FALSE(loaded.Play(nullptr, 1, 1, false, false));
    ASSERT_TRUE(loaded.Start());
    EXPECT_FALSE(loaded.Play(nullptr, 99, 1, false, false));
    // The same number looked up as a group: an unknown group is refused like an unknown id.
    EXPECT_FALSE(loaded.Play(nullptr, 99, 1, false, true));
    // The refused plays above raise no callback, not even an end.
    EXPECT_TRUE(rec.Take().empty());
}

// The first field appears in the failure message. The text is a std::string because some cases are
// built at run time.
struct BadTalkFile {
    const char* what;
    std::string text;
};

// Joins the talk fixture, with its log clearing and LogHas, to a parameter, so each bad text runs
// as a test of its own.
class TalkFileRejected : public TalkPlayerTest, public ::testing::WithParamInterface<BadTalkFile> {};

TEST_P(TalkFileRejected, WholeWithALogLine) {
    VGroupTalkObject player;
    const std::string& text = GetParam().text;
    EXPECT_FALSE(player.LoadText(text.data(), text.size(), "Bad.xml")) << GetParam().what;
    EXPECT_FALSE(player.IsLoaded());
    // Nothing is kept from a rejected file, even when it begins with a good talk, as in the case
    // of the id given twice.
    EXPECT_TRUE(player.GetTalks().empty());
    EXPECT_TRUE(LogHas("VGroupTalkObject::Load>> \"Bad.xml\""));
    EXPECT_FALSE(player.Start());
}

// The ids run from 0 to n - 1 without repeats, so a rejection can come only from the number of
// talks and not from a doubled id.
std::string ManyTalks(std::size_t n) {
    std::string text = "<cinematalk>";
    for (std::size_t i = 0; i < n; ++i) text += "<talk id=\"" + std::to_string(i) + "\"/>";
    return text + "</cinematalk>";
}
// Puts all the steps into one talk, and each is a valid line, so the number of steps is the one
// thing that can be wrong.
std::string ManySteps(std::size_t n) {
    std::string text = "<cinematalk><talk id=\"1\">";
    for (std::size_t i = 0; i < n; ++i) text += "<line string=\"1\"/>";
    return text + "</talk></cinematalk>";
}
// Puts all the arguments into a single call, which tests the limit per call.
std::string ManyArgs(std::size_t n) {
    std::string text = "<cinematalk><talk id=\"1\"><call value=\"v\" function=\"f\">";
    for (std::size_t i = 0; i < n; ++i) text += "<arg type=\"2\" text=\"a\"/>";
    return text + "</call></talk></cinematalk>";
}

// Each text breaks one rule, often by the smallest step: 65536 is one above the largest 16-bit
// value, 3601 one second over an hour, and the counts are one above their limits. A new rule in
// the reader needs a case here.
INSTANTIATE_TEST_SUITE_P(
    TalkPlayer, TalkFileRejected,
    ::testing::Values(
        BadTalkFile{"not XML", "<cinematalk><talk id=\"1\">"}, BadTalkFile{"another root", "<talks/>"},
        BadTalkFile{"a talk without id", "<cinematalk><talk/></cinematalk>"},
        BadTalkFile{"an id twice", "<cinematalk><talk id=\"1\"/><talk id=\"1\"/></cinematalk>"},
        BadTalkFile{"a negative id", "<cinematalk><talk id=\"-1\"/></cinematalk>"},
        BadTalkFile{"an operation below -1", "<cinematalk><talk id=\"1\" operation=\"-2\"/></cinematalk>"},
        BadTalkFile{"a string id above 16 bits", "<cinematalk><talk id=\"1\"><line string=\"65536\"/></talk></cinematalk>"},
        BadTalkFile{"a negative time", "<cinematalk><talk id=\"1\"><line at=\"-1\" string=\"1\"/></talk></cinematalk>"},
        BadTalkFile{"a time beyond an hour", "<cinematalk><talk id=\"1\" length=\"3601\"/></cinematalk>"},
        BadTalkFile{"an unknown step", "<cinematalk><talk id=\"1\"><dance/></talk></cinematalk>"},
        BadTalkFile{"a call without function", "<cinematalk><talk id=\"1\"><call value=\"v\"/></talk></cinematalk>"},
        BadTalkFile{"an argument type out of range",
                    "<cinematalk><talk id=\"1\"><call value=\"v\" function=\"f\"><arg type=\"16\"/></call></talk></cinematalk>"},
        BadTalkFile{"a text too long", "<cinematalk><talk id=\"1\"><call value=\"" + std::string(256, 'v') +
                                           "\" function=\"f\"/></talk></cinematalk>"},
        BadTalkFile{"too many talks", ManyTalks(VGroupTalkObject::kMaxTalks + 1)},
        BadTalkFile{"too many steps", ManySteps(VGroupTalkObject::kMaxSteps + 1)},
        BadTalkFile{"too many arguments", ManyArgs(VGroupTalkObject::kMaxArgs + 1)},
        BadTalkFile{"a quest without episode", "<cinematalk><talk id=\"1\"><quest/></talk></cinematalk>"},
        BadTalkFile{"a table request without key",
                    "<cinematalk><talk id=\"1\"><table table=\"tb_NPC\" column=\"c\"/></talk></cinematalk>"}));

// The counterpart of the three count cases above, using the same builders at exactly the limit, so
// a bound moved by one in either direction fails one of the two tests. The player is reused, so
// each load must also replace the one before.
TEST_F(TalkPlayerTest, TheBoundsThemselvesAreAccepted) {
    VGroupTalkObject player;
    for (const std::string& text :
         {ManyTalks(VGroupTalkObject::kMaxTalks), ManySteps(VGroupTalkObject::kMaxSteps),
          ManyArgs(VGroupTalkObject::kMaxArgs)})
        EXPECT_TRUE(player.LoadText(text.data(), text.size(), "Edge.xml"));
}

TEST_F(TalkPlayerTest, AScaleformCallOwnsItsArgumentsAndNamesItsSender) {
    VScaleformCall_cl call("onLoadCinemaTalk", "CleanSWF");
    // The constructor fills in the sender itself; handlers such as TalkCallbackRecorder rely on it
    // to know the data's type.
    EXPECT_EQ(call.m_pSender, &GamePluginCallbacks::Callbacks().OnScaleformCall);
    EXPECT_TRUE(call.m_Arguments.empty());
    call.AddArgument(3, "", L"wide");
    // Stops the test if the argument was not added, before the first element is read.
    ASSERT_EQ(call.m_Arguments.size(), 1u);
    EXPECT_EQ(call.m_Arguments[0]->m_wsText, L"wide");
}

}  // namespace

}  // namespace talk_player_test

// The raid timer piece over the movie journal: who may restart or remove
// the main timer, running out, what a load replays, the score text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"

namespace raid_timer_test {
namespace {

// Each test starts with a created movie that the piece isn't bound to yet. Calls made before
// Load() therefore run without a movie, and calls made after it reach the journal.
class RaidTimer : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is global, so it is emptied here and again in TearDown; otherwise one test's
        // entries would count in the next.
        UiMovie::ResetAll();
        panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
        timer = new CasualRaidTimerUI_cl;
        ASSERT_TRUE(panel->SetInGameUI(CasualRaidTimerUI_cl::kWindowIndex, timer));
        timer->Create();
        movie = UiMovie::CreateMovie("GUI\\casualraidtimer.gfx");
        ASSERT_NE(movie, nullptr);
    }
    void TearDown() override {
        // The fixture deletes nothing itself: it lets go of the panel, and the raw timer pointer
        // must not be used after this.
        panel = nullptr;
        UiMovie::ResetAll();
    }
    // The movie loads: the root value is bound under the movie key and the
    // piece's reserved toggle runs on its next frame.
    void Load() {
        ScaleformListener_cl::BindMovieValue(timer, "CasualraidTimer",
                                             UiMovie::AddClip(UiMovie::Root(movie), "CasualraidTimer"));
        timer->Update(0.0f);
    }
    // Keeps only entries on this piece's clip and cuts everything up to the marker, so
    // "...CasualraidTimer.SetTimer(30000)" comes back as "SetTimer(30000)". Order is kept, so a
    // comparison also checks the sequence.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        const std::string marker = "CasualraidTimer.";
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find(marker);
            if (at != std::string::npos) out.push_back(e.text.substr(at + marker.size()));
        }
        return out;
    }

    VSmartPtr<InGamePanel_cl> panel;
    CasualRaidTimerUI_cl* timer = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// Times go in as milliseconds and are read back as seconds: StartTimer(30000, ...) gives 30.0f. A
// refused call must leave no trace at all: no movie call, the same owner and the full 60 seconds.
TEST_F(RaidTimer, TheOwnerRuleOverTheMainTimer) {
    struct Case {
        const char* name;
        int firstOwner;
        std::function<void(CasualRaidTimerUI_cl&)> then;
        std::vector<std::string> calls;
        int owner;
        float remaining;
    } cases[] = {
        {"owner 2 cannot restart owner 1's timer", 1, [](CasualRaidTimerUI_cl& t) { t.StartTimer(30000, 2); }, {}, 1,
         60.0f},
        {"owner 1 restarts its own timer", 1, [](CasualRaidTimerUI_cl& t) { t.StartTimer(30000, 1); },
         {"SetTimer(30000)"}, 1, 30.0f},
        {"owner 0 restarts any timer and clears the owner", 1, [](CasualRaidTimerUI_cl& t) { t.StartTimer(30000, 0); },
         {"SetTimer(30000)"}, 0, 30.0f},
        {"a free timer is taken by owner 2", 0, [](CasualRaidTimerUI_cl& t) { t.StartTimer(30000, 2); },
         {"SetTimer(30000)"}, 2, 30.0f},
        {"RemoveTimer(2) leaves owner 1's timer", 1, [](CasualRaidTimerUI_cl& t) { t.RemoveTimer(2); }, {}, 1, 60.0f},
        {"RemoveTimer(0) removes any owner's timer", 2, [](CasualRaidTimerUI_cl& t) { t.RemoveTimer(0); },
         {"RemoveTimer()"}, 0, 0.0f},
        {"RemoveTimer by the owner", 2, [](CasualRaidTimerUI_cl& t) { t.RemoveTimer(2); }, {"RemoveTimer()"}, 0, 0.0f},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owner 0 clears whatever the previous case left. Without it, the case after
        // "RemoveTimer(2) leaves owner 1's timer" would try to start as owner 2 on owner 1's timer
        // and be refused.
        timer->RemoveTimer(0);
        timer->StartTimer(60000, c.firstOwner);
        ASSERT_EQ(timer->GetOwner(), c.firstOwner);
        // Drops the calls of the arrangement above, so only the case's own call is compared.
        UiMovie::ClearJournal();
        c.then(*timer);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(timer->GetOwner(), c.owner);
        EXPECT_FLOAT_EQ(timer->GetRemaining(), c.remaining);
        // The shown bit must agree with the time left: set while seconds remain, clear once the
        // timer is removed.
        EXPECT_EQ((timer->GetShownTimers() & CasualRaidTimerUI_cl::kMainTimerShown) != 0, c.remaining > 0.0f);
    }
}

// The plus time doesn't lengthen the countdown: 1.5 s plus 0.6 s is 2.1 s, past the 2.0 s started,
// although 500 ms had been added.
TEST_F(RaidTimer, RunningOutHidesThePieceAndRemovesTheTimersShown) {
    Load();
    timer->StartTimer(2000, 1);
    timer->AddPlusTime(500);
    timer->StartScoreTimer(9000, true);
    timer->ShowScoreOnlyTimer();
    // Four calls leave three bits.
    EXPECT_EQ(timer->GetShownTimers(), 2 | 4 | 8);
    UiMovie::ClearJournal();
    timer->Update(1.5f);
    EXPECT_TRUE(Calls().empty());
    timer->Update(0.6f);
    // The order matters here: the piece is hidden first, then each timer shown is removed. The
    // plus time has no removal call of its own but is still reset to 0.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetVisible(false)", "RemoveTimer()", "RemoveScoreTimer()",
                                                 "RemoveScoreOnlyTimer()"}));
    EXPECT_EQ(timer->GetShownTimers(), 0);
    EXPECT_EQ(timer->GetPlusTime(), 0);
    EXPECT_FLOAT_EQ(timer->GetRemaining(), 0.0f);
    UiMovie::ClearJournal();
    timer->Update(5.0f);
    EXPECT_TRUE(Calls().empty()) << "a timer run out stays quiet";
}

TEST_F(RaidTimer, CallsBeforeTheLoadReplayTheMainTimerPlusTimeAndScoreOnlyTimer) {
    timer->StartTimer(45000, 2);
    EXPECT_TRUE(timer->GetFlags() & UI_FLAG_TOGGLE_RESERVED) << "the first call asks for the movie";
    timer->AddPlusTime(3000);
    timer->StartScoreTimer(9000, false);
    timer->ShowScoreOnlyTimer();
    // The score time read below is this 8000, not the 9000 given to StartScoreTimer, so the value
    // is kept even though no movie call can be made.
    timer->UpdateTimer(8000);
    timer->ShowScore(12);
    EXPECT_EQ(timer->GetShownTimers(), 0) << "no bit without a call made";
    EXPECT_EQ(timer->GetScoreTime(), 8000);
    Load();
    // The score-only bit was never set, so only the main timer and its
    // added time come back; the score timer, the score and UpdateTimer do not.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetTimer(45000)", "SetPlusTime(3000)"}));
    EXPECT_EQ(timer->GetOwner(), 2);
    // The Update inside Load() has used up the reserved toggle.
    EXPECT_FALSE(timer->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
}

TEST_F(RaidTimer, AScoreOnlyTimerShownBeforeAReloadIsReplayed) {
    Load();
    timer->ShowScoreOnlyTimer();
    timer->StartScoreTimer(5000, true);
    // The movie goes away and comes back.
    timer->UnregisterCallbacks();
    timer->ReleaseMovieValues();
    // Reserves the toggle again, so that the Update inside Load() has one to run, as on a first
    // load.
    timer->ReserveToggle(2, CasualRaidTimerUI_cl::kHudPosition, nullptr);
    UiMovie::ClearJournal();
    Load();
    // The score timer was running too but isn't replayed, and no main timer was started, so a
    // single call remains.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetScoreOnlyTimer()"}));
}

// Removal has to work on the stored state alone, since no movie is there to be told. Time, plus
// time and owner all return to 0, which leaves the load nothing to replay.
TEST_F(RaidTimer, ATimerRemovedBeforeTheLoadStaysRemoved) {
    timer->StartTimer(45000, 1);
    timer->AddPlusTime(3000);
    timer->RemoveTimer(1);
    EXPECT_FLOAT_EQ(timer->GetRemaining(), 0.0f);
    EXPECT_EQ(timer->GetPlusTime(), 0);
    EXPECT_EQ(timer->GetOwner(), 0);
    Load();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RaidTimer, ScoreTextAndTheCallsThatDoNotLoad) {
    // Neither of these two asks for the movie, while SetScore below does.
    timer->ShowScore(5);
    timer->UpdateTimer(100);
    EXPECT_FALSE(timer->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
    timer->SetScore(3, 10);
    EXPECT_TRUE(timer->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
    Load();
    // Drops whatever the load itself called, so the list below holds exactly the five calls that
    // follow.
    UiMovie::ClearJournal();
    timer->SetScore(3, 10);
    timer->ShowScore(7);
    timer->UpdateTimer(4000);
    timer->StartScoreTimer(9000, true);
    timer->RemoveScoreTimer();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetScore(L\"3/10\")", "SetScoreNumber(7)", "SetUpdateTimer(4000)",
                                                 "SetScoreTimer(9000, true)", "RemoveScoreTimer()"}));
    EXPECT_EQ(timer->GetShownTimers() & CasualRaidTimerUI_cl::kScoreTimerShown, 0);
}

}  // namespace
}  // namespace raid_timer_test

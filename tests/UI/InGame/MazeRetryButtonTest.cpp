// The maze retry button over the movie journal: shown only in a maze that
// offers it while the play scene runs; the per-frame update tells the movie
// only of a changed state, the forced one every time; the entry-limit text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CSharePointManager.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_APPLYCHALLENGE.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace maze_retry_button_test {

namespace {

using Scaleform::GFx::Value;

// Row keys of the fixture. The tests also use kMaze + 2 and kMaze + 3; kMaze + 1 is already
// kChallengeMaze, so a further maze row needs a key outside 4300 to 4303.
constexpr std::uint16_t kMaze = 4300;
constexpr std::uint16_t kChallengeMaze = 4301;

// The play scene as far as the retry button asks: present and activated.
class RunningPlayScene : public SceneInterface {
public:
    // Sets the activated flag directly, so the scene counts as running as soon as it is added,
    // without a pass through ActivateScene.
    RunningPlayScene() : SceneInterface("PlayScene", 0) { m_bActivated = 1; }
    int ActivateScene() override { return 0; }
    int DeactivateScene() override { return 0; }
    void DoUpdateScene(float) override {}
};

// Turns one movie argument into plain text for comparison. Numbers lose their fraction, and wide
// characters are cut to one byte each, so expected texts must stay within ASCII.
std::string Text(const Value& v) {
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsNumeric()) return std::to_string(static_cast<long long>(v.GetNumber()));
    std::string out;
    for (wchar_t c : v.GetStringW()) out += static_cast<char>(c);
    return out;
}

// Builds a maze row with only the fields set here; the rest stay zero. The key, type, retry and
// entry values are narrowed to the column widths, so type, retry and entries must fit in 0 to 255.
TB_MAZE_INFO RetryMaze(std::uint16_t key, int retry, int entries, int cafeExtra, int type = 1) {
    TB_MAZE_INFO r{};
    r.key = key;
    r.mazeKind = static_cast<std::uint8_t>(type);
    r.retryMode = static_cast<std::uint8_t>(retry);
    r.entryLimit = static_cast<std::uint8_t>(entries);
    r.netCafeExtraEntries = cafeExtra;
    return r;
}

class MazeRetryButton : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        // One row per situation: kMaze offers the retry with 3 entries plus 2 extra,
        // kChallengeMaze has type 21 and 5 entries, kMaze + 2 has retry mode 0, and kMaze + 3
        // offers the retry but has the excluded type 6.
        qmtest::LoadTableRows<TB_MAZE_INFO>({RetryMaze(kMaze, 1, 3, 2), RetryMaze(kChallengeMaze, 1, 5, 0, 21),
                                             RetryMaze(kMaze + 2, 0, 3, 0), RetryMaze(kMaze + 3, 1, 3, 0, 6)});
        TB_APPLYCHALLENGE challenge{};
        challenge.key = kChallengeMaze;
        // Ties the challenge maze to share group 12; the challenge test stores its count under the
        // same id.
        challenge.shareGroups[5] = 12;
        qmtest::LoadTableRows<TB_APPLYCHALLENGE>({challenge});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(22697, L"Entries {0}/{1}"),
                                             uitest::TextRow(52079, L"Daily")});
        SceneManager::GetInstance().AddScene("PlayScene", new RunningPlayScene);
        // World type 1 together with the map id kMaze is the starting point in which the button is
        // offered; tests change one condition from here.
        world.emplace(1);
        g_pWorldResourceHandler->SetCurrentWorldId(kMaze);
        me.emplace();
        (*me)->SetID(77);
        // The party, force, general and share point managers are singletons that outlive a test,
        // so leftovers from an earlier one are wiped before the first update.
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        CGeneral::GetInstance().m_bPCRoom = false;
        CSharePointManager::GetInstance().ClearEnterLimits();
        CSharePointManager::GetInstance().ClearEnterLimitGroups();
        // Comes last so that calls recorded while the panel and movie were being set up do not
        // count in a test's expectations.
        UiMovie::ClearJournal();
    }
    // Empties the shared managers and tables first, then ends the player and the world type in the
    // reverse order of their creation, before the base fixture goes down.
    void TearDown() override {
        CParty::GetInstance() = CParty();
        CGeneral::GetInstance().m_bPCRoom = false;
        CSharePointManager::GetInstance().ClearEnterLimits();
        CSharePointManager::GetInstance().ClearEnterLimitGroups();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_APPLYCHALLENGE>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        me.reset();
        world.reset();
        UIManagerTest::TearDown();
    }
    // Renders each recorded ShowMazeRetryBtn call as its arguments joined by commas, in call
    // order. An empty last text leaves a trailing comma, as in "false,0,false,".
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowMazeRetryBtn")) {
            std::string line;
            for (const Value& v : e.args) line += (line.empty() ? "" : ",") + Text(v);
            out.push_back(line);
        }
        return out;
    }

    InGamePanel_cl* panel = nullptr;
    // Optional, so that the scoped overrides begin at a chosen point in SetUp and end at a chosen
    // point in TearDown, not with the fixture object's own lifetime.
    std::optional<qmtest::ScopedWorldType> world;
    std::optional<qmtest::ScopedLocalPlayer> me;
};

TEST_F(MazeRetryButton, EveryFrameTellsTheMovieOnlyOfAChangeAndTheForcedUpdateEveryTime) {
    for (int frame = 0; frame < 5; ++frame) panel->UpdateSharePointNotice(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,Entries 0/3"})) << "alone: one call";
    // Joining a party as a member who is not ready changes the state once.
    CParty::GetInstance().SetPartyLeaderID(999);
    for (int frame = 0; frame < 3; ++frame) panel->UpdateSharePointNotice(false);
    // 77 is the local player's id from SetUp, while the leader is 999. The second argument
    // therefore goes from 2 (alone) to 0 (member not ready) to 1 (member ready), with one call per
    // change over the repeated frames.
    CParty::GetInstance().SetMemberReady(77, 1);
    for (int frame = 0; frame < 3; ++frame) panel->UpdateSharePointNotice(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,Entries 0/3", "true,0,true,Entries 0/3",
                                                 "true,1,true,Entries 0/3"}));
    // The journal accumulates, so it is emptied to count the forced calls alone; the state does
    // not change between them, yet both must appear.
    UiMovie::ClearJournal();
    panel->UpdateSharePointNotice(true);
    panel->UpdateSharePointNotice(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,1,true,Entries 0/3", "true,1,true,Entries 0/3"}));
}

// The retry key asks the movie for the retry prompt while the button is
// offered; before it is shown, and after it is hidden, the key does not.
TEST_F(MazeRetryButton, TheRetryKeyOpensThePromptOnlyWhileTheButtonIsOffered) {
    constexpr int kRetryKey = 197;
    CKeyOption& keys = COptionManager::GetInstance().m_Key;
    keys.SetBinding(CKeyOption::MazeRetry, kRetryKey, CKeyOption::kNoKey);  // no modifier to hold
    // Counts every prompt since SetUp, so the last check expects 1 again, not 0: the press after
    // hiding must add nothing.
    const auto prompts = [] { return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ActionMazeRetry").size(); };
    (*me)->InputProcess(kRetryKey, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(prompts(), 0u);
    panel->UpdateSharePointNotice(false);
    ASSERT_TRUE(panel->GetMazeRetryState().shown);
    EXPECT_EQ((*me)->InputProcess(kRetryKey, CMyPlayer::eKeyState_Press), 1);
    EXPECT_EQ(prompts(), 1u);
    panel->HideMazeRetryBtn();
    (*me)->InputProcess(kRetryKey, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(prompts(), 1u);
    // The key options live in a singleton that TearDown does not touch, so the binding is undone
    // here.
    keys.Reset();
}

TEST_F(MazeRetryButton, HidingTheButtonForgetsItsStateSoTheNextUpdateShowsItAgain) {
    panel->UpdateSharePointNotice(false);
    panel->HideMazeRetryBtn();
    // A hidden button must equal a default state. If the old state were kept, the next unforced
    // update would see no change and leave the button hidden.
    EXPECT_EQ(panel->GetMazeRetryState(), InGamePanel_cl::MazeRetryState{});
    panel->UpdateSharePointNotice(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,Entries 0/3", "false,0,false,",
                                                 "true,2,true,Entries 0/3"}));
}

TEST_F(MazeRetryButton, TheTextCountsTheEntriesWithTheInternetCafeExtra) {
    // The record holds 1 and 1, which the text shows as 2 entries used. With the room flag set,
    // the limit is the row's 3 plus its 2 extra, giving "2/5".
    CSharePointManager::GetInstance().UpsertEnterLimit({kMaze, 1, 1});
    CGeneral::GetInstance().m_bPCRoom = true;
    panel->UpdateSharePointNotice(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,Entries 2/5"}));
}

TEST_F(MazeRetryButton, AChallengeMazeCountsItsGroupUnderItsLabel) {
    g_pWorldResourceHandler->SetCurrentWorldId(kChallengeMaze);
    MazeLimitGroup group;
    group.id = 12;
    group.count = 4;
    // The count 4 comes from group 12 and the limit 5 from the maze row. The text is built around
    // the "Daily" label, not the "Entries {0}/{1}" format.
    CSharePointManager::GetInstance().UpsertEnterLimitGroup(group);
    panel->UpdateSharePointNotice(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,Daily : 4 / 5"}));
}

TEST_F(MazeRetryButton, AnEntryLimitOfZeroShowsTheButtonWithAnEmptyText) {
    TB_MAZE_INFO open = RetryMaze(kMaze, 1, 0, 0);
    // Replaces the whole fixture table, leaving kMaze as its only row. The expected line ends in a
    // comma because the text argument is empty.
    qmtest::LoadTableRows<TB_MAZE_INFO>({open});
    panel->UpdateSharePointNotice(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,"}));
}

TEST_F(MazeRetryButton, NothingOutsideAMazeThatOffersItOrWithoutTheRunningPlayScene) {
    struct Case {
        const char* name;
        int worldType;
        std::uint16_t maze;
    };
    // Each case spoils one condition and keeps the others; the last uses a map id that has no row
    // in the table.
    const Case cases[] = {{"district", 0, kMaze},
                          {"no retry column", 1, kMaze + 2},
                          {"an excluded maze type", 1, kMaze + 3},
                          {"no maze row", 1, 9999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->Set(c.worldType);
        g_pWorldResourceHandler->SetCurrentWorldId(c.maze);
        // Forced, so that silence cannot be explained by an unchanged state.
        panel->UpdateSharePointNotice(true);
        EXPECT_TRUE(Shown().empty());
    }
    // Between worlds (type 2) the map type is not asked: the row of the map id decides.
    world->Set(2);
    // The same row was refused under world type 1 in the loop above; under type 2 its excluded
    // type no longer matters and its limit of 3 appears in the text.
    g_pWorldResourceHandler->SetCurrentWorldId(kMaze + 3);
    panel->UpdateSharePointNotice(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"true,2,true,Entries 0/3"}));
    UiMovie::ClearJournal();
    // Returns to the world and map in which the button is offered, so that the removed scene is
    // the only reason left for the silence.
    world->Set(1);
    g_pWorldResourceHandler->SetCurrentWorldId(kMaze);
    SceneManager::GetInstance().DeInit();
    panel->UpdateSharePointNotice(true);
    EXPECT_TRUE(Shown().empty()) << "no play scene";
}

}  // namespace

}  // namespace maze_retry_button_test

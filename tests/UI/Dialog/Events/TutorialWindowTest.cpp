// The tutorial window over the movie journal with injected engine input:
// the small pop-up's seven seconds, its video, the control tutorial's key
// tracking, the notices and the name texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Manager/COptionManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/TutorialDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/Framework/VUserInterfaceMovie.h"

namespace tutorial_window_test {
namespace {

using Scaleform::GFx::Value;

// Action indexes as SetBinding and the key states use them. The movie gets other codes: action 0
// (kUp) goes out as code 3 and action 8 (kAttack) as code 0.
constexpr int kUp = 0, kDown = 1, kJump = 4, kAttack = 8;
// Engine key codes of the test's bindings (the options store them + 127).
constexpr int kUpKey = 38, kSpaceKey = 32;

// Fixture that drives the real dialog from both sides: Fire plays the movie's callbacks, Key and
// Mouse play the engine's input, and the journal shows what the dialog sent back. Each test starts
// with the window closed, the control tutorial hidden and an empty journal.
class TutorialWindow : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<TutorialDialog_cl>(TutorialDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        // The key options belong to a singleton shared with other tests, so they are copied here
        // before the first change and put back in TearDown.
        saved.CopyFrom(keys());
        // Unbinding the first ten actions keeps the default keys out of the tests; otherwise an
        // injected key could also move an action the test doesn't expect.
        for (int action = 0; action < 10; ++action) keys().SetBinding(action, CKeyOption::kNoKey, CKeyOption::kNoKey);
        // Keyboard keys are stored shifted, so key 38 becomes 165 and key 32 becomes 159. The
        // attack's value 100 below is a mouse button and takes no shift.
        keys().SetBinding(kUp, kUpKey + 127, CKeyOption::kNoKey);
        keys().SetBinding(kJump, kSpaceKey + 127, CKeyOption::kNoKey);
        keys().SetBinding(kAttack, 100, CKeyOption::kNoKey);  // the left mouse button
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(100, L"Move"), uitest::TextRow(101, L"Use the keys"),
                                             uitest::TextRow(700, L"The boss wakes")});
        // Loading the container may already have sent calls, so the journal is emptied last and
        // the tests can compare exact call counts.
        UiMovie::ClearJournal();
    }
    // The window and the control tutorial are shut first, while the movie, bindings and text rows
    // they may use still exist. The base fixture is taken down last.
    void TearDown() override {
        if (window->IsOpen()) window->Close();
        window->HideControlTutorial();
        keys().CopyFrom(saved);
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    static CKeyOption& keys() { return COptionManager::GetInstance().m_Key; }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // The first pop-up: the toggle reserves, the movie loads, the next frame
    // replays the request and opens the window.
    void FirstPopup(const char* video = nullptr) {
        window->ShowTutorialSmallPopup(2, 100, 101, video);
        Fire("onLoadTutorialsmallpopup", {UiMovie::AddClip(root, "tutorialsmallpopup")});
        // A zero time step lets the reserved request run without using up any of the pop-up's
        // seven seconds, so the tests count from 0.
        window->Update(0.0f);
        ASSERT_TRUE(window->IsOpen());
    }
    // Triggers the engine's own static callback with itself as sender, so the event reaches the
    // window by the route it registered for. The key is the plain engine code, without the 127
    // added by the options.
    static void Key(bool down, int key) {
        VCallback& sender = down ? VInputCallbacks::OnKeyDown : VInputCallbacks::OnKeyUp;
        VInputKeyDataObject data(&sender, key);
        sender.TriggerCallbacks(&data);
    }
    // Button 0 is the left button, the one the options store as 100.
    static void Mouse(bool down, int button) {
        VCallback& sender = down ? VInputCallbacks::OnMouseButtonDown : VInputCallbacks::OnMouseButtonUp;
        VInputMouseButtonDataObject data(&sender, button);
        sender.TriggerCallbacks(&data);
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    // The "SetTutorialKeyMovement" calls as "code:pressed".
    std::vector<std::string> Movements() const {
        std::vector<std::string> out;
        for (const auto& e : Calls("SetTutorialKeyMovement"))
            out.push_back(std::to_string(static_cast<int>(e.Arg(0).GetNumber())) + (e.Arg(1).GetBool() ? ":1" : ":0"));
        return out;
    }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    TutorialDialog_cl* window = nullptr;
    CKeyOption saved;
};

// The times are running totals over Update steps. After three steps 4 s are left and nothing is
// sent; the fourth step leaves 7 - 4 = 3 s, and that remainder is the argument of SetDisappear.
TEST_F(TutorialWindow, ThePopupStartsToDisappearAtFourSecondsAndClosesAtSeven) {
    FirstPopup();
    const auto texts = Calls("SetTypeText");
    ASSERT_EQ(texts.size(), 1u) << "the reserved request is replayed once the movie is there";
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), L"Move");
    EXPECT_EQ(texts[0].Arg(2).GetStringW(), L"Use the keys");
    EXPECT_EQ(Calls("RegisterBitmapResToDialog").size(), 1u);
    for (int second = 1; second <= 3; ++second) window->Update(1.0f);
    EXPECT_TRUE(Calls("SetDisappear").empty());
    window->Update(1.0f);  // 4 s: 3 s left
    ASSERT_EQ(Calls("SetDisappear").size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(Calls("SetDisappear")[0].Arg(0).GetNumber()), 3.0f);
    // These steps reach 6 s. The window must stay open and must not repeat SetDisappear, although
    // the remaining time is still under the limit.
    window->Update(1.0f);
    window->Update(1.0f);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(Calls("SetDisappear").size(), 1u) << "once per opening";
    window->Update(1.0f);  // 7 s
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(TutorialWindow, AVideoMakesOneWidgetReusedUntilClose) {
    FirstPopup();
    EXPECT_EQ(window->GetVideo(), nullptr) << "no video name, no widget";
    // The window is already open, so this request takes effect at once: no load callback and no
    // Update come before the widget is checked.
    window->ShowTutorialSmallPopup(2, 100, 101, "Movie/Login.avi");
    const VUserInterfaceMovie* first = window->GetVideo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetElement(), "tutorial_video");
    EXPECT_EQ(first->GetWidth(), 312);
    EXPECT_EQ(first->GetHeight(), 192);
    window->ShowTutorialSmallPopup(2, 100, 101, "Movie/Logo.avi");
    // The same pointer with a new file name shows that the second request swaps the film inside
    // the existing widget. Closing the window drops the widget, so a pointer kept from before must
    // not be used afterwards.
    EXPECT_EQ(window->GetVideo(), first);
    EXPECT_EQ(window->GetVideo()->GetFile(), "Movie/Logo.avi");
    EXPECT_TRUE(panel->HandleEscape()) << "Escape closes the open pop-up";
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->GetVideo(), nullptr);
}

TEST_F(TutorialWindow, HoldingUpLightsCodeThreeAndReleasingItClearsIt) {
    Key(true, kUpKey);
    EXPECT_TRUE(Calls("SetTutorialKeyMovement").empty()) << "the control tutorial is hidden";
    // The release brings the key back to up before the tutorial is shown, so the next press counts
    // as a change.
    Key(false, kUpKey);
    window->ShowControlTutorial(0);
    ASSERT_EQ(Calls("SetTutorialKeyOpen").size(), 1u);
    Key(true, kUpKey);
    // Any change sends all seven entries in a fixed order, 3, 5, 4, 6, 1, 2, 0, and not just the
    // changed one. Here only code 3 is pressed.
    EXPECT_EQ(Movements(), (std::vector<std::string>{"3:1", "5:0", "4:0", "6:0", "1:0", "2:0", "0:0"}));
    UiMovie::ClearJournal();
    // A second press without a release is what a held key that repeats looks like; the state stays
    // the same, so the movie hears nothing.
    Key(true, kUpKey);
    EXPECT_TRUE(Calls("SetTutorialKeyMovement").empty()) << "no change, nothing sent";
    Key(false, kUpKey);
    EXPECT_EQ(Movements(), (std::vector<std::string>{"3:0", "5:0", "4:0", "6:0", "1:0", "2:0", "0:0"}));
    UiMovie::ClearJournal();
    Mouse(true, 0);
    EXPECT_EQ(Movements().back(), "0:1") << "the attack on the left button";
}

TEST_F(TutorialWindow, AKeyOfTwoActionsUpdatesBothAndMouseBoundMovesAreNotTracked) {
    // Both actions now store 32 + 127 = 159, so a single key event has to look through all
    // bindings and not stop at the first match.
    keys().SetBinding(kDown, kSpaceKey + 127, CKeyOption::kNoKey);  // Down and Jump on space
    keys().SetBinding(kUp, 100, CKeyOption::kNoKey);                // Up on the left button
    keys().SetBinding(kAttack, kUpKey + 127, CKeyOption::kNoKey);   // the attack on a key
    window->ShowControlTutorial(2);
    Key(true, kSpaceKey);
    EXPECT_TRUE(window->GetKeyStates().at(kDown));
    EXPECT_TRUE(window->GetKeyStates().at(kJump));
    // Both states are updated before the send. Sending per action would give 14 calls here.
    EXPECT_EQ(Calls("SetTutorialKeyMovement").size(), 7u) << "one change sends the seven entries once";
    UiMovie::ClearJournal();
    // The bindings are crossed on purpose: moves are followed on the keyboard and the attack on
    // the mouse, so neither event changes a state.
    Mouse(true, 0);
    Key(true, kUpKey);
    EXPECT_TRUE(Calls("SetTutorialKeyMovement").empty());
    EXPECT_FALSE(window->GetKeyStates().at(kUp));
    EXPECT_FALSE(window->GetKeyStates().at(kAttack));
}

TEST_F(TutorialWindow, ARaidNoticeTakesItsPortraitAsANumberAndANullPortraitOnlyLogs) {
    // The portrait string "12" leads to monster row 12. Its iconName gives the picture, with
    // ".png" added, and its scriptId 5 leads to the name row.
    TB_MONSTER boss{};
    boss.key = 12;
    boss.scriptId = 5;  // its script row
    boss.iconName = L"boss_12";
    TB_MONSTER_SCRIPT name{};
    name.key = 5;
    name.text = L"Gorath";
    qmtest::LoadTableRows<TB_MONSTER>({boss});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({name});
    window->SetCasualRaidNoticeEx(700, 5.0f, 0, "12", 3);
    const auto notices = Calls("SetRaidBossNotice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Arg(0).GetStringW(), L"boss_12.png") << "monster 12's icon";
    EXPECT_EQ(notices[0].Arg(1).GetStringW(), L"Gorath");
    EXPECT_EQ(notices[0].Arg(2).GetStringW(), L"The boss wakes");
    EXPECT_EQ(notices[0].Arg(3).GetInt(), 3);
    EXPECT_EQ(Calls("DeleteCasualraidNotics").size(), 1u);
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
    UiMovie::ClearJournal();
    // Text 700 exists, so the null portrait is what stops this call. The next call uses text 999,
    // which has no row. Neither may show or delete a notice.
    window->SetCasualRaidNoticeEx(700, 5.0f, 2, nullptr, 3);
    window->SetCasualRaidNoticeEx(999, 5.0f, 2, "12", 3);
    EXPECT_TRUE(Calls("SetRaidBossNotice").empty());
    EXPECT_TRUE(Calls("DeleteRaidBossNotice").empty());
    EXPECT_TRUE(uitest::LogHas("Failed : TutorialDialog_cl::CasualRaidNoticeEx Function. PortraitID = Null"));
}

TEST_F(TutorialWindow, NameTextsAreCutAt127UnitsWithoutSplittingAPair) {
    std::vector<TB_UI_STRING> rows;
    // Nine ids, 40010 to 40018, fill arguments 0 to 8 of the single SetNameTutorial call.
    for (std::uint32_t id = 40010; id <= 40018; ++id) rows.push_back(uitest::TextRow(id, L"name"));
    // 126 units, then a character of two units across the limit.
    rows[0] = uitest::TextRow(40010, std::wstring(126, L'a') + L"\U0001F600" + L"bbb");
    qmtest::LoadTableRows<TB_UI_STRING>(rows);
    // The load callback itself sends the names, without any pop-up request, so the rows have to be
    // in the table before it fires.
    Fire("onLoadTutorialsmallpopup", {UiMovie::AddClip(root, "tutorialsmallpopup")});
    const auto names = Calls("SetNameTutorial");
    ASSERT_EQ(names.size(), 1u);
    // A plain cut at 127 units would keep the first half of the pair at units 127 and 128. The cut
    // therefore moves back to 126, and the pair and "bbb" are both dropped.
    EXPECT_EQ(names[0].Arg(0).GetStringW(), std::wstring(126, L'a'));
    EXPECT_EQ(names[0].Arg(8).GetStringW(), L"name");
}

}  // namespace
}  // namespace tutorial_window_test

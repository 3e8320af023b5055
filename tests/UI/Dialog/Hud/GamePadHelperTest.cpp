// The game pad guide over the movie journal: which guide a window name
// shows, the pad's button style, the lines sent, the first-time load and
// the hiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_CONTROLKEYINFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Hud/GamePadHelperUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

// Builds one guide row from pairs of key code and text id; pair i fills keyCodes[i] and texts[i].
// A seventh or later pair is dropped, and a position without a pair keeps the zeros of the
// value-initialised row, the same as a {0, 0} pair.
TB_CONTROLKEYINFO
Guide(std::uint16_t key, std::vector<std::pair<std::uint16_t, std::uint16_t>> lines) {
    TB_CONTROLKEYINFO row{};
    row.key = key;
    std::uint16_t* codes[] = {&row.keyCodes[0], &row.keyCodes[1], &row.keyCodes[2], &row.keyCodes[3], &row.keyCodes[4], &row.keyCodes[5]};
    std::uint16_t* texts[] = {&row.texts[0], &row.texts[1], &row.texts[2], &row.texts[3], &row.texts[4], &row.texts[5]};
    for (std::size_t i = 0; i < lines.size() && i < 6; ++i) {
        *codes[i] = lines[i].first;
        *texts[i] = lines[i].second;
    }
    return row;
}

TB_UI_STRING Text(std::uint32_t id, const wchar_t* text) {
    TB_UI_STRING row{};
    row.key = id;
    row.text = text;
    return row;
}

// Puts the helper under a real panel but leaves it without a clip, so each test picks the moment
// of loading by calling BindMovie. The journal, the pad's name and the tables outlive a single
// test, which is why SetUp fills them and TearDown empties them again.
class GamePadHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiMovie::ResetAll();
        panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
        helper = new GamePadHelperUI_cl;
        ASSERT_TRUE(panel->SetInGameUI(GamePadHelperUI_cl::kWindowIndex, helper));
        movie = UiMovie::CreateMovie("GUI\\gamepad.gfx");
        ASSERT_NE(movie, nullptr);
        VInputManagerPC::GetPad(0).SetName("Generic Pad");
        qmtest::LoadTableRows<TB_UI_STRING>({Text(10, L"Select"), Text(11, L"Back"), Text(12, L"Move")});
        // Guide 204 has its two real buttons at positions 2 and 5 with zero pairs around them,
        // which shows that blanks are skipped and the rest closed up. Guide 206 fills all six
        // positions, and 212 has a single button.
        qmtest::LoadTableRows<TB_CONTROLKEYINFO>({Guide(204, {{0, 0}, {0, 0}, {81, 10}, {0, 0}, {0, 0}, {85, 11}}),
                                                  Guide(206, {{1, 10}, {2, 11}, {3, 12}, {4, 10}, {5, 11}, {6, 12}}),
                                                  Guide(212, {{90, 12}})});
    }
    void TearDown() override {
        // Drops the fixture's reference to the panel before the movies are reset. The helper is a
        // plain pointer handed to the panel, so nothing here deletes it.
        panel = nullptr;
        UiMovie::ResetAll();
        VInputManagerPC::GetPad(0).SetName("");
        qmtest::LoadTableRows<TB_CONTROLKEYINFO>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
    }
    // Loads the movie as the panel would: the UI is created and its root
    // value bound.
    void BindMovie() {
        helper->Create();
        ScaleformListener_cl::BindMovieValue(helper, "GamePadHelper",
                                             UiMovie::AddClip(UiMovie::Root(movie), "GamePadHelper"));
        // Binding can itself produce journal entries; clearing them here means that a test
        // compares only what its own calls sent.
        UiMovie::ClearJournal();
    }
    // Returns the calls on the helper's clip with everything up to and including "GamePadHelper."
    // cut off, in journal order. Calls on other clips lack the marker and are left out.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        const std::string marker = "GamePadHelper.";
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find(marker);
            if (at != std::string::npos) out.push_back(e.text.substr(at + marker.size()));
        }
        return out;
    }

    VSmartPtr<InGamePanel_cl> panel;
    GamePadHelperUI_cl* helper = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST(GamePadHelperKeys, NamesIgnoringCaseAndPadStyles) {
    EXPECT_EQ(GamePadHelperUI_cl::FindHelperKey("inventory"), 204);
    EXPECT_EQ(GamePadHelperUI_cl::FindHelperKey("MESSAGEBOX"), 300);
    EXPECT_EQ(GamePadHelperUI_cl::FindHelperKey("Menu"), 200);
    EXPECT_EQ(GamePadHelperUI_cl::FindHelperKey("LeagueManager"), -1);
    EXPECT_EQ(GamePadHelperUI_cl::FindHelperKey(""), -1);
    EXPECT_EQ(GamePadHelperUI_cl::PadStyleOf("Controller (XBOX One)"), 2);
    EXPECT_EQ(GamePadHelperUI_cl::PadStyleOf("DualSense Edge"), 2);
    EXPECT_EQ(GamePadHelperUI_cl::PadStyleOf("Vantoro Pad"), 0);
    EXPECT_EQ(GamePadHelperUI_cl::PadStyleOf("Generic Pad"), 1);
}

// The second name differs from the first only in case, so it counts as the guide already shown and
// adds no calls. The stored entries are packed too: code 85 moves from row position 5 to entry 1,
// and entry 2 holds -1 for unused.
TEST_F(GamePadHelperTest, AGuideSendsItsLinesOnceForANameInAnyCase) {
    BindMovie();
    helper->SetHelperName("inventory");
    helper->SetHelperName("Inventory");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetPadUIVisible(true)", "SetTitle(L\"Game Pad Helper\")",
                                                 "SetPadType(1)", "SetGamePad(81, 85, L\"Select\", L\"Back\")"}));
    EXPECT_TRUE(helper->IsVisible());
    EXPECT_EQ(helper->GetEntries()[1].code, 85);
    EXPECT_EQ(helper->GetEntries()[2].code, -1);
}

// A name given before the movie exists is only reserved. The lines go out in the first Update
// after the clip is bound, not in the binding itself, whose calls BindMovie has cleared away.
TEST_F(GamePadHelperTest, TheFirstNameLoadsTheMovieAndTheGuideFollowsTheLoad) {
    helper->ShowForPanel("Bank");
    EXPECT_TRUE(helper->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
    EXPECT_FALSE(helper->IsVisible());
    BindMovie();
    helper->Update(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetPadUIVisible(true)", "SetTitle(L\"Game Pad Helper\")",
                                                 "SetPadType(1)", "SetGamePad(90, L\"Move\")"}));
}

TEST_F(GamePadHelperTest, ARowOfSixButtonsSendsAllSixLines) {
    BindMovie();
    VInputManagerPC::GetPad(0).SetName("XBOX Wireless");
    helper->SetHelperName("Shop");
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "SetPadUIVisible(true)", "SetTitle(L\"Game Pad Helper\")", "SetPadType(2)",
                           "SetGamePad(1, 2, 3, 4, 5, 6, L\"Select\", L\"Back\", L\"Move\", L\"Select\", L\"Back\", "
                           "L\"Move\")"}));
    EXPECT_EQ(helper->GetEntries()[5].code, 6);
    EXPECT_EQ(helper->GetEntries()[5].text, L"Move");
}

TEST_F(GamePadHelperTest, AnUnknownNameOrNoRow) {
    BindMovie();
    VInputManagerPC::GetPad(0).SetName("XBOX Wireless");
    helper->SetHelperName("Shop");
    UiMovie::ClearJournal();
    // The name resolves to a key, so title and pad type are sent before the missing row is noticed
    // and the pad hidden. The stored name is emptied as well.
    helper->SetHelperName("Quest");  // a known name without a row
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"SetTitle(L\"Game Pad Helper\")", "SetPadType(2)", "SetPadUIVisible(false)"}));
    EXPECT_FALSE(helper->IsVisible());
    EXPECT_EQ(helper->GetHelperName(), "");
    UiMovie::ClearJournal();
    helper->SetHelperName("LeagueManager");  // no guide at all
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(helper->IsVisible());
}

TEST_F(GamePadHelperTest, HidingForgetsTheNameSoTheSameWindowShowsAgain) {
    BindMovie();
    helper->SetHelperName("Bank");
    helper->SetVisible(false);
    helper->SetVisible(false);
    EXPECT_EQ(helper->GetHelperName(), "");
    // Were the name still remembered, this second "Bank" would be taken for the guide already
    // shown and nothing would be sent, so front() would have no element to read.
    UiMovie::ClearJournal();
    helper->SetHelperName("Bank");
    EXPECT_EQ(Calls().front(), "SetPadUIVisible(true)");
}

}  // namespace

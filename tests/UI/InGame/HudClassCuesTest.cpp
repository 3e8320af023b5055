// The head-up display's class cues: the dry fire of an empty magazine read
// from the cross-hair's frame, the special-shot counters, the buff list and
// the versus super-armour gauge.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "GamePlugin/CDebugLog.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// Calls the head-up display directly and reads what it sends to the movie from the journal, as
// lines made of clip path, method and arguments. A test binds a clip under the name the display
// looks for, clears the journal, makes its calls and compares the Invoke lines; counters and icon
// lists are read back from the display itself. A call whose clip is not bound leaves no line,
// which several tests rely on. HudBuffIcons builds on this fixture with table rows for the icon
// cases.
class HudCues : public uitest::UIManagerTest {
protected:
    // The panel has to be shown before the display is taken from it. A failed ASSERT here keeps
    // the test body from running, so the tests use hud without a null check.
    void SetUp() override {
        UIManagerTest::SetUp();
        m_movie = MakeMovie("GUI\\cues.gfx");
        m_root = UiMovie::Root(m_movie);
        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        hud = dynamic_cast<HeadUpDisplay_cl*>(GetInGamePanel()->GetDialog(InGamePanel_cl::kHeadUpDisplayIndex));
        ASSERT_NE(hud, nullptr);
    }
    // Binds the cross-hair; with a frame, gives it the empty-magazine clip
    // showing that frame.
    void BindCrossHair(const Value* frame) {
        // A fresh clip is bound under the same name on each call, which lets a loop go from one
        // frame value to the next.
        const Value cross = UiMovie::AddClip(m_root, "CrossHair");
        if (frame) {
            Value empty = UiMovie::AddClip(cross, "objTovaEmptySG");
            // The value is stored with the type it came with, so a test can hand over a string or
            // a fraction as the frame.
            empty.SetMember("currentFrame", *frame);
        }
        ScaleformListener_cl::BindMovieValue(hud, "CrossHair", cross);
        // Cleared last, so that the journal starts with the calls the test makes after binding.
        UiMovie::ClearJournal();
    }
    // Filters the journal down to method calls, so that other kinds of entry do not disturb the
    // comparison of whole lists.
    static std::vector<std::string> Invokes() { return UiMovie::JournalLines({EntryKind::Invoke}); }

    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    HeadUpDisplay_cl* hud = nullptr;
};

TEST_F(HudCues, TheDryFireCueNeedsTheEmptyMagazineFrameOne) {
    hud->SetClassNotEnoughSG();  // no cross-hair bound
    // Without a cross-hair there is no frame to read, and the cue is not counted either.
    EXPECT_EQ(hud->GetDryFireCues(), 0);
    const Value one(1);
    BindCrossHair(&one);
    hud->SetClassNotEnoughSG();
    EXPECT_EQ(hud->GetDryFireCues(), 1);
    // The whole list is compared, so a second call to the movie would fail the test too.
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke cues/CrossHair.SetTovaNotEnoughSG()"});
}

TEST_F(HudCues, AnyOtherFrameOrNoMagazineClipGivesNoCue) {
    // The string "1" must not be converted to a number, and 1.5 must not be cut down to 1; either
    // would give a false cue.
    const Value two(2), text("1"), whole(1.0), half(1.5);
    // The null entry binds a cross-hair without the magazine clip. It needs the cast because the
    // elements of the braced list must share one type.
    for (const Value* frame : {&two, &text, &half, static_cast<const Value*>(nullptr)}) {
        BindCrossHair(frame);
        hud->SetClassNotEnoughSG();
        // The count adds up over the life of the display, so 0 here also covers the frames tried
        // before. It is why the whole number case below expects exactly 1.
        EXPECT_EQ(hud->GetDryFireCues(), 0);
        EXPECT_TRUE(Invokes().empty());
    }
    // A frame number that is the whole number 1 counts as 1.
    BindCrossHair(&whole);
    hud->SetClassNotEnoughSG();
    EXPECT_EQ(hud->GetDryFireCues(), 1);
}

TEST_F(HudCues, TheSpecialShotCountersGoToTheCrossHair) {
    // Bound without the empty-magazine clip, which the two counters do not need, unlike the dry
    // fire cue.
    BindCrossHair(nullptr);
    hud->SetReinforcedShotCount(3);
    hud->UpdateCounterUseCount(2);
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke cues/CrossHair.SetReinforcedShotCount(3)",
                                                   "Invoke cues/CrossHair.UpdateCounterUseCount(2)"}));
}

TEST_F(HudCues, TheSuperArmourGaugeKeepsItsStateAndReachesHpState) {
    ScaleformListener_cl::BindMovieValue(hud, "HpState", UiMovie::AddClip(m_root, "HpState"));
    UiMovie::ClearJournal();
    hud->SetSuperArmorGaugeOn(true);
    hud->SetSuperArmorGaugeAmount(0.25f);
    EXPECT_TRUE(hud->IsSuperArmorGaugeOn());
    EXPECT_FLOAT_EQ(hud->GetSuperArmorGaugeAmount(), 0.25f);
    // A NaN amount is turned into 0 before it is stored, and the movie gets the same 0, as the
    // third expected line shows.
    hud->SetSuperArmorGaugeAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(hud->GetSuperArmorGaugeAmount(), 0.0f);
    hud->SetSuperArmorGaugeOn(false);
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke cues/HpState.SetSuperArmorGaugeBreak()",
                                                   "Invoke cues/HpState.SetSuperArmorGaugeAmount(0.25)",
                                                   "Invoke cues/HpState.SetSuperArmorGaugeAmount(0)",
                                                   "Invoke cues/HpState.SetSuperArmorGaugeOn()"}));
}

// The buff rows of the icon cases: 4001 a buff with an icon, 4002 a debuff
// with an icon, 4003 a buff whose icon name begins with '0', 4004 a buff
// without its script row; 4005 a 15 s buff; 5998 a debuff of the Talvo
// counter's id; 4006 an iconless buff of effect kind 10606.
class HudBuffIcons : public HudCues {
protected:
    // Loads the buff rows and then the script rows they point to through scriptId. The icon name
    // comes from the script row, so a case is made by choosing which script row a buff uses.
    void SetUp() override {
        HudCues::SetUp();
        std::vector<TB_BUFF> buffs;
        for (std::uint16_t key : {4001, 4002, 4003, 4004, 4005, 4006, 5998}) {
            TB_BUFF row{};
            row.key = key;
            // Kind 1 puts the row in the debuff list. The same number ends the HpState calls: 0
            // for a buff, 1 for a debuff.
            row.displayKind = key == 4002 || key == 5998 ? 1 : 0;
            row.effectKind = key == 4006 ? 10606 : 0;
            // Milliseconds in the row, seconds in the list entry: 60000 is read back as a total of
            // 60.0.
            row.effectValueMs = key == 4005 ? 15000 : 60000;
            // 4006 borrows the script row of 4003, whose icon name is "0", and so has no icon.
            // 4005 and 5998 share the row of 4001. 4004 keeps its own number, for which no script
            // row is loaded.
            row.scriptId = key == 4006 ? 4003 : key == 5998 ? 4001 : key == 4005 ? 4001 : key;
            buffs.push_back(row);
        }
        qmtest::LoadTableRows<TB_BUFF>(buffs);
        TB_BUFF_SCRIPT shown{}, debuff{}, none{};
        shown.key = 4001, shown.markedText = L"Ward", shown.description = L"Blocks one blow.", shown.iconName = L"Icon/Buff/Ward";
        debuff.key = 4002, debuff.iconName = L"Icon/Buff/Poison";
        none.key = 4003, none.iconName = L"0";
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({shown, debuff, none});
        // The log history is shared, so it is emptied for the search for the missing-icon message
        // to see lines of the current test.
        CDebugLog::ClearAll();
    }
    // The tables outlive the fixture; emptying them keeps these rows out of later tests.
    void TearDown() override {
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        HudCues::TearDown();
    }
    void BindHpState() {
        ScaleformListener_cl::BindMovieValue(hud, "HpState", UiMovie::AddClip(m_root, "HpState"));
        UiMovie::ClearJournal();
    }
    // Dereferences the lookup without a check, so it may be called just for ids that SetUp has
    // loaded.
    static const TB_BUFF& Row(std::uint16_t id) { return *CTableManager::FindBuff(id); }
};

// An added icon makes two calls, AddBuff and then SetAddEff, while a removal makes one. The second
// removal of 4001 finds no entry in the list and sends nothing.
TEST_F(HudBuffIcons, IconsWithANameReachHpStateInTheirList) {
    BindHpState();
    hud->AddBuffIcon(Row(4001));
    hud->AddBuffIcon(Row(4002));
    hud->RemoveBuffIcon(Row(4001));
    hud->RemoveBuffIcon(Row(4001));  // gone already: nothing
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke cues/HpState.AddBuff(4001, L\"Icon/Buff/Ward.png\", 1, 0)",
                                                   "Invoke cues/HpState.SetAddEff(4001, 0)",
                                                   "Invoke cues/HpState.AddBuff(4002, L\"Icon/Buff/Poison.png\", 1, 1)",
                                                   "Invoke cues/HpState.SetAddEff(4002, 1)",
                                                   "Invoke cues/HpState.RemoveBuff(4001, 0)"}));
    EXPECT_TRUE(hud->GetBuffIconList(false).empty());
    ASSERT_EQ(hud->GetBuffIconList(true).size(), 1u);
    const HeadUpDisplay_cl::BuffIconEntry& poison = hud->GetBuffIconList(true)[0];
    EXPECT_EQ(poison.buffId, 4002);
    // The entry keeps the name as the table has it; the ".png" is added for the movie call.
    EXPECT_EQ(poison.iconName, "Icon/Buff/Poison");
    EXPECT_FLOAT_EQ(poison.total, 60.0f);
    // An update, a dot count and the clear.
    UiMovie::ClearJournal();
    // One update gives two calls: the stack count, then the sweep with the 20 seconds as 20000 ms
    // and 0 ms gone.
    hud->UpdateBuffIcon(Row(4002), 3, 20.0f);
    hud->SetBuffIconDotCount(Row(4002), 2);
    // Both lists are cleared in the movie, buffs before debuffs, although the buff list is empty
    // by now.
    hud->ClearBuffIcons();
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke cues/HpState.SetBuffCount(4002, 3, 1)",
                                                   "Invoke cues/HpState.BuffCoolStart(4002, 20000, 0, 1)",
                                                   "Invoke cues/HpState.SetBuffDotCount(4002, 2, 1)",
                                                   "Invoke cues/HpState.ClearBuff(0)",
                                                   "Invoke cues/HpState.ClearBuff(1)"}));
    EXPECT_TRUE(hud->GetBuffIconList(true).empty());
}

// 4003 has a script row with an unusable icon name, 4004 has no script row. Neither enters the
// list, so their removals send nothing.
TEST_F(HudBuffIcons, AnIconWithoutANameOrWithoutItsScriptRowReachesNoMovie) {
    BindHpState();
    hud->AddBuffIcon(Row(4003));
    hud->AddBuffIcon(Row(4004));
    hud->RemoveBuffIcon(Row(4003));
    hud->RemoveBuffIcon(Row(4004));
    EXPECT_TRUE(Invokes().empty());
    EXPECT_TRUE(hud->GetBuffIconList(false).empty());
    bool logged = false;
    // Searches for a part of the line, so text around the message does not matter.
    for (const std::string& line : CDebugLog::GetHistory())
        logged = logged || line.find("No Buff Icon buff id. (4004) (4004)") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The list is kept apart from the movie: the add is recorded although there is no clip to send it
// to, and that entry is what lets the later removal find something to remove.
TEST_F(HudBuffIcons, WithoutHpStateTheCallsAreDroppedAndTheListKept) {
    UiMovie::ClearJournal();
    hud->AddBuffIcon(Row(4001));
    EXPECT_TRUE(Invokes().empty());
    ASSERT_EQ(hud->GetBuffIconList(false).size(), 1u);
    // Bound later, a removal still reaches the movie.
    BindHpState();
    hud->RemoveBuffIcon(Row(4001));
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke cues/HpState.RemoveBuff(4001, 0)"});
}

TEST_F(HudBuffIcons, TheCrosshairCountersFollowTheirRows) {
    BindHpState();
    BindCrossHair(nullptr);
    // One step of a sequence on the same display. The steps are not independent: the debuff entry
    // added in the second is read after the loop.
    struct Step {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> calls;
    };
    const std::vector<Step> steps = {
        {"an iconless row of effect kind 10606 still counts",
         [&] { hud->AddBuffIcon(Row(4006)); },
         {"Invoke cues/CrossHair.SetTovaStackCount(1)"}},
        {"a debuff update of id 5998 moves no counter",
         [&] {
             // The add makes calls of its own, so the journal is cleared again inside the step and
             // the update is compared alone.
             hud->AddBuffIcon(Row(5998));
             UiMovie::ClearJournal();
             hud->UpdateBuffIcon(Row(5998), 4, 10.0f);
         },
         {"Invoke cues/HpState.SetBuffCount(5998, 4, 1)", "Invoke cues/HpState.BuffCoolStart(5998, 10000, 0, 1)"}},
        {"removing a buff never added sends only the 10606 reset",
         [&] { hud->RemoveBuffIcon(Row(4006)); },
         {"Invoke cues/CrossHair.SetTovaStackCount(0)"}},
    };
    // In the last step no RemoveBuff is expected, because 4006 has no icon in HpState; the
    // cross-hair counter is reset all the same.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        UiMovie::ClearJournal();
        step.run();
        EXPECT_EQ(Invokes(), step.calls);
    }
    // The entry of 5998 took the count 4 from the update, though the cross-hair was not told.
    EXPECT_EQ(hud->GetBuffIconList(true).at(0).stackCount, 4);
}

TEST_F(HudBuffIcons, AFifteenSecondBuffResendsItsSweepAtTenAndFiveSeconds) {
    // The manual timer takes the place of the real clock, so the seconds that pass depend on the
    // number of frames alone.
    qmtest::ScopedManualTimer timer;
    qmtest::ScopedLocalPlayer me;
    BindHpState();
    hud->AddBuffIcon(Row(4005));
    timer.SetStep(1.0f);
    std::vector<std::string> sweeps;
    // 20 frames of one second run past the 15 seconds of the buff, so the test also covers the
    // time after it has ended.
    for (int frame = 0; frame < 20; ++frame) {
        UiMovie::ClearJournal();
        hud->RefreshOwnState();
        // Other calls may be made in a frame, so just the sweeps are gathered, with the seconds
        // passed in front. After 5 frames 10 s remain and 5000 ms are gone; after 10 frames 5 s
        // remain and 10000 ms are gone.
        for (const std::string& line : Invokes())
            if (line.find("BuffCoolStart") != std::string::npos) sweeps.push_back(std::to_string(frame + 1) + ": " + line);
    }
    EXPECT_EQ(sweeps, (std::vector<std::string>{"5: Invoke cues/HpState.BuffCoolStart(4005, 15000, 5000, 0)",
                                                "10: Invoke cues/HpState.BuffCoolStart(4005, 15000, 10000, 0)"}));
    // Past its time the entry stays until it is removed.
    ASSERT_EQ(hud->GetBuffIconList(false).size(), 1u);
    // The time left is not held at 0: 15 - 20 = -5.
    EXPECT_FLOAT_EQ(hud->GetBuffIconList(false)[0].remaining, -5.0f);
}

TEST_F(HudBuffIcons, HoveringAnIconShowsItsNameAndDescription) {
    // The container delivers the tooltip's main clip.
    VScaleformMovieInstance* container = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(container, nullptr);
    // The tooltip clip belongs to the container movie, while the hover comes from the cues movie.
    // It has to be delivered before the hover, or there is no clip to take the text.
    uitest::UITest::Fire(container, "onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(container), "TipClip"), Value(1)});
    UiMovie::ClearJournal();
    // The id arrives from the movie as a floating-point number and has to be matched to the
    // integer key.
    uitest::UITest::Fire(m_movie, "onOverBuffIcon", {Value(4001.0)});
    const std::vector<std::string> lines = Invokes();
    // Looks for one line instead of comparing the list, so the hover may make further calls. The
    // texts are markedText and description of script row 4001.
    const auto shown = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("TipClip.SetInfoToolTip(L\"Ward\", L\"Blocks one blow.\")") != std::string::npos;
    });
    EXPECT_NE(shown, lines.end());
    // A buff without its script row shows nothing.
    UiMovie::ClearJournal();
    // 4004 does have a buff row, so what stops the tooltip is the absent script row.
    uitest::UITest::Fire(m_movie, "onOverBuffIcon", {Value(4004.0)});
    EXPECT_TRUE(Invokes().empty());
}

}  // namespace

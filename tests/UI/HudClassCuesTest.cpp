// The head-up display's class cues: the dry fire of an empty magazine read
// from the cross-hair's frame, the special-shot counters, the buff list and
// the versus super-armour gauge.
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "GamePlugin/CDebugLog.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/HeadUpDisplay_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/ScaleformListener.h"
#include "UI/UIPanelLookup.h"
#include "UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// Calls the head-up display directly and checks both what it keeps (cue count, icon list, gauge)
// and the exact calls it sends to the movie. Clips are made under a test movie's root and bound to
// the display by name, because a call can only reach a clip that is bound. Binding clears the
// journal, so the lines a case reads are those made after it. A derived fixture adds buff and
// script rows for the icon cases and empties those tables again at the end.
class HudCues : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_movie = MakeMovie("GUI\\cues.gfx");
        m_root = UiMovie::Root(m_movie);
        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        // The cast gives null when the dialog at this index is of another class, and the next line
        // then ends the case.
        hud = dynamic_cast<HeadUpDisplay_cl*>(GetInGamePanel()->GetDialog(InGamePanel_cl::kHeadUpDisplayIndex));
        ASSERT_NE(hud, nullptr);
    }
    // Binds the cross-hair; with a frame, gives it the empty-magazine clip
    // showing that frame.
    void BindCrossHair(const Value* frame) {
        const Value cross = UiMovie::AddClip(m_root, "CrossHair");
        if (frame) {
            Value empty = UiMovie::AddClip(cross, "objTovaEmptySG");
            // The frame is stored with the type the caller gave it, so cases can offer whole
            // numbers, fractions and texts.
            empty.SetMember("currentFrame", *frame);
        }
        ScaleformListener_cl::BindMovieValue(hud, "CrossHair", cross);
        UiMovie::ClearJournal();
    }
    static std::vector<std::string> Invokes() { return UiMovie::JournalLines({EntryKind::Invoke}); }

    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    HeadUpDisplay_cl* hud = nullptr;
};

TEST_F(HudCues, TheDryFireCueNeedsTheEmptyMagazineFrameOne) {
    // With nothing bound the call must do nothing and count nothing. The next call, with the clip
    // at frame 1, brings the count to exactly 1.
    hud->SetClassNotEnoughSG();  // no cross-hair bound
    EXPECT_EQ(hud->GetDryFireCues(), 0);
    const Value one(1);
    BindCrossHair(&one);
    hud->SetClassNotEnoughSG();
    EXPECT_EQ(hud->GetDryFireCues(), 1);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke cues/CrossHair.SetTovaNotEnoughSG()"});
}

TEST_F(HudCues, AnyOtherFrameOrNoMagazineClipGivesNoCue) {
    // The text "1" reads like the right frame but is not a number, and 1.5 would pass if the frame
    // were cut down to a whole number before the comparison.
    const Value two(2), text("1"), whole(1.0), half(1.5);
    // The last entry stands for a cross-hair without the magazine clip. The cast gives it the same
    // type as the others, without which the list's type could not be deduced.
    for (const Value* frame : {&two, &text, &half, static_cast<const Value*>(nullptr)}) {
        BindCrossHair(frame);
        hud->SetClassNotEnoughSG();
        EXPECT_EQ(hud->GetDryFireCues(), 0);
        EXPECT_TRUE(Invokes().empty());
    }
    // A frame number that is the whole number 1 counts as 1.
    BindCrossHair(&whole);
    hud->SetClassNotEnoughSG();
    // The count is never reset, so 1 also shows that none of the four passes above added to it.
    EXPECT_EQ(hud->GetDryFireCues(), 1);
}

TEST_F(HudCues, TheSpecialShotCountersGoToTheCrossHair) {
    // The counters need only the cross-hair itself, so it is bound without the magazine clip.
    BindCrossHair(nullptr);
    hud->SetReinforcedShotCount(3);
    hud->UpdateCounterUseCount(2);
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke cues/CrossHair.SetReinforcedShotCount(3)",
                                                   "Invoke cues/CrossHair.UpdateCounterUseCount(2)"}));
}

TEST_F(HudCues, TheBuffListKeepsItsIconsAndTheGaugeItsState) {
    hud->AddBuffIcon(3001, 1);
    hud->SetBuffIconTime(3001, 2, 4500);
    hud->SetBuffIconDotCount(3001, 3);
    hud->SetBuffIconTime(3002, 1, 100);  // no icon: nothing made
    // One entry means the time set for 3002 made none. The check must hold before the next line,
    // as at() throws for a missing key.
    ASSERT_EQ(hud->GetBuffIcons().size(), 1u);
    const HeadUpDisplay_cl::BuffIcon& icon = hud->GetBuffIcons().at(3001);
    EXPECT_EQ(icon.displayKind, 1);
    EXPECT_EQ(icon.flag, 2);
    EXPECT_EQ(icon.remainingMs, 4500);
    EXPECT_EQ(icon.dotCount, 3);
    hud->RemoveBuffIcon(3001);
    EXPECT_TRUE(hud->GetBuffIcons().empty());

    hud->SetSuperArmorGaugeOn(true);
    hud->SetSuperArmorGaugeAmount(0.25f);
    EXPECT_TRUE(hud->IsSuperArmorGaugeOn());
    EXPECT_FLOAT_EQ(hud->GetSuperArmorGaugeAmount(), 0.25f);
    // Not-a-number is stored as 0. The gauge held 0.25 before, so the 0 cannot be a value left
    // from the start.
    hud->SetSuperArmorGaugeAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(hud->GetSuperArmorGaugeAmount(), 0.0f);
}

// The buff rows of the icon cases: 4001 a buff with an icon, 4002 a debuff
// with an icon, 4003 a buff whose icon name begins with '0', 4004 a buff
// without its script row.
class HudBuffIcons : public HudCues {
protected:
    void SetUp() override {
        HudCues::SetUp();
        std::vector<TB_BUFF> buffs;
        for (std::uint16_t key : {4001, 4002, 4003, 4004}) {
            TB_BUFF row{};
            row.key = key;
            // Only 4002 gets a 1 here, which sets the debuff apart from the three buffs. The next
            // field repeats the key, and the script rows below use the same numbers.
            row.f2 = key == 4002 ? 1 : 0;
            row.f34 = key;
            buffs.push_back(row);
        }
        qmtest::LoadTableRows<TB_BUFF>(buffs);
        // There is deliberately no script row for 4004. The braces zero every field that is not
        // set below.
        TB_BUFF_SCRIPT shown{}, debuff{}, none{};
        shown.key = 4001, shown.f4 = L"Icon/Buff/Ward";
        debuff.key = 4002, debuff.f4 = L"Icon/Buff/Poison";
        none.key = 4003, none.f4 = L"0";
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({shown, debuff, none});
        // The log is searched for a message later, so lines from earlier cases must be gone.
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The tables are not part of the fixture, so rows left in them would be seen by later
        // tests.
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        HudCues::TearDown();
    }
    // Kept out of SetUp so that a case can run without HpState or bind it late.
    void BindHpState() {
        ScaleformListener_cl::BindMovieValue(hud, "HpState", UiMovie::AddClip(m_root, "HpState"));
        UiMovie::ClearJournal();
    }
};

TEST_F(HudBuffIcons, IconsWithANameReachHpStateInTheirList) {
    BindHpState();
    hud->AddBuffIcon(4001, 0);
    hud->AddBuffIcon(4002, 1);
    hud->RemoveBuffIcon(4001);
    hud->RemoveBuffIcon(4001);  // gone already: nothing
    // Each add makes two calls, AddBuff and then SetAddEff, and the icon name from the table goes
    // out with ".png" added. The first removal makes one call and the repeated one makes none,
    // which gives five lines.
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke cues/HpState.AddBuff(4001, L\"Icon/Buff/Ward.png\", 1, 0)",
                                                   "Invoke cues/HpState.SetAddEff(4001, 0)",
                                                   "Invoke cues/HpState.AddBuff(4002, L\"Icon/Buff/Poison.png\", 1, 1)",
                                                   "Invoke cues/HpState.SetAddEff(4002, 1)",
                                                   "Invoke cues/HpState.RemoveBuff(4001, 0)"}));
    EXPECT_EQ(hud->GetBuffIcons().size(), 1u);
}

TEST_F(HudBuffIcons, AnIconWithoutANameOrWithoutItsScriptRowReachesNoMovie) {
    BindHpState();
    hud->AddBuffIcon(4003, 0);
    hud->AddBuffIcon(4004, 0);
    hud->AddBuffIcon(4999, 0);  // no buff row at all
    hud->RemoveBuffIcon(4003);
    hud->RemoveBuffIcon(4004);
    EXPECT_TRUE(Invokes().empty());
    // Gathers one result over the whole history, because other messages may stand before or after
    // the one looked for.
    bool logged = false;
    for (const std::string& line : CDebugLog::GetHistory())
        logged = logged || line.find("No Buff Icon buff id. (4004) (4004)") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(HudBuffIcons, WithoutHpStateTheCallsAreDroppedAndTheListKept) {
    // BindHpState, which would clear the journal, is not called yet, so it is cleared by hand.
    UiMovie::ClearJournal();
    hud->AddBuffIcon(4001, 0);
    EXPECT_TRUE(Invokes().empty());
    // The kept entry is what the later removal works from: removing a buff that is not in the list
    // sends nothing.
    ASSERT_EQ(hud->GetBuffIcons().count(4001), 1u);
    // Bound later, a removal still reaches the movie.
    BindHpState();
    hud->RemoveBuffIcon(4001);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke cues/HpState.RemoveBuff(4001, 0)"});
}

}  // namespace

// The head-up display's class cues: the dry fire of an empty magazine read
// from the cross-hair's frame, the special-shot counters, the buff list and
// the versus super-armour gauge.
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>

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

class HudCues : public uitest::UIManagerTest {
protected:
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
        const Value cross = UiMovie::AddClip(m_root, "CrossHair");
        if (frame) {
            Value empty = UiMovie::AddClip(cross, "objTovaEmptySG");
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
    hud->SetClassNotEnoughSG();  // no cross-hair bound
    EXPECT_EQ(hud->GetDryFireCues(), 0);
    const Value one(1);
    BindCrossHair(&one);
    hud->SetClassNotEnoughSG();
    EXPECT_EQ(hud->GetDryFireCues(), 1);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke cues/CrossHair.SetTovaNotEnoughSG()"});
}

TEST_F(HudCues, AnyOtherFrameOrNoMagazineClipGivesNoCue) {
    const Value two(2), text("1"), whole(1.0), half(1.5);
    for (const Value* frame : {&two, &text, &half, static_cast<const Value*>(nullptr)}) {
        BindCrossHair(frame);
        hud->SetClassNotEnoughSG();
        EXPECT_EQ(hud->GetDryFireCues(), 0);
        EXPECT_TRUE(Invokes().empty());
    }
    // A frame number that is the whole number 1 counts as 1.
    BindCrossHair(&whole);
    hud->SetClassNotEnoughSG();
    EXPECT_EQ(hud->GetDryFireCues(), 1);
}

TEST_F(HudCues, TheSpecialShotCountersGoToTheCrossHair) {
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
    hud->SetSuperArmorGaugeAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(hud->GetSuperArmorGaugeAmount(), 0.0f);
}

}  // namespace

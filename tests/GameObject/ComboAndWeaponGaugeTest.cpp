// Two HUD pieces the local player feeds, observed on their movies: the combo
// counter (at most one send per 0.1 s of engine time, none for an unchanged
// count, the help pop-up of a 100 best, the grade with its sound, buff
// notices) and the defensive-weapon gauge (shown with the weapon's values
// on mounting, before and after its movie loads, polled at most every
// 0.16 s, hidden and the weapon forgotten on dismounting).
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayerFixture.h"
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "Manager/CHelperManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Scene/PlayScene.h"
#include "Sound/VFmodManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Hud/ComboUI_cl.h"
#include "UI/Dialog/Hud/DefensiveWeaponUI_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"

namespace regtest {
namespace {

// Runs both dialogs from the UI manager against journalled movies. The combo movie is bound for
// every test, while the gauge is left without one so a test can show it before its movie loads.
class HudPieces : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        // The UI manager is brought up before the dialogs are looked up; the assertions stop a
        // test that would otherwise go on with a null dialog.
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        CHelperManager::GetInstance().ClearAskedHelpPopups();
        combo = FindInGameDialog<ComboUI_cl>();
        gauge = FindInGameDialog<DefensiveWeaponUI_cl>();
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(gauge, nullptr);
        Bind(combo, "Combo", "GUI\\combo.gfx");
        UiMovie::ClearJournal();
    }
    // The asked pop-ups and the table rows outlive a single test, so they are emptied here. The UI
    // is shut down before the base fixture, in reverse of SetUp.
    void TearDown() override {
        CHelperManager::GetInstance().ClearAskedHelpPopups();
        UIManager::GetInstance().Shutdown();
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        MyPlayerTest::TearDown();
    }
    // Creates a movie, adds a clip named after the value to its root and binds that clip to the
    // dialog. The journal then names calls by movie and clip: "GUI\\combo.gfx" with "Combo" reads
    // as combo/Combo.
    static void Bind(QuillmarchUIBase_cl* ui, const char* value, const char* movie) {
        ScaleformListener_cl::BindMovieValue(ui, value, UiMovie::AddClip(UiMovie::Root(UiMovie::CreateMovie(movie)), value));
    }
    static std::vector<std::string> Invokes() { return UiMovie::JournalLines({UiMovie::EntryKind::Invoke}); }
    // Sets the engine clock to an absolute time. The tests pass 0 to Update, so the throttles are
    // driven by this clock and not by the frame time.
    void At(float seconds) { m_pTimer->SetTime(seconds); }

    ComboUI_cl* combo = nullptr;
    DefensiveWeaponUI_cl* gauge = nullptr;
};

// ---- Combo counter --------------------------------------------------------------

TEST_F(HudPieces, CountsWithinATenthOfASecondMakeOneSend) {
    // The first count, 4, goes out at 1.0. Counts 5, 6 and 7 follow at 1.02, 1.04 and 1.06, inside
    // the tenth of a second, and each replaces the one before. At 1.1 a single send carries 7 with
    // the flag that came with it.
    At(1.0f);
    combo->SetComboCount(4, true);
    combo->Update(0.0f);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke combo/Combo.SetCombo(4, true)"});
    UiMovie::ClearJournal();
    const float times[] = {1.02f, 1.04f, 1.06f};
    int count = 5;
    for (float t : times) {
        At(t);
        combo->SetComboCount(count++, false);
        combo->Update(0.0f);
    }
    EXPECT_TRUE(Invokes().empty());
    At(1.1f);
    combo->Update(0.0f);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke combo/Combo.SetCombo(7, false)"});
    EXPECT_EQ(combo->GetShownCount(), 7);
    // The count already shown sends nothing, and leaves the send time alone.
    UiMovie::ClearJournal();
    // By 2.0 the interval is long over, so only the equal count can be what holds the send back.
    At(2.0f);
    combo->SetComboCount(7, false);
    combo->Update(0.0f);
    EXPECT_TRUE(Invokes().empty());
    EXPECT_FLOAT_EQ(combo->GetLastSendTime(), 1.1f);
}

TEST_F(HudPieces, AHundredAsANewBestAsksForHelpPopup202Once) {
    struct Case {
        int count;
        bool newBest;
        bool asks;
    };
    // The flag and the count are both needed: 100 without a best and 99 with one stay silent. 130
    // asks as well, so the count must reach 100, not equal it.
    const Case cases[] = {{100, false, false}, {99, true, false}, {100, true, true}, {130, true, true}};
    float now = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.newBest ? " best" : ""));
        // Emptied for each row, since an entry left by the 100 row would satisfy the 130 row
        // without a new request.
        CHelperManager::GetInstance().ClearAskedHelpPopups();
        // A full second passes between rows, so the tenth-of-a-second limit never delays a row's
        // send.
        At(now += 1.0f);
        combo->SetComboCount(c.count, c.newBest);
        combo->Update(0.0f);
        EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(),
                  c.asks ? std::vector<int>{ComboUI_cl::kHelpPopupId} : std::vector<int>{});
    }
    // Asked again, the pop-up is recorded once.
    CHelperManager::GetInstance().ShowHelpPopup(202);
    CHelperManager::GetInstance().ShowHelpPopup(202);
    // The 130 row had already left 202 in the list, so three requests in all still make one entry.
    EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), std::vector<int>{202});
}

TEST_F(HudPieces, AGradePlaysItsSoundThenShowsTheGrade) {
    VFmodManager::GlobalManager().SetJournalEnabled(true);
    // Emptied just before the grade is set, so a matching sound can only come from that call.
    VFmodManager::GlobalManager().ClearJournal();
    combo->SetGrade(3);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke combo/Combo.SetGrade(3)"});
    bool asked = false;
    for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
        asked = asked || e.name.find("UI/in/Combo") != std::string::npos;
    EXPECT_TRUE(asked) << "the grade sound is asked for";
    UiMovie::ClearJournal();
    // Grades and buff notices reach the movie at once; unlike the count, they need no Update.
    combo->AddBuff(601, L"Haste", L"Icon.png");
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke combo/Combo.AddBuff(601, L\"Haste\", L\"Icon.png\")"});
}

// With the combo display a count passing a combo row plays the row's effect
// on the player and shows its grade.
TEST_F(HudPieces, ACountPassingAComboRowPlaysItsEffectAndShowsItsGrade) {
    // Two rows, so the test can tell the row that was passed from the one still ahead.
    TB_COMBO_BUFF ten{}, thirty{};
    ten.key = 10, ten.grade = 2, ten.effectEnabled = 1;
    thirty.key = 30, thirty.grade = 3, thirty.effectEnabled = 1;
    qmtest::LoadTableRows<TB_COMBO_BUFF>({ten, thirty});
    me->SetComboCount(9);
    me->ClearActionJournal();
    UiMovie::ClearJournal();
    // Going from 9 to 12 steps over 10 without ever equalling it, and the row must still fire. The
    // effect call carries the row's key, 10, and its grade, 2; row 30 is not reached.
    me->SetComboCount(12);
    bool played = false;
    for (const CMyPlayer::ActionCall& call : me->GetActionJournal())
        played = played || (call.name == "ComboEffect" && call.a == 10 && call.b == 2);
    EXPECT_TRUE(played);
    const std::vector<std::string> invokes = Invokes();
    EXPECT_NE(std::find(invokes.begin(), invokes.end(), "Invoke combo/Combo.SetGrade(2)"), invokes.end());
    // The fixture's TearDown does not empty this table, so the test does it to keep the rows from
    // later ones.
    qmtest::LoadTableRows<TB_COMBO_BUFF>({});
}

TEST_F(HudPieces, ThePlayersComboCountReachesTheCounterWithItsBestFlag) {
    me->SetComboCount(3);
    // The target is the count last handed over. No Update has run here, so nothing is claimed
    // about the count shown.
    EXPECT_EQ(combo->GetTargetCount(), 3);
    EXPECT_TRUE(combo->IsNewBest());
    me->SetComboCount(1);
    EXPECT_FALSE(combo->IsNewBest()) << "below the best of 3";
    me->SetComboCount(4);
    EXPECT_TRUE(combo->IsNewBest());
    // A buff of the first kind whose time is set is a buff notice; a "0"
    // text in the script row goes empty.
    TB_BUFF buff{};
    // scriptId 9 leads to the script row below, which supplies the notice's text and icon.
    buff.key = 611, buff.displayKind = 0, buff.effectValueMs = 5000, buff.animName = L"0", buff.soundName = L"0", buff.scriptId = 9;
    qmtest::LoadTableRows<TB_BUFF>({buff});
    TB_BUFF_SCRIPT script{};
    script.key = 9, script.markedText = L"0", script.iconName = L"Swift";
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({script});
    me->SetBuffStatus(611, kMe, 1);
    // Emptied after the status is set and before its time is, so the notice is tied to
    // SetBuffTime.
    UiMovie::ClearJournal();
    me->SetBuffTime(me->FindBuffStatus(611, 0), 3.0f, 1);
    // The marked text "0" arrives empty, and the icon name "Swift" gains its .png ending on the
    // way.
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke combo/Combo.AddBuff(611, L\"\", L\"Swift.png\")"});
}

// ---- Defensive-weapon gauge -----------------------------------------------------

class WeaponGauge : public HudPieces {
protected:
    // The two weapons have different health and maximum values, so a gauge line shows which weapon
    // it came from. The gauge movie is not loaded here; each test decides when.
    void SetUp() override {
        HudPieces::SetUp();
        weapon = Add<CDefensiveWeaponObject>("CDefensiveWeaponObject", 40);
        weapon->SetMaxHP(5000);
        weapon->SetHP(4000);
        other = Add<CDefensiveWeaponObject>("CDefensiveWeaponObject", 41);
        other->SetMaxHP(800);
        other->SetHP(600);
    }
    // Binds the movie and then processes the reservation, which carries out a show that was asked
    // for before the movie was there.
    void LoadGaugeMovie() {
        Bind(gauge, "MechHud", "GUI\\mechhud.gfx");
        gauge->ProcessToggleReservation();
    }
    // Builds a notice of command 23, serialises it and reads it back from the bytes, so the
    // handler sees the fields in wire order: player, then target. The handler is looked up by
    // command and sub-command and called on the scene. The byte buffer is a local that lives until
    // the handler returns.
    void Deliver(std::uint8_t sub, std::uint32_t player, std::uint32_t target) {
        XPacket built(23, sub);
        built.Write<std::uint32_t>(player);
        built.Write<std::uint32_t>(target);
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(23, sub));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }

    PlayScene scene;
    CDefensiveWeaponObject* weapon = nullptr;
    CDefensiveWeaponObject* other = nullptr;
};

TEST_F(WeaponGauge, AShowBeforeTheMovieLoadsWaitsForIt) {
    gauge->SetWeapon(weapon);
    gauge->ShowGauge();
    EXPECT_TRUE(Invokes().empty());
    // The request is kept as a flag on the dialog while no movie is there to receive it.
    EXPECT_TRUE(gauge->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
    LoadGaugeMovie();
    // The delayed show makes the clip visible, starts the HUD and then sends the values taken from
    // the weapon. In a show SetGauge begins with false and ends with 0; a polled change begins
    // with true and ends with 0.5.
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke mechhud/MechHud.SetVisible(true)",
                                                   "Invoke mechhud/MechHud.HudOn()",
                                                   "Invoke mechhud/MechHud.SetGauge(false, 4000, 5000, 10, 0)"}));
}

TEST_F(WeaponGauge, ChangesArePolledAtMostEverySixteenHundredthsAndSentWhenTheyDiffer) {
    LoadGaugeMovie();
    At(1.0f);
    gauge->SetWeapon(weapon);
    gauge->ShowGauge();
    UiMovie::ClearJournal();
    weapon->SetHP(3500);
    // The show at the same instant does not start the waiting time, so this poll runs and sends
    // 3500.
    gauge->Update(0.0f);  // polls at 1.0
    At(1.1f);
    weapon->SetHP(3000);
    gauge->Update(0.0f);  // too soon
    At(1.15f);
    gauge->Update(0.0f);  // still too soon
    // 1.1 and 1.15 lie within 0.16 s of the poll at 1.0; 1.17 is past it and sends 3000. The poll
    // at 1.4 is due again but finds the same value.
    At(1.17f);
    gauge->Update(0.0f);
    At(1.4f);
    gauge->Update(0.0f);  // unchanged: nothing
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"Invoke mechhud/MechHud.SetGauge(true, 3500, 5000, 10, 0.5)",
                                                   "Invoke mechhud/MechHud.SetGauge(true, 3000, 5000, 10, 0.5)"}));
}

TEST_F(WeaponGauge, AWeaponWithoutAMaximumNeverUpdatesTheGauge) {
    LoadGaugeMovie();
    // The health changes to 100, 200 and 300 a second apart, so neither the time limit nor an
    // equal value can explain the silence; the zero maximum does.
    weapon->SetMaxHP(0);
    gauge->SetWeapon(weapon);
    gauge->ShowGauge();
    UiMovie::ClearJournal();
    for (float t : {1.0f, 2.0f, 3.0f}) {
        At(t);
        weapon->SetHP(static_cast<std::int64_t>(t * 100));
        gauge->Update(0.0f);
    }
    EXPECT_TRUE(Invokes().empty());
}

TEST_F(WeaponGauge, DismountForgetsTheWeaponAndAHiddenChangeIsNotSent) {
    LoadGaugeMovie();
    gauge->SetWeapon(weapon);
    gauge->ShowGauge();
    gauge->HideGauge();
    EXPECT_EQ(gauge->GetWeaponId(), 0u);
    UiMovie::ClearJournal();
    // The gauge has let go of the weapon, so this health never reaches it, and the next show still
    // sends 4000.
    weapon->SetHP(100);
    At(5.0f);
    gauge->Update(0.0f);
    EXPECT_TRUE(Invokes().empty()) << "hidden: not polled";
    // The next show sends the values it holds; mounting another weapon shows
    // that weapon's.
    gauge->ShowGauge();
    EXPECT_EQ(Invokes().back(), "Invoke mechhud/MechHud.SetGauge(false, 4000, 5000, 10, 0)");
    // Setting a weapon takes over its current values, so the held 4000 of 5000 gives way to 600 of
    // 800.
    gauge->SetWeapon(other);
    gauge->ShowGauge();
    EXPECT_EQ(Invokes().back(), "Invoke mechhud/MechHud.SetGauge(false, 600, 800, 10, 0)");
}

TEST_F(WeaponGauge, TheRideNoticesOfTheLocalPlayerShowAndHideIt) {
    LoadGaugeMovie();
    UiMovie::ClearJournal();
    // Player 8 really exists, so the silence after the first notice comes from the rider not being
    // the local player.
    Add<CPlayer>("CPlayer", 8);
    Deliver(66, 8, 41);  // another player's ride: no gauge
    EXPECT_TRUE(Invokes().empty());
    // The notice carries only IDs; the gauge ends up with the weapon registered as 40 and shows
    // its values.
    Deliver(66, kMe, 40);
    EXPECT_EQ(gauge->GetWeaponId(), 40u);
    EXPECT_EQ(Invokes().back(), "Invoke mechhud/MechHud.SetGauge(false, 4000, 5000, 10, 0)");
    // Sub-command 68 undoes what 66 did: the weapon is forgotten and hiding the clip is the last
    // call made.
    Deliver(68, kMe, 40);
    EXPECT_EQ(gauge->GetWeaponId(), 0u);
    EXPECT_EQ(Invokes().back(), "Invoke mechhud/MechHud.SetVisible(false)");
}

}  // namespace
}  // namespace regtest

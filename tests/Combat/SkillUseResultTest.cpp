// The server's answer to the local player's skill use, as the play scene's
// handler of (6, 9) and (6, 27) applies it: a refusal spends nothing, the
// charge the answer reports used takes a special shot, the roguelike maze
// counts the skill's uses and takes its cool-down from the mode's table, the
// equipment's option bonus shortens the cool-down, a guided chain that
// cannot go on ends its navigation, and a knocked-down player gets up.
#include "Combat/QuickSlotFixture.h"
#include "GamePlugin/CItem.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/SkillRecords.h"
#include "Scene/PlayScene.h"
#include "Table/Rows/TB_MODE_BI_SKILL_EDIT.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace skill_use_result_test {

namespace {

using qmtest::SkillRow;

constexpr std::uint32_t kCounted = 2101;   // a skill whose divide the roguelike counts
constexpr std::uint32_t kDivide = 2101;
constexpr std::uint32_t kCoolMs = 10000;
constexpr std::uint32_t kModeCoolMs = 1500;

class SkillUseResult : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = kCounted, .coolMs = kCoolMs, .divide = kDivide}),
                                         SkillRow({.id = 11, .coolMs = 3000}), SkillRow({.id = 12, .coolMs = 3000}),
                                         SkillRow({.id = 13, .coolMs = 3000})});
        TB_MODE_BI_SKILL_EDIT mode{};
        mode.key = kDivide;
        mode.coolTimeMs = kModeCoolMs;
        qmtest::LoadTableRows<TB_MODE_BI_SKILL_EDIT>({mode});
        TB_UI_STRING refusal{};
        refusal.key = 56005;
        refusal.text = L"Not yet.";
        qmtest::LoadTableRows<TB_UI_STRING>({refusal});
        CRoguelikeGameModeManager::GetInstance().SetSkillUseCount(kDivide, 3);
        // The second form's special mode, three shots left.
        player().SetStanceRevertTime(20.0f);
        player().SetSpecialShotCount(3);
    }
    void TearDown() override {
        CRoguelikeGameModeManager::GetInstance().ClearSkillEntries();
        player().SetStanceRevertTime(0.0f);
        CMyPlayer::SetPendingSkill(0);
        qmtest::LoadTableRows<TB_MODE_BI_SKILL_EDIT>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_SKILL_OPTION>({});
        QuickSlotTest::TearDown();
    }
    static void InRoguelikeMaze(bool on) {
        g_bInMaze = 1;
        g_nCurrentMazeKind = on ? 15 : 3;
    }
    // The answer to the pending use of the skill, through the play scene's
    // handler of its key.
    void Answer(std::uint32_t skill, std::uint16_t messageId, std::uint8_t chargeUsed = 0) {
        CMyPlayer::SetPendingSkill(skill);
        STSkillUseResult body;
        body.messageId = messageId;
        body.chargeUsed = chargeUsed;
        XPacket built(6, 9);
        Wire::WriteRecord(built, body);
        Deliver(built);
    }
    void AnswerForced(std::uint32_t skill, std::uint16_t messageId) {
        CMyPlayer::SetPendingSkill(skill);
        STSkillForcedUseResult body;
        body.messageId = messageId;
        XPacket built(6, 27);
        Wire::WriteRecord(built, body);
        Deliver(built);
    }
    void Deliver(const XPacket& built) {
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (m_scene.*handler)(view);
    }
    static int Uses() { return CRoguelikeGameModeManager::GetInstance().GetSkillUseCount(kDivide); }
    static float CoolMs(std::uint32_t group) { return list().GetRemainingCoolTime(group) * 1000.0f; }

    PlayScene m_scene;
};

// The fault mended: a refused skill used to spend a special shot and a
// roguelike use whatever the answer said.
TEST_F(SkillUseResult, ARefusedSkillSpendsNoSpecialShotNoRoguelikeUseAndNoCoolDown) {
    InRoguelikeMaze(true);
    Answer(kCounted, 56005, 1);
    EXPECT_EQ(player().GetSpecialShotCount(), 3);
    EXPECT_EQ(Uses(), 3);
    EXPECT_EQ(CoolMs(kCounted), 0.0f);
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u) << "the answer still lets the input go on";
}

TEST_F(SkillUseResult, OnlyAChargeTheAnswerReportsUsedTakesASpecialShot) {
    Answer(11, 0, 0);
    EXPECT_EQ(player().GetSpecialShotCount(), 3);
    Answer(12, 0, 1);
    EXPECT_EQ(player().GetSpecialShotCount(), 2);
}

// In the roguelike maze a skill with uses left spends one and cools down for
// the mode table's time, whatever its own; elsewhere the counts stay and the
// skill's own cool-down runs.
TEST_F(SkillUseResult, TheRoguelikeMazeSpendsAUseAndTakesTheModesCoolDown) {
    InRoguelikeMaze(true);
    Answer(kCounted, 0);
    EXPECT_EQ(Uses(), 2);
    EXPECT_NEAR(CoolMs(kCounted), static_cast<float>(kModeCoolMs), 1.0f);

    list().Clear();
    list().CreateSkillSets();
    InRoguelikeMaze(false);
    Answer(kCounted, 0);
    EXPECT_EQ(Uses(), 2) << "no use counted outside the roguelike maze";
    EXPECT_NEAR(CoolMs(kCounted), static_cast<float>(kCoolMs), 1.0f);
}

// A skill without uses left in the roguelike maze cools down as anywhere.
TEST_F(SkillUseResult, ASkillWithoutUsesLeftCoolsDownByItsOwnTime) {
    InRoguelikeMaze(true);
    CRoguelikeGameModeManager::GetInstance().SetSkillUseCount(kDivide, 0);
    Answer(kCounted, 0);
    EXPECT_EQ(Uses(), 0);
    EXPECT_NEAR(CoolMs(kCounted), static_cast<float>(kCoolMs), 1.0f);
}

// The equipment's cool-down option of the skill's divide shortens the
// answered skill's cool-down, a forced use's as well.
TEST_F(SkillUseResult, TheEquipmentsCoolDownOptionShortensTheCoolDown) {
    TB_ITEM coat{};
    coat.key = 5001;
    coat.optionKind[0] = 2, coat.optionId[0] = 700, coat.optionValue[0] = 15;
    qmtest::LoadTableRows<TB_ITEM>({coat});
    TB_SKILL_OPTION option{};
    option.key = 700;
    option.skillGroup = kDivide;
    option.optionKind = 2;
    qmtest::LoadTableRows<TB_SKILL_OPTION>({option});
    ASSERT_EQ(player().EquipChange(std::make_unique<CItem>(5001, 8), 0, 8), 1);
    Answer(kCounted, 0);
    EXPECT_NEAR(CoolMs(kCounted), kCoolMs * 0.85f, 1.0f);
    list().Clear();
    list().CreateSkillSets();
    AnswerForced(kCounted, 0);
    EXPECT_NEAR(CoolMs(kCounted), kCoolMs * 0.85f, 1.0f);
}

// A guided chain (the fired skill, then those the navigation lists): the
// answer for a skill that nothing usable follows ends the navigation; one
// whose next can follow keeps it.
TEST_F(SkillUseResult, AGuidedChainThatCannotGoOnEndsItsNavigation) {
    SetGroup(0, {11, 12, 13, 99});
    ASSERT_TRUE(list().ShowSkillNavi(0, 11));
    ASSERT_EQ(list().GetSkillNaviGroup(), 0);
    Answer(11, 0);
    EXPECT_EQ(list().GetSkillNaviGroup(), 0) << "skill 12 follows";
    UiMovie::ClearJournal();
    Answer(13, 0);
    EXPECT_EQ(list().GetSkillNaviGroup(), -1) << "nothing follows 13";
    EXPECT_FALSE(Calls("AllClearSkillNavi").empty());
    // The next skill cooling down on its own when the answer comes.
    ASSERT_TRUE(list().ShowSkillNavi(0, 11));
    list().StartCoolTime(CTableManager::FindSkill(12), 0, false);
    Answer(11, 0);
    EXPECT_EQ(list().GetSkillNaviGroup(), -1) << "12 cannot follow now";
}

// Which answers turn the deck (end the guided chain's navigation): only
// the answer for a skill in the chain's first three places looks at the
// one after it; an empty or unknown next ends the chain, and so does a next
// whose own cool-down runs when the answer comes.
struct DeckTurnCase {
    const char* name;
    std::vector<std::int32_t> group;  // group 0; the chain is fired from 11
    std::vector<std::int32_t> other;  // group 5
    bool guided;
    std::uint32_t cools;  // a skill whose cool-down starts once the chain is listed
    std::uint32_t answered;
    bool ends;
};

class DeckTurn : public SkillUseResult, public ::testing::WithParamInterface<DeckTurnCase> {};

TEST_P(DeckTurn, OnlyTheFirstThreeOfTheGuidedChainLookAtTheNext) {
    const DeckTurnCase& c = GetParam();
    SetGroup(0, c.group);
    SetGroup(5, c.other);
    if (c.guided) {
        ASSERT_TRUE(list().ShowSkillNavi(0, 11));
    }
    if (c.cools != 0) list().StartCoolTime(CTableManager::FindSkill(c.cools), 0, false);
    const int before = list().GetSkillNaviGroup();
    UiMovie::ClearJournal();
    Answer(c.answered, 0);
    EXPECT_EQ(list().GetSkillNaviGroup(), c.ends ? -1 : before);
    EXPECT_EQ(Calls("AllClearSkillNavi").empty(), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeckTurn,
    ::testing::Values(DeckTurnCase{"no_chain", {11, 12, 13, 0}, {}, false, 0, 12, false},
                      DeckTurnCase{"next_empty", {11, 12, 0, 0}, {}, true, 0, 12, true},
                      DeckTurnCase{"next_unknown", {11, 12, 99, 0}, {}, true, 0, 12, true},
                      DeckTurnCase{"next_usable", {11, 12, 13, 0}, {}, true, 0, 12, false},
                      DeckTurnCase{"third_place_next_usable", {11, 12, 13, kCounted}, {}, true, 0, 13, false},
                      DeckTurnCase{"third_place_next_cooling", {11, 12, 13, kCounted}, {}, true, kCounted, 13, true},
                      DeckTurnCase{"fourth_place", {11, 12, 13, kCounted}, {}, true, 0, kCounted, false},
                      DeckTurnCase{"another_group", {11, 12, 13, 0}, {0, 0, 0, kCounted}, true, 0, kCounted, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While a chain runs the page's deck bonus counts for its skills; a skill
// the active groups do not hold is answered as outside any chain.
TEST_F(SkillUseResult, ASkillOutsideTheActiveGroupsIsAnsweredAsOutsideTheChain) {
    SetGroup(0, {11, 12, 13, 0});
    ASSERT_TRUE(list().ShowSkillNavi(0, 11));
    const TB_DECK_BONUS bonus = qmtest::DeckBonusRow(1, 1, 0.2f);
    player().SetUsingDeckBonus(&bonus);
    Answer(12, 0);
    EXPECT_NEAR(CoolMs(12), 3000.0f * 0.8f, 1.0f) << "in the chain: the deck bonus";
    Answer(kCounted, 0);
    EXPECT_NEAR(CoolMs(kCounted), static_cast<float>(kCoolMs), 1.0f) << "outside: none";
    EXPECT_EQ(list().GetSkillNaviGroup(), 0) << "and the chain goes on";
    player().SetUsingDeckBonus(nullptr);
}

TEST_F(SkillUseResult, AnAcceptedSkillLiftsAKnockedDownPlayer) {
    player().SetHitDown(true);
    Answer(11, 0);
    EXPECT_FALSE(player().IsHitDown());
}

TEST_F(SkillUseResult, AForcedAnswerResetsTheRepeatedAttacksAndSpendsNoUse) {
    InRoguelikeMaze(true);
    player().SetRepeatedAttackCount(4);
    AnswerForced(kCounted, 0);
    EXPECT_EQ(player().GetRepeatedAttackCount(), 0);
    EXPECT_EQ(Uses(), 3);
}

}  // namespace

}  // namespace skill_use_result_test

// The roguelike mode's upgrade catalogues: the skill records of the local
// player's class, the status records for every class, the highest level a
// skill's next-skill chain reaches, and when a world change builds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Manager/CRoguelikeGameModeManager.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SKILL.h"

namespace roguelike_catalogs_test {

namespace {

constexpr int kClass = 3;  // the fixture's local player

TB_MODE_BI_UPGRADE Upgrade(std::uint32_t key, std::uint8_t cls, std::uint8_t kind, std::uint32_t target,
                           std::uint32_t amount, std::uint32_t price, const wchar_t* icon) {
    TB_MODE_BI_UPGRADE r{};
    r.key = key;
    r.characterClass = cls;
    r.upgradeKind = kind;
    r.targetId = target;
    r.amount = amount;
    r.price = price;
    r.iconName = icon;
    return r;
}

TB_SKILL Skill(std::uint32_t key, std::uint8_t level, std::uint32_t next, std::uint32_t divergenceA = 0,
               std::uint32_t divergenceB = 0, std::uint32_t divideId = 0) {
    TB_SKILL r{};
    r.key = key;
    r.divideId = divideId;
    r.level = level;
    r.nextSkillId = next;
    r.divergenceKeyA = divergenceA;
    r.divergenceKeyB = divergenceB;
    return r;
}

TB_DIVERGENCE Branch(std::uint32_t key, std::uint32_t skillId) {
    TB_DIVERGENCE r{};
    r.key = key;
    r.effectKind = 4;
    r.effectValue = skillId;
    return r;
}

TB_OPTION_STRING Option(std::uint16_t key, std::uint16_t text, std::uint8_t format) {
    TB_OPTION_STRING r{};
    r.key = key;
    r.nameTextId = text;
    r.valueFormat = format;
    return r;
}

// The skill-upgrade records the mode holds, counted through its read access.
std::size_t SkillRecordCount(const CRoguelikeGameModeManager& mode) {
    std::size_t n = 0;
    while (mode.GetSkillUpgrade(static_cast<int>(n))) ++n;
    return n;
}

class RoguelikeCatalogs : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        mode().Release();
        mode().ClearSkillEntries();
    }
    void TearDown() override {
        mode().Release();
        mode().ClearSkillEntries();
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({});
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_DIVERGENCE>({});
        PlayMessagesTest::TearDown();
    }
    static CRoguelikeGameModeManager& mode() { return CRoguelikeGameModeManager::GetInstance(); }

    // Two skills of the player's class (one with a next-skill chain and a
    // divergence), one of another class, and three status rows.
    static void LoadSampleCatalogue() {
        qmtest::LoadTableRows<TB_SKILL>({Skill(3001, 1, 3002, 0, 0, 77), Skill(3002, 2, 3003), Skill(3003, 3, 0, 0, 51),
                                         Skill(3100, 1, 0, 0, 0, 78), Skill(3200, 4, 0)});
        qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(51, 3200)});
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({
            Upgrade(10, kClass, 0, 3001, 2, 0, L"icon_a"),
            Upgrade(11, kClass, 1, 3001, 0, 30, L"icon_a_level"),
            Upgrade(12, kClass, 2, 3001, 3, 20, L"icon_a_uses"),
            Upgrade(13, kClass, 0, 3100, 5, 0, L"icon_b"),
            Upgrade(14, 5, 0, 3001, 9, 0, L"icon_other_class"),
            Upgrade(20, 0, 0, 1, 15, 40, L"icon_power"),
            Upgrade(21, 0, 0, 2, 125, 45, L"icon_rate"),
            Upgrade(22, 0, 0, 3, 7, 50, L"icon_none"),
        });
        qmtest::LoadTableRows<TB_OPTION_STRING>({Option(201, 900, 0), Option(202, 901, 1)});
    }
};

TEST_F(RoguelikeCatalogs, SkillRecordsFollowTheClassRowsByKind) {
    LoadSampleCatalogue();
    mode().BuildCatalogs();

    ASSERT_EQ(SkillRecordCount(mode()), 2u) << "the other class's row makes no record";
    const RoguelikeSkillUpgrade* a = mode().FindSkillUpgrade(3001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->iconPath, L"icon_a.png") << "the first row's icon names the record";
    EXPECT_EQ(a->level, 1);
    EXPECT_EQ(a->maxLevel, 3 + 4) << "chain 3001 > 3002 > 3003 (level 3) plus divergence skill 3200 (level 4)";
    EXPECT_EQ(a->maxUses, 2);
    EXPECT_EQ(a->baseMaxUses, 2);
    EXPECT_EQ(a->levelUpShopId, 11u);
    EXPECT_EQ(a->levelUpPrice, 30);
    EXPECT_EQ(a->addUsesShopId, 12u);
    EXPECT_EQ(a->usesPerPurchase, 3);
    EXPECT_EQ(a->addUsesPrice, 20);
    EXPECT_TRUE(a->IsUntouched());
    const RoguelikeSkillUpgrade* b = mode().FindSkillUpgrade(3100);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->maxLevel, 0) << "a skill without a next skill has no levels to buy";
    EXPECT_EQ(b->levelUpShopId, 0u);
    // The base uses reach the quick slots by the skills' divide ids.
    EXPECT_EQ(mode().GetSkillUseCount(77), 2);
    EXPECT_EQ(mode().GetSkillUseCount(78), 5);
}

TEST_F(RoguelikeCatalogs, StatusRecordsTakeTheirOptionNameAndValueFormat) {
    LoadSampleCatalogue();
    mode().BuildCatalogs();

    struct Case {
        std::uint32_t row;
        std::wstring name, value, icon;
        std::int32_t price;
    };
    const auto& records = mode().StatusUpgrades();
    ASSERT_EQ(records.size(), 3u);
    for (const Case& c : {Case{20, L"HP", L"15", L"icon_power.png", 40}, Case{21, L"Strength", L"12.5%", L"icon_rate.png", 45},
                          Case{22, L"", L"", L"icon_none.png", 50}}) {
        SCOPED_TRACE(c.row);
        const auto it = records.find(c.row);
        ASSERT_NE(it, records.end());
        EXPECT_EQ(it->second.shopId, c.row);
        EXPECT_EQ(it->second.name, c.name);
        EXPECT_EQ(it->second.valueText, c.value);
        EXPECT_EQ(it->second.iconPath, c.icon);
        EXPECT_EQ(it->second.price, c.price);
        EXPECT_EQ(it->second.level, 0);
    }
}

TEST_F(RoguelikeCatalogs, MaximumLevelWalksTheNextSkillChain) {
    qmtest::LoadTableRows<TB_SKILL>({
        Skill(100, 1, 101), Skill(101, 2, 102), Skill(102, 3, 0),                   // plain chain
        Skill(110, 1, 111), Skill(111, 2, 0, 0, 52),                                // divergence B only
        Skill(120, 1, 121), Skill(121, 2, 0, 53),                                   // divergence without its row
        Skill(130, 1, 199),                                                         // next row missing
        Skill(140, 1, 141), Skill(141, 2, 142), Skill(142, 3, 140),                 // loop: ends at 142
        Skill(150, 1, 150),                                                         // a skill naming itself
        Skill(160, 6, 0),                                                           // no next skill
        Skill(170, 7, 0),
    });
    qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(52, 170)});
    struct Case {
        std::uint32_t skill;
        std::int32_t maxLevel;
    };
    for (const Case& c : {Case{100, 3}, Case{110, 2 + 7}, Case{120, 2}, Case{130, 0}, Case{140, 3}, Case{150, 1},
                          Case{160, 0}, Case{999, 0}}) {
        SCOPED_TRACE(c.skill);
        EXPECT_EQ(CRoguelikeGameModeManager::MaxSkillLevel(c.skill), c.maxLevel);
    }
}

// A looping chain ends at the last row it reached before the repeat, that
// row's divergence counted as an ending row's; each looping skill is told
// once however often the catalogues are built.
TEST_F(RoguelikeCatalogs, ALoopingChainGivesItsLastRowsLevelAndIsToldOnce) {
    qmtest::LoadTableRows<TB_SKILL>({
        Skill(640, 4, 640),                                 // a skill naming itself
        Skill(650, 1, 651), Skill(651, 2, 650, 54),         // A > B > A, B with a divergence
        Skill(170, 7, 0),
    });
    qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(54, 170)});
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({
        Upgrade(30, kClass, 1, 640, 0, 10, L"icon_self"),
        Upgrade(31, kClass, 1, 650, 0, 10, L"icon_pair"),
    });
    auto loopLines = [](std::uint32_t skill) {
        return uitest::LogLinesWith("Roguelike skill " + std::to_string(skill) + ": next-skill chain loops").size();
    };
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        mode().BuildCatalogs();
        const RoguelikeSkillUpgrade* self = mode().FindSkillUpgrade(640);
        const RoguelikeSkillUpgrade* pair = mode().FindSkillUpgrade(650);
        ASSERT_NE(self, nullptr);
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(self->maxLevel, 4);
        EXPECT_EQ(pair->maxLevel, 2 + 7);
    }
    EXPECT_EQ(loopLines(640), 1u);
    EXPECT_EQ(loopLines(650), 1u);
}

TEST_F(RoguelikeCatalogs, OnlyEnteringFromAnotherKindBuildsTheCatalogues) {
    LoadSampleCatalogue();
    constexpr int kRoguelike = CRoguelikeGameModeManager::kRoguelikeMazeKind;
    // From a district (no maze) into the roguelike maze: built.
    EXPECT_TRUE(mode().OnWorldKindChange(22, kRoguelike));
    ASSERT_EQ(SkillRecordCount(mode()), 2u);
    // A purchase made in the run, and its coins, survive the next roguelike
    // maze.
    mode().OnShopAnswer(0, 11, 40);
    ASSERT_EQ(mode().FindSkillUpgrade(3001)->level, 2);
    EXPECT_FALSE(mode().OnWorldKindChange(kRoguelike, kRoguelike));
    EXPECT_EQ(mode().FindSkillUpgrade(3001)->level, 2);
    EXPECT_EQ(mode().GetCoin(), 40);
    // Leaving for another kind keeps them too; coming back from it starts a
    // new run: rebuilt, and no coins left.
    EXPECT_FALSE(mode().OnWorldKindChange(kRoguelike, 5));
    EXPECT_EQ(mode().FindSkillUpgrade(3001)->level, 2);
    EXPECT_TRUE(mode().OnWorldKindChange(5, kRoguelike));
    EXPECT_EQ(mode().FindSkillUpgrade(3001)->level, 1);
    EXPECT_EQ(mode().GetCoin(), 0);
}

TEST_F(RoguelikeCatalogs, WithoutTheLocalPlayerTheSkillRecordsStay) {
    LoadSampleCatalogue();
    mode().BuildCatalogs();
    ASSERT_EQ(SkillRecordCount(mode()), 2u);
    m_player.reset();
    mode().BuildSkillUpgrades();
    EXPECT_EQ(SkillRecordCount(mode()), 2u);
}

}  // namespace

}  // namespace roguelike_catalogs_test

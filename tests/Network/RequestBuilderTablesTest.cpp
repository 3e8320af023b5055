// The golden tables together: every builder the command catalogue names is
// called by a row of one of them, so that no request goes out with bytes no
// table names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BuilderTableCheck.h"
#include "Network/Commands/CommandCatalogue.h"

namespace {

// Builders whose bytes no golden table names yet: movement, skill, monster
// and connection builders that later work added (some have byte checks in
// their own areas' tests, some none). A builder given a golden row leaves
// this list; a new builder in neither a table nor here fails.
const std::set<std::string> kNotYetInAGoldenTable = {
    "SendActionPoint", "SendClientLog", "SendDefensiveWeaponAttack", "SendEquipWindowNumber", "SendFlyJump",
    "SendGroundState", "SendJump", "SendKeepAliveAnswer", "SendLoopMotionEnd", "SendLoopMotionStart",
    "SendMonsterWrongPosition", "SendMotionSync", "SendMove", "SendMoveFrom", "SendMoveIgnoreMotionDelta",
    "SendMyPlayerActionSync", "SendMyPositionSync", "SendPingReport", "SendPositionCorrection", "SendSkillAim",
    "SendSkillFacing", "SendSkillStart", "SendSkillTargetInfo", "SendSkillUse", "SendSkillUseAt",
    "SendStanceChange", "SendTargetChange",
    "send_eSUB_CMD_CREATE_CHARACTER_REQ", "send_eSUB_CMD_MOVE_STOP",
};

TEST(RequestBuilderTables, EveryBuilderTheCatalogueNamesIsInAGoldenTable) {
    std::set<std::string> called;
    for (const auto& uses :
         {nettest::GoldenRequestBuilders(), nettest::ContentRequestBuilders(), nettest::RoomHelperRequestBuilders(),
          nettest::SkillAidRequestBuilders(), nettest::CharacterMonsterRequestBuilders(),
          nettest::SkillWindowRequestBuilders()}) {
        for (const nettest::BuilderUse& use : uses) called.insert(use.member);
    }
    std::set<std::string> missing;
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) {
        for (const std::string& builder : nettest::NamedBuilders(info)) {
            if (!called.count(builder)) missing.insert(builder);
        }
    }
    std::string list;
    for (const std::string& name : missing) list += "    \"" + name + "\",\n";
    EXPECT_EQ(missing, kNotYetInAGoldenTable) << "builders without a golden row:\n" << list;
}

}  // namespace

// NPCs entering and leaving the view through the play scene's handlers: the
// queue the registry builds them from at its pace, the leaving NPC's icon and
// every NPC mark icon, the log lines, and bodies that do not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"

#include "PlaySceneDelivery.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "RegistryFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/ReceiveTable.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"

namespace regtest::npc_view_test {
namespace {

class IconJournal : public IRegistryMapIcons {
public:
    void ClearMapIconCategory(int category) override { calls.push_back("clear " + std::to_string(category)); }
    void AddObjectMapIcon(VEventObject*) override { calls.push_back("add"); }
    void RemoveObjectMapIcon(std::uint32_t id) override { calls.push_back("remove " + std::to_string(id)); }
    std::vector<std::string> calls;
};

class NpcView : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        TB_NPC_PARTS parts{};
        parts.key = 9;
        parts.modelName = L"Monster\\Dummy\\Dummy.model";
        LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {parts});
        TB_NPC row{};
        row.key = 500;
        row.partsId = 9;   // parts row
        row.showDefault = 1;  // shown by default
        LoadRows<TB_NPC>("tb_NPC", {row});
        m_saved = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().mapIcons = &m_icons;
    }
    void TearDown() override {
        GetObjectMngNeighbours().mapIcons = m_saved;
        LoadRows<TB_NPC>("tb_NPC", {});
        LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {});
        RegistryTest::TearDown();
    }
    void Deliver(XPacket& built) {
        DeliverToPlayScene(m_scene, built);
    }
    static STNpcInfo Npc(std::uint32_t id, float x) {
        STNpcInfo info;
        info.objectId = id;
        info.header.x = x;
        info.header.direction = 90.0f;
        info.tableId = 500;
        return info;
    }
    void Enter(const std::vector<STNpcInfo>& npcs) {
        XPacket m(4, 19);
        ASSERT_TRUE(Wire::WriteRecord(m, STNpcInList{npcs}));
        Deliver(m);
    }
    void Leave(const std::vector<std::uint32_t>& ids) {
        XPacket m(4, 20);
        ASSERT_TRUE(Wire::WriteRecord(m, STObjectIdList{ids}));
        Deliver(m);
    }
    // The registry builds one queued NPC per half second.
    void BuildQueued() {
        while (m_registry->GetPendingNpcCount() > 0) m_registry->CreatePendingNpc(0.5f);
    }

    PlayScene m_scene;
    IconJournal m_icons;
    IRegistryMapIcons* m_saved = nullptr;
};

TEST_F(NpcView, EnteringNpcsAreQueuedAndBuiltAtTheRegistrysPace) {
    Enter({Npc(8001, 100.0f), Npc(8002, 200.0f)});
    EXPECT_FALSE(LogLinesWith("receive_eSUB_CMD_IN_INFO_NPC").empty());
    EXPECT_EQ(m_registry->GetPendingNpcCount(), 2);
    EXPECT_EQ(m_registry->GetNpc(8001u), nullptr);
    BuildQueued();
    CNpc* first = m_registry->GetNpc(8001u);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GetPosition().x, 100.0f);
    EXPECT_TRUE(first->IsShown());
    EXPECT_NE(m_registry->GetNpc(8002u), nullptr);
}

TEST_F(NpcView, ALeavingNpcClearsEveryNpcMarkIconAndIsDestroyed) {
    Enter({Npc(8001, 100.0f), Npc(8002, 200.0f)});
    BuildQueued();
    Leave({8001, 4711});  // the second id names no NPC: no icon work for it
    EXPECT_EQ(m_icons.calls, (std::vector<std::string>{"remove 8001", "clear 11", "clear 12"}));
    EXPECT_EQ(m_registry->GetNpc(8001u), nullptr);
    EXPECT_NE(m_registry->GetNpc(8002u), nullptr);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_OUT_INFO_NPC").size(), 1u);  // once, after the last id
}

TEST_F(NpcView, AnNpcLeavingBeforeItWasBuiltLeavesTheQueue) {
    Enter({Npc(8001, 100.0f)});
    Leave({8001});
    EXPECT_EQ(m_registry->GetPendingNpcCount(), 0);
    EXPECT_TRUE(m_icons.calls.empty());
}

// An NPC whose animations hold turns turns in place with them: the server's
// rotation only sets where it faces; its turn (each frame's entity pass)
// plays the turn motion of the side and turns while it plays.
TEST_F(NpcView, AnNpcWithTurnAnimationsTurnsToTheServersYawPlayingItsTurn) {
    qmtest::TempDir data;
    qmtest::WriteFile((std::filesystem::path(data.path()) / "NPC" / "Turner.anim").string(),
                      "anim 1 1 0 0 N_Stand 2.0\nanim 2 1 0 1 B_Stand 2.0\nanim 70 7 0 1 B_Turn_R 0.5\n"
                      "anim 72 8 0 1 B_Turn_L 0.5\n");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(data.path().c_str()));
    TB_NPC_PARTS parts{};
    parts.key = 9;
    parts.modelName = L"Monster\\Dummy\\Dummy.model";
    parts.animationName = L"NPC/Turner";
    LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {parts});
    Enter({Npc(8001, 100.0f)});
    BuildQueued();
    VisFile_cl::RemoveDataDirectory(data.path().c_str());
    CNpc* npc = m_registry->GetNpc(8001u);
    ASSERT_NE(npc, nullptr);
    const float start = npc->GetYaw();
    XPacket rotation(5, 33);
    rotation.Write<std::uint32_t>(8001);
    rotation.Write<float>(start + 80.0f);
    Deliver(rotation);
    EXPECT_FLOAT_EQ(npc->GetYaw(), start) << "the rotation turns nothing by itself";
    const bool worldWas = g_bWorldActive;
    g_bWorldActive = true;
    m_pTimer->SetTimeDifference(0.05f);
    VisGame_cl::RunEntityPass(0.05f);
    EXPECT_EQ(npc->GetCurMotion(), CMoverEx::MOTION_TURN_R);
    const float after = npc->GetYaw();
    EXPECT_GT(after, start);
    EXPECT_LT(after, start + 80.0f);
    // The turn's sequence ends: the NPC stands again, facing the yaw.
    for (int i = 0; i < 10; ++i) VisGame_cl::RunEntityPass(0.05f);
    EXPECT_NEAR(npc->GetYaw(), start + 80.0f, 1e-3f);
    EXPECT_EQ(npc->GetCurMotion(), CMoverEx::MOTION_STAND);
    // A turn of more than 90 degrees the other way plays the other turn at
    // once.
    XPacket back(5, 33);
    back.Write<std::uint32_t>(8001);
    back.Write<float>(start - 20.0f);
    Deliver(back);
    VisGame_cl::RunEntityPass(0.05f);
    EXPECT_EQ(npc->GetCurMotion(), CMoverEx::MOTION_TURN_L);
    m_pTimer->SetTimeDifference(0.0f);
    g_bWorldActive = worldWas;
}

TEST_F(NpcView, UnreadableBodiesChangeNothing) {
    XPacket in(4, 19);
    in.Write<std::int8_t>(2);  // two records announced, none there
    Deliver(in);
    XPacket out(4, 20);
    out.Write<std::int8_t>(3);
    out.Write<std::uint32_t>(8001);
    Deliver(out);
    EXPECT_EQ(m_registry->GetPendingNpcCount(), 0);
    EXPECT_TRUE(m_icons.calls.empty());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_IN_INFO_NPC : unreadable body").size(), 1u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_OUT_INFO_NPC").size(), 1u);  // the unreadable line only
}

}  // namespace
}  // namespace regtest::npc_view_test

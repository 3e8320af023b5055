// Social items coming into view and leaving it through the play scene's
// handlers: the registry's objects, the own item's map icon, the seats kept
// for users that are not loaded, the end of an item, and bodies that do not
// read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/CMyPlayer.h"
#include "GameObject/CPlayer.h"
#include "GameObject/CSocialItemObject.h"
#include "GameObject/ObjectMngNeighbours.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/XPacket.h"
#include "PlaySceneDelivery.h"
#include "RegistryFixture.h"
#include "Scene/PlayScene.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

namespace regtest {
namespace {

class IconJournal : public IRegistryMapIcons {
public:
    void ClearMapIconCategory(int) override {}
    void AddObjectMapIcon(VEventObject*) override {}
    void AddMoverMapIcon(std::uint32_t id) override { calls.push_back("add " + std::to_string(id)); }
    std::vector<std::string> calls;
};

class SocialItemView : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        TB_SOCIAL_ITEM row{};
        row.key = 3, row.f3 = 80, row.f10 = L"Bench", row.f11 = L"Props/Bench.model";
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row});
        m_saved = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().mapIcons = &m_icons;
        AddMyPlayer(1);
    }
    void TearDown() override {
        GetObjectMngNeighbours().mapIcons = m_saved;
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {});
        RegistryTest::TearDown();
    }
    static STSocialItemInInfo Placed(std::uint32_t id, std::uint32_t owner, float x) {
        STSocialItemInInfo record;
        record.info.objectId = id;
        record.info.ownerId = owner;
        record.info.socialItemId = 3;
        record.x = x;
        record.direction = 90.0f;
        return record;
    }
    void In(const STSocialItemInInfo& record) {
        XPacket m(45, 5);
        ASSERT_TRUE(Wire::WriteRecord(m, record));
        DeliverToPlayScene(m_scene, m);
    }
    void Infos(const std::vector<STSocialItemInInfo>& records) {
        XPacket m(45, 6);
        ASSERT_TRUE(Wire::WriteRecord(m, STSocialItemInfos{records}));
        DeliverToPlayScene(m_scene, m);
    }
    void Out(const STSocialItemInfo& info) {
        XPacket m(45, 7);
        ASSERT_TRUE(Wire::WriteRecord(m, info));
        DeliverToPlayScene(m_scene, m);
    }

    IconJournal m_icons;
    IRegistryMapIcons* m_saved = nullptr;
    PlayScene m_scene;
};

TEST_F(SocialItemView, EnteringItemsAreBuiltAndOnlyTheOwnGetsAnIcon) {
    In(Placed(900, 1, 100.0f));
    In(Placed(901, 2, 300.0f));
    CSocialItemObject* own = m_registry->GetSocialItemObject(900);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(m_registry->GetSocialItemObject(901), nullptr);
    EXPECT_EQ(own->GetOwnerID(), 1u);
    EXPECT_FLOAT_EQ(own->GetRadius(), 40.0f);  // the row's size, halved: SetInfo ran
    EXPECT_EQ(m_icons.calls, (std::vector<std::string>{"add 900"}));
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_IN").size(), 2u);

    // A repeat moves the item; it is not built twice.
    In(Placed(901, 2, 320.0f));
    EXPECT_FLOAT_EQ(m_registry->GetSocialItemObject(901)->GetPosition().x, 320.0f);
}

TEST_F(SocialItemView, AListBuildsEveryItemAndKeepsSeatsOfUsersNotLoaded) {
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    bench.info.users = {70, 71, 1};
    bench.info.slots[2] = {71, 4};  // only the second user has a seat on the wire
    bench.info.slots[3] = {1, 2};
    Infos({bench, Placed(901, 2, 300.0f)});
    EXPECT_NE(m_registry->GetSocialItemObject(900), nullptr);
    EXPECT_NE(m_registry->GetSocialItemObject(901), nullptr);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_INFOS").size(), 1u);

    // The loaded local player keeps no reservation; the others do.
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(1));
    const CObjectMng::SocialItemUseInfo first = m_registry->TakeSocialItemUseInfo(70);
    EXPECT_EQ(first, (CObjectMng::SocialItemUseInfo{70, 3, 900, 0, 0}));
    const CObjectMng::SocialItemUseInfo second = m_registry->TakeSocialItemUseInfo(71);
    EXPECT_EQ(second, (CObjectMng::SocialItemUseInfo{71, 3, 900, 2, 4}));
}

TEST_F(SocialItemView, ALeavingItemEndsAndDropsTheSeatsOfAbsentUsers) {
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    bench.info.users = {70};
    In(bench);
    ASSERT_TRUE(m_registry->HasSocialItemUseInfo(70));
    CSocialItemObject* item = m_registry->GetSocialItemObject(900);
    ASSERT_NE(item, nullptr);
    item->SetUsable(true);

    Out(bench.info);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(70));
    EXPECT_FALSE(item->IsUsable());
    EXPECT_FLOAT_EQ(item->GetDestroyCountdown(), CSocialItemObject::kDestroyDelay);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_OUT").size(), 1u);
    // A second later the item asks to go, and the registry's frame removes it.
    m_pTimer->SetTimeDifference(0.6f);
    item->ThinkFunction();
    item->ThinkFunction();
    ASSERT_EQ(m_registry->GetDestroyRequestCount(), 1);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetSocialItemObject(900), nullptr);

    // An item that is not there: only the reservations go.
    STSocialItemInfo gone;
    gone.objectId = 950;
    gone.users = {71};
    m_registry->AddSocialItemUseInfo(71, 3, 950, 1, 1);
    Out(gone);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(71));
}

TEST_F(SocialItemView, UnreadableBodiesChangeNothing) {
    XPacket in(45, 5);
    in.Write<std::uint32_t>(900);  // the record stops after its id
    DeliverToPlayScene(m_scene, in);
    XPacket infos(45, 6);
    infos.Write<std::int8_t>(2);  // two records announced, none there
    DeliverToPlayScene(m_scene, infos);
    XPacket out(45, 7);
    out.Write<std::uint16_t>(1);
    DeliverToPlayScene(m_scene, out);
    EXPECT_EQ(m_registry->GetSocialItemObject(900), nullptr);
    EXPECT_TRUE(m_icons.calls.empty());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_IN : unreadable body").size(), 1u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_INFOS : unreadable body").size(), 1u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_OUT : unreadable body").size(), 1u);
}

}  // namespace
}  // namespace regtest

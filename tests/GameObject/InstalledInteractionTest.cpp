// The local player's interaction answers as the running client has them
// outside a personal room (the built-in service): the PickupItem key starts
// an interaction box's interaction through the current game scene, and a
// social-item use closes the in-game panel's window 36 when it is shown, and
// the quick slot's item key uses the inventory's item; observed on the wire
// and on the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/InterActionManager.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Network/Records/SocialItemRecords.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/XPacket.h"
#include "Scene/AbstractScene.h"
#include "Scene/GameCommonScene.h"
#include "Scene/SceneManager.h"
#include "Support/ScopedWorldType.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace regtest::installed_interaction_test {
namespace {

// A game scene with the bare scene's activation (the interaction does not
// depend on it).
class InteractionScene : public GameCommonScene {
public:
    InteractionScene() : GameCommonScene("InteractionScene") {}
    int ActivateScene() override { return AbstractScene::ActivateScene(); }
    int DeactivateScene() override { return AbstractScene::DeactivateScene(); }
};

class InstalledInteraction : public MyPlayerWireTest {
protected:
    qmtest::ScopedWorldType m_worldType{1};
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        InterActionManager::GetInstance().Init();
        InterActionManager::GetInstance().Reset();
        SetMyPlayerInteraction(nullptr);  // the built-in answers
        scenes.Init();
        scenes.RegisterScene(new InteractionScene);
        ASSERT_TRUE(scenes.ChangeSceneEx("InteractionScene", 0, 0.0f));
        scenes.Update(0.1f);
        ASSERT_TRUE(scenes.IsCurrentScene("InteractionScene"));
    }
    void TearDown() override {
        scenes.DeInit();
        InterActionManager::GetInstance().DeInit();
        UIManager::GetInstance().Shutdown();
        MyPlayerWireTest::TearDown();
    }
    std::vector<Request> Sent(std::uint8_t main, std::uint8_t sub) {
        const auto& requests = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        for (; m_sentSeen < requests.size(); ++m_sentSeen)
            m_sent.push_back({m_fNow, requests[m_sentSeen].first, requests[m_sentSeen].second});
        std::vector<Request> out;
        for (Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(std::move(r));
        return out;
    }

    SceneManager& scenes = SceneManager::GetInstance();
};

// A timed interaction box in front of the player: the PickupItem key's use
// hands it to the scene, which binds the box's event to the player and tells
// the server (17, 121: phase 0 and the box's event id).
TEST_F(InstalledInteraction, ThePickUpKeyStartsTheBoxsInteractionThroughTheGameScene) {
    TB_INTERACTION_OBJECT row{};
    row.key = 20, row.type = 0, row.range = 100, row.timeMs = 2000;
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {row});
    auto* object = Add<CInteractiveObject>("CInteractiveObject", 30, hkvVec3(50, 0, 0));
    object->SetInteractionId(20);
    InterActionManager::GetInstance().AddObject(object, InterActionManager::KIND_INTERACTIVE);
    VInterActionBox box(41, hkvVec3(50, 0, 0), {}, 20);
    object->SetInterActionBox(&box);
    object->SetVisible(true);
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetDropObjectID(), 30u);
    EXPECT_EQ(me->ActionPickup(nullptr), 1);
    EXPECT_EQ(me->GetEventObjectID(), 41u);
    const std::vector<Request> sent = Sent(17, 121);
    ASSERT_EQ(sent.size(), 1u);
    XPacket view = sent[0].frame.View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 0);
    EXPECT_EQ(view.Read<std::uint32_t>(), 41u);
    object->SetInterActionBox(nullptr);
}

// Using a social item while the panel shows window 36 closes it; the use
// goes out (45, 2) either way.
TEST_F(InstalledInteraction, ASocialItemUseClosesWindow36WhenItIsShown) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    QuillmarchUIBase_cl* window = panel->GetDialog(36);
    ASSERT_NE(window, nullptr);
    TB_SOCIAL_ITEM row{};
    row.key = 3, row.footprint = 80, row.maxUsers = 2, row.resourceName = L"Bench";
    row.modelName = L"Props/Bench.model";
    row.idleEffect = L"Sit", row.idleSound = L"0", row.endEffect = L"0", row.endSound = L"0";
    LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row});
    STSocialItemInInfo record;
    record.info.objectId = 900, record.info.socialItemId = 3;
    record.x = 50;
    CSocialItemObject* item = m_registry->CreateSocialItemObject(record);
    ASSERT_NE(item, nullptr);
    item->SetInfo(record.info);

    // The window loaded (its root value bound) and shown, as the player has it.
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\systemmenu.gfx");
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(window->GetRootValueName(), nullptr);
    ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(movie), window->GetRootValueName()));
    ASSERT_TRUE(window->IsLoaded());
    window->SetVisible(true);
    ASSERT_TRUE(window->IsVisible());
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    me->SetDropTarget(900);
    me->SetSocialItemReady(true);
    me->UseSocialItem();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(Sent(45, 2).size(), 1u);
}

// The UseItem1 key with a potion on the first item quick slot: the
// inventory window's slot holding it gives the use its bag, slot and serial
// (8, 17); while the slot shows the item's cool-down, or once the item has
// left the bag, the key sends nothing.
TEST_F(InstalledInteraction, TheItemKeyUsesTheInventorysItemUnlessItCoolsDownOrIsGone) {
    constexpr std::uint32_t kPotion = 5201;
    TB_ITEM item{};
    item.key = kPotion, item.classifyId = 61, item.stackLimit = 10, item.coolDownGroup = 4, item.coolDownTime = 30000;
    TB_ITEM_CLASSIFY classify{};
    classify.key = 61, classify.equipSlot = 200, classify.placeFlags = 255, classify.useType = 116;
    LoadRows<TB_ITEM>("tb_Item", {item});
    LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {classify});
    auto* inventory = FindInGameDialog<InventoryDialog_cl>();
    ASSERT_NE(inventory, nullptr);
    // The panel's icon manager, which shows (and so keeps) the slots' cool-downs.
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\ingame.gfx");
    ASSERT_NE(movie, nullptr);
    ScaleformListener_cl::BindMovieValue(GetInGamePanel(), "IconManager",
                                         UiMovie::AddClip(UiMovie::Root(movie), "IconManager"));
    ASSERT_TRUE(inventory->SetOpenSlots(2, 2, 16));
    STItemInfo potion;
    potion.itemId = static_cast<std::int32_t>(kPotion);
    potion.serial = 0x5566778899LL;
    potion.count = 3;
    ASSERT_TRUE(inventory->AddItem(2, 6, potion, false));
    CMySkillList::GetInstance().SetItemQuickSlot(0, potion.serial, kPotion);
    const int key = COptionManager::GetInstance().m_Key.GetKey(CKeyOption::UseItem1);

    EXPECT_EQ(me->InputProcess(key, CMyPlayer::eKeyState_Press), 1);
    std::vector<Request> uses = Sent(8, 17);
    ASSERT_EQ(uses.size(), 1u);
    XPacket view = uses[0].frame.View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 2u);
    EXPECT_EQ(view.Read<std::uint16_t>(), 6u);
    EXPECT_EQ(view.Read<std::int64_t>(), 0x5566778899LL);
    EXPECT_EQ(view.Read<std::uint8_t>(), 1u);

    inventory->StartGroupCoolTime(4, kPotion);  // the use's answer starts the group's cool-down
    me->InputProcess(key, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(Sent(8, 17).size(), 1u) << "cooling down";

    inventory->ClearBag(2);
    CItemCoolTimeManager::GetInstance().Reset();
    me->InputProcess(key, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(Sent(8, 17).size(), 1u) << "no longer in the bag";
    CMySkillList::GetInstance().SetItemQuickSlot(0, 0, 0);
}

}  // namespace
}  // namespace regtest::installed_interaction_test

// The login backgrounds: the list from tb_Character_Background (owned kinds,
// order, the chosen and default one), choosing and showing one only while
// the login scene is current, the enter-server and background-change
// answers, and the landscape list the selection panel's movie receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ScopedWorld.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_CHARACTER_BACKGROUND.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "../UI/UITestSupport.h"
#include "BoxRows.h"

namespace {

TB_CHARACTER_BACKGROUND Background(std::uint32_t id, std::uint16_t order, std::uint16_t kind, std::uint16_t title,
                                   const wchar_t* scene) {
    TB_CHARACTER_BACKGROUND row{};
    row.key = id;
    row.order = order;
    row.kind = kind;
    row.nameTextId = title;
    row.sceneName = scene;
    return row;
}

class LoginBackgrounds : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // 1102 is the default (kind 0), 1103 free, 1101 and 1104 must be
        // owned; 1104 has no scene; 1101's scene file does not exist.
        qmtest::LoadTableRows<TB_CHARACTER_BACKGROUND>({
            Background(1101, 3, 2, 701, L"Nowhere"),
            Background(1102, 1, 0, 702, L"District_1"),
            Background(1103, 2, 1, 0, L"Maze_1"),
            Background(1104, 0, 5, 0, L""),
        });
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(701, L"Castle"), uitest::TextRow(702, L"Field")});
        Manager().Reset();
        COptionManager::GetInstance().m_iBackgroundID = 0;
        uitest::ResetParserSocket();
        CDebugLog::ClearAll();
        m_previousCamera = g_spMainCamera;
    }
    void TearDown() override {
        SceneManager::GetInstance().DeInit();
        // A shown background leaves its scene loaded (the ground, terrains
        // and zones) and the world flags of a loaded world, as the client
        // does until its next world replaces it; the login scene also made
        // a main camera. Later tests expect no world and their own camera.
        m_world.World().UnloadWorld();
        g_bWorldLoaded = 0;
        g_bInMaze = g_bWasInMaze = 0;
        g_bChangingWorld = false;
        g_spMainCamera = m_previousCamera;
        m_previousCamera = nullptr;
        Manager().Reset();
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_CHARACTER_BACKGROUND>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    static CLoginBackgroundManager& Manager() { return CLoginBackgroundManager::GetInstance(); }
    static std::vector<std::uint32_t> Ids() {
        std::vector<std::uint32_t> ids;
        for (const LoginBackgroundEntry& entry : Manager().GetList()) ids.push_back(entry.row->key);
        return ids;
    }
    // The login scene current in the scene manager.
    LoginScene* EnterLogin() {
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        EXPECT_TRUE(scenes.ChangeSceneEx("LoginScene", 0, 0.0f));
        scenes.Update(0.1f);
        EXPECT_TRUE(scenes.IsCurrentScene("LoginScene"));
        return dynamic_cast<LoginScene*>(scenes.GetScene("LoginScene"));
    }
    static void Deliver(LoginScene& scene, XPacket& packet) {
        ASSERT_TRUE(packet.SetCursor(2));
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        scene.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
    }
    qmtest::ScopedWorld m_world{2};
    VSmartPtr<CLogicCamera_cl> m_previousCamera;
};

TEST_F(LoginBackgrounds, TheListIsSortedOwnedByKindAndChosenOnce) {
    EXPECT_EQ(Manager().GetCurrentBackground(), 0u);  // empty list
    Manager().Load(1103);
    EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{1104, 1102, 1103, 1101}));
    EXPECT_EQ(Manager().GetCurrentBackground(), 1103u);
    EXPECT_EQ(Manager().GetCurrentIndex(), 2);
    EXPECT_TRUE(Manager().IsOwned(1102));
    EXPECT_TRUE(Manager().IsOwned(1103));
    EXPECT_FALSE(Manager().IsOwned(1101));
    EXPECT_FALSE(Manager().IsOwned(9999));
    EXPECT_FALSE(Manager().IsSelectable(1103));  // the current one
    EXPECT_TRUE(Manager().IsSelectable(1101));
    EXPECT_FALSE(Manager().IsSelectable(9999));
    // A second load in the same run keeps the first list and choice.
    Manager().Load(1101);
    EXPECT_EQ(Manager().GetCurrentBackground(), 1103u);
    // An unknown preferred id falls back to the default.
    Manager().Reset();
    Manager().Load(777);
    EXPECT_EQ(Manager().GetCurrentBackground(), 1102u);
    const std::uint32_t owned[] = {1101, 4242};
    Manager().SetOwned(owned);
    EXPECT_TRUE(Manager().IsOwned(1101));
    EXPECT_FALSE(Manager().IsOwned(1104));
}

TEST_F(LoginBackgrounds, ChoosingAndShowingNeedTheLoginScene) {
    Manager().Load(1102);
    COptionManager::GetInstance().m_iBackgroundID = 0;
    EXPECT_FALSE(Manager().Select(1103, true));
    EXPECT_FALSE(Manager().Apply(1103));
    EXPECT_EQ(Manager().GetCurrentBackground(), 1102u);
    EXPECT_EQ(COptionManager::GetInstance().m_iBackgroundID, 0);

    ASSERT_NE(EnterLogin(), nullptr);
    EXPECT_FALSE(Manager().Select(9999, true));
    EXPECT_TRUE(Manager().Select(1103, true));
    EXPECT_EQ(Manager().GetCurrentBackground(), 1103u);
    EXPECT_EQ(COptionManager::GetInstance().m_iBackgroundID, 1103);
    // Not quiet: the answer is false, the choice is made all the same.
    EXPECT_FALSE(Manager().Select(1102, false));
    EXPECT_EQ(Manager().GetCurrentBackground(), 1102u);
    // A background without a scene changes nothing; one with a scene loads
    // it behind the login panels.
    EXPECT_FALSE(Manager().Apply(1104));
    EXPECT_EQ(Manager().GetAppliedBackground(), 1102u);
    EXPECT_TRUE(Manager().Apply(1103));
    EXPECT_EQ(Manager().GetAppliedBackground(), 1103u);
    EXPECT_EQ(m_world.World().GetScenePath(), "World/Scenes/Maze_1.vscene");
    EXPECT_TRUE(uitest::LogHas("LoginScene::LoadLoginWorld - World/Scenes/Maze_1.vscene"));
    // A scene file that cannot be loaded is logged.
    EXPECT_TRUE(Manager().Apply(1101));
    EXPECT_TRUE(uitest::LogHas("World/Scenes/Nowhere.vscene did not load"));
}

TEST_F(LoginBackgrounds, TheLoginSceneShowsTheChosenBackgroundWhenItActivates) {
    COptionManager::GetInstance().m_iBackgroundID = 1103;
    ASSERT_NE(EnterLogin(), nullptr);
    EXPECT_EQ(Manager().GetCurrentBackground(), 1103u);
    EXPECT_EQ(Manager().GetAppliedBackground(), 1103u);
    EXPECT_EQ(m_world.World().GetScenePath(), "World/Scenes/Maze_1.vscene");
}

TEST_F(LoginBackgrounds, TheServerAnswersOwnChooseAndChangeTheBackground) {
    LoginScene* scene = EnterLogin();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Manager().GetCurrentBackground(), 1102u);
    // Entering the server: 1101 becomes owned and chosen; the selection
    // shows it on its next entry.
    STEnterServerResult entered;
    entered.accountKey = 5;
    entered.backgrounds.entryValue = 1101;
    entered.backgrounds.entries = {{1101, 0}};
    XPacket enter(2, 20);
    ASSERT_TRUE(Wire::WriteRecord(enter, entered));
    Deliver(*scene, enter);
    EXPECT_TRUE(Manager().IsOwned(1101));
    EXPECT_EQ(Manager().GetCurrentBackground(), 1101u);
    EXPECT_NE(scene->GetFlags() & LoginScene::kFlagReapplyBackground, 0u);
    // A refused change shows the code's box and keeps the background.
    scenetest::LoadBoxRows({55126}, L"Body");
    XPacket refused(3, 44);
    refused.Write<std::uint32_t>(0);
    refused.Write<std::uint32_t>(1103);
    refused.Write<std::uint32_t>(55126);
    Deliver(*scene, refused);
    EXPECT_TRUE(uitest::LogHas("box 55126"));
    EXPECT_EQ(Manager().GetCurrentBackground(), 1101u);
    // An accepted change is chosen quietly and shown behind the effect.
    XPacket changed(3, 44);
    changed.Write<std::uint32_t>(0);
    changed.Write<std::uint32_t>(1103);
    changed.Write<std::uint32_t>(0);
    Deliver(*scene, changed);
    EXPECT_EQ(Manager().GetCurrentBackground(), 1103u);
    const unsigned both = LoginScene::kFlagStartEffect | LoginScene::kFlagBackgroundOnly;
    EXPECT_EQ(scene->GetFlags() & both, both);
    scenetest::UnloadBoxRows();
}

TEST_F(LoginBackgrounds, TheSelectionPanelListsTheLandscapes) {
    Manager().Load(1103);
    const std::uint32_t owned[] = {1101};
    Manager().SetOwned(owned);
    VScaleformMovieInstance* movie = uitest::ShowPanel(CharacterSelectPanel_cl::kClassName);
    ASSERT_NE(movie, nullptr);
    const auto lists = UiMovie::Calls(movie, "SetLandScapeList");
    ASSERT_FALSE(lists.empty());
    const auto& call = lists.back();
    EXPECT_EQ(call.Arg(1).GetInt(), 2);  // the chosen one's index
    struct Expected {
        const wchar_t* title;
        const wchar_t* image;
        int id;
        bool locked;
    };
    const Expected expected[] = {
        {L"", L".png", 1104, true},
        {L"Field", L"District_1.png", 1102, false},
        {L"", L"Maze_1.png", 1103, false},
        {L"Castle", L"Nowhere.png", 1101, false},
    };
    ASSERT_EQ(call.Arg(0).GetArraySize(), std::size(expected));
    for (std::uint32_t i = 0; i < std::size(expected); ++i) {
        Scaleform::GFx::Value item, member;
        call.Arg(0).GetElement(i, &item);
        item.GetMember("sTitle", &member);
        EXPECT_EQ(member.GetStringW(), expected[i].title) << i;
        item.GetMember("sImagePath", &member);
        EXPECT_EQ(member.GetStringW(), expected[i].image) << i;
        item.GetMember("nId", &member);
        EXPECT_EQ(member.GetInt(), expected[i].id) << i;
        item.GetMember("bIsLock", &member);
        EXPECT_EQ(member.GetBool(), expected[i].locked) << i;
    }
    const auto chosen = UiMovie::Calls(movie, "SetLandScapeSelectedID");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back().Arg(0).GetInt(), 1103);
}

}  // namespace

// The social item window over the movie journal and a loopback connection:
// the take-over of the used object by the social-item handlers, the time
// left on the server's clock, the other users' starts and ends, the close
// button, the hover, the cancel key and a take-over before the client knows
// the server's time.
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "System/LoadTimeObjects.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace social_item_window_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

constexpr std::uint32_t kMe = 5, kOther = 6, kThird = 7, kOwner = 40;
constexpr std::uint32_t kObject = 900, kItem = 710001;
constexpr std::uint16_t kSocialKey = 71;
constexpr std::int64_t kNow = 2'000'000;
constexpr std::uint64_t kNinetyMinutesMs = 90ull * 60 * 1000;

class SocialItemWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        TB_SOCIAL_ITEM social{};
        social.key = kSocialKey;
        social.nameTextId = 18100;
        social.maxUsers = 4;
        qmtest::LoadTableRows<TB_SOCIAL_ITEM>({social});
        TB_ITEM item{};
        item.key = kItem;
        item.grade = 2;
        item.scriptId = 5;
        item.classifyId = 71;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 71;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_ITEM_SCRIPT script{};
        script.key = 5;
        script.iconName = L"icon_bench";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18100, L"Bench"), uitest::TextRow(18037, L"Left")});
        SetClock(true, kNow);
        RunLoadTimeList();
        RegisterGamePluginTypes();  // the social item is an entity
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<SocialItemUseDialog_cl>(SocialItemUseDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        clip = UiMovie::AddClip(root, "SocialClip");
        Clean();
    }
    void TearDown() override {
        SetClock(false, 0);
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_SOCIAL_ITEM>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    static void SetClock(bool valid, std::int64_t now) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = valid;
        clock.m_i64ServerTime = now;
    }
    void Clean() {
        UiMovie::ClearJournal();
        server.ClearFrames();
    }
    template <class Body>
    void Deliver(std::uint8_t sub, const Body& body) {
        XPacket built(45, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, body));
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    static STSocialItemInfo Info(std::vector<std::uint32_t> users) {
        STSocialItemInfo info;
        info.objectId = kObject;
        info.ownerId = kOwner;
        info.itemId = kItem;
        info.socialItemId = kSocialKey;
        info.socialValue64 = kNinetyMinutesMs;
        info.users = std::move(users);
        return info;
    }
    void PlaceObject(std::vector<std::uint32_t> users) {
        STSocialItemInInfo in;
        in.info = Info(std::move(users));
        Deliver(5, in);
        ASSERT_NE(g_pObjectMng->GetSocialItemObject(kObject), nullptr);
    }
    void Use(std::uint32_t user, std::vector<std::uint32_t> users) {
        STSocialItemUseResult use;
        use.userId = user;
        use.info = Info(std::move(users));
        Deliver(2, use);
    }
    void Stop(std::uint32_t user, std::vector<std::uint32_t> users) {
        STSocialItemStopResult stop;
        stop.userId = user;
        stop.info = Info(std::move(users));
        Deliver(3, stop);
    }
    // The movie arrives for the toggle that waits for it.
    void LoadMovie() {
        window->RegisterCallbacks();
        Fire(movie, "onLoadSocialItem", {clip});
        window->Update(0.0f);
    }
    // The window showing the object the local player uses (the other user
    // beside it), as the handlers bring it up.
    void TakeOver() {
        PlaceObject({kOther});
        Use(kMe, {kOther, kMe});
        LoadMovie();
        ASSERT_TRUE(window->IsOpen());
        ASSERT_TRUE(window->IsActive());
    }
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        return UiMovie::Find(EntryKind::Invoke, movie, function);
    }
    // The (45, 3) requests the server got, by their object ids.
    std::vector<std::uint32_t> StopsSent(std::size_t expected) {
        if (expected > 0)
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        else
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        std::vector<std::uint32_t> ids;
        for (const qmloop::ReceivedFrame& frame : server.GetFrames()) {
            if (frame.Main() != 45 || frame.Sub() != 3 || frame.body.size() != 6) {
                ADD_FAILURE() << "another request: " << int(frame.Main()) << ", " << int(frame.Sub());
                continue;
            }
            ids.push_back(frame.body[2] | frame.body[3] << 8 | frame.body[4] << 16 |
                          static_cast<std::uint32_t>(frame.body[5]) << 24);
        }
        return ids;
    }
    void Frame(std::int64_t now) {
        SetClock(true, now);
        window->Update(0.016f);
    }

    qmloop::LoopbackServer server;
    std::optional<qmtest::ScopedLocalPlayer> me;
    PlayScene scene;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root, clip;
    SocialItemUseDialog_cl* window = nullptr;
};

TEST_F(SocialItemWindowTest, TheLocalPlayersUseOpensTheWindowWithTheObjectsTimeAndPlaces) {
    TakeOver();
    const auto init = Calls("InitSocialItem");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_NE(init[0].path.find("SocialClip"), std::string::npos);
    ASSERT_EQ(init[0].args.size(), 9u);
    EXPECT_EQ(init[0].Arg(0).GetStringW(), L"icon_bench.png");
    EXPECT_EQ(init[0].Arg(1).GetStringW(), L"Icon/Item/System/slot_mask_2.png");
    EXPECT_EQ(init[0].Arg(2).GetStringW(), L"Bench");
    EXPECT_EQ(init[0].Arg(3).GetStringW(), L"Left");
    EXPECT_EQ(init[0].Arg(4).GetInt(), 1);
    EXPECT_EQ(init[0].Arg(5).GetInt(), 30);
    EXPECT_TRUE(init[0].Arg(6).GetBool());  // two of four places taken
    EXPECT_EQ(init[0].Arg(7).GetInt(), 2);
    EXPECT_EQ(init[0].Arg(8).GetInt(), 4);
    EXPECT_EQ(window->GetSocialObjectId(), kObject);
    EXPECT_EQ(window->GetItemId(), static_cast<std::int32_t>(kItem));
    EXPECT_EQ(window->GetDurationSeconds(), 5400);
    EXPECT_EQ(window->GetStartServerTime(), kNow);
}

TEST_F(SocialItemWindowTest, OtherUsersUpdateThePlacesAndTheOwnEndClosesTheWindow) {
    TakeOver();
    Clean();
    Use(kThird, {kOther, kMe, kThird});
    Use(kThird, {kOther, kMe, kThird, kOwner});  // the owner takes no place
    Stop(kOther, {kMe, kThird});
    const auto counts = Calls("UpdateSocialUserNum");
    ASSERT_EQ(counts.size(), 3u);
    const int expected[3][2] = {{1, 3}, {1, 3}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counts[i].Arg(0).GetBool(), expected[i][0] == 1) << i;
        EXPECT_EQ(counts[i].Arg(1).GetInt(), expected[i][1]) << i;
        EXPECT_EQ(counts[i].Arg(2).GetInt(), 4) << i;
    }
    EXPECT_TRUE(window->IsOpen());
    // Another object's news leaves the window alone.
    STSocialItemUseResult elsewhere;
    elsewhere.userId = kMe;
    elsewhere.info = Info({kMe});
    elsewhere.info.objectId = kObject + 1;
    Deliver(2, elsewhere);
    EXPECT_TRUE(window->IsOpen());
    Stop(kMe, {kThird});  // the answer to the own stop
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(window->GetSocialObjectId(), 0u);
}

TEST_F(SocialItemWindowTest, TheItemLeavingTheWorldClosesTheWindowThatShowsIt) {
    TakeOver();
    STSocialItemInfo other = Info({});
    other.objectId = kObject + 1;
    Deliver(7, other);  // another item goes
    EXPECT_TRUE(window->IsOpen());
    Deliver(7, Info({kOther, kMe}));
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->IsActive());
}

TEST_F(SocialItemWindowTest, ClearingTheRegistrysItemsClosesTheWindowOfTheOwnUse) {
    TakeOver();
    ASSERT_TRUE(window->IsOpen());
    g_pObjectMng->DestroyAllForChannelChange();
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(SocialItemWindowTest, TheTimeLeftGoesToTheMovieOnlyWhenTheMinuteChanges) {
    TakeOver();
    Clean();
    Frame(kNow);       // 1:30 as shown
    Frame(kNow + 1);   // 1:29
    Frame(kNow + 30);  // still 1:29
    Frame(kNow + 60);  // still 1:29
    Frame(kNow + 61);  // 1:28
    const auto updates = Calls("UpdateSocialRemainTime");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].Arg(0).GetInt(), 1);
    EXPECT_EQ(updates[0].Arg(1).GetInt(), 29);
    EXPECT_EQ(updates[1].Arg(1).GetInt(), 28);
    // An overrun shows negative figures as they come.
    Clean();
    Frame(kNow + 5400 + 3 * 3600 + 120);
    const auto overrun = Calls("UpdateSocialRemainTime");
    ASSERT_EQ(overrun.size(), 1u);
    EXPECT_EQ(overrun[0].Arg(0).GetInt(), -3);
    EXPECT_EQ(overrun[0].Arg(1).GetInt(), -2);
}

TEST_F(SocialItemWindowTest, WithoutServerTimeAtTheTakeOverTheFullDurationShowsUntilOneArrives) {
    SetClock(false, 0);
    TakeOver();
    EXPECT_FALSE(window->HasStartTime());
    const auto init = Calls("InitSocialItem");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].Arg(4).GetInt(), 1);
    EXPECT_EQ(init[0].Arg(5).GetInt(), 30);
    Clean();
    for (int i = 0; i < 3; ++i) window->Update(0.016f);  // no clock: nothing moves
    EXPECT_TRUE(Calls("UpdateSocialRemainTime").empty());
    Frame(kNow);  // the first frame with a clock starts the count
    EXPECT_TRUE(window->HasStartTime());
    EXPECT_EQ(window->GetStartServerTime(), kNow);
    EXPECT_TRUE(Calls("UpdateSocialRemainTime").empty());
    Frame(kNow + 1);
    const auto updates = Calls("UpdateSocialRemainTime");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Arg(0).GetInt(), 1);
    EXPECT_EQ(updates[0].Arg(1).GetInt(), 29);
}

TEST_F(SocialItemWindowTest, TheCloseButtonAsksToStopAndAnInactiveWindowOnlyWhileThePlayerIsMarked) {
    // Inactive: the request builder sends only while the player is marked.
    window->RegisterCallbacks();
    (*me)->SetSocialItemReady(false);
    Fire(movie, "onClickSocialClose", {});
    EXPECT_EQ(StopsSent(0), std::vector<std::uint32_t>{});
    (*me)->SetSocialItemReady(true);
    Fire(movie, "onClickSocialClose", {});
    EXPECT_EQ(StopsSent(1), (std::vector<std::uint32_t>{0}));
    // Active: the object's id; the window waits for the answer.
    Clean();
    TakeOver();
    Clean();
    Fire(movie, "onClickSocialClose", {});
    EXPECT_EQ(StopsSent(1), (std::vector<std::uint32_t>{kObject}));
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(SocialItemWindowTest, StopIfActiveAnswersOnlyWhileOpenAndActive) {
    EXPECT_FALSE(window->StopIfActive());  // closed, inactive
    PlaceObject({kOther});
    window->SetSocialItemObject(g_pObjectMng->GetSocialItemObject(kObject));
    EXPECT_TRUE(window->IsActive());
    EXPECT_FALSE(window->StopIfActive());  // active but closed
    EXPECT_EQ(StopsSent(0), std::vector<std::uint32_t>{});
    window->Reset();
    Clean();
    TakeOver();
    Clean();
    // The cancel key takes the window's answer before anything else closes.
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_EQ(StopsSent(1), (std::vector<std::uint32_t>{kObject}));
    Stop(kMe, {kOther});
    EXPECT_FALSE(window->IsOpen());
    Clean();
    EXPECT_FALSE(window->StopIfActive());  // closed and reset
    window->SetSocialItemObject(nullptr);  // nothing
    EXPECT_FALSE(window->IsActive());
}

TEST_F(SocialItemWindowTest, TheHoverShowsTheItemTooltipButNotDuringADrag) {
    TakeOver();
    Clean();
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Skill, 3, 0, 1);
    Fire(movie, "onOverSocialItem", {});
    EXPECT_TRUE(qmtest::ShownTooltips().empty());
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    panel->ClearDragIcon(true);
    TB_ITEM_SCRIPT named{};
    named.key = 5;
    named.iconName = L"icon_bench";
    named.markedText = L"Park bench";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({named});
    qmtest::DeliverTooltipClips(movie);
    Fire(movie, "onOverSocialItem", {});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Park bench"});
    EXPECT_NE(window->GetState() & eDialogState_ToolTipShown, 0u);
    EXPECT_NE(window->GetState() & eDialogState_SlotHover, 0u);
    Fire(movie, "onOutSocialItem", {});
    EXPECT_EQ(window->GetState() & (eDialogState_ToolTipShown | eDialogState_SlotHover), 0u);
    // Without the item's row nothing shows.
    qmtest::LoadTableRows<TB_ITEM>({});
    Clean();
    Fire(movie, "onOverSocialItem", {});
    EXPECT_TRUE(qmtest::ShownTooltips().empty());
}

}  // namespace

}  // namespace social_item_window_test

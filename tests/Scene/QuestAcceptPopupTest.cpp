// The quest accept popup over the movie journal and the captured socket: a
// least inventory holding two quest scrolls; using one shows its quest (the
// texts, the class's title and reward items, the reward array), the slot
// carries the in-use mark while shown; the confirm sends the item use with
// flag 1 and closes.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "PlayMessagesFixture.h"
#include "Support/DistinctRows.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Quest/QuestAcceptDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace quest_accept_popup_test {

namespace questaccepttest {

constexpr std::uint32_t kScrollA = 6101;  // episode 31: fixed items
constexpr std::uint32_t kScrollB = 6102;  // episode 32: items by class
constexpr std::uint32_t kPlainItem = 6103;  // classify kind 120, use type 0
constexpr std::uint32_t kQuestClassify = 6100;
constexpr std::uint32_t kSword = 7001, kShield = 7002, kRing = 7003, kClassBlade = 7033;
constexpr int kBag = 2;
constexpr int kSlotA = 3, kSlotB = 7;
constexpr std::int64_t kSerialA = 0x11223344556677LL, kSerialB = 0x0A0B0C0D0E0FLL;

TB_ITEM Item(std::uint32_t id, std::uint32_t classify, std::uint32_t script, std::uint16_t useType = 0,
             std::uint32_t episode = 0, std::uint8_t grade = 0) {
    TB_ITEM r = qmtest::DistinctRow<TB_ITEM>(id);
    r.classifyId = classify;
    r.grade = grade;
    r.scriptId = script;
    r.useKind = useType;
    r.useValue = episode;
    return r;
}
TB_ITEM_SCRIPT Script(std::uint32_t id, const wchar_t* icon, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = icon;
    r.markedText = name;
    return r;
}
TB_QUEST_EPISODE Episode(std::uint32_t id, std::uint8_t kind, std::uint8_t rewardKind,
                         std::array<std::uint32_t, 5> slots, std::array<std::uint32_t, 5> counts) {
    TB_QUEST_EPISODE r{};
    r.key = id;
    r.scriptTextId = 310;
    r.kind = kind;
    r.rewardExp = 500;
    r.rewardGold = 80;
    r.rewardAmount3 = 3;
    r.rewardAmount4 = 4;
    r.titleRewards[0] = 900;  // a title for class 3
    r.titleRewards[1] = 901;  // no title row
    r.fixedRewardKind = rewardKind;
    r.fixedRewardIds[0] = slots[0], r.fixedRewardIds[1] = slots[1], r.fixedRewardIds[2] = slots[2], r.fixedRewardIds[3] = slots[3], r.fixedRewardIds[4] = slots[4];
    r.fixedRewardCounts[0] = counts[0], r.fixedRewardCounts[1] = counts[1], r.fixedRewardCounts[2] = counts[2], r.fixedRewardCounts[3] = counts[3], r.fixedRewardCounts[4] = counts[4];
    return r;
}

class QuestAcceptPopup : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        popup = panel->GetDialogAs<QuestAcceptDialog_cl>(QuestAcceptDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && popup);
        TB_ITEM_CLASSIFY classify{};
        classify.key = kQuestClassify;
        classify.useType = 120;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_ITEM>({Item(kScrollA, kQuestClassify, 61, 22, 31), Item(kScrollB, kQuestClassify, 62, 22, 32),
                                        Item(kPlainItem, kQuestClassify, 61, 0, 31), Item(kSword, 1, 71, 0, 0, 2),
                                        Item(kShield, 1, 72, 0, 0, 1), Item(kRing, 1, 73, 0, 0, 4),
                                        Item(kClassBlade, 1, 74, 0, 0, 3)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({Script(61, L"Icon/Scroll", L"Scroll A"), Script(62, L"Icon/Scroll", L"Scroll B"),
                                               Script(71, L"Icon/Sword", L"Sword"), Script(72, L"Icon/Shield", L"Shield"),
                                               Script(73, L"Icon/Ring", L"Ring"), Script(74, L"Icon/Blade", L"Blade")});
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({Episode(31, 2, 1, {kSword, 0, kShield, 0, kRing}, {1, 0, 2, 0, 3}),
                                                 Episode(32, 4, 2, {41, 0, 0, 0, 0}, {5, 0, 0, 0, 0})});
        TB_QUEST_REWARD byClass{};
        byClass.key = 41;
        byClass.classItemId[0] = kSword;
        byClass.classItemId[2] = kClassBlade;  // class 3, the player's
        qmtest::LoadTableRows<TB_QUEST_REWARD>({byClass});
        TB_QUEST_SCRIPT script{};
        script.key = 310;
        script.markedText = L"Lost letters";
        script.text2 = L"Find them";
        script.text3 = L"Still looking";
        script.text4 = L"Report A";
        script.text5 = L"Report B";
        qmtest::LoadTableRows<TB_QUEST_SCRIPT>({script});
        TB_TITLE_REWARD title{};
        title.key = 900;
        title.classTitleId[0] = 951;
        title.classTitleId[2] = 950;
        qmtest::LoadTableRows<TB_TITLE_REWARD>({title});
        TB_TITLE_INFO info{};
        info.key = 950;
        info.nameTextId = 960;
        TB_TITLE_INFO other{};
        other.key = 951;
        other.nameTextId = 961;
        qmtest::LoadTableRows<TB_TITLE_INFO>({info, other});
        TB_TITLE_STRING name{};
        name.key = 960;
        name.name = L"Brave";
        TB_TITLE_STRING otherName{};
        otherName.key = 961;
        otherName.name = L"Meek";
        qmtest::LoadTableRows<TB_TITLE_STRING>({name, otherName});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(600001, L"Quest"), uitest::TextRow(49996, L"Rewards"),
                                             uitest::TextRow(8, L"Accept")});
        ASSERT_TRUE(Place(kSlotA, kScrollA, kSerialA));
        ASSERT_TRUE(Place(kSlotB, kScrollB, kSerialB));
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (popup && popup->IsOpen()) panel->Toggle(QuestAcceptDialog_cl::kWindowIndex, nullptr);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({});
        qmtest::LoadTableRows<TB_QUEST_REWARD>({});
        qmtest::LoadTableRows<TB_QUEST_SCRIPT>({});
        qmtest::LoadTableRows<TB_TITLE_REWARD>({});
        qmtest::LoadTableRows<TB_TITLE_INFO>({});
        qmtest::LoadTableRows<TB_TITLE_STRING>({});
        PlayMessagesTest::TearDown();
    }
    bool Place(int slot, std::uint32_t itemId, std::int64_t serial) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = serial;
        item.count = 1;
        return inventory->SetSlotItem(kBag, slot, item);
    }
    // The first use while the popup's movie is not loaded: the opening is
    // reserved, the movie loads, the reservation runs.
    void UseBeforeTheMovieLoaded(int slot) {
        ASSERT_FALSE(popup->IsLoaded());
        ASSERT_TRUE(inventory->UseQuestItem(kBag, slot));
        EXPECT_FALSE(popup->IsOpen()) << "the opening waits for the movie";
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadQuestAcceptPopup",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "questacceptpopup")});
        ASSERT_TRUE(popup->IsLoaded());
        popup->Update(0.0f);
        ASSERT_TRUE(popup->IsOpen());
    }
    void Fire(const char* name, std::vector<Scaleform::GFx::Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    static std::vector<std::string> CallLines(const char* function) {
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    // The reward objects of the last "SetQuestRewardItemInfo": position,
    // then "nId", "nQuantity", "sIconPath", "sGradePath".
    struct RewardObject {
        std::uint32_t position;
        double id;
        double quantity;
        std::wstring icon;
        std::wstring grade;
        bool operator==(const RewardObject&) const = default;
    };
    static std::vector<RewardObject> LastRewards(std::uint32_t* size = nullptr) {
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetQuestRewardItemInfo");
        std::vector<RewardObject> out;
        if (calls.empty()) return out;
        const Scaleform::GFx::Value& array = calls.back().Arg(0);
        if (size) *size = array.GetArraySize();
        for (std::uint32_t i = 0; i < array.GetArraySize(); ++i) {
            Scaleform::GFx::Value object, id, quantity, icon, grade;
            array.GetElement(i, &object);
            object.GetMember("nId", &id);
            object.GetMember("nQuantity", &quantity);
            object.GetMember("sIconPath", &icon);
            object.GetMember("sGradePath", &grade);
            out.push_back({i, id.GetNumber(), quantity.GetNumber(), icon.GetStringW(), grade.GetStringW()});
        }
        return out;
    }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    QuestAcceptDialog_cl* popup = nullptr;
};

TEST_F(QuestAcceptPopup, AUseBeforeTheMovieLoadedShowsTheQuestOnceTheReservedOpeningCompletes) {
    UseBeforeTheMovieLoaded(kSlotA);
    EXPECT_TRUE(popup->IsMovieReady());
    EXPECT_EQ(CallLines("SetText"),
              std::vector<std::string>{"SetText(L\"Quest\", L\"Rewards\", L\"Accept\", L\"\")"})
        << "the fixed texts once loaded, a missing one empty";
    EXPECT_EQ(CallLines("SetQuestInfo"),
              std::vector<std::string>{"SetQuestInfo(2, L\"Lost letters\", L\"Find them\", L\"Still looking\", L\"Report B\")"})
        << "shown once";
    EXPECT_EQ(CallLines("SetQuestBasicRewardInfo"),
              std::vector<std::string>{"SetQuestBasicRewardInfo(L\"[Brave]\", L\"\", 3, 4, 500, 80, 0)"})
        << "the player's class (3) column of the title; a missing title row gives an empty text";
    EXPECT_TRUE(inventory->IsSlotInUse(kBag, kSlotA));
    EXPECT_EQ(popup->GetQuestItemSerial(), static_cast<std::uint64_t>(kSerialA));
}

TEST_F(QuestAcceptPopup, EmptyRewardSlotsLeaveNoGapsInTheRewardArray) {
    UseBeforeTheMovieLoaded(kSlotA);
    std::uint32_t size = 0;
    EXPECT_EQ(LastRewards(&size),
              (std::vector<RewardObject>{{0, kSword, 1, L"Icon/Sword.png", L"Icon/Item/System/slot_mask_2.png"},
                                         {1, kShield, 2, L"Icon/Shield.png", L"Icon/Item/System/slot_mask_1.png"},
                                         {2, kRing, 3, L"Icon/Ring.png", L"Icon/Item/System/slot_mask_4.png"}}));
    EXPECT_EQ(size, 3u) << "slots 1 and 3 (value 0) add nothing";
}

TEST_F(QuestAcceptPopup, ASecondScrollWhileTheFirstIsShownMovesTheMarkAndShowsTheClassItemAtOnce) {
    UseBeforeTheMovieLoaded(kSlotA);
    UiMovie::ClearJournal();
    const int refreshes = inventory->GetRefreshRequestCount();
    ASSERT_TRUE(inventory->UseQuestItem(kBag, kSlotB));
    EXPECT_EQ(inventory->GetRefreshRequestCount(), refreshes + 2) << "the first slot's mark off, the second's on";
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(inventory->IsSlotInUse(kBag, kSlotA)) << "the first scroll's mark is cleared";
    EXPECT_TRUE(inventory->IsSlotInUse(kBag, kSlotB));
    EXPECT_EQ(CallLines("SetQuestInfo").size(), 1u) << "refreshed at once";
    EXPECT_EQ(LastRewards(), (std::vector<RewardObject>{{0, kClassBlade, 5, L"Icon/Blade.png",
                                                         L"Icon/Item/System/slot_mask_3.png"}}))
        << "kind 2: the class-3 column of reward row 41, its id as nId";
    // Hovering that reward shows that item's tooltip.
    TB_ITEM_CLASSIFY quest{}, blade{};
    quest.key = kQuestClassify;
    quest.useType = 120;
    blade.key = 1;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({quest, blade});
    qmtest::DeliverTooltipClips(panel->GetMovieInstance());
    Fire("onOverQuestAcceptItem", {static_cast<double>(kClassBlade)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Blade"});
    EXPECT_NE(popup->GetState() & eDialogState_ToolTipShown, 0u);
}

TEST_F(QuestAcceptPopup, HoveringIdZeroOrAnUnknownItemOnlyHidesTheTooltip) {
    UseBeforeTheMovieLoaded(kSlotA);
    Fire("onOverQuestAcceptItem", {static_cast<double>(kSword)});
    ASSERT_NE(popup->GetState() & eDialogState_ToolTipShown, 0u);
    for (double id : {0.0, 4242.0}) {
        SCOPED_TRACE(id);
        UiMovie::ClearJournal();
        Fire("onOverQuestAcceptItem", {id});
        EXPECT_EQ(popup->GetState() & eDialogState_ToolTipShown, 0u) << "hidden";
        EXPECT_TRUE(qmtest::ShownTooltips().empty())
            << "and nothing more";
    }
    Fire("onOverQuestAcceptItem", {static_cast<double>(kSword)});
    Fire("onOutQuestAcceptItem");
    EXPECT_EQ(popup->GetState() & (eDialogState_ToolTipShown | eDialogState_SlotHover), 0u);
}

TEST_F(QuestAcceptPopup, ClosingWithoutConfirmClearsTheMarkAndForgetsTheItem) {
    UseBeforeTheMovieLoaded(kSlotA);
    const int refreshes = inventory->GetRefreshRequestCount();
    panel->Toggle(QuestAcceptDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(inventory->GetRefreshRequestCount(), refreshes + 1) << "the slot redrawn without its mark";
    EXPECT_FALSE(inventory->IsSlotInUse(kBag, kSlotA));
    EXPECT_EQ(popup->GetQuestItemSerial(), 0u);
}

TEST_F(QuestAcceptPopup, OnlyAQuestScrollOpensThePopup) {
    ASSERT_TRUE(Place(9, kPlainItem, 99));
    EXPECT_FALSE(inventory->UseQuestItem(kBag, 9)) << "use type 0";
    EXPECT_FALSE(inventory->UseQuestItem(kBag, 11)) << "an empty slot";
    inventory->SetSlotLock(kBag, kSlotA, true);
    EXPECT_FALSE(inventory->UseQuestItem(kBag, kSlotA)) << "a locked slot is not usable";
    EXPECT_EQ(popup->GetQuestItemSerial(), 0u);
    EXPECT_FALSE(popup->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
    inventory->SetSlotLock(kBag, kSlotA, false);
}

class QuestAcceptWire : public QuestAcceptPopup {
protected:
    void SetUp() override {
        QuestAcceptPopup::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        QuestAcceptPopup::TearDown();
    }
    std::vector<std::vector<std::uint8_t>> Frames(std::size_t expected) {
        EXPECT_TRUE(server.WaitForFrames(expected, 3000));
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        return out;
    }
    qmloop::LoopbackServer server;
};

TEST_F(QuestAcceptWire, TheConfirmSendsTheItemUseWithFlag1AndClosesTheMarkCleared) {
    UseBeforeTheMovieLoaded(kSlotB);
    Fire("onClickQuestAcceptConfirm");
    EXPECT_EQ(Frames(1), (std::vector<std::vector<std::uint8_t>>{{
                             8, 17,                                            // item use
                             2,                                                // inventory kind: the common bag
                             7, 0,                                             // slot 7
                             0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x00, 0x00,  // serial
                             1,                                                // flag
                         }}));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(inventory->IsSlotInUse(kBag, kSlotB));
    EXPECT_EQ(popup->GetQuestItemSerial(), 0u);
}

TEST_F(QuestAcceptWire, AfterTheItemLeftTheBagTheConfirmSendsNothingAndThePopupStays) {
    UseBeforeTheMovieLoaded(kSlotA);
    ASSERT_TRUE(inventory->ClearSlot(kBag, kSlotA));
    Fire("onClickQuestAcceptConfirm");
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->GetQuestItemSerial(), static_cast<std::uint64_t>(kSerialA));
}

}  // namespace questaccepttest

}  // namespace quest_accept_popup_test

// The Feralogue window over the movie journal: the list from the table and
// the manager, the selected entry's description, objects and rewards, the
// claim with its room check and the memorial talks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/CFeralogueMgr.h"
#include "Network/CPacketParser.h"
#include "QuestMgrFixture.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Events/FeralogueDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/InGame/InGameWindowIndex.h"

namespace feralogue_window_test {

using Scaleform::GFx::Value;

// Entry 40: objects 901-903 (names 11-13), name 7, description 8, found in
// maze 3001 of portal 60 ("North Marsh" - "Sunken Hall"); rewards item
// 5001 and the class reward 70. Entry 41 lists its name 99, which has no
// string. Entry 42 is not held; maze 3002 lists it.
TB_FERALOGUE EntryRow(std::uint16_t id, std::uint16_t name, std::vector<std::uint32_t> objects) {
    TB_FERALOGUE row{};
    row.key = id;
    row.nameString = name;
    row.descriptionString = 8;
    // Pads a short id list with zeros so that the five reads below stay in range: {901, 902, 903}
    // becomes 901, 902, 903, 0, 0, and {904} gets four zeros.
    objects.resize(5);
    row.objectIds[0] = objects[0];
    row.objectIds[1] = objects[1];
    row.objectIds[2] = objects[2];
    row.objectIds[3] = objects[3];
    row.objectIds[4] = objects[4];
    row.objectNames[0] = 11;
    row.objectNames[1] = 12;
    row.objectNames[2] = 13;
    row.objectIcons[0] = L"obj_a";
    row.objectIcons[1] = L"obj_b";
    row.objectIcons[2] = L"obj_c";
    row.objectMemorials[1] = 8802;  // object 902's memorial
    return row;
}

TB_FERALOGUE_STRING Text(std::uint16_t id, const wchar_t* text) {
    TB_FERALOGUE_STRING row{};
    row.key = id;
    row.text = text;
    return row;
}

// The fixture loads small tables, binds the window and the chat to a movie that records its calls,
// and resets the manager. Tests then read results from the movie's journal and from the requests
// sent. Tables and managers are shared by the whole process, so whatever is loaded or changed here
// must be undone in TearDown.
class FeralogueWindow : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        TB_FERALOGUE forty = EntryRow(40, 7, {901, 902, 903});
        // Reward kind 1 takes its id as an item key, here two of item 5001. Kind 2 takes it as the
        // key of a TB_QUEST_REWARD row, here 70, from which the player's class picks the item.
        forty.rewardKinds[0] = 1;
        forty.rewardIds[0] = 5001;
        forty.rewardCounts[0] = 2;
        forty.rewardKinds[1] = 2;
        forty.rewardIds[1] = 70;
        forty.rewardCounts[1] = 1;
        forty.entryMemorial = 8800;
        qmtest::LoadTableRows<TB_FERALOGUE>({forty, EntryRow(41, 99, {904}), EntryRow(42, 9, {905})});
        qmtest::LoadTableRows<TB_FERALOGUE_STRING>({Text(7, L"Old bells"), Text(8, L"Bells of the marsh"),
                                                    Text(9, L"Lost lanterns"), Text(11, L"Bronze bell"),
                                                    Text(12, L"Iron bell"), Text(13, L"Glass bell")});
        TB_MAZE_INFO marsh{};
        // The maze is tied to entry 40 through secondDescriptionTextId, which holds the entry's
        // id. Its area comes through portalKey 60; a lookup through mazeGroup 20 would reach the
        // decoy portal and give "Wrong Shore".
        marsh.key = 3001;
        marsh.mazeGroup = 20;  // a share group that is also another portal's key
        marsh.portalKey = 60;
        marsh.secondDescriptionTextId = 40;
        marsh.nameTextId = 4001;
        // This maze lists entry 42 and has no portal key, so the list can show nothing but its own
        // name, "Lantern Cave".
        TB_MAZE_INFO lanterns{};
        lanterns.key = 3002;
        lanterns.secondDescriptionTextId = 42;
        lanterns.nameTextId = 4002;
        qmtest::LoadTableRows<TB_MAZE_INFO>({marsh, lanterns});
        TB_MAZE_PORTAL portal{};
        portal.key = 60;
        portal.areaTextId = 4060;
        TB_MAZE_PORTAL decoy{};
        decoy.key = 20;
        decoy.areaTextId = 4020;
        qmtest::LoadTableRows<TB_MAZE_PORTAL>({decoy, portal});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(4001, L"Sunken Hall"),
                                             uitest::TextRow(4002, L"Lantern Cave"),
                                             uitest::TextRow(4020, L"Wrong Shore"),
                                             uitest::TextRow(4060, L"North Marsh"),
                                             uitest::TextRow(49114, L"Not in a maze")});
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        // The three items share classify row 77, so the direct reward and either class reward
        // compete for slots of the same bag. The claim test depends on that.
        for (std::uint32_t id : {5001u, 5101u, 5102u}) {
            TB_ITEM item{};
            item.key = id;
            item.classifyId = 77;
            item.scriptId = id;
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = id;
            script.iconName = L"icon" + std::to_wstring(id);
            scripts.push_back(script);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        TB_ITEM_CLASSIFY classify{};
        classify.key = 77;
        classify.inventoryType = 0;  // a common item: bag 2
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_QUEST_REWARD byClass{};
        byClass.key = 70;
        // The nine class items are indexed by class minus one: class 1 gets classItemId[0] = 5101
        // and class 9 gets classItemId[8] = 5102.
        byClass.classItemId[0] = 5101;
        byClass.classItemId[8] = 5102;
        qmtest::LoadTableRows<TB_QUEST_REWARD>({byClass});
        TB_UI_POPUP box{};
        box.key = 702;
        box.buttonTextId[0] = 1;
        box.bodyTextId = 702;
        box.titleTextId = 1;
        qmtest::LoadTableRows<TB_UI_POPUP>({box});
        me->SetClass(1);
        // The load callbacks are fired by hand, each with a fresh clip under the root. The chat is
        // bound as well because the maze test counts its lines.
        Fire(movie, "onLoadFeralogue", {UiMovie::AddClip(root, "feralogue")});
        Fire(movie, "onLoadChatting", {UiMovie::AddClip(root, "chatting")});
        feralogue.Init();
        // Clearing the journal and the sent requests comes last, so that the counts in a test
        // begin after the calls made by this setup.
        UiMovie::ClearJournal();
        Sent().clear();
    }
    // Puts the shared state back before the base class is torn down: the open box, the maze flag,
    // the manager's entries and the tables loaded in SetUp. A new table row type in SetUp needs
    // its own line here.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        g_bInMaze = 0;
        feralogue.Init();
        // The unary plus turns each lambda into a plain function pointer. Lambdas all have
        // different types, so without it the braced list would have no common element type for the
        // loop.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_FERALOGUE>({}); },
                           +[] { qmtest::LoadTableRows<TB_FERALOGUE_STRING>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_PORTAL>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                           +[] { qmtest::LoadTableRows<TB_QUEST_REWARD>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); }})
            clear();
        QuestMgrTest::TearDown();
    }
    FeralogueDialog_cl* window() { return panel->GetDialogAs<FeralogueDialog_cl>(FeralogueDialog_cl::kWindowIndex); }
    InventoryDialog_cl* inventory() { return panel->GetDialogAs<InventoryDialog_cl>(0); }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    // Entry 40 held with the found mask.
    void Hold(std::uint16_t mask) {
        // Adds the entry with nothing found and then sets the mask, where bit i stands for
        // objectIds[i]: 0b011 means 901 and 902 are found and 903 is not. A failing ASSERT leaves
        // this helper but not the test that called it.
        ASSERT_TRUE(feralogue.AddFeralogue({40, 0}, true));
        feralogue.UpdateConditions({40, mask});
    }
    // Fills a bag from the front and leaves the last free slots empty: with 30 slots and free = 1,
    // slots 0 to 28 are taken and slot 29 is empty. It writes every slot, so an earlier call
    // leaves no trace.
    void LeaveFree(int bag, int free) {
        const int slots = inventory()->GetBag(bag)->GetSlotCount();
        for (int slot = 0; slot < slots; ++slot) {
            // A new item for each slot; one that is left at its defaults is what empties the slot.
            STItemInfo item;
            if (slot < slots - free) {
                item.itemId = 9999;
                item.count = 1;
            }
            inventory()->SetSlotItem(bag, slot, item);
        }
    }
    // Returns 0 when there is no message box object, so a test can compare the result without a
    // null check.
    static int CurrentBox() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : 0;
    }
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
};

TEST_F(FeralogueWindow, TheListSkipsRowsWithoutANameAndNamesUnheldEntriesByTheirMaze) {
    Hold(0);
    window()->Open(nullptr);
    const auto rows = Calls("AddList");
    ASSERT_EQ(rows.size(), 2u) << "entry 41 has no name string";
    EXPECT_EQ(rows[0].Arg(0).GetNumber(), 40);
    EXPECT_TRUE(rows[0].Arg(1).GetBool()) << "the new flag of the held entry";
    EXPECT_EQ(rows[0].Arg(2).GetStringW(), L"Old bells");
    EXPECT_EQ(rows[0].Arg(3).GetNumber(), FeralogueEntry::kCollecting);
    EXPECT_EQ(rows[1].Arg(0).GetNumber(), 42);
    EXPECT_FALSE(rows[1].Arg(1).GetBool());
    EXPECT_EQ(rows[1].Arg(2).GetStringW(), L"Lantern Cave") << "not held: the maze where it is found";
    EXPECT_EQ(rows[1].Arg(3).GetNumber(), 0);
    EXPECT_EQ(Calls("AddListComplete").size(), 1u);
    // Opening the window selects entry 40, the first one listed, without a click, and so its
    // description and icons are already in the journal.
    EXPECT_EQ(window()->GetSelectedId(), 40);
    EXPECT_EQ(Calls("SelectList").size(), 1u);
    const auto desc = Calls("SetFeralogueDesc");
    ASSERT_EQ(desc.size(), 1u);
    EXPECT_EQ(desc[0].Arg(2).GetStringW(), L"North Marsh - Sunken Hall");
    EXPECT_EQ(desc[0].Arg(3).GetStringW(), L"Bells of the marsh");
    EXPECT_EQ(desc[0].Arg(4).GetNumber(), 1);
    // The row has five object slots, but the two padded with zero produce no icon call.
    EXPECT_EQ(Calls("SetFeralogueIcon").size(), 3u);
    EXPECT_EQ(Calls("SetFeralogueIcon")[1].Arg(2).GetStringW(), L"obj_b.png");
    // Clicking the list clears the new flag.
    Fire(movie, "onClickFeralogueList", {Value(40)});
    EXPECT_FALSE(feralogue.FindFeralogue(40)->isNew);
}

// The complete mark and the claim button follow the state, while the memorial button follows the
// mask: with 0b111 it shows both for a completed entry and for one still to be claimed, and with
// 0b011 object 903 is missing.
TEST_F(FeralogueWindow, TheStateDecidesTheButtonsAndTheMemorialNeedsEveryObject) {
    struct Case {
        int state;
        std::uint16_t mask;
        bool complete, claimable, memorial;
    };
    const Case cases[] = {
        {FeralogueEntry::kCompleted, 0b111, true, false, true},
        {FeralogueEntry::kCollecting, 0b011, false, false, false},
        {FeralogueEntry::kAllFound, 0b111, false, true, true},
    };
    Hold(0);
    window()->Open(nullptr);
    for (const Case& c : cases) {
        feralogue.UpdateConditions({40, c.mask});
        // The state is set after the mask, so RefreshReward sees the state under test whatever the
        // new mask did to it.
        feralogue.SetEntryState(40, c.state);
        UiMovie::ClearJournal();
        window()->RefreshReward();
        ASSERT_EQ(Calls("SetFeralogueComplete").size(), 1u) << c.state;
        EXPECT_EQ(Calls("SetFeralogueComplete")[0].Arg(0).GetBool(), c.complete) << c.state;
        const auto buttons = Calls("ShowRewardButton");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].Arg(0).GetBool(), c.claimable) << c.state;
        EXPECT_EQ(buttons[0].Arg(1).GetBool(), c.memorial) << c.state;
    }
}

// Classes 0 and 10 lie just outside the nine class items, so for them the class reward is left out
// and the count falls from 2 to 1, which leaves item 5001 alone.
TEST_F(FeralogueWindow, AClassRewardShowsOnlyForClassesOneToNine) {
    Hold(0b111);
    window()->Open(nullptr);
    struct Case {
        int playerClass;
        double rewards;
        std::wstring second;
    };
    const Case cases[] = {{1, 2, L"icon5101.png"}, {9, 2, L"icon5102.png"}, {0, 1, L""}, {10, 1, L""}};
    for (const Case& c : cases) {
        me->SetClass(c.playerClass);
        UiMovie::ClearJournal();
        window()->RefreshReward();
        EXPECT_EQ(Calls("SetFeralogueRewardCount").at(0).Arg(0).GetNumber(), c.rewards) << c.playerClass;
        const auto icons = Calls("SetFeralogueRewardIcon");
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(c.rewards));
        EXPECT_EQ(icons[0].Arg(2).GetStringW(), L"icon5001.png");
        EXPECT_EQ(icons[0].Arg(4).GetNumber(), 2);
        // The second icon exists only when two rewards are shown; reading icons[1] for class 0 or
        // 10 would run past the end.
        if (c.rewards == 2) EXPECT_EQ(icons[1].Arg(2).GetStringW(), c.second);
    }
}

// The player is class 1, so the rewards are items 5001 and 5101, both kept in bag 2. One free slot
// brings up the box and sends nothing; two free slots let the claim go out as request (33, 5).
TEST_F(FeralogueWindow, TwoCommonRewardsNeedTwoEmptySlotsOfBagTwo) {
    Hold(0b111);
    window()->Open(nullptr);
    LeaveFree(2, 1);
    Fire(movie, "onClickReward", {});
    EXPECT_EQ(CurrentBox(), FeralogueDialog_cl::kNoRoomBox);
    EXPECT_EQ(SentCount(33, 5), 0);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    // Two slots are enough for three pieces, as the two of item 5001 share a slot. With the room
    // settled, the argument alone can explain why the next click sends nothing.
    LeaveFree(2, 2);
    Fire(movie, "onClickReward", {Value(1)});
    EXPECT_EQ(SentCount(33, 5), 0) << "an argument makes the click do nothing";
    Fire(movie, "onClickReward", {});
    EXPECT_EQ(SentCount(33, 5), 1);
}

TEST_F(FeralogueWindow, AMemorialInsideAMazeOnlyWritesTheChatLine) {
    Hold(0b111);
    window()->Open(nullptr);
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
    ASSERT_NE(chat, nullptr);
    // The chat may already hold lines, so the test compares with this count instead of expecting
    // exactly two.
    const std::size_t before = chat->GetLines().size();
    g_bInMaze = 1;
    Fire(movie, "onClickReadMemorial", {});
    Fire(movie, "onClickReadMemorialObject", {Value(902)});
    // The flag goes back before the assertions, because a failing ASSERT leaves the test at once
    // and would skip this line.
    g_bInMaze = 0;
    ASSERT_EQ(chat->GetLines().size(), before + 2);
    EXPECT_EQ(chat->GetLines().back().text, L"Not in a maze");
    auto* talk = panel->GetDialogAs<NPCTalkDialog_cl>(13);
    ASSERT_NE(talk, nullptr);
    EXPECT_FALSE(talk->IsOpen()) << "no memorial talk in a maze";
}

}  // namespace feralogue_window_test

// The divide box, the NPC shop's quantity box and the trade gate of the
// in-game panel, over the container movie's calls and the windows they reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <span>

#include "LoopbackServer.h"
#include "Manager/CBattleArenaManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/Records/ShopRecords.h"
#include "Support/ParserSocket.h"
#include "Table/CTableManager.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace panel_boxes_test {

using Scaleform::GFx::Value;

// Written out in a request this is BC 02 00 00 (700 = 0x2BC, low byte first), the form the
// buy-back check below looks for.
constexpr std::uint32_t kPotion = 700;

// Puts a real inventory (window index 0) and shop (index 5) into the current panel. Tests then act
// from both ends: they fire the movie's callbacks with Fire or call the panel directly, and
// afterwards read the panel's state and the journal of calls made on the movie. The table rows,
// the one stack in the bag and the emptied journal are the starting point every test here relies
// on.
class PanelBoxes : public uitest::UIManagerTest {
protected:
    // A failed ASSERT leaves this function at once and the test body is skipped, but TearDown
    // still runs, so TearDown must cope with members that were never set.
    void SetUp() override {
        UIManagerTest::SetUp();
        m_player = std::make_unique<qmtest::ScopedLocalPlayer>();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        UIManager::SetCurrentPanel(m_panel);
        m_inventory = new InventoryDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(0, m_inventory));
        m_shop = new ShopDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(5, m_shop));
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        m_root = UiMovie::Root(m_movie);
        // Has to come before the tests fire anything else at the movie; the calls this loading
        // causes are dropped by the ClearJournal at the end.
        Fire(m_movie, "onLoadGameContainer", {m_root});
        // The three rows hang together by key: the potion points at classification 3 and script 4,
        // and the script's markedText is the name the shop box shows.
        TB_ITEM_CLASSIFY classify{};
        classify.key = 3;
        TB_ITEM potion{};
        potion.key = kPotion;
        potion.classifyId = 3;
        potion.scriptId = 4;
        TB_ITEM_SCRIPT script{};
        script.key = 4;
        script.iconName = L"Potion";
        script.markedText = L"Red potion";
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_ITEM>({potion});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        std::vector<TB_UI_STRING> texts;
        // Each row's text is its own id behind a T, so row 18910 reads T18910 and an expected
        // string tells directly which row was chosen.
        for (std::uint32_t id : {1u, 2u, 402u, 16826u, 18248u, 18250u, 18900u, 18901u, 18902u, 18903u, 18904u, 18905u,
                                 18906u, 18907u, 18908u, 18909u, 18910u, 18911u, 18912u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // Longer than the divide box lets through, to make the cut at 79 characters visible.
        texts.push_back(uitest::TextRow(30000, std::wstring(100, L'x')));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // The only stack in the bag: six potions with serial 4400 in bag 2, slot 7. Any other slot
        // counts as empty in these tests.
        STItemInfo record;
        record.itemId = static_cast<std::int32_t>(kPotion);
        record.serial = 4400;
        record.count = 6;
        ASSERT_TRUE(m_inventory->SetSlotItem(2, 7, record));
        UiMovie::ClearJournal();
    }
    // The arena manager and the tables outlive a test, so both are put back here; a matching state
    // left at 1 would hold the trade gate's answer at true in later tests.
    void TearDown() override {
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        // The plus turns each captureless lambda into a plain function pointer. Without it every
        // lambda has its own type and the braced list could not be deduced.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_STRING>({}); }})
            clear();
        // The player goes while the UI manager of the base fixture still stands.
        m_player.reset();
        UIManagerTest::TearDown();
    }
    // The calls of one function on the movie, their arguments as text.
    std::vector<std::string> Args(const char* function) const {
        // One line per call, arguments joined by commas and wide strings in quotes, so a call with
        // 0, 9, 6 and true reads 0,9,6,true. An empty result means the function was never called.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(m_movie, function)) {
            std::string line;
            for (std::size_t i = 0; i < e.args.size(); ++i) line += (i ? "," : "") + e.args[i].ToJournalText();
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<qmtest::ScopedLocalPlayer> m_player;
    // Plain pointers: the windows are handed over to the panel through SetInGameUI, and the
    // fixture deletes none of them.
    InGamePanel_cl* m_panel = nullptr;
    InventoryDialog_cl* m_inventory = nullptr;
    ShopDialog_cl* m_shop = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
};

// ---- The divide box ---------------------------------------------------------------

TEST_F(PanelBoxes, DivideDialogCallSetsOrResetsTheTarget) {
    // Only kind 0 with the filled slot 7 finds a stack and takes its serial. The empty slot 8 and
    // the kinds 1 and 2 reset the target to index -1 and serial 0.
    struct Case {
        int kind;
        int slot;
        int index;
        std::int64_t serial;
    } cases[] = {{0, 7, 7, 4400}, {1, 7, -1, 0}, {0, 8, -1, 0}, {2, 7, -1, 0}};
    for (const Case& c : cases) {
        // Seeded with values no case expects, so a reset can be told from a call that changed
        // nothing.
        m_panel->SetDivideTarget(55, 99);
        Fire(m_movie, "OnDivideDlgCall", {c.kind, c.slot});
        EXPECT_EQ(m_panel->GetDivideTargetIndex(), c.index) << c.kind << "/" << c.slot;
        EXPECT_EQ(m_panel->GetDivideTargetSerial(), c.serial) << c.kind << "/" << c.slot;
    }
    m_panel->SetDivideTarget(55, 99);
    Fire(m_movie, "OnDivideDlgCall", {1});  // one argument: refused
    // The seeded target survives: a refused call neither sets nor resets it.
    EXPECT_EQ(m_panel->GetDivideTargetIndex(), 55);
}

TEST_F(PanelBoxes, OpeningForADraggedIconOrWithTexts) {
    // Unlike OnDivideDlgCall, which resets the index to -1 for an empty slot, this call keeps the
    // index it was given.
    m_panel->OpenDivideBox(0, 9, 6, 405, 406, true);  // an empty slot: index set, serial 0
    EXPECT_EQ(m_panel->GetDivideTargetIndex(), 9);
    EXPECT_EQ(m_panel->GetDivideTargetSerial(), 0);
    EXPECT_EQ(m_panel->GetDivideKind(), 0);
    m_panel->OpenDivideBox(0, 7, 6, 405, 406, true);
    EXPECT_EQ(m_panel->GetDivideTargetSerial(), 4400);
    // With the last argument true the text ids 405 and 406 are not used, and the movie gets no
    // texts at all.
    EXPECT_TRUE(Args("setDivideBoxText").empty());
    // With false the two ids are looked up and sent as the first and last text, with rows 1 and 2
    // between them.
    m_panel->OpenDivideBox(7, 3, 2, 30000, 18910, false);
    // Row 30000 holds 100 characters, of which 79 arrive.
    const std::string cut = "L\"" + std::string(79, 'x') + "\"";
    EXPECT_EQ(Args("setDivideBoxText"), std::vector<std::string>{cut + ",L\"T1\",L\"T2\",L\"T18910\""});
    // The movie is told of each opening, with or without texts, and gets the first three arguments
    // and the flag unchanged.
    EXPECT_EQ(Args("DivideBoxOpen"), (std::vector<std::string>{"0,9,6,true", "0,7,6,true", "7,3,2,false"}));
}

// Walks the box through its states: asked for, placed by the movie, given a clip, confirmed,
// removed. OpenDivideBox alone does not make it count as open; the movie's DivideBoxPoint does.
TEST_F(PanelBoxes, RemovingNeedsTheBoxOnScreenAndEnterPressesItsOkButton) {
    m_panel->OpenDivideBox(0, 7, 6, 405, 406, true);
    m_panel->RemoveDivideBox();  // the movie has not placed it yet
    EXPECT_TRUE(Args("RemoveDivideBox").empty());
    EXPECT_FALSE(m_panel->ConfirmDivideBox());
    Fire(m_movie, "DivideBoxPoint", {120.0, 80.0});
    EXPECT_TRUE(m_panel->IsDivideBoxOpen());
    // Being open is not enough to confirm: the OK event goes to a clip inside the box, so the call
    // returns false until movDivideMessageBox exists.
    EXPECT_FALSE(m_panel->ConfirmDivideBox());  // no box clip yet
    UiMovie::AddClip(m_root, "movDivideMessageBox");
    EXPECT_TRUE(m_panel->ConfirmDivideBox());
    const auto ok = UiMovie::Calls(m_movie, "DispatchOkEvent");
    ASSERT_EQ(ok.size(), 1u);
    // The event must be sent on the box's own clip, not on the movie's root.
    EXPECT_NE(ok[0].path.find("movDivideMessageBox"), std::string::npos);
    m_panel->RemoveDivideBox();
    EXPECT_EQ(Args("RemoveDivideBox").size(), 1u);
    EXPECT_FALSE(m_panel->IsDivideBoxOpen());
    // Removal also takes the kind back to -1, as 0 is a valid kind.
    EXPECT_EQ(m_panel->GetDivideKind(), -1);
}

// ---- The shop quantity box ------------------------------------------------------

struct ShopBoxCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int type;
    int count;
    int itemKind;
    // Shows a count of 1 whatever count is passed: FixedPurchase passes 5 and expects 1.
    bool fixedCount;
    // The seven arguments of SetTradeBoxText in the form Args gives them.
    const char* texts;
    int shownCount;
};

class ShopBox : public PanelBoxes, public ::testing::WithParamInterface<ShopBoxCase> {};

TEST_P(ShopBox, ChoosesTheTextsAndTheCount) {
    const ShopBoxCase& c = GetParam();
    m_panel->OpenShopTradeBox(c.type, kPotion, 11, c.count, 12, c.itemKind, c.fixedCount, true, 13, L"extra");
    EXPECT_EQ(Args("SetTradeBoxText"), std::vector<std::string>{c.texts});
    const auto opened = UiMovie::Calls(m_movie, "OpenTradeMessageBox");
    ASSERT_EQ(opened.size(), 1u);
    // Stops the test before the indexed reads below could run past the end of a shorter list.
    ASSERT_EQ(opened[0].args.size(), 13u);
    EXPECT_EQ(opened[0].args[6].GetInt(), c.shownCount);
    EXPECT_EQ(opened[0].args[8].GetInt(), c.type);
    EXPECT_EQ(opened[0].args[12].GetStringW(), L"extra");
    // The type doubles as the mode the panel keeps while the box waits for an answer; 0 stands for
    // no box.
    EXPECT_EQ(m_panel->GetShopBoxMode(), c.type);
}

// Type 2 is a sale, type 1 a purchase. A sale shows 1 even without fixedCount. For a purchase the
// fixed count wins over the kind: FixedPurchase has kind 8 but gets body 18911, not 18248. Then
// come kinds 8 and 9 with bodies of their own, and for kind 0 the count decides: 1 gives 18909, 4
// gives 18902.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShopBox,
    ::testing::Values(
        ShopBoxCase{"SaleIsOneWithBody18910", 2, 5, 0, false,
                    "L\"T18900\",L\"T18910\",L\"T18905\",L\"T18907\",L\"T18908\",L\"T402\",L\"T2\"", 1},
        ShopBoxCase{"FixedPurchase", 1, 5, 8, true,
                    "L\"T18912\",L\"T18911\",L\"T18904\",L\"T18906\",L\"T18908\",L\"T16826\",L\"T2\"", 1},
        ShopBoxCase{"StackOfKind8", 1, 3, 8, false,
                    "L\"T18901\",L\"T18248\",L\"T18904\",L\"T18906\",L\"T18908\",L\"T16826\",L\"T2\"", 3},
        ShopBoxCase{"SingleOfKind9", 1, 1, 9, false,
                    "L\"T18901\",L\"T18250\",L\"T18904\",L\"T18906\",L\"T18908\",L\"T16826\",L\"T2\"", 1},
        ShopBoxCase{"PlainSingle", 1, 1, 0, false,
                    "L\"T18901\",L\"T18909\",L\"T18904\",L\"T18906\",L\"T18908\",L\"T16826\",L\"T2\"", 1},
        ShopBoxCase{"PlainStack", 1, 4, 0, false,
                    "L\"T18901\",L\"T18902\",L\"T18904\",L\"T18906\",L\"T18908\",L\"T16826\",L\"T2\"", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The box names the item with its grade's text before its name; a grade
// without a text row shows the name alone.
TEST_F(PanelBoxes, TheShopBoxNamesTheItemWithItsGrade) {
    // Loading replaces the whole table, so this is now its only text row. It serves grade 2; grade
    // 3 finds none.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(16552, L"Rare")});
    for (const auto& [grade, shown] : {std::pair{2, L"Rare Red potion"}, std::pair{3, L"Red potion"}}) {
        // Copied by value, because loading the table below replaces the row this pointer leads to.
        TB_ITEM potion = *CTableManager::FindItem(kPotion);
        potion.grade = static_cast<std::uint8_t>(grade);
        qmtest::LoadTableRows<TB_ITEM>({potion});
        // Each pass expects exactly one opening, so the calls of the pass before must be gone.
        UiMovie::ClearJournal();
        m_panel->OpenShopTradeBox(1, kPotion, 0, 1, 0, 0, false, false, 0, nullptr);
        const auto opened = UiMovie::Calls(m_movie, "OpenTradeMessageBox");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].args[3].GetStringW(), shown) << grade;
        // The grade's number is passed on even when it has no text.
        EXPECT_EQ(opened[0].args[4].GetInt(), grade);
        // Closes the box so that the next grade opens a fresh one.
        Fire(m_movie, "onCancelTradeMessage", {});
    }
}

// Follows an answer from the movie through the panel and the shop down to the bytes on the wire.
// The first confirmation sends the request and sets the mode to 0, so a second one finds nothing
// to answer.
TEST_F(PanelBoxes, AnAnswerReachesTheShopOnceAndABoxWithoutRowsSetsNoMode) {
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    // Every request the server read, as "main sub | fields" hex; a marker
    // request sent last tells when all have arrived.
    auto received = [&server] {
        // The connection keeps its order, so once the marker has arrived, every request sent
        // before it has arrived too. This also lets the test prove that nothing was sent, without
        // waiting for a fixed time.
        EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().SendTargetChange(0x7E7E7E7E));
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            // The first two bytes are the main and sub codes, so the marker's four 7E bytes sit at
            // 2 to 5. The trades here carry 41 at byte 2 and never match.
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            return std::any_of(frames.begin(), frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) {
            if (isMarker(f)) continue;
            out.push_back(nettest::ToHex(std::span(f.body).first(2)) + " | " + nettest::ToHex(std::span(f.body).subspan(2)));
        }
        // An old marker left in the list would end the next wait at once, before newer requests
        // had arrived.
        server.ClearFrames();
        return out;
    };
    TB_ITEM potion = *CTableManager::FindItem(kPotion);
    potion.stackLimit = 10;
    qmtest::LoadTableRows<TB_ITEM>({potion});
    // Shows up as the leading 41 00 00 00 of both trades.
    m_shop->SetNpcObjectId(0x41);
    // The sale box of the potion in bag 2 slot 7, answered twice: one sale.
    ASSERT_TRUE(m_shop->RequestSellItem(m_inventory->GetSlot(2, 7)));
    EXPECT_EQ(m_panel->GetShopBoxMode(), 2);
    Fire(m_movie, "onConfirmTradeMessage", {1});
    EXPECT_EQ(m_panel->GetShopBoxMode(), 0);
    Fire(m_movie, "onConfirmTradeMessage", {1});  // the box is gone
    // The buy-back box of a sold potion, answered twice: one buy-back.
    STRepurchaseList sold;
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(kPotion);
    item.serial = 4500;
    item.count = 1;
    sold.items = {item};
    m_shop->AddRepurchaseItems(sold);
    // Buying back opens the box as a purchase, mode 1, where the sale above used mode 2.
    m_shop->BuyItem(0);
    EXPECT_EQ(m_panel->GetShopBoxMode(), 1);
    Fire(m_movie, "onConfirmTradeMessage", {1});
    Fire(m_movie, "onConfirmTradeMessage", {1});
    const std::vector<std::string> trades = received();
    // Four confirmations were fired, two for each box, and only the first of each pair may send.
    ASSERT_EQ(trades.size(), 2u);
    // The NPC, the ordinary shop, one position: bag 2, slot 7.
    EXPECT_EQ(trades[0], "09 02 | 41 00 00 00 00 01 02 07 00");
    // The NPC, then the sold record: the potion (700) of serial 4500.
    EXPECT_EQ(trades[1].substr(0, 31), "09 04 | 41 00 00 00 BC 02 00 00");
    // The serial fills eight bytes, low byte first: 4500 = 0x1194 gives 94 11 and six zeros.
    EXPECT_NE(trades[1].find("94 11 00 00 00 00 00 00"), std::string::npos) << trades[1];
    // A cancelled box sends nothing, nor does a confirmation after it.
    m_shop->BuyItem(0);
    EXPECT_EQ(m_panel->GetShopBoxMode(), 1);
    Fire(m_movie, "onCancelTradeMessage", {});
    EXPECT_EQ(m_panel->GetShopBoxMode(), 0);
    Fire(m_movie, "onConfirmTradeMessage", {1});

    UiMovie::ClearJournal();
    // Without an item row the opening stops before the movie is called and the mode stays 0, so
    // the confirmation below has no box to answer.
    m_panel->OpenShopTradeBox(1, 4242, 0, 3, 0, 0, false, false, 0, nullptr);  // no item row
    EXPECT_TRUE(UiMovie::Calls(m_movie, "OpenTradeMessageBox").empty());
    EXPECT_EQ(m_panel->GetShopBoxMode(), 0);
    Fire(m_movie, "onConfirmTradeMessage", {3});
    // Covers the cancelled box as well, since nothing has been collected since the two trades.
    EXPECT_TRUE(received().empty());
    qmtest::ResetParserSocket();
    server.Stop();
}

// ---- The trade gate -------------------------------------------------------------

TEST_F(PanelBoxes, TheTradeGateFollowsTheListedWindowsTheBlockingBoxesAndTheArena) {
    // Both windows are of the same class, so only their index, 30 or 31, can make the gate treat
    // them differently.
    auto* mail = new uitest::ProbeDialog;
    ASSERT_TRUE(m_panel->SetInGameUI(30, mail));
    auto* other = new uitest::ProbeDialog;
    ASSERT_TRUE(m_panel->SetInGameUI(31, other));
    other->Open(nullptr);  // not a listed window
    EXPECT_FALSE(m_panel->OpenTradeRequestBox());
    mail->Open(nullptr);
    EXPECT_TRUE(m_panel->OpenTradeRequestBox());
    mail->Close();
    // The gate looks at what is open at the moment of the call; closing the window takes its
    // effect away.
    EXPECT_FALSE(m_panel->OpenTradeRequestBox());
    // The arena state is enough by itself: no listed window is open any more.
    CBattleArenaManager::GetInstance().SetMatchingState(1);
    EXPECT_TRUE(m_panel->OpenTradeRequestBox());
}

}  // namespace panel_boxes_test

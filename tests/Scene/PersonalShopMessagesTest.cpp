// The personal shops as players see them: an owner turning into a booth with
// its sign, the local owner's input lock and cursor mode, the shop window of
// the shown shop (put under its index 35, which the window set leaves empty)
// with its listed items, the sale lines in the chat window and the titles cut
// to their fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace personal_shop_messages_test {

namespace shopmsgtest {
namespace {

using playmsgtest::kMe;
constexpr std::uint32_t kAnn = 501, kBo = 502;

// The head-up display's booth signs.
class SignRecorder : public IPlayerHeadUpDisplay {
public:
    // The result is true only for an id not yet in the set, because insert reports whether it
    // added anything. A second call with the same id returns false.
    bool CreateEntityDisplay(std::uint32_t id, float) override { return displays.insert(id).second; }
    bool HasEntityDisplay(std::uint32_t id) override { return displays.count(id) != 0; }
    void SetCharacterNamePlate(std::uint32_t, const NamePlate&) override {}
    void UpdatePersonalShopSign(std::uint32_t) override {}
    // Removal is ignored, so an id stays in displays. A test therefore can't tell from
    // HasEntityDisplay that a display was taken down.
    void RemoveEntityDisplay(std::uint32_t, int) override {}
    void SetState(std::uint32_t, int) override {}
    void SetValues(std::uint32_t, int, int) override {}
    void SetGauges(std::uint32_t, double, double) override {}
    void SetEnemyMark(std::uint32_t, bool) override {}
    void CreateShopDisplay(std::uint32_t id, float) override { displays.insert(id); }
    // Every call is appended without looking at displays, so signs keeps the order and any
    // repeats, and back() is the latest text. The third and fourth arguments are dropped.
    void SetShopDisplayInfo(std::uint32_t id, const std::wstring& title, const std::wstring&, int) override {
        signs.emplace_back(id, title);
    }
    std::set<std::uint32_t> displays;
    std::vector<std::pair<std::uint32_t, std::wstring>> signs;
};

// The serial is what a sale message names and the id is what leads to the item's text, so items of
// the same id still need different serials. Fields not set here keep the defaults of STItemInfo.
STItemInfo Item(std::int32_t id, std::int64_t serial) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = 1;
    return item;
}

class PersonalShopMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        // The base must run first: it shows the panel fetched on the next line and creates the
        // local player.
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_NE(inventory, nullptr);
        // The expected strings in the tests are built from these rows: 3051 with Ann gives "Ann's
        // shop", 3069 with Bo and Ruby gives "Bo bought Ruby", and 3072 is the sign text of state
        // 1. Change a row and its expectation together.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(3051, L"{0}'s shop"), uitest::TextRow(3069, L"{0} bought {1}"),
                                             uitest::TextRow(3070, L"Sold {0} for {1}"),
                                             uitest::TextRow(3072, L"Preparing")});
        // An item's name takes two lookups: item 7001 gives scriptId 8001, and script row 8001
        // gives "Ruby". Both rows must be present for a chat line to name the item.
        TB_ITEM item{};
        item.key = 7001;
        item.scriptId = 8001;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_SCRIPT script{};
        script.key = 8001;
        script.markedText = L"Ruby";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        m_savedHeadUp = GetPlayerNeighbours().headUp;
        GetPlayerNeighbours().headUp = &signs;
        ann = AddPlayer(kAnn, L"Ann", hkvVec3(150.0f, -300.0f, 8.0f));
        ASSERT_NE(ann, nullptr);
        AddPlayer(kBo, L"Bo", hkvVec3(170.0f, -320.0f, 8.0f));
        // Assigned after the players are added, so the set holds exactly these three ids whatever
        // their creation did to it.
        signs.displays = {kMe, kAnn, kBo};
        // Each test starts in game mode, so a later IsUIMode can only come from what the test
        // itself did.
        panel->SetCursorMode(false);
        // The journal and the log are emptied last, so that HitDisableCalls and LogCount don't
        // count entries made by the setup.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The recorder is a member of this fixture and dies with it. The earlier display goes back
        // first, so the shared neighbours object doesn't keep a pointer to a destroyed recorder.
        GetPlayerNeighbours().headUp = m_savedHeadUp;
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(10, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // The shop window under 35, showing `owner`'s shop, open.
    void ShowWindow(std::uint32_t owner) {
        // A failed ASSERT inside PutWindow returns only from PutWindow. This check stops here as
        // well, before the window is used.
        ASSERT_NO_FATAL_FAILURE(PutWindow());
        window->SetShopOwnerId(owner);
        window->Open(nullptr);
    }
    // The shop window under 35 (the panel owns it).
    void PutWindow() {
        window = new PersonalShopDialog_cl();
        ASSERT_TRUE(panel->SetInGameUI(PersonalShopDialog_cl::kWindowIndex, window));
    }
    // Collects the first argument of each journalled call, from the last ClearJournal on. A test
    // that wants the calls of a single step must clear the journal before that step.
    static std::vector<bool> HitDisableCalls() {
        std::vector<bool> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetPersonalShopHitDisable"))
            out.push_back(call.Arg(0).GetBool());
        return out;
    }
    static std::vector<std::wstring> LineTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }
    // Only the kUIInputLock bit is tested, so other bits in the lock value don't affect the
    // answer.
    bool InputLocked() { return (me().GetInputLock() & CMyPlayer::kUIInputLock) != 0; }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    CPlayer* ann = nullptr;
    SignRecorder signs;
    IPlayerHeadUpDisplay* m_savedHeadUp = nullptr;
    // Null until PutWindow runs. A test that never calls it works with index 35 empty.
    PersonalShopDialog_cl* window = nullptr;
};

// ---- start and state ----

TEST_F(PersonalShopMessages, AnotherPlayersStartMakesABoothAndLeavesTheOwnInputAlone) {
    Send(9, STPrivateShopStartInfo{kAnn, L"Cheap swords"});
    ASSERT_NE(ann->GetPersonalShopObject(), nullptr);
    EXPECT_EQ(std::wstring(ann->GetPersonalShopObject()->GetNameW()), L"Ann's shop");
    EXPECT_EQ(ann->GetPersonalShopState(), 2);
    EXPECT_EQ(ann->GetPersonalShopTitle(), L"Cheap swords");
    // back() on an empty vector is undefined, so the test must stop here if no sign was recorded.
    ASSERT_FALSE(signs.signs.empty());
    EXPECT_EQ(signs.signs.back(), (std::pair<std::uint32_t, std::wstring>{kAnn, L"Cheap swords"}));
    // The four effects a start has on the local owner must all be absent for Ann's: the input
    // lock, cursor mode, the movie call and the log line.
    EXPECT_FALSE(InputLocked());
    EXPECT_TRUE(panel->IsGameMode());
    EXPECT_TRUE(HitDisableCalls().empty());
    EXPECT_EQ(LogCount("SetEnableInputProcess"), 0);
}

TEST_F(PersonalShopMessages, TheOwnStartLocksInputUntilTheShopEnds) {
    Send(9, STPrivateShopStartInfo{kMe, L"My goods"});
    EXPECT_NE(me().GetPersonalShopObject(), nullptr);
    EXPECT_TRUE(InputLocked());
    EXPECT_TRUE(panel->IsUIMode());
    // The argument is false when the shop starts and true when it ends, the reverse of what the
    // function's name suggests.
    EXPECT_EQ(HitDisableCalls(), std::vector<bool>{false});
    EXPECT_EQ(LogCount("SetEnableInputProcess(FALSE)"), 1);

    // State 1 changes only the sign.
    UiMovie::ClearJournal();
    Send(11, STPrivateShopStateInfo{kMe, 1});
    EXPECT_EQ(me().GetPersonalShopState(), 1);
    EXPECT_EQ(signs.signs.back(), (std::pair<std::uint32_t, std::wstring>{kMe, L"Preparing"}));
    EXPECT_TRUE(InputLocked());
    // The journal was cleared before state 1 was sent, so the false from the start is not in this
    // list. The same clearing lets the check after state 0 expect a lone true.
    EXPECT_TRUE(HitDisableCalls().empty());

    // State 0 ends the shop: the lock goes and the panel is hit again.
    Send(11, STPrivateShopStateInfo{kMe, 0});
    EXPECT_EQ(me().GetPersonalShopState(), 0);
    EXPECT_FALSE(InputLocked());
    EXPECT_EQ(HitDisableCalls(), std::vector<bool>{true});
    EXPECT_EQ(LogCount("SetEnableInputProcess(TRUE)"), 1);
    EXPECT_FLOAT_EQ(me().GetAlphaFade().to, 1.0f);
}

TEST_F(PersonalShopMessages, StateTwoPutsTheLocalOwnerIntoCursorMode) {
    Send(11, STPrivateShopStateInfo{kMe, 2});
    EXPECT_TRUE(panel->IsUIMode());
    // Back to game mode first, or the mode left by the local player's message would hide whether
    // Ann's message changed it.
    panel->SetCursorMode(false);
    Send(11, STPrivateShopStateInfo{kAnn, 2});
    EXPECT_TRUE(panel->IsGameMode());
}

TEST_F(PersonalShopMessages, TitlesAreCutToThePlayersAndTheWindowsFields) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow(kAnn));
    // 63 characters is far beyond both fields: the player keeps 20 of them and the window 21, each
    // cutting the full title for itself.
    const std::wstring start(63, L'a');
    Send(9, STPrivateShopStartInfo{kAnn, start});
    EXPECT_EQ(ann->GetPersonalShopTitle(), std::wstring(20, L'a'));
    EXPECT_EQ(window->GetShopName(), std::wstring(21, L'a'));
    // 22 is one more than the window holds, the shortest title that both fields must cut. With the
    // start message before it, each field has then logged two cuts.
    const std::wstring title(22, L'b');
    Send(15, STPrivateShopTitleInfo{kAnn, title});
    EXPECT_EQ(ann->GetPersonalShopTitle(), std::wstring(20, L'b'));
    EXPECT_EQ(window->GetShopName(), std::wstring(21, L'b'));
    EXPECT_EQ(LogCount("CPlayer::SetPersonalShopTitle>> title of"), 2);
    EXPECT_EQ(LogCount("PersonalShopDialog_cl::SetShopName>> title of"), 2);
    // A title that fits is kept whole and not logged.
    CDebugLog::ClearAll();
    Send(15, STPrivateShopTitleInfo{kAnn, L"Short"});
    EXPECT_EQ(ann->GetPersonalShopTitle(), L"Short");
    EXPECT_EQ(window->GetShopName(), L"Short");
    EXPECT_EQ(LogCount("title of"), 0);
}

TEST_F(PersonalShopMessages, TitlesAreCutByUtf16UnitsNeverSplittingAPair) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow(kAnn));
    // 16 + 2 + 2 + 1 + 1 = 22 units in 20 characters: the window's field
    // holds 21 units, the player's 20; the cut keeps both astral characters
    // whole.
    const std::wstring astral = L"\U0001F600";
    const std::wstring title = std::wstring(16, L'c') + astral + astral + L"xy";
    // Holds only where wchar_t is 32 bits wide: an astral character is then one element of the
    // string but still counts as two UTF-16 units, so 20 elements make 22 units.
    ASSERT_EQ(title.size(), 20u);
    Send(9, STPrivateShopStartInfo{kAnn, L"Open"});
    CDebugLog::ClearAll();
    Send(15, STPrivateShopTitleInfo{kAnn, title});
    EXPECT_EQ(window->GetShopName(), std::wstring(16, L'c') + astral + astral + L"x");
    EXPECT_EQ(TextConvert::Utf16Length(window->GetShopName()), 21u);
    // 16 + 2 + 2 fills the player's 20 units exactly, so both pairs stay and "xy" goes. The window
    // has one unit more and keeps the "x".
    EXPECT_EQ(ann->GetPersonalShopTitle(), std::wstring(16, L'c') + astral + astral);
    EXPECT_EQ(TextConvert::Utf16Length(ann->GetPersonalShopTitle()), 20u);
    EXPECT_EQ(LogCount("CPlayer::SetPersonalShopTitle>> title of 22 characters cut to 20"), 1);
    EXPECT_EQ(LogCount("PersonalShopDialog_cl::SetShopName>> title of 22 characters cut to 21"), 1);
    // An astral character across the player's field's end is left out whole;
    // the window's 21 units still hold it.
    const std::wstring across = std::wstring(19, L'd') + astral;
    Send(15, STPrivateShopTitleInfo{kAnn, across});
    EXPECT_EQ(window->GetShopName(), across);
    EXPECT_EQ(ann->GetPersonalShopTitle(), std::wstring(19, L'd'));
    // The start message's title is cut the same way.
    Send(9, STPrivateShopStartInfo{kAnn, title});
    EXPECT_EQ(ann->GetPersonalShopTitle(), std::wstring(16, L'c') + astral + astral);
}

TEST_F(PersonalShopMessages, MessagesAboutAnotherShopLeaveTheShownWindowAlone) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow(kAnn));
    window->SetShopName(L"Ann's");
    Send(15, STPrivateShopTitleInfo{kBo, L"Bo's"});
    // State 0 ends Bo's shop, yet the window must keep both its title and its owner, because the
    // id in the message is not the one it shows.
    Send(11, STPrivateShopStateInfo{kBo, 0});
    EXPECT_EQ(window->GetShopName(), L"Ann's");
    EXPECT_EQ(window->GetShopOwnerId(), kAnn);
}

// ---- listed items ----

TEST_F(PersonalShopMessages, PriceZeroRemovesAndUnlocksASoldItemOnlyRemoves) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow(kMe));
    // The price message carries only a position and a price, so the item to list has to be pending
    // at that position beforehand.
    window->SetPendingItem(STItemPos{2, 4}, Item(7001, 9004));
    Send(10, STPrivateShopItemPrice{STItemPos{2, 4}, 300});
    window->SetPendingItem(STItemPos{2, 6}, Item(7001, 9006));
    // This price needs more than 32 bits. Cut to 32 bits it would read 705032704 in the chat line
    // checked at the end.
    Send(10, STPrivateShopItemPrice{STItemPos{2, 6}, 5'000'000'000});
    ASSERT_EQ(window->GetEntries().size(), 2u);
    // Both slots are locked by hand to tell the two ways of leaving the list apart: price 0
    // unlocks slot 4, while a sale leaves slot 6 locked.
    inventory->SetSlotLock(2, 4, true);
    inventory->SetSlotLock(2, 6, true);
    // A new price for a listed item.
    Send(10, STPrivateShopItemPrice{STItemPos{2, 4}, 350});
    // The entry is changed in place and not added again, which is why removing it below leaves one
    // entry and not two.
    EXPECT_EQ(window->GetEntries()[0].price, 350);

    Send(10, STPrivateShopItemPrice{STItemPos{2, 4}, 0});
    ASSERT_EQ(window->GetEntries().size(), 1u);
    EXPECT_FALSE(inventory->IsSlotLocked(2, 4));

    // Another owner's sale does nothing, not even the owner's line.
    Send(13, STPrivateShopItemSold{kAnn, 9006});
    EXPECT_EQ(window->GetEntries().size(), 1u);
    EXPECT_TRUE(LineTexts().empty());

    Send(13, STPrivateShopItemSold{kMe, 9006});
    EXPECT_TRUE(window->GetEntries().empty());
    EXPECT_TRUE(inventory->IsSlotLocked(2, 6));
    // The whole 64-bit price.
    EXPECT_EQ(LineTexts(), std::vector<std::wstring>{L"Sold Ruby for 5000000000"});
}

TEST_F(PersonalShopMessages, ItemMessagesWithoutTheWindowOrItsShopAreSkipped) {
    // No window at 35: nothing to list, nothing breaks.
    Send(10, STPrivateShopItemPrice{STItemPos{2, 4}, 300});
    Send(13, STPrivateShopItemSold{kMe, 9004});
    EXPECT_TRUE(LineTexts().empty());
    // A closed window takes no sale.
    ASSERT_NO_FATAL_FAILURE(ShowWindow(kMe));
    window->SetPendingItem(STItemPos{2, 4}, Item(7001, 9004));
    Send(10, STPrivateShopItemPrice{STItemPos{2, 4}, 300});
    // The item is listed while the window is open. The sale that follows matches both owner and
    // serial, so the one remaining entry shows that being closed is enough to skip it.
    window->Close();
    Send(13, STPrivateShopItemSold{kMe, 9004});
    EXPECT_EQ(window->GetEntries().size(), 1u);
}

TEST_F(PersonalShopMessages, TheWindowListsAtMostFiveEntries) {
    // The window is put in place but not opened, and has no owner yet. The goods message must do
    // both.
    ASSERT_NO_FATAL_FAILURE(PutWindow());
    STPrivateShopGoods goods;
    goods.ownerId = kAnn;
    // The serials run from 9100 to 9105 and the prices from 10 to 60. The sixth item is dropped,
    // so the last entry, index 4, is serial 9104 at price 50.
    for (int i = 0; i < 6; ++i) goods.items.push_back(STPriceItem{Item(7001, 9100 + i), 10 * (i + 1)});
    // The goods are given only an owner id and items, so the title and owner name the window shows
    // must come from Ann's player object.
    ann->SetPersonalShopTitle(L"Ann's goods");
    Send(14, goods);
    ASSERT_EQ(window->GetEntries().size(), 5u);
    EXPECT_EQ(window->GetEntries()[4].item.serial, 9104);
    EXPECT_EQ(window->GetEntries()[4].price, 50);
    EXPECT_EQ(window->GetShopOwnerId(), kAnn);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetOwnerName(), L"Ann");
    EXPECT_EQ(window->GetShopName(), L"Ann's goods");
}

TEST_F(PersonalShopMessages, SellNoticeNamesTheBuyerAndTheItem) {
    Send(12, STPrivateShopSellNotice{0, L"Bo", 7001});
    // An item without its rows writes nothing.
    Send(12, STPrivateShopSellNotice{0, L"Bo", 7999});
    EXPECT_EQ(LineTexts(), std::vector<std::wstring>{L"Bo bought Ruby"});
}

TEST_F(PersonalShopMessages, AnUnreadableStartChangesNoPlayer) {
    XPacket built(10, 9);
    ASSERT_TRUE(Wire::WriteRecord(built, STPrivateShopStartInfo{kMe, L"My goods"}));
    // Only the first 7 bytes of the fields are delivered, so the record can't be read to its end.
    // The handler must then change nothing, although the id of the local player may already have
    // arrived.
    Deliver(built, 7);
    EXPECT_EQ(me().GetPersonalShopState(), 0);
    EXPECT_EQ(me().GetPersonalShopObject(), nullptr);
    EXPECT_FALSE(InputLocked());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_PRIVATE_SHOP_START : unreadable body"), 1);
}

// A player who leaves the view takes its shop window with it: the window
// showing that player's shop closes, another player's leaving keeps it.
TEST_F(PersonalShopMessages, TheShopWindowOfAPlayerWhoLeavesCloses) {
    ASSERT_NO_FATAL_FAILURE(PutWindow());
    // The window has no movie parts of its own: its callbacks are registered
    // and the panel movie's load call binds it.
    (void)panel->LoadDialogSubMovies(PersonalShopDialog_cl::kWindowIndex);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadPersonalShop",
                                   {UiMovie::AddClip(UiMovie::Root(movie), "onLoadPersonalShop")});
    ASSERT_TRUE(window->IsLoaded());
    window->SetShopOwnerId(kAnn);
    window->Open(nullptr);
    ASSERT_TRUE(window->IsOpen());
    XPacket someoneElse(4, 18);  // one player out of view
    // The body is a one-byte count followed by that many player ids.
    someoneElse.Write<std::int8_t>(1);
    someoneElse.Write<std::uint32_t>(kBo);
    // Bo leaves first, while Ann's shop is shown, so the closing checked at the end can only be
    // due to Ann's own id.
    Deliver(someoneElse);
    EXPECT_TRUE(window->IsOpen()) << "another player left";
    XPacket owner(4, 18);
    owner.Write<std::int8_t>(1);
    owner.Write<std::uint32_t>(kAnn);
    Deliver(owner);
    EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace shopmsgtest

}  // namespace personal_shop_messages_test

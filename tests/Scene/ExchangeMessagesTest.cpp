// The player market's answers: purchases, the sale limit, the own sales and
// the window refreshes by tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/CBoosterEffectManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/MissionRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Support/BoosterRows.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "PlayMessagesFixture.h"

namespace exchange_messages_test {
namespace {

// Each test sets up market state, delivers one or more answer packets through the base fixture's
// Deliver, then checks the shared CItemExchangeManager and the refresh counters of the window. The
// manager is a singleton, so listings and registrations are emptied both before and after a test;
// otherwise one test's sales would show up in the next.
class ExchangeMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        market.ClearSearchResults();
        market.ClearRegistrations();
        window = GetInGamePanel()->GetDialogAs<ExchangeDialog_cl>(64);
        ASSERT_NE(window, nullptr);
        window->Open(nullptr);
        // The purchase tests rely on this tab being the current one, since a purchase answer
        // redraws the search page only there.
        window->SetMode(ExchangeDialog_cl::kSearchMode);
        // The open draws the (empty) search page once.
        opened = window->GetSearchRefreshCount();
    }
    void TearDown() override {
        market.ClearSearchResults();
        market.ClearRegistrations();
        // Boosters and table rows are global state as well, and a leftover booster would raise the
        // sale limit that another test expects.
        CBoosterEffectManager::GetInstance().RemoveAllBoosters();
        qmtest::LoadTableRows<TB_BOOSTER>({});
        PlayMessagesTest::TearDown();
    }
    // Only the sale id and the count are filled in, as these are the values a purchase answer is
    // matched against and reduces.
    void List(std::uint32_t id, std::uint16_t count) {
        STExchangeItem item;
        item.saleId = id;
        item.item.count = count;
        market.AddSearchResult(&item);
    }
    // The write order and the explicit widths form the message layout: a 4-byte result, a 4-byte
    // sale id, then a 2-byte count. Changing an integer type here would shift the fields behind
    // it.
    static XPacket Buy(std::uint32_t result, std::uint32_t id, std::uint16_t count) {
        XPacket m(43, 6);
        m.Write<std::uint32_t>(result);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint16_t>(count);
        return m;
    }
    // Matches a substring in any Invoke line recorded since the journal was last cleared, so
    // callers clear it before the delivery they want to examine.
    static bool JournalHas(const std::string& part) {
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    ExchangeDialog_cl* window = nullptr;
    // Baseline for the search counter; tests compare against opened + n, which keeps the draw made
    // by opening the window out of their expectations.
    int opened = 0;
};

TEST_F(ExchangeMessages, BuyingAllRemovesTheListingAndBuyingPartLeavesTheRest) {
    List(501, 5);
    List(502, 5);
    Deliver(Buy(0, 501, 5));
    // Five listed minus four bought leaves a count of 1, whereas 501 reaches 0 above and has to
    // vanish from the results.
    Deliver(Buy(0, 502, 4));
    EXPECT_EQ(market.FindExchange(501u), nullptr);
    ASSERT_NE(market.FindExchange(502u), nullptr);
    EXPECT_EQ(market.FindExchange(502u)->item.count, 1);
    // Both answers redraw the page once, whether the listing was removed or only reduced.
    EXPECT_EQ(window->GetSearchRefreshCount(), opened + 2);
}

TEST_F(ExchangeMessages, AnUnknownListingChangesNothingButTheSearchTabStillRefreshes) {
    List(501, 5);
    Deliver(Buy(0, 999, 1));
    EXPECT_EQ(market.GetSearchResults().size(), 1u);
    EXPECT_EQ(window->GetSearchRefreshCount(), opened + 1);
    // Off the search tab the same answer must leave the counter at opened + 1, which also shows
    // that changing the mode does not count as a search refresh.
    window->SetMode(ExchangeDialog_cl::kBoosterMode);
    Deliver(Buy(0, 999, 1));
    EXPECT_EQ(window->GetSearchRefreshCount(), opened + 1) << "another tab";
}

TEST_F(ExchangeMessages, TheSaleLimitCountsTheWholePartOfTheBoosterEffect) {
    // The popup row takes its title, body and button label from the string rows by id. The body's
    // {0} is the placeholder that receives the limit, so the journal text reveals the computed
    // number.
    TB_UI_POPUP popup{};
    popup.key = 58302;
    popup.titleTextId = 49613;
    popup.bodyTextId = 58302;
    popup.buttonTextId[0] = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49613, L"Market"), uitest::TextRow(58302, L"Limit {0}"),
                                         uitest::TextRow(1, L"Confirm")});
    XPacket full(43, 5);
    full.Write<std::uint32_t>(58302);
    UiMovie::ClearJournal();
    Deliver(full);
    ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(58302));
    // No booster is active yet, so this is the base limit.
    EXPECT_TRUE(JournalHas("Limit 10"));
    EXPECT_TRUE(uitest::AnswerBox(58302, 0));

    // An effect of 5.9 adds 5, giving 10 + 5 = 15; rounding to the nearest number would give 16.
    // The row is loaded before the booster that refers to id 31 is added.
    qmtest::LoadTableRows<TB_BOOSTER>({qmtest::BoosterRow(31, {{14, 5.9f}}, 0, 3, 0)});
    STBoosterEntry booster;
    booster.boosterId = 31;
    booster.boosterTime = 600;
    CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&booster, 1);
    // Without this the "Limit 10" line of the first delivery would still be found and the last
    // check would fail.
    UiMovie::ClearJournal();
    Deliver(full);
    EXPECT_TRUE(JournalHas("Limit 15"));
    EXPECT_FALSE(JournalHas("Limit 10"));
}

TEST_F(ExchangeMessages, AnOwnSaleOfCountZeroRemovesTheStoredOneOrIsAppended) {
    STExchangeMyItem kept;
    kept.item.serial = 77;
    kept.item.count = 3;
    market.UpdateRegistration(&kept);
    window->SetMode(ExchangeDialog_cl::kBoosterMode);
    // Builds an own-sales answer holding a single sale, encoded by the record codec instead of
    // field by field.
    auto myList = [](std::int64_t serial, std::uint16_t count) {
        STExchangeMyList list;
        STExchangeMyItem sale;
        sale.item.serial = serial;
        sale.item.count = count;
        list.items.push_back(sale);
        XPacket m(43, 8);
        Wire::WriteRecord(m, list);
        return m;
    };
    Deliver(myList(77, 0));
    EXPECT_EQ(market.FindRegistration(77), nullptr);
    // Serial 78 is not registered, so a count of zero has nothing to remove and the sale is stored
    // as it came, with count 0.
    Deliver(myList(78, 0));
    ASSERT_NE(market.FindRegistration(78), nullptr);
    EXPECT_EQ(market.FindRegistration(78)->item.count, 0);
    // Compared with a plain 2, so neither opening the window nor switching tabs may raise this
    // counter; the removal and the append each add one.
    EXPECT_EQ(window->GetMyListRefreshCount(), 2);
}

}  // namespace
}  // namespace exchange_messages_test

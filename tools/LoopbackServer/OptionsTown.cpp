// The town's options: the chat scene, the trade with its shops and the web
// shop, the premium shop and the market.
#include <memory>
#include <mutex>

#include "OptionFamilies.h"
#include "ScriptedCashShop.h"
#include "ScriptedChat.h"
#include "Network/Records/ItemRecords.h"
#include "ScriptedLogin.h"
#include "ScriptedMarket.h"
#include "ScriptedItems.h"
#include "ScriptedTrade.h"
#include "ScriptedWebShop.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// With --chat a second player enters once the play scene asks for its
// channels (the second time with --login) and, a second later, the chat
// scene plays (see ScriptedChat.h): its lines, whispers (one an error),
// notices, system texts, a megaphone, debug figures and a kill notice (the
// speaker's first line links the sample's Ember Blade); each
// step is printed as a "chat:" line.
void InstallChat(ServerSetup& setup) {
    ScriptedChat::Script chatSetup;
    if (const ScriptedLogin* login = setup.Login()) {
        const auto& own = login->GetScript().characters.front();
        chatSetup.ownName = own.base.name;
        chatSetup.ownId = own.objectId;
        chatSetup.charClass = own.base.charClass;
        chatSetup.worldId = login->GetScript().worldId;
    }
    // The speaker's linked line links the sample's Ember Blade: a click on
    // the link pins that item's tooltip.
    chatSetup.linkedItemId = static_cast<std::int32_t>(sample::kEmberBlade);
    auto chat = std::make_shared<ScriptedChat>(setup.Server(), chatSetup);
    setup.Watch([&setup, chat, channelRequests = 0](const ReceivedFrame& frame) mutable {
        chat->OnRequest(frame);
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest())
            setup.Print("chat: scene started: %s\n", chat->Start() ? "yes" : "no");
    });
    setup.OnTick([&setup, chat, chatLines = std::size_t{0}]() mutable {
        setup.PrintNew(chat->GetJournal(), chatLines, "chat: ");
    });
}

// The trade's journal lines, printed from the server's thread (answers) and
// from the ticks (timed sends).
struct TradeLines {
    std::mutex lock;
    std::size_t printed = 1;  // the start line is printed as "started"
};

// With --trade another player comes into view and asks to trade once the
// play scene asks for its channels (the second time with --login); the
// client's acceptance (10, 2) answers with the trade and the partner's
// offer; the client's item, money, check and confirmation (10, 3) to
// (10, 6) are echoed for its id, its check followed by the partner's, its
// confirmation by the result and a personal shop; its NPC-shop requests are
// answered (see ScriptedTrade.h). All are printed as "trade:" lines. At the
// same channel request the charge page's address (9, 50) opens the web
// shop, and the same answer comes again three seconds later, while the shop
// is open (see ScriptedWebShop.h); printed as "webshop:" lines.
void InstallTrade(ServerSetup& setup) {
    ScriptedTrade::Script tradeSetup;
    if (const ScriptedLogin* login = setup.Login()) {
        tradeSetup.ownId = login->GetScript().characters.front().objectId;
        tradeSetup.worldId = login->GetScript().worldId;
    }
    // The checks and the result wait for the client's own marks.
    tradeSetup.clientMarks = true;
    auto trade = std::make_shared<ScriptedTrade>(setup.Server(), tradeSetup);
    if (setup.Options().Has("--items")) {
        // The load's sword at 2/1, as the client may offer it, and its
        // worn-down axe at 2/4, which the NPC shop's repairs mend; the money
        // the player holds once the items' balances have arrived.
        trade->SetItem(2, 1, options::LoadedSword());
        trade->SetItem(2, 4, options::LoadedWornTool());
        trade->SetMoney(ScriptedItems::Script{}.money[2]);
    }
    auto lines = std::make_shared<TradeLines>();
    setup.Watch([&setup, trade, lines, channelRequests = 0](const ReceivedFrame& frame) mutable {
        if (trade->OnRequest(frame)) {
            std::lock_guard<std::mutex> guard(lines->lock);
            setup.PrintNew(trade->GetJournal(), lines->printed, "trade: ");
        }
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest())
            setup.Print("trade: started: %s\n", trade->Start() ? "yes" : "no");
    });
    setup.OnTick([&setup, trade, lines] {
        (void)trade->Tick();
        std::lock_guard<std::mutex> guard(lines->lock);
        setup.PrintNew(trade->GetJournal(), lines->printed, "trade: ");
    });
    // The charge page's address for the web shop.
    auto webShop = std::make_shared<ScriptedWebShop>(setup.Server());
    setup.Watch([&setup, webShop, channelRequests = 0](const ReceivedFrame& frame) mutable {
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest())
            (void)webShop->Start();
    });
    setup.OnTick([&setup, webShop, webShopLines = std::size_t{0}]() mutable {
        (void)webShop->Tick();
        setup.PrintNew(webShop->GetJournal(), webShopLines, "webshop: ");
    });
}

// With --cashshop the premium shop's catalogue, tabs, counts, banners, sets
// and looks answer the client's catalogue request (9, 32); its sets,
// purchases, gifts and looks are answered too (see ScriptedCashShop.h),
// printed as "cashshop:" lines; so are the balance refresh (8, 51), the
// gacha draw (9, 38), the uses of the inventory's boxes (8, 17) with their
// contents, the select box's picks (8, 103) and the repackage (8, 113).
void InstallCashShop(ServerSetup& setup) {
    ScriptedCashShop::Script shopSetup;
    if (setup.Login()) shopSetup.ownId = setup.Login()->GetScript().characters.front().objectId;
    auto shop = std::make_shared<ScriptedCashShop>(setup.Server(), shopSetup);
    setup.Watch([&setup, shop](const ReceivedFrame& frame) {
        std::size_t before = shop->GetJournal().size();
        if (shop->OnRequest(frame)) setup.PrintNew(shop->GetJournal(), before, "cashshop: ");
    });
}

// With --market the market window's searches, bookmarks, own listings,
// registrations, purchases and recalls are answered (see ScriptedMarket.h;
// lines "market:"); with --login the market's switch (11) is on.
void InstallMarket(ServerSetup& setup) {
    ScriptedMarket::Script marketSetup;
    if (const ScriptedLogin* login = setup.Login()) {
        marketSetup.characterId = login->GetScript().characters.front().objectId;
        marketSetup.now = login->GetScript().serverTime;
    }
    auto market = std::make_shared<ScriptedMarket>(setup.Server(), marketSetup);
    setup.Watch([&setup, market](const ReceivedFrame& frame) {
        std::size_t before = market->GetJournal().size();
        if (market->OnRequest(frame)) setup.PrintNew(market->GetJournal(), before, "market: ");
    });
}

const OptionRow kTownRows[] = {
    {.name = "--chat",
     .help = "a second player enters and the chat scene plays: lines, whispers, notices (see ScriptedChat.h)",
     .install = InstallChat},
    {.name = "--trade",
     .help = "another player asks to trade; the personal and NPC shops; the web shop's address (see ScriptedTrade.h)",
     .install = InstallTrade},
    {.name = "--cashshop",
     .help = "the premium shop's catalogue, purchases, gifts, gacha and boxes (see ScriptedCashShop.h)",
     .install = InstallCashShop},
    {.name = "--market",
     .help = "the market window's searches, listings, purchases and recalls (see ScriptedMarket.h)",
     .install = InstallMarket},
};

}  // namespace

namespace options {
std::span<const OptionRow> TownRows() { return kTownRows; }
}  // namespace options

}  // namespace qmloop

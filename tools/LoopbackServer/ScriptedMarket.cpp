/*
 * Answers the market requests of group 43 with fixed sample data and journals what the client
 * asked. OnRequest switches on the sub command, reads the fields in body order, keeps a line and
 * sends a record built from the constants and the script. Nothing the client does changes later
 * answers: purchases, bookmarks, recalls and registrations are acknowledged but not remembered.
 * The script and start time stay as constructed, and the journal is the one member that changes,
 * under m_Lock.
 */
#include "ScriptedMarket.h"

#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kMarketMain = 43;
constexpr std::uint32_t kMarketItems[] = {720201, 720202, 720203, 720204, 720205};
// Search listings take the ids 7202001 to 7202005; own listings start 100 higher, so the two
// ranges do not meet.
constexpr std::uint32_t kMarketFirstListing = 7202001;
constexpr std::uint32_t kMarketDye = 1;
constexpr std::uint32_t kMarketSocketGem = 725002;  // the sample's "Soul Garnet"

STItemInfo MarketItem(std::uint32_t itemId, std::int64_t serial, std::uint16_t count) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(itemId);
    item.serial = serial;
    item.count = count;
    return item;
}

}  // namespace

void ScriptedMarket::_Keep(std::string line) {
    // The lock is held for the append alone. _Send calls this when a send fails, so neither may be
    // called with m_Lock held.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

std::vector<std::string> ScriptedMarket::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedMarket::_Send(const std::vector<std::uint8_t>& frame) {
    // Only a failure leaves a line here, as the request itself has been journalled by the caller.
    if (!m_Server.Send(frame)) _Keep("send failed");
}

void ScriptedMarket::_FitSocketGem(STItemInfo& item, std::vector<STItemSocketInfo>& sockets) {
    // The weapon: two of its four sockets open, the first holding a soul
    // stone.
    item.flagB = 2;
    STItemSocketInfo socket;
    // The socket entry is tied to its item by the serial, so the item must have its final serial
    // before this is called; both callers assign the item first.
    socket.serial = item.serial;
    socket.socketValue = kMarketSocketGem;
    socket.socketCount = 0;
    sockets.push_back(socket);
}

void ScriptedMarket::_SendOwnListings(bool withNew) {
    // Times are offsets from the script's fixed time, not the running clock, so repeated answers
    // are identical. With now at 1700000000 the waiting row opens at 1700003600 and expires at
    // 1700007200.
    const std::uint64_t now = m_Script.now;
    struct Own {
        std::uint64_t first, second;
        std::uint8_t state;
    };
    // Waiting, between the deadlines, ended, on sale.
    const Own owns[] = {{now + 3600, now + 7200, 1}, {now - 600, now + 5400, 2}, {now - 7200, now - 60, 3},
                        {now - 60, now + 86400, 2}};
    STExchangeMyList list;
    // The four rows get 7202101 to 7202104, which leaves id at 7202105 for the new one.
    std::uint32_t id = kMarketFirstListing + 100;
    for (std::size_t i = 0; i < std::size(owns); ++i) {
        STExchangeMyItem own;
        own.saleId = id++;
        own.openTime = owns[i].first;
        own.expireTime = owns[i].second;
        own.saleFlag = owns[i].state;
        own.unitPrice = 1000 * (i + 1);
        // The first row carries ownSerial itself, as the first search listing does, which makes
        // the two the same item. The others get ownSerial + 10 + i, so 720200012 to 720200014 with
        // the default script.
        own.item = MarketItem(kMarketItems[i], i == 0 ? m_Script.ownSerial : m_Script.ownSerial + 10 + static_cast<std::int64_t>(i), 1);
        // Index 3 is item 720204, the weapon, which gets the same sockets as in the search result.
        if (i == 3) _FitSocketGem(own.item, own.sockets);
        list.items.push_back(own);
    }
    // The new row is the fixed item 720205 with count 1, whatever was registered. Its serial,
    // 720200100 by default, lies just below the 720200101 to 720200104 of the search listings.
    if (withNew) {
        STExchangeMyItem fresh;
        fresh.saleId = id;
        fresh.openTime = now + 600;
        fresh.expireTime = now + 86400;
        fresh.saleFlag = 1;
        fresh.unitPrice = 500;
        fresh.item = MarketItem(kMarketItems[4], m_Script.ownSerial + 99, 1);
        list.items.push_back(fresh);
    }
    _Send(ScriptedLogin::RecordFrame(kMarketMain, 8, list));
}

bool ScriptedMarket::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kMarketMain) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
        case 1: {
            const auto page = view.Read<std::uint32_t>();
            const auto item = view.Read<std::uint32_t>();
            // One check covers both reads. A body that is too short is journalled and gets no
            // answer, yet counts as handled.
            if (view.GetError() != 0) {
                _Keep("client (43, 1) unreadable");
                return true;
            }
            _Keep("client (43, 1) search page " + std::to_string(page) + " item " + std::to_string(item));
            STExchangeSearchResult result;
            // The requested page and item go into the journal and do not select anything: the
            // result is the same page 1 of 2.
            result.page = 1;
            result.pageCount = 2;
            // The steady clock is used so that a change of the system time cannot move the
            // listing's end.
            const auto running = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::steady_clock::now() - m_Started);
            // This estimates the client's present time. If the script was made 20 seconds ago it
            // is now + 20, and the last listing ends at now + 23; counted from the script's time
            // alone, it would already be over.
            const std::uint64_t clientNow = m_Script.now + static_cast<std::uint64_t>(running.count());
            for (std::size_t i = 0; i < std::size(kMarketItems); ++i) {
                STExchangeItem listing;
                listing.saleId = kMarketFirstListing + static_cast<std::uint32_t>(i);
                listing.unitPrice = 100 * (i + 1);
                // The other four end at now + 600, 4200, 7800 and 11400, counted from the script's
                // time, so their remaining time shrinks as the run goes on.
                listing.endTime = i + 1 == std::size(kMarketItems) ? clientNow + kEndingSoonSeconds
                                                                   : m_Script.now + 600 + 3600 * i;
                listing.item = MarketItem(kMarketItems[i], i == 0 ? m_Script.ownSerial : 720200100 + static_cast<std::int64_t>(i), 3);
                listing.sellerName = L"Marlow";
                if (i == 1) {
                    listing.item.options[0] = {1001, 5};
                    listing.item.options[1] = {12, 30};
                }
                if (i == 2) listing.item.dyeId = kMarketDye;
                // This has to follow the assignment of the item, whose serial goes into the socket
                // entry.
                if (i == 3) _FitSocketGem(listing.item, listing.sockets);
                result.items.push_back(listing);
            }
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 1, result));
            return true;
        }
        case 2: {
            _Keep("client (43, 2) price history");
            STExchangePriceHistory history;
            history.characterId = m_Script.characterId;
            history.itemId = kMarketItems[0];
            // The rows go back an hour at a time: price 100 at now - 3600, 101 at now - 7200 and
            // 102 at now - 10800. The three prices below repeat these values in the same order.
            for (std::uint32_t i = 0; i < 3; ++i)
                history.entries.push_back({kMarketItems[0], 1, m_Script.now - 3600 * (i + 1), 100 + i, L"Buyer"});
            history.prices[0] = 100;
            history.prices[1] = 101;
            history.prices[2] = 102;
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 2, history));
            return true;
        }
        case 3: {
            // The bookmarks are the first sample character's; another
            // character has none.
            const auto character = view.Read<std::uint32_t>();
            const bool own = character == m_Script.characterId;
            _Keep(own ? "client (43, 3) bookmarks" : "client (43, 3) bookmarks of another character");
            STExchangeInterestList list;
            list.value = character;
            // Another character is still answered, with its own id and an empty list.
            if (own) list.itemIds = {kMarketItems[0], kMarketItems[1], kMarketItems[2]};
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 3, list));
            return true;
        }
        case 4: {
            // The first value is not used, but it has to be read to bring the view to the second
            // one.
            const auto first = view.Read<std::uint32_t>();
            const auto second = view.Read<std::uint32_t>();
            const auto on = view.Read<std::uint8_t>();
            _Keep("client (43, 4) bookmark " + std::to_string(second) + (on ? " on" : " off"));
            STSkillChangeResult answer;
            answer.values[0] = m_Script.characterId;
            answer.values[1] = second;
            answer.values[2] = 0;
            // The answer returns the on/off byte as the client sent it.
            answer.result = on;
            (void)first;
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 4, answer));
            return true;
        }
        case 5: {
            const auto key = view.Read<std::uint32_t>();
            const auto count = view.Read<std::uint16_t>();
            _Keep("client (43, 5) register " + std::to_string(key) + " count " + std::to_string(count));
            // The result goes out before the refreshed list, so the client learns of the success
            // first. The added row is sent just this once; a later (43, 8) request gets the four
            // rows again.
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 5, STValueBody<std::uint32_t>{0}));
            _SendOwnListings(true);
            return true;
        }
        case 6: {
            const auto listing = view.Read<std::uint32_t>();
            const auto item = view.Read<std::uint32_t>();
            const auto count = view.Read<std::uint16_t>();
            _Keep("client (43, 6) buy " + std::to_string(listing) + " item " + std::to_string(item) + " count " +
                  std::to_string(count));
            // The listing id and count are repeated from the request and not checked against the
            // listings sent.
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 6, STExchangeBuyResult{0, listing, count}));
            return true;
        }
        case 7: {
            const auto key = view.Read<std::uint64_t>();
            _Keep("client (43, 7) recall " + std::to_string(key));
            _Send(ScriptedLogin::RecordFrame(kMarketMain, 7, STU32U64{0, key}));
            return true;
        }
        case 8: {
            // The listings too are the first sample character's.
            const auto character = view.Read<std::uint32_t>();
            if (character != m_Script.characterId) {
                _Keep("client (43, 8) own listings of another character");
                // An empty list is sent, so a character without listings gets an answer too.
                STExchangeMyList none;
                _Send(ScriptedLogin::RecordFrame(kMarketMain, 8, none));
                return true;
            }
            _Keep("client (43, 8) own listings");
            _SendOwnListings(false);
            return true;
        }
        // An unknown sub command returns false and leaves no line, even though the group is the
        // market's.
        default: return false;
    }
}

}  // namespace qmloop

#pragma once
// A trade, a personal shop and an NPC shop scripted on a loopback server,
// with bodies from the client's own records:
//
//   Start()    -> (4, 17)  "Rin" comes into view beside the client
//   a second later (Tick), once Rin stands in the world:
//                 (10, 1)  Rin asks to trade
//   the client's (10, 2) with the answer 1 (accepted):
//              -> (10, 2)  the trade starts
//   at once behind it (the client's trade window may still be loading):
//                 (10, 3)  Rin offers an item, (10, 4) and money
//   a second after the acceptance (Tick), once the window is up:
//                 (10, 5)  Rin's check mark, then the client's
//                 (10, 7)  the trade went through (result 0)
//                 (10, 9)  Rin opens a personal shop, (10, 15) renames it
//                 (10, 13) an item of Rin's shop is sold
//                 (10, 11) Rin's shop closes (state 0)
//                 (9, 1)   an NPC-shop purchase, (9, 2) a sale
//                 (9, 3)   a repurchase list of 12 items, (9, 5) one more
//
// With clientMarks the trade waits for the client instead: behind the
// acceptance only Rin's item and money follow, and
//
//   (10, 3) the client offers or takes back an item -> (10, 3) for its own
//           id, the item of that place from the server's copy (SetItem)
//   (10, 4) the client's money        -> (10, 4) that money for its own id
//   (10, 5) the client's check mark   -> (10, 5) its mark, then Rin's
//   (10, 6) the client confirms       -> (10, 7) the trade went through
//                                        (result 0), (8, 32) the money the
//                                        client then holds (less its offer,
//                                        plus Rin's), then Rin's booth
//                                        (10, 9), (10, 15), (10, 13), (10, 11)
//
// It also answers the client's own requests:
//
//   (10, 1) the client asks to trade  -> (10, 2) result 1 (the trade starts)
//   (10, 8) the client cancels (its reason printed) -> before the trade
//           started, a second later Rin asks once more (Tick), once only
//   (9, 3)  the buy-back list         -> (9, 3) twelve sold items
//   (9, 1)  a purchase                -> (9, 1) the items bought, currency 1,
//                                        and (8, 32) the money left of what
//                                        the client holds (SetMoney); the
//                                        items are held at their place
//   (9, 2)  a sale                    -> (9, 2) the record held at each place
//                                        (SetItem, or bought), gone from it
//   (9, 4)  a buy-back                -> (9, 4) the item back in the bag
//   (24, 16), (24, 17) the repairs    -> their answers: the worn (bags 0
//                                        and 1) or all records held
//                                        (SetItem) below full durability
//                                        repaired, for repairCost
//   (3, 123) the mileage counters     -> (3, 123) three counters
//
// Each message sent, and the client's acceptance, is kept as a line of the
// journal.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedTrade {
public:
    struct Script {
        std::uint32_t partnerId = 0x00D20001;
        const wchar_t* partnerName = L"Rin";
        std::uint16_t worldId = 10001;
        float position[3] = {130.0f, 80.0f, 0.0f};
        std::int32_t offeredItem = sample::kStarterCostume;
        std::int64_t offeredSerial = 9001;
        std::int64_t offeredMoney = 2500;
        std::uint32_t ownId = 0;  // the client's character (its check mark)
        std::int32_t shopItem = sample::kStarterCostume;
        std::int64_t firstRepurchaseSerial = 700;
        // The money the client holds at the start (the login's 5000): the
        // trade and the purchases change it from there.
        std::uint64_t money = 5000;
        std::int32_t soldItem = 9101;  // the sample shop's gem: the sold items of the buy-back list
        // The checks and the result wait for the client's own marks.
        bool clientMarks = false;
        // A repaired record's durability and what a repair costs.
        std::uint8_t fullDurability = 100;
        std::uint64_t repairCost = 30;
    };

    explicit ScriptedTrade(LoopbackServer& server);
    ScriptedTrade(LoopbackServer& server, Script script);
    ScriptedTrade(const ScriptedTrade&) = delete;
    ScriptedTrade& operator=(const ScriptedTrade&) = delete;

    // The partner; its request follows a second later (Tick).
    bool Start();
    // The client's acceptance answers with the rest; true when the request
    // was one of the trade's.
    bool OnRequest(const ReceivedFrame& request);
    // Sends the request a second after the start and, without clientMarks,
    // the checks and the rest a second after the acceptance (call it often);
    // true once all was sent.
    bool Tick();
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

    // The record the client's inventory holds at a place (its trade offers
    // and repairs).
    void SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record);
    // The money the client holds now (another answer set's balances came
    // before the trade and the shop).
    void SetMoney(std::uint64_t money);
    std::uint64_t GetMoney() const;

    std::vector<Bytes> StartFrames() const;
    Bytes RequestFrame() const;
    // The acceptance; the checks, the result and the shops after the offers.
    std::vector<Bytes> AcceptedFrames() const;
    std::vector<Bytes> LaterFrames() const;
    // Parts of the rest: Rin's item and money; Rin's booth; the NPC shop's
    // unasked lines.
    std::vector<Bytes> OfferFrames() const;
    std::vector<Bytes> BoothFrames() const;
    std::vector<Bytes> ShopLineFrames() const;
    // A money update (8, 32): the client's money for a run without --items.
    Bytes MoneyFrame(std::uint64_t money) const;
    // The answers to the client's own shop and trade requests (none for
    // another request).
    std::vector<Bytes> AnswerFrames(const ReceivedFrame& request, std::string& line);
    // With clientMarks, the answers to the client's marks in a trade (none
    // for another request).
    std::vector<Bytes> MarkFrames(const ReceivedFrame& request, std::string& line);

private:
    bool _SendAll(const std::vector<Bytes>& frames, const char* what);
    // What follows the acceptance, once.
    void _SendLater();

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    std::map<std::uint32_t, STItemInfo> m_Items;  // by bag << 16 | slot
    std::uint64_t m_Money = 0;          // what the client holds
    std::int64_t m_OfferedMoney = 0;    // the client's money in the open trade
    bool m_bStarted = false;
    bool m_bRequested = false;
    bool m_bAskedAgain = false;
    std::chrono::steady_clock::time_point m_RequestAt;
    bool m_bAnswered = false;
    bool m_bOffersSent = false;
    bool m_bLaterSent = false;
    std::chrono::steady_clock::time_point m_LaterAt;
};

}  // namespace qmloop

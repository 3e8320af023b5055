#pragma once
// The premium shop scripted on a loopback server, with bodies from the
// client's own records:
//
//   the client's (9, 32) (the catalogue asked for):
//     -> (8, 51) the cash balance,
//        (9, 32) three parts of product records, the last flagged
//        (9, 41) the tab orders, (9, 48) the purchase counts,
//        (9, 40) two banners, (9, 34) the sets (the cart and one saved set),
//        (8, 80) two owned looks
//   (9, 35) a set stored     -> (9, 35) the same record
//   (9, 33) a purchase       -> (9, 33) the bought looks and no ids
//   (9, 37) a gift           -> (9, 37) one id
//   (8, 82) a look put on    -> (8, 82) the looks on the own character
//   (8, 51) a balance refresh -> (8, 51) a new balance
//   (9, 38) a gacha draw     -> (9, 39) three results of grades 1, 0, 2
//   (8, 17) the use of a box of the script (by serial) -> (8, 17) the
//           item-use answer naming the box, with its contents as rewards;
//           other uses are left to the other scripts
//   (8, 103) a select box's picks -> (8, 103) result 0
//   (8, 113) a costume repackage  -> (8, 113) the made package's item id
//
// Each answer is kept as a line of the journal.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"

namespace qmloop {

class ScriptedCashShop {
public:
    struct Script {
        std::uint32_t ownId = 0;
        // The sample's tb_CashShop products (product id, the item its one
        // option delivers), in the three parts' order.
        struct Product {
            std::uint32_t productId;
            std::uint32_t itemId;
        };
        std::vector<Product> products = {{700001, 870001}, {700002, 870002}, {700003, 870003}, {700004, 870004},
                                         {700005, 870005}, {700006, 870006}, {700007, 870007}};
        std::uint32_t price = 100;
        std::uint32_t cash = 5000;
        std::uint32_t cartProduct = 700004;
        std::uint32_t setProduct = 700001;
        std::uint16_t looks[2] = {1003, 101};
        std::uint16_t boughtLook = 102;
        std::uint32_t giftId = 910001;
        // The inventory's boxes (ScriptedItems' boxItems) and what one
        // opening gives.
        struct Box {
            std::int64_t serial;
            std::uint32_t itemId;
            std::vector<STRewardItem> contents;
        };
        std::vector<Box> boxes = {{42, 721102, {STRewardItem{721121, 1, 0}, STRewardItem{721112, 3, 0}}},
                                  {43, 721103, {STRewardItem{721112, 2, 0}}}};
    };

    explicit ScriptedCashShop(LoopbackServer& server);
    ScriptedCashShop(LoopbackServer& server, Script script);
    ScriptedCashShop(const ScriptedCashShop&) = delete;
    ScriptedCashShop& operator=(const ScriptedCashShop&) = delete;

    // True when the request was one of the shop's (answered).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

    std::vector<Bytes> CatalogueFrames() const;

private:
    // The item-use, select and repackage answers; false for other requests.
    bool _OnBoxRequest(const ReceivedFrame& request, std::vector<Bytes>& answers, std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop

/*
 * Plays a trade partner and the shops for the client. Start brings the partner into view, and
 * Tick, called repeatedly, asks for the trade a second later. When the client accepts through
 * OnRequest, the acceptance and the partner's offers go out together. From there either Tick sends
 * the prepared rest a second later or, with clientMarks, MarkFrames answers the client's own
 * steps. AnswerFrames serves shop, repair and counter requests at any time. The held items, the
 * money, the step flags and the journal share m_Lock, which _SendAll takes itself, so it must be
 * called without it.
 */
#include "ScriptedTrade.h"

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/XPacket.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kTrade = 10, kShop = 9;

// Builds a record with only the fields the answers need; the others keep their defaults.
STItemInfo TradeItem(std::int32_t id, std::int64_t serial, std::uint16_t count) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = count;
    item.durability = 100;
    return item;
}

}  // namespace

ScriptedTrade::ScriptedTrade(LoopbackServer& server) : ScriptedTrade(server, Script{}) {}

// The running money starts at the script's amount, then changes with purchases, trades and
// SetMoney, while the script's value stays as given.
ScriptedTrade::ScriptedTrade(LoopbackServer& server, Script script)
    : m_Server(server), m_Script(script), m_Money(script.money) {}

// The partner's object id here is the one the later trade frames name, and its place comes from
// the script, so the client knows who is asking before the request arrives.
std::vector<Bytes> ScriptedTrade::StartFrames() const {
    const Script& s = m_Script;
    STCharInfoEx partner;
    partner.objectId = s.partnerId;
    partner.base.name = s.partnerName;
    partner.base.charClass = 1;
    partner.level = 12;
    partner.header.mapId = static_cast<std::int16_t>(s.worldId);
    partner.header.x = s.position[0];
    partner.header.y = s.position[1];
    partner.header.z = s.position[2];
    return {ScriptedLogin::RecordFrame(4, 17, partner)};
}

Bytes ScriptedTrade::RequestFrame() const {
    return ScriptedLogin::RecordFrame(kTrade, 1, STTradeRequestInfo{m_Script.partnerId, m_Script.partnerName});
}

std::vector<Bytes> ScriptedTrade::AcceptedFrames() const {
    const Script& s = m_Script;
    return {ScriptedLogin::RecordFrame(kTrade, 2, STTradeAcceptInfo{1, s.partnerId})};
}

// Both frames name the partner as the one offering. MarkFrames uses the same two records with
// ownId for the client's side.
std::vector<Bytes> ScriptedTrade::OfferFrames() const {
    const Script& s = m_Script;
    STTradeItemUpdate offer;
    offer.characterId = s.partnerId;
    offer.action = 1;
    offer.item = TradeItem(s.offeredItem, s.offeredSerial, 1);
    return {ScriptedLogin::RecordFrame(kTrade, 3, offer),
            ScriptedLogin::RecordFrame(kTrade, 4, STTradeMoneyInfo{s.partnerId, s.offeredMoney})};
}

// Goes through a booth's life in order: started, renamed, one item sold, closed. The sold serial
// is one above the traded item's, so the two cannot be confused.
std::vector<Bytes> ScriptedTrade::BoothFrames() const {
    const Script& s = m_Script;
    return {ScriptedLogin::RecordFrame(kTrade, 9, STPrivateShopStartInfo{s.partnerId, L"Rin's goods"}),
            ScriptedLogin::RecordFrame(kTrade, 15, STPrivateShopTitleInfo{s.partnerId, L"Rin's bargains"}),
            ScriptedLogin::RecordFrame(kTrade, 13, STPrivateShopItemSold{s.partnerId, s.offeredSerial + 1}),
            ScriptedLogin::RecordFrame(kTrade, 11, STPrivateShopStateInfo{s.partnerId, 0})};
}

std::vector<Bytes> ScriptedTrade::ShopLineFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    STShopBuyResult bought;
    // The purchase and the sale below use the same place 2/7, serial and count, so the sale takes
    // back just what was bought.
    bought.slots.items = {STItemSlotInfo{STItemPos{2, 7}, TradeItem(s.shopItem, 801, 2)}};
    bought.price = 40;
    bought.moneyKind = 1;
    frames.push_back(ScriptedLogin::RecordFrame(kShop, 1, bought));
    STItemInfoList sold;
    sold.items = {STItemSlotInfo{STItemPos{2, 7}, TradeItem(s.shopItem, 801, 2)}};
    frames.push_back(ScriptedLogin::RecordFrame(kShop, 2, sold));
    STRepurchaseList list;
    // The list holds twelve serials, first to first + 11. The single item sent after it continues
    // with first + 12, so no serial repeats.
    for (int i = 0; i < 12; ++i) list.items.push_back(TradeItem(s.shopItem, s.firstRepurchaseSerial + i, 1));
    frames.push_back(ScriptedLogin::RecordFrame(kShop, 3, list));
    STRepurchaseList more;
    more.items = {TradeItem(s.shopItem, s.firstRepurchaseSerial + 12, 1)};
    frames.push_back(ScriptedLogin::RecordFrame(kShop, 5, more));
    return frames;
}

// The whole end of the trade for a client that sends no marks: both sides checked, the result,
// then the booth and shop frames. Both checks come before the result that closes the trade.
std::vector<Bytes> ScriptedTrade::LaterFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    frames.push_back(ScriptedLogin::RecordFrame(kTrade, 5, STTradeCheckInfo{s.partnerId, 1}));
    frames.push_back(ScriptedLogin::RecordFrame(kTrade, 5, STTradeCheckInfo{s.ownId, 1}));
    frames.push_back(ScriptedLogin::RecordFrame(kTrade, 7, STValueBody<std::uint8_t>{0}));
    for (const std::vector<Bytes>& part : {BoothFrames(), ShopLineFrames()})
        frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

void ScriptedTrade::SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // The key is the bag above 16 slot bits, as bag 1, slot 3 gives 0x10003. MarkFrames and
    // AnswerFrames build the same key, so all of them must change together.
    m_Items[static_cast<std::uint32_t>(bag) << 16 | slot] = record;
}

// Answers the client's steps in an open trade. An empty result means the request is not one of
// them or clientMarks is off, and line is then left untouched.
std::vector<Bytes> ScriptedTrade::MarkFrames(const ReceivedFrame& request, std::string& line) {
    const Script& s = m_Script;
    if (!s.clientMarks || request.Main() != kTrade) return {};
    XPacket view = request.View();
    switch (request.Sub()) {
        case 3: {
            const std::uint8_t action = view.ReadPacketByte();
            const std::uint8_t bag = view.ReadPacketByte();
            const std::uint16_t slot = view.Read<std::uint16_t>();
            STTradeItemUpdate echo;
            echo.characterId = s.ownId;
            echo.action = action;
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                const auto found = m_Items.find(static_cast<std::uint32_t>(bag) << 16 | slot);
                // A place without a held record is echoed with a default item.
                if (found != m_Items.end()) echo.item = found->second;
            }
            line = "client (10, 3) action " + std::to_string(action) + " of " + std::to_string(bag) + "/" +
                   std::to_string(slot) + " -> (10, 3) item " + std::to_string(echo.item.itemId);
            return {ScriptedLogin::RecordFrame(kTrade, 3, echo)};
        }
        case 4: {
            const std::uint32_t low = view.Read<std::uint32_t>();
            const std::uint32_t high = view.Read<std::uint32_t>();
            // The amount arrives as two 32-bit halves, low one first: low 5 and high 1 make
            // 4294967301. The high half is widened before the shift, since shifting a 32-bit value
            // by 32 is undefined.
            const auto money = static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                // Kept until the trade is completed by (10, 6), which takes it off the held money.
                // A later offer replaces it.
                m_OfferedMoney = money;
            }
            line = "client (10, 4) money " + std::to_string(money) + " -> (10, 4)";
            return {ScriptedLogin::RecordFrame(kTrade, 4, STTradeMoneyInfo{s.ownId, money})};
        }
        case 5: {
            const std::uint8_t mark = view.ReadPacketByte();
            line = "client (10, 5) check " + std::to_string(mark) + " -> (10, 5) its mark, then Rin's";
            // The partner agrees as soon as the client sends a mark, whatever its value.
            return {ScriptedLogin::RecordFrame(kTrade, 5, STTradeCheckInfo{s.ownId, mark}),
                    ScriptedLogin::RecordFrame(kTrade, 5, STTradeCheckInfo{s.partnerId, 1})};
        }
        case 6: {
            // The trade went through: the client's offer leaves it, Rin's
            // money comes.
            std::uint64_t held = 0;
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                // A negative amount counts as zero, as the cast to unsigned would otherwise turn
                // it into a huge one.
                const auto offered = static_cast<std::uint64_t>(m_OfferedMoney > 0 ? m_OfferedMoney : 0);
                // The subtraction stops at zero instead of wrapping. Holding 1000, offering 300
                // and receiving 500 leaves 1200; holding 100 with the same offers leaves 500.
                m_Money = (m_Money > offered ? m_Money - offered : 0) +
                          static_cast<std::uint64_t>(s.offeredMoney > 0 ? s.offeredMoney : 0);
                // Cleared so that the next trade does not take the same offer off again.
                m_OfferedMoney = 0;
                held = m_Money;
            }
            line = "client (10, 6) -> (10, 7) result 0, money " + std::to_string(held) + ", Rin's booth";
            std::vector<Bytes> frames = {ScriptedLogin::RecordFrame(kTrade, 7, STValueBody<std::uint8_t>{0}),
                                         MoneyFrame(held)};
            // The frames belong to a temporary vector that lives until the loop ends, so they can
            // be moved out.
            for (Bytes& frame : BoothFrames()) frames.push_back(std::move(frame));
            return frames;
        }
        default:
            return {};
    }
}

bool ScriptedTrade::_SendAll(const std::vector<Bytes>& frames, const char* what) {
    // The line is journalled before the frames leave, so whoever sees their
    // effect on the client also finds the line; a failed send marks it after.
    std::size_t at = 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The index is kept rather than a reference, because lines added by others may move the
        // vector's storage. Lines are only appended, so it stays valid.
        at = m_Journal.size();
        m_Journal.emplace_back(what);
    }
    bool sent = true;
    // Send stands before && so that the remaining frames are still tried after one has failed.
    for (const Bytes& frame : frames) sent = m_Server.Send(frame) && sent;
    if (!sent) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal[at] += " (not sent)";
    }
    return sent;
}

// The time is set before the frame goes out, so the second until the trade request counts from
// here and not from the end of sending.
bool ScriptedTrade::Start() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bStarted = true;
        m_RequestAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    }
    return _SendAll(StartFrames(), "(4, 17) Rin in view");
}

void ScriptedTrade::SetMoney(std::uint64_t money) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Money = money;
}

std::uint64_t ScriptedTrade::GetMoney() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Money;
}

// Takes the amount as a parameter and does not lock, so callers pass the value they read under the
// lock together with their change.
Bytes ScriptedTrade::MoneyFrame(std::uint64_t money) const {
    return ScriptedLogin::RecordFrame(8, 32, STMoneyUpdateInfo{money, 0, 1});
}

// Builds the reply to a request that needs no open trade step and describes it in line. An empty
// result means that nothing here matched, and OnRequest then tries the next handler.
std::vector<Bytes> ScriptedTrade::AnswerFrames(const ReceivedFrame& request, std::string& line) {
    const Script& s = m_Script;
    XPacket view = request.View();
    const auto is = [&](int mainCmd, int sub) { return request.Main() == mainCmd && request.Sub() == sub; };
    // Here the client is the one asking, and the partner accepts at once. This leaves m_bAnswered
    // alone, so no offers follow.
    if (is(kTrade, 1)) {
        line = "client (10, 1) -> (10, 2) result 1";
        return {ScriptedLogin::RecordFrame(kTrade, 2, STTradeAcceptInfo{1, s.partnerId})};
    }
    if (is(kShop, 3)) {
        STRepurchaseList list;
        // These serials start 100 above the script's first, clear of the thirteen that
        // ShopLineFrames uses.
        for (int i = 0; i < 12; ++i) list.items.push_back(TradeItem(s.soldItem, s.firstRepurchaseSerial + 100 + i, 1));
        line = "client (9, 3) -> (9, 3) 12 to buy back";
        return {ScriptedLogin::RecordFrame(kShop, 3, list)};
    }
    if (is(kShop, 1)) {
        // The fields are read in the order they were sent. The npc, row and kind are only
        // journalled; the count alone decides the answer.
        const std::uint32_t npc = view.Read<std::uint32_t>();
        const std::uint32_t row = view.Read<std::uint32_t>();
        const std::uint16_t count = view.Read<std::uint16_t>();
        const std::uint8_t kind = view.ReadPacketByte();
        STShopBuyResult bought;
        // The place and the serial are fixed, so a further purchase replaces the record held at
        // 2/8.
        const STItemSlotInfo placed{STItemPos{2, 8}, TradeItem(s.soldItem, 900, count)};
        bought.slots.items = {placed};
        bought.price = 10 * count;
        bought.moneyKind = 1;
        // The money left of what the client holds follows; the bought items
        // are held at their place from now on (a sale of it sells them).
        const std::uint64_t price = 10u * count;
        std::uint64_t left = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // The price is 10 for each piece, and a price above the held money leaves 0 rather
            // than wrapping: 100 held and 3 bought leave 70, 20 held leave 0.
            m_Money = m_Money > price ? m_Money - price : 0;
            left = m_Money;
            m_Items[static_cast<std::uint32_t>(placed.pos.invenType) << 16 | placed.pos.slotPos] = placed.item;
        }
        line = "client (9, 1) npc " + std::to_string(npc) + " row " + std::to_string(row) + " count " +
               std::to_string(count) + " kind " + std::to_string(kind) + " -> (9, 1), money " + std::to_string(left);
        return {ScriptedLogin::RecordFrame(kShop, 1, bought), MoneyFrame(left)};
    }
    if (is(kShop, 2)) {
        (void)view.Read<std::uint32_t>();
        (void)view.ReadPacketByte();
        const std::uint8_t n = view.ReadPacketByte();
        // Each place sold answers with the record held there (then gone from
        // the server's copy), the script's shop item for a place it holds
        // nothing at.
        STItemInfoList sold;
        std::string names;
        // At most 127 places are answered, whatever the count byte says.
        for (std::uint8_t i = 0; i < n && i < 127; ++i) {
            const std::uint8_t bag = view.ReadPacketByte();
            const std::uint16_t slot = view.Read<std::uint16_t>();
            STItemInfo record = TradeItem(s.shopItem, 0, 1);
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                const auto held = m_Items.find(static_cast<std::uint32_t>(bag) << 16 | slot);
                if (held != m_Items.end()) {
                    record = held->second;
                    // The record is copied before it is erased, as erasing ends its life. A place
                    // named twice in one request therefore gives the held record first and the
                    // script's shop item the second time.
                    m_Items.erase(held);
                }
            }
            names += " " + std::to_string(record.itemId) + " x" + std::to_string(record.count);
            sold.items.push_back(STItemSlotInfo{STItemPos{bag, slot}, record});
        }
        line = "client (9, 2) " + std::to_string(n) + " place(s) -> (9, 2)" + names;
        return {ScriptedLogin::RecordFrame(kShop, 2, sold)};
    }
    if (is(kShop, 4)) {
        (void)view.Read<std::uint32_t>();
        STItemInfo item;
        // The request carries the record to buy back, which is returned at place 2/9. If it cannot
        // be read, the script's shop item with serial 0 stands in, so an answer is still sent.
        if (!Wire::ReadRecord(view, item)) item = TradeItem(s.shopItem, 0, 1);
        STItemInfoList back;
        back.items = {STItemSlotInfo{STItemPos{2, 9}, item}};
        line = "client (9, 4) serial " + std::to_string(item.serial) + " -> (9, 4)";
        return {ScriptedLogin::RecordFrame(kShop, 4, back)};
    }
    if (is(24, 16) || is(24, 17)) {
        // The held records below full durability come back repaired: all of
        // them for (24, 17), the worn ones (bags 0 and 1) for (24, 16).
        STItemRepairListResult repaired;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            for (const auto& [place, record] : m_Items) {
                const auto bag = static_cast<std::uint8_t>(place >> 16);
                // A record at or above full durability is skipped for both requests; the bag
                // matters only for (24, 16). A damaged item in bag 2 is thus repaired by 17 alone.
                if (record.durability >= s.fullDurability || (is(24, 16) && bag > 1)) continue;
                STItemInfo fixed = record;
                fixed.durability = s.fullDurability;
                repaired.items.items.push_back(STItemSlotInfo{STItemPos{bag, static_cast<std::uint16_t>(place & 0xFFFF)}, fixed});
            }
        }
        // With nothing to repair the cost keeps its default, and the empty list is still sent, so
        // the client is not left waiting.
        if (!repaired.items.items.empty()) repaired.cost = s.repairCost;
        line = "client (24, " + std::to_string(request.Sub()) + ") -> (24, " + std::to_string(request.Sub()) + ") " +
               std::to_string(repaired.items.items.size()) + " repaired";
        // The reply goes back under the sub command that asked, as both kinds share this record.
        return {ScriptedLogin::RecordFrame(24, request.Sub(), repaired)};
    }
    if (is(3, 123)) {
        STCashMileageList counters;
        counters.entries = {STByteU32{0, 30}, STByteU32{1, 20}, STByteU32{2, 10}};
        line = "client (3, 123) -> (3, 123) three counters";
        return {ScriptedLogin::RecordFrame(3, 123, counters)};
    }
    return {};
}

bool ScriptedTrade::OnRequest(const ReceivedFrame& request) {
    std::string line;
    // Whether a handler took the request is told by its having frames to send, so a branch that
    // answers must return at least one.
    if (const std::vector<Bytes> answers = AnswerFrames(request, line); !answers.empty()) {
        _SendAll(answers, line.c_str());
        return true;
    }
    if (const std::vector<Bytes> answers = MarkFrames(request, line); !answers.empty()) {
        _SendAll(answers, line.c_str());
        return true;
    }
    if (request.Main() == kTrade && request.Sub() == 8) {
        XPacket view = request.View();
        const std::uint32_t reason = view.Read<std::uint32_t>();
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back("client (10, 8) cancel " + std::to_string(reason));
        // A request the client let run out is asked once more.
        if (m_bRequested && !m_bAnswered && !m_bAskedAgain) {
            m_bAskedAgain = true;
            m_bRequested = false;
            m_RequestAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
        return true;
    }
    if (request.Main() != kTrade || request.Sub() != 2) return false;
    // The body begins with two bytes ahead of the fields, and the answer is the fifth field byte,
    // body[6]. A body shorter than seven bytes reads as 0, which is no acceptance.
    const std::size_t fieldCount = request.body.size() >= 2 ? request.body.size() - 2 : 0;
    const std::uint8_t answer = fieldCount >= 5 ? request.body[2 + 4] : 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back("client (10, 2) answer " + std::to_string(answer));
        // A refusal or a repeated acceptance is journalled but starts nothing, so the offers
        // cannot go out twice.
        if (answer != 1 || m_bAnswered) return true;
        m_bAnswered = true;
    }
    // Sent after the block has released the lock, which _SendAll takes again. The acceptance has
    // to precede the offers.
    _SendAll(AcceptedFrames(), "(10, 2) accepted");
    // The offers follow the acceptance at once: they may reach the client
    // before its trade window's movie has loaded.
    _SendLater();
    return true;
}

void ScriptedTrade::_SendLater() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The flag is tested and set under one lock, so two callers cannot both send the offers.
        if (!m_bAnswered || m_bOffersSent) return;
        m_bOffersSent = true;
        // Without the client's marks the checks and the rest come a second
        // later, as a partner's would once the window is up.
        m_bLaterSent = m_Script.clientMarks;
        m_LaterAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    }
    _SendAll(OfferFrames(), "(10, 3) item, (10, 4) money");
}

// Does what has fallen due and never waits, so it has to be called again and again. It returns
// true once nothing is left for it to send.
bool ScriptedTrade::Tick() {
    bool request = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        request = m_bStarted && !m_bRequested && std::chrono::steady_clock::now() >= m_RequestAt;
        // Marked before sending, while the lock is held, so another Tick cannot send the request a
        // second time.
        if (request) m_bRequested = true;
    }
    if (request) _SendAll({RequestFrame()}, "(10, 1) Rin asks to trade");
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Covers three cases: offers not sent yet, the rest already sent, or its second not over.
        // Only the middle one returns true.
        if (!m_bOffersSent || m_bLaterSent || std::chrono::steady_clock::now() < m_LaterAt) return m_bLaterSent;
        m_bLaterSent = true;
    }
    _SendAll(LaterFrames(),
             "(10, 5) checks, (10, 7) result 0, (10, 9) shop, (10, 15) title, (10, 13) sold, (10, 11) closed, "
             "(9, 1) bought, (9, 2) sold, (9, 3) 12 to buy back, (9, 5) one more");
    return true;
}

// Returns a copy made under the lock, so the caller can go through it while further lines are
// added.
std::vector<std::string> ScriptedTrade::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop

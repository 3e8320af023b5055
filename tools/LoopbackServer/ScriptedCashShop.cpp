/*
 * Answers the premium shop's requests from a fixed script and keeps a journal of them. OnRequest
 * matches main and sub number, and each branch fills a list of frames and one journal line. What
 * no branch matches goes to _OnBoxRequest, which fills the same two for the item-use messages.
 * Only after a branch has succeeded are the frames sent in order and the line stored, so a request
 * that returns false leaves no trace here and can be offered to another script. Purchases and
 * openings change nothing in the script.
 */
#include "ScriptedCashShop.h"

#include <algorithm>
#include <memory>

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/ShopRequestBodies.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kShopMain = 9, kItemMain = 8;
// The draw's three results: a card of grade 1, a plain item of grade 0 and
// a brooch of grade 2 (sample item ids).
constexpr STTwoU32 kDrawResults[] = {{721111, 1}, {721112, 0}, {721113, 2}};
// The balance after a refresh.
constexpr std::uint32_t kRefreshedCash = 4321;

// Builds a product with a single option, whose two price fields are double the price and the price
// itself: a price of 100 gives 200 and 100.
STCashShopProduct OnSale(std::uint32_t id, std::uint32_t itemId, std::uint32_t price) {
    STCashShopProduct p;
    p.productId = id;
    p.onSale = 1;
    p.flags = 0x08;  // giftable
    p.options = {STCashShopOption{itemId, 30, price * 2, price}};
    return p;
}

// The fields a record writes (behind main and sub).
template <class R>
Bytes ShopRecordFields(const R& record) {
    // The packet's own numbers do not matter, since the first two body bytes are cut off below.
    // MakeFrame is given the real main and sub, and keeping these two would put them into the
    // fields a second time.
    auto packet = std::make_unique<XPacket>(0, 0);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

}  // namespace

ScriptedCashShop::ScriptedCashShop(LoopbackServer& server) : ScriptedCashShop(server, Script{}) {}

ScriptedCashShop::ScriptedCashShop(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// Builds nine frames in the order they are to be sent. The script must hold at least one product,
// because the purchase counts take the last one with back().
std::vector<Bytes> ScriptedCashShop::CatalogueFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    // The balance first, so that the cart can be bought.
    frames.push_back(ScriptedLogin::RecordFrame(kItemMain, 51, STValueBody<std::uint32_t>{s.cash}));
    // The products in three parts, each with one purchase option.
    const std::size_t third = (s.products.size() + 2) / 3;
    // The division rounds up so that three parts hold everything: 7 products give a third of 3 and
    // parts of 3, 3 and 1. With 4 products the parts are 2, 2 and 0; the empty third part is still
    // sent, as it carries the last flag.
    for (std::size_t part = 0; part < 3; ++part) {
        STCashShopProductList list;
        list.last = part == 2 ? 1 : 0;
        for (std::size_t i = part * third; i < s.products.size() && i < (part + 1) * third; ++i) {
            list.products.push_back(OnSale(s.products[i].productId, s.products[i].itemId, s.price));
        }
        frames.push_back(ScriptedLogin::RecordFrame(kShopMain, 32, list));
    }
    STCashShopTabList tabs;
    tabs.tabs = {STCashShopTab{20, 1, {}}, STCashShopTab{10, 2, {}}};
    frames.push_back(ScriptedLogin::RecordFrame(kShopMain, 41, tabs));
    STCashBuyCountList counts;
    counts.counts = {STCashBuyCount{s.products.back().productId, 1, 0, 0}};
    frames.push_back(ScriptedLogin::RecordFrame(kShopMain, 48, counts));
    STCashShopBannerList banners;
    banners.banners = {STCashShopBanner{"https://shop.example/spring", {5, 0, 0, 0}},
                       STCashShopBanner{"https://shop.example/summer", {5, 0, 0, 0}}};
    frames.push_back(ScriptedLogin::RecordFrame(kShopMain, 40, banners));
    STCashShopSetList sets;
    STCashShopSet cart;
    // The cart keeps the record's default slot and name; only the saved set below is given its
    // own.
    cart.productIds[0] = s.cartProduct;
    STCashShopSet saved;
    saved.slot = 1;
    saved.name = L"Spring";
    saved.productIds[0] = s.setProduct;
    sets.sets = {cart, saved};
    frames.push_back(ScriptedLogin::RecordFrame(kShopMain, 34, sets));
    STAppearanceList looks;
    looks.entries = {STSerialValue{s.looks[0], 0}, STSerialValue{s.looks[1], 0}};
    frames.push_back(ScriptedLogin::RecordFrame(kItemMain, 80, looks));
    return frames;
}

// An unreadable body returns false just like an unknown request, so nothing is sent or noted for
// it.
bool ScriptedCashShop::OnRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    std::vector<Bytes> answers;
    std::string line;
    if (request.Main() == kShopMain && request.Sub() == 32) {
        answers = CatalogueFrames();
        line = "catalogue asked: sent " + std::to_string(answers.size()) + " answers";
    } else if (request.Main() == kShopMain && request.Sub() == 35) {
        STCashShopSet set;
        if (!Wire::ReadRecord(view, set)) return false;
        // The whole record is echoed as read, while the journal line lists product ids only up to
        // the first 0.
        answers.push_back(ScriptedLogin::RecordFrame(kShopMain, 35, set));
        line = "set " + std::to_string(set.slot) + " stored:";
        for (int i = 0; i < STCashShopSet::kEntries && set.productIds[i] != 0; ++i)
            line += " " + std::to_string(set.productIds[i]);
    } else if (request.Main() == kShopMain && request.Sub() == 33) {
        STCashCart cart;
        if (!Wire::ReadRecord(view, cart)) return false;
        // The answer does not depend on the cart: the same look comes back whatever was bought,
        // and the entries only reach the journal as product/option.
        STCashBuyResult bought;
        bought.appearances = {STSerialValue{m_Script.boughtLook, 0}};
        answers.push_back(ScriptedLogin::RecordFrame(kShopMain, 33, bought));
        line = "bought:";
        for (const STCashCartEntry& entry : cart.entries)
            line += " " + std::to_string(entry.productId) + "/" + std::to_string(entry.option);
    } else if (request.Main() == kItemMain && request.Sub() == 51) {
        // Always this fixed balance, not the script's cash, so a refresh can be told from the
        // balance sent with the catalogue (4321 against the default 5000).
        answers.push_back(ScriptedLogin::RecordFrame(kItemMain, 51, STValueBody<std::uint32_t>{kRefreshedCash}));
        line = "balance asked: " + std::to_string(kRefreshedCash);
    } else if (request.Main() == kShopMain && request.Sub() == 38) {
        STIdBytePair draw;
        if (!Wire::ReadRecord(view, draw)) return false;
        STGachaResult results;
        results.entries.assign(std::begin(kDrawResults), std::end(kDrawResults));
        // The request comes in as sub 38 but its results go out as sub 39. There are three of them
        // whatever amount was asked for.
        answers.push_back(ScriptedLogin::RecordFrame(kShopMain, 39, results));
        line = "draw of " + std::to_string(draw.id) + " x" + std::to_string(draw.value) + ": 3 results";
    } else if (request.Main() == kShopMain && request.Sub() == 37) {
        // The gift's body is not read, so this branch answers whatever it contains.
        answers.push_back(ScriptedLogin::RecordFrame(kShopMain, 37, STCashGiftResult{{m_Script.giftId}}));
        line = "gift answered";
    } else if (request.Main() == kItemMain && request.Sub() == 82) {
        std::uint16_t looks[5] = {};
        // All five looks must be there; a shorter body is refused before any answer is built.
        for (std::uint16_t& look : looks)
            if (!Wire::ReadValue(view, look, "appearance look")) return false;
        Bytes fields;
        // Written by hand in little-endian order, lowest byte first: an own id of 0x01020304
        // becomes 04 03 02 01, and the look 1003 (0x03EB) below becomes EB 03. The fields come to
        // 14 bytes, four for the id and two for each look.
        for (int b = 0; b < 4; ++b) fields.push_back(static_cast<std::uint8_t>(m_Script.ownId >> (8 * b)));
        line = "looks";
        for (const std::uint16_t look : looks) {
            fields.push_back(static_cast<std::uint8_t>(look));
            fields.push_back(static_cast<std::uint8_t>(look >> 8));
            line += " " + std::to_string(look);
        }
        answers.push_back(MakeFrame(kItemMain, 82, fields));
    } else if (!_OnBoxRequest(request, answers, line)) {
        return false;
    }
    // Send results are dropped, so a journal line tells that a request was handled, not that its
    // answer got through. The lock is taken only afterwards and is not held while sending.
    for (const Bytes& frame : answers) (void)m_Server.Send(frame);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// Fills answers and line for the caller, who sends and stores them only on true. A line left half
// built by a failed read is therefore discarded.
bool ScriptedCashShop::_OnBoxRequest(const ReceivedFrame& request, std::vector<Bytes>& answers, std::string& line) {
    XPacket view = request.View();
    if (request.Main() != kItemMain) return false;
    if (request.Sub() == 17) {
        STItemUseInfo use;
        if (!Wire::ReadRecord(view, use)) return false;
        // The box is found by the serial in the use record, not by its position. A serial the
        // script does not list returns false and leaves the use to others. The box stays listed,
        // so it can be opened again.
        const auto box = std::find_if(m_Script.boxes.begin(), m_Script.boxes.end(),
                                      [&use](const Script::Box& b) { return b.serial == use.value; });
        if (box == m_Script.boxes.end()) return false;
        STItemUseResult reward;
        reward.rewards = box->contents;
        // The answer is three records set end to end in one body: the box's item id, its rewards
        // and a 64-bit 0. Each is stripped of its two leading bytes first, so that none of them
        // end up between the parts.
        Bytes fields = ShopRecordFields(STValueBody<std::uint32_t>{box->itemId});
        const Bytes rewardFields = ShopRecordFields(reward);
        fields.insert(fields.end(), rewardFields.begin(), rewardFields.end());
        const Bytes stampFields = ShopRecordFields(STValueBody<std::uint64_t>{0});
        fields.insert(fields.end(), stampFields.begin(), stampFields.end());
        answers.push_back(MakeFrame(kItemMain, 17, fields));
        line = "box " + std::to_string(box->itemId) + " used at " + std::to_string(use.pos.invenType) + "/" +
               std::to_string(use.pos.slotPos) + " x" + std::to_string(use.valueByte) + ": " +
               std::to_string(box->contents.size()) + " rewards";
        return true;
    }
    if (request.Sub() == 103) {
        STItemUseSelectInfo select;
        if (!Wire::ReadRecord(view, select)) return false;
        // The picks do not affect the result; they are only written to the journal.
        answers.push_back(ScriptedLogin::RecordFrame(kItemMain, 103, STValueBody<std::uint32_t>{0}));
        line = "select at " + std::to_string(select.pos.invenType) + "/" + std::to_string(select.pos.slotPos) + ":";
        for (const std::uint8_t pick : select.choices) line += " " + std::to_string(pick);
        return true;
    }
    if (request.Sub() == 113) {
        const auto package = view.Read<std::uint32_t>();
        const auto count = view.Read<std::uint8_t>();
        // At most 13 places are accepted. The error check comes first in effect for a body too
        // short to hold the package and count, which is refused as well.
        if (view.HasError() || count > 13) return false;
        line = "repackage into " + std::to_string(package) + ":";
        for (int i = 0; i < count; ++i) {
            const auto bag = view.Read<std::uint8_t>();
            const auto pos = view.Read<std::uint16_t>();
            // Checked for each place, so a count larger than the body returns false instead of
            // noting places that were not sent.
            if (view.HasError()) return false;
            line += " " + std::to_string(bag) + "/" + std::to_string(pos);
        }
        answers.push_back(ScriptedLogin::RecordFrame(kItemMain, 113, STValueBody<std::uint32_t>{package}));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedCashShop::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop

/*
 * Answers the client's item requests of group 24 (upgrade, evolution, trade and transfer) by fixed
 * rules instead of chance, so the same sequence of requests gives the same results. SetItem fills
 * a server-side copy of the inventory; upgrade and transfer look records up there, change them and
 * store them back, so later requests build on earlier ones. Places must therefore be set before
 * the client asks about them. Evolution and trade leave that copy alone. Requests and answers go
 * to the journal, which shares m_Lock with the items.
 */
#include "ScriptedUpgrade.h"

#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/CraftResultRecords.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kItemGroup = 24;
constexpr std::uint8_t kUpgradeSub = 2, kTradeSub = 3, kEvolutionSub = 19, kTransferSub = 68;
constexpr std::uint8_t kSuccess = 1, kFailure = 2, kDestroyed = 3;
// Serves two rules: upgrades below this level succeed, and a transfer takes this many levels off
// the source's.
constexpr int kSafeLevel = 3;

// The slot fills the low 16 bits and the bag sits above them, so two places cannot share a key:
// bag 1, slot 5 gives 65536 + 5 = 65541.
std::uint32_t Key(std::uint8_t bag, std::uint16_t slot) { return static_cast<std::uint32_t>(bag) << 16 | slot; }
std::string Place(std::uint8_t bag, std::uint16_t slot) { return std::to_string(bag) + "/" + std::to_string(slot); }

}  // namespace

ScriptedUpgrade::ScriptedUpgrade(LoopbackServer& server, std::uint32_t ownPlayerId)
    : m_Server(server), m_dwOwnPlayer(ownPlayerId) {}

void ScriptedUpgrade::SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Items[Key(bag, slot)] = record;
}

STItemInfo ScriptedUpgrade::_ItemAt(std::uint8_t bag, std::uint16_t slot) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto it = m_Items.find(Key(bag, slot));
    // An unset place yields a default record, not an error, so an upgrade there still runs and
    // stores its result. The return is a copy, which stays valid after the lock is released.
    return it == m_Items.end() ? STItemInfo{} : it->second;
}

bool ScriptedUpgrade::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kItemGroup) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
        case kUpgradeSub: {
            const std::uint32_t npc = view.Read<std::uint32_t>();
            const std::uint8_t shield = view.Read<std::uint8_t>();
            const std::uint8_t shieldBag = view.Read<std::uint8_t>();
            const std::uint16_t shieldSlot = view.Read<std::uint16_t>();
            const std::uint8_t bag = view.Read<std::uint8_t>();
            const std::uint16_t slot = view.Read<std::uint16_t>();
            if (view.HasError()) {
                _Note("(24, 2) upgrade: unreadable");
                return true;
            }
            _Note("(24, 2) upgrade of " + Place(bag, slot) + " at npc " + std::to_string(npc) + " protection " +
                  std::to_string(shield) + " " + Place(shieldBag, shieldSlot));
            // Tested before the item is looked up, so a refusal changes neither the record nor the
            // failure count.
            if (m_bRefuse) {
                const bool sent = m_Server.Send(ScriptedLogin::ErrorReply(kItemGroup, kUpgradeSub, kRefusalCode));
                _Note("(24, 2) refused " + std::to_string(kRefusalCode) + (sent ? "" : " (not sent)"));
                return true;
            }
            STItemInfo item = _ItemAt(bag, slot);
            std::uint8_t result = kSuccess;
            // A level 2 item goes to 3 with result 1. At level 3 the first try gives result 2 and
            // each later one result 3, with the level unchanged. m_iFailures counts over all
            // items, so a failure on one item makes the next failure on another a 3.
            if (item.upgrade < kSafeLevel) {
                ++item.upgrade;
                ++item.flagC;
            } else {
                result = m_iFailures++ == 0 ? kFailure : kDestroyed;
            }
            // Stored before the send, so the new level stays even if the answer does not go out.
            // SetItem and _ItemAt each take m_Lock, which is why this handler must not hold it
            // around them.
            SetItem(bag, slot, item);
            const bool sent = m_Server.Send(
                ScriptedLogin::RecordFrame(kItemGroup, kUpgradeSub, STItemUpgradeResult{m_dwOwnPlayer, result, item}));
            _Note("(24, 2) result " + std::to_string(result) + " level " + std::to_string(item.upgrade) +
                  (sent ? "" : " (not sent)"));
            return true;
        }
        case kEvolutionSub: {
            const std::uint32_t npc = view.Read<std::uint32_t>();
            STItemSlotInfo slot;
            // The client sends the whole record along, and the journal line is built from that,
            // not from m_Items.
            if (!Wire::ReadRecord(view, slot)) {
                _Note("(24, 19) evolution: unreadable");
                return true;
            }
            _Note("(24, 19) evolution of " + Place(slot.pos.invenType, slot.pos.slotPos) + " item " +
                  std::to_string(slot.item.itemId) + " at npc " + std::to_string(npc));
            // Always result 1 with the same serial, whatever item was sent.
            const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(
                kItemGroup, kEvolutionSub, STItemEvolutionResult{1, static_cast<std::uint64_t>(kEvolvedSerial)}));
            _Note(std::string("(24, 19) result 1") + (sent ? "" : " (not sent)"));
            return true;
        }
        case kTradeSub: {
            const std::uint32_t npc = view.Read<std::uint32_t>();
            const std::uint32_t offer = view.Read<std::uint32_t>();
            const std::uint32_t count = view.Read<std::uint32_t>();
            if (view.HasError()) {
                _Note("(24, 3) trade: unreadable");
                return true;
            }
            _Note("(24, 3) trade of offer " + std::to_string(offer) + " x" + std::to_string(count) + " at npc " +
                  std::to_string(npc));
            // The answer carries no fields; offer and count are only noted.
            const bool sent = m_Server.Send(MakeFrame(kItemGroup, kTradeSub, Bytes{}));
            _Note(std::string("(24, 3) answered") + (sent ? "" : " (not sent)"));
            return true;
        }
        case kTransferSub: {
            const std::uint32_t npc = view.Read<std::uint32_t>();
            const std::uint8_t sourceBag = view.Read<std::uint8_t>();
            const std::uint16_t sourceSlot = view.Read<std::uint16_t>();
            const std::uint8_t targetBag = view.Read<std::uint8_t>();
            const std::uint16_t targetSlot = view.Read<std::uint16_t>();
            const std::uint8_t optionTicket = view.Read<std::uint8_t>();
            const std::uint8_t upgradeTicket = view.Read<std::uint8_t>();
            std::uint8_t options[STItemInfo::kOptions] = {};
            // Reads one byte for each option place, zeros included, so that the index in the array
            // is the option's place on the item.
            for (std::uint8_t& option : options) option = view.Read<std::uint8_t>();
            if (view.HasError()) {
                _Note("(24, 68) transfer: unreadable");
                return true;
            }
            _Note("(24, 68) transfer from " + Place(sourceBag, sourceSlot) + " to " + Place(targetBag, targetSlot) +
                  " at npc " + std::to_string(npc) + " tickets " + std::to_string(optionTicket) + " " +
                  std::to_string(upgradeTicket));
            const STItemInfo source = _ItemAt(sourceBag, sourceSlot);
            STItemInfo target = _ItemAt(targetBag, targetSlot);
            // Source level 7 gives the target 4; levels 0 to 3 give 0. The comparison comes first
            // because 1 - 3 cast to eight bits would become 254. The target's former level is
            // overwritten, even by a lower one.
            target.upgrade = source.upgrade > kSafeLevel ? static_cast<std::uint8_t>(source.upgrade - kSafeLevel) : 0;
            ++target.flagI;
            // A zero keeps the option the target already has at that place. With 0, 12 as the
            // first two bytes, option 0 stays and option 1 gets id 12; the other fields of the
            // option are left as they were.
            for (int i = 0; i < STItemInfo::kOptions; ++i)
                if (options[i] != 0) target.options[i].optionId = options[i];
            SetItem(targetBag, targetSlot, target);
            const bool sent =
                m_Server.Send(ScriptedLogin::RecordFrame(kItemGroup, kTransferSub, STItemRecordBody{target}));
            _Note("(24, 68) target level " + std::to_string(target.upgrade) + (sent ? "" : " (not sent)"));
            return true;
        }
        // Other subs of the group are left unnoted for another handler, such as the repairs (24,
        // 16) and (24, 17) that ScriptedTrade answers.
        default: return false;
    }
}

std::vector<std::string> ScriptedUpgrade::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedUpgrade::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

}  // namespace qmloop

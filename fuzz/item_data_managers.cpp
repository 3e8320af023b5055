// Server records of any bytes reaching the item-side data managers through
// the records' decoders: the body's main byte picks the record (socket and
// broach loads, reseal lists, use records, cool-downs, market registrations
// and search results), the fields follow the sub byte. Whatever the bytes,
// no socket index outside 0-3 and no empty serial is stored, and every set
// code, option collection and gem test stays within the records.
#include <cstddef>
#include <cstdint>

#include "FuzzBody.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"

namespace {

// Traps instead of using assert, so the check still stops the run in builds that define NDEBUG.
void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Walks everything the socket and broach managers hold, not just what the last body added. Both
// are singletons that outlive one input, so records stored by earlier inputs are checked again
// until a clear flag drops them.
void CheckBooks() {
    for (const auto& [serial, list] : CMySocketManager::GetInstance().GetAll()) {
        Require(serial != CMySocketManager::kEmptySerial);
        // Index kSockets is already out of range: the valid ones run from 0 to kSockets - 1.
        for (const auto& [index, socket] : list) Require(index >= 0 && index < CMySocketManager::kSockets);
        (void)CMySocketManager::GetInstance().HasSocketGem(serial, true);
        (void)CMySocketManager::GetInstance().HasSocketGem(serial, false);
    }
    const CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    for (const auto& [serial, record] : broaches.GetAllBroaches()) {
        Require(serial != CMyBroachManager::kEmptySerial);
        // Starts three below zero and ends three past kSlots, both ends included, so the lookup
        // meets negative and too large slots as well as every real one.
        for (int first = -3; first <= CMyBroachManager::kSlots + 3; ++first) (void)broaches.GetSetCode(serial, first);
        CMyBroachManager::OptionLists options;
        // Every serial the manager lists must also be found by the option lookup; a false here
        // means the two disagree about what is stored.
        Require(broaches.CollectOptions(serial, options));
    }
    // Serial -1 must find no package, whatever serials the list bodies carried.
    Require(CMyRePackageCostumeItemManager::GetInstance().FindItem(-1) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    // Bodies over the packet limit are dropped before a packet is built on them.
    if (size > XPacket::kMaxBodySize) return 0;
    XPacket packet = qmfuzz::BodyView(data, size);
    // The remainder gives 0 to 6, and 6 has no case of its own, so it lands in default. Main byte
    // 8 picks the broach load (8 % 7 = 1), and 34 picks the search results (34 % 7 = 6).
    switch (packet.GetMainCmd() % 7) {
        case 0: {
            STItemSocketLoad body;
            // A body that does not decode leaves the switch before any manager is touched; the
            // final check of the books still runs. The other cases do the same.
            if (!Wire::ReadRecord(packet, body)) break;
            // The clear has to come before the loop, or it would wipe the rows of its own body.
            // With a zero flag the rows join those already stored.
            if (body.clearFlag != 0) CMySocketManager::GetInstance().ClearAll();
            for (const STItemSocketInfo& record : body.sockets) CMySocketManager::GetInstance().SetItemSockets(&record);
            break;
        }
        case 1: {
            STItemBroachLoad body;
            if (!Wire::ReadRecord(packet, body)) break;
            // Same order as for the sockets: clear first, then add this body's broaches.
            if (body.clearFlag != 0) CMyBroachManager::GetInstance().Clear();
            for (const STItemBroachInfo& record : body.broaches) CMyBroachManager::GetInstance().AddBroach(&record);
            break;
        }
        case 2: {
            STTradeItemInfoList body;
            if (!Wire::ReadRecord(packet, body)) break;
            for (const STTradeItemInfo& package : body.packages) {
                CMyRePackageCostumeItemManager::GetInstance().AddItem(&package);
                (void)CMyRePackageCostumeItemManager::GetInstance().GetPackageValue(package.serial, 0);
            }
            break;
        }
        case 3: {
            STItemSerialPairList body;
            if (!Wire::ReadRecord(packet, body)) break;
            for (const STItemSerialPair& entry : body.entries) {
                // The decoded pair is copied into a use record, value as the kind and valueByte as
                // the count, because SetUseInfo takes that type.
                STItemUseCountRecord record;
                record.useKind = entry.value;
                record.useCount = entry.valueByte;
                CGameItemUseInfoManager::GetInstance().SetUseInfo(&record);
                // A kind must be found right after it is set, even when its count is 0 or the same
                // kind came earlier in the list.
                Require(CGameItemUseInfoManager::GetInstance().FindUseInfo(entry.value) != nullptr);
            }
            break;
        }
        case 4: {
            STItemCoolTimeList body;
            if (!Wire::ReadRecord(packet, body)) break;
            CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
            for (const STItemCoolTime& entry : body.coolTimes) {
                // The record's second time is passed ahead of its first.
                coolTimes.SetCoolTime(entry.coolTimeGroup, entry.secondTime, entry.firstTime);
                // A missing entry is accepted here. One that is stored must have both a total and
                // a remaining time above zero.
                if (const CItemCoolTimeManager::Entry* stored = coolTimes.FindCoolTime(entry.coolTimeGroup))
                    Require(stored->total > 0 && stored->remain > 0);
            }
            coolTimes.UpdateByServerTime();
            break;
        }
        case 5: {
            STExchangeMyList body;
            if (!Wire::ReadRecord(packet, body)) break;
            CItemExchangeManager& market = CItemExchangeManager::GetInstance();
            for (const STExchangeMyItem& record : body.items) market.UpdateRegistration(&record);
            // The count itself is one past the last index: with 5 registrations, index 5 must give
            // null, just as -1 does below.
            Require(market.GetRegistration(static_cast<int>(market.GetRegistrationCount())) == nullptr);
            Require(market.GetRegistration(-1) == nullptr);
            Require(market.CountActiveRegistrations() <= static_cast<int>(market.GetRegistrationCount()));
            break;
        }
        default: {
            STExchangeSearchResult body;
            if (!Wire::ReadRecord(packet, body)) break;
            CItemExchangeManager& market = CItemExchangeManager::GetInstance();
            // Starting from an empty list makes the check at the end depend on this body alone.
            market.ClearSearchResults();
            for (const STExchangeItem& record : body.items) market.AddSearchResult(&record);
            // Removes once for each record that was added, so a sale id that appears twice is also
            // removed twice. Nothing may be left afterwards.
            for (const STExchangeItem& record : body.items) market.RemoveSearchResult(record.saleId);
            Require(market.GetSearchResults().empty());
            break;
        }
    }
    // Reached from every case, including those that left early on a failed decode.
    CheckBooks();
    return 0;
}

/*
 * Resets used character records and moves them to and from packets. Each Clear first calls its
 * base's, so a record is emptied from STCharInfo outwards. The codec functions hand over to Wire
 * with the layouts included here, and ReadCharInfoEx adds a check of the placement.
 */
#include "Network/Records/CharacterRecords.h"

#include <cmath>
#include <utility>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/CharacterRecordLayouts.h"

void STCharInfo::Clear() {
    objectId = kNoObject;
    base.name.clear();
    base.charClass = 0;
    base.classVariant = 0;
    base.profilePhoto = 0;
    base.baseValue = 0;
    for (auto& part : base.parts) part = 0;
    roomId = 0;
    adminLevel = 0;
    statusValue = 0;
    counterValue = 0;
    level = 1;
    slot0ItemId = kNoItem;
    slot0Upgrade = 0;
    spareItemId = kNoItem;
    spareUpgrade = 0;
    // A fresh slot holds kEmptyItem, not 0, so zeroing the array would not mark it empty.
    for (auto& slot : equipment) slot = STEquipSlotInfo{};
    for (auto& slot : appearance) slot = STEquipSlotInfo{};
    privateShopState = 0;
    privateShopTitle.clear();
    for (auto& value : fpValues) value = 0;
    echelon = 0;
    echelonPoints = 0;
    stateByte = 0;
    stateFlags = 0;
    creationByte = 0;
    displayByte = 0;
    displayValue = 0;
    // Reading appends to this list: a reused record still holding 3 buffs would end with 5 after
    // reading 2.
    buffs.clear();
}

// The temporary takes over the old storage and frees it at the end of the statement; clear() alone
// would keep the capacity.
void STCharInfo::FreeExtraList() { std::vector<STBuffInfo>().swap(buffs); }

void STCharInfoEx::Clear() {
    // The qualified name bypasses virtual dispatch; a plain Clear() would call itself without end.
    STCharInfo::Clear();
    header.mapId = 0;
    header.headerValue = 0;
    header.direction = 0.0f;
    curSuperArmour = 0.0f;
    maxSuperArmour = 0.0f;
}

void STMyCharInfoEx::Clear() {
    STCharInfoEx::Clear();
    experience = 0;
    money = 0;
    soulPoints = 0;
    ether = 0;
    fourthAmount = 0;
    fifthAmount = 0;
    for (auto& size : inventorySizes) size = 0;
    ownByte = 0;
    for (auto& value : ownValues) value = 0;
    ownText.clear();
    ownValueA = 0;
    ownValueB = 0;
}

bool WriteCharBaseInfo(XPacket& packet, const STCharBaseInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadCharBaseInfo(XPacket& packet, STCharBaseInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteCharPointInfo(XPacket& packet, const STCharPointInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadCharPointInfo(XPacket& packet, STCharPointInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteObjectInfoHeader(XPacket& packet, const STObjectInfoHeader& header) {
    return Wire::WriteRecord(packet, header);
}
// Reads the whole header, of which the 16-bit map id is only the first field.
bool ReadPacketS16AndRecord(XPacket& packet, STObjectInfoHeader& header) { return Wire::ReadRecord(packet, header); }
bool WriteCharInfo(XPacket& packet, const STCharInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadCharInfo(XPacket& packet, STCharInfo& info) { return Wire::ReadRecord(packet, info); }
bool HasFinitePlacement(const STObjectInfoHeader& header) {
    return std::isfinite(header.x) && std::isfinite(header.y) && std::isfinite(header.z) &&
           std::isfinite(header.direction);
}

bool ReadCharInfoEx(XPacket& packet, STCharInfoEx& info) {
    // The placement can be checked only after the read has filled its target, so a copy is filled
    // and the caller's record stays as it was on either failure.
    STCharInfoEx work(info);
    if (!Wire::ReadRecord(packet, work)) return false;
    // The body was read whole here, so the packet's cursor already stands behind the refused
    // record.
    if (!HasFinitePlacement(work.header)) {
        CDebugLog::ShowLog(1, "ReadCharInfoEx>> character %u placed where no number is; dropped",
                           static_cast<unsigned>(work.objectId));
        return false;
    }
    // Moving hands over the strings and the buff list without copying them again.
    info = std::move(work);
    return true;
}
bool ReadMyCharInfoEx(XPacket& packet, STMyCharInfoEx& info) { return Wire::ReadRecord(packet, info); }
bool ReadCharacterList(XPacket& packet, STCharacterList& list) { return Wire::ReadRecord(packet, list); }

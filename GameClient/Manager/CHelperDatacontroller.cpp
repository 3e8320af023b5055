#include "Manager/CHelperDatacontroller.h"

#include "Network/Records/HelperRecords.h"

namespace {

void TakeHelperInfo(CHelperDatacontroller::HelperRecord& record, const STHelperInfo& info) {
    record.helperId = info.helperId;
    record.lendingFriendId = info.support.supportFriendId;
    record.lendingState = info.support.supportKind;
    record.summoned = info.summoned;
    record.order = info.order;
    HelperStatSlots slots{};
    ApplyHelperStats(info.stats, slots);
    std::copy(slots.begin(), slots.end(), record.stats.begin());
}

}  // namespace

void CHelperDatacontroller::ReplaceHelpers(const std::vector<STHelperInfo>& helpers) {
    m_Records.clear();
    for (const STHelperInfo& info : helpers) AddHelperInfo(info);
}

void CHelperDatacontroller::AddHelperInfo(const STHelperInfo& info) {
    if (HelperRecord* kept = FindHelperById(info.helperId)) {
        TakeHelperInfo(*kept, info);
        return;
    }
    HelperRecord record;
    TakeHelperInfo(record, info);
    AddHelper(record);
}

void CHelperDatacontroller::ApplySummon(const STHelperSummonResult& result) {
    AddHelperInfo(result.helper);
    if (HelperRecord* record = FindHelperById(result.helper.helperId))
        record->objectId = result.summon != 0 ? record->helperId : 0;
}

bool CHelperDatacontroller::ApplyStats(std::uint32_t helperId, const std::vector<STHelperStat>& stats) {
    HelperRecord* record = FindHelperById(helperId);
    if (!record) return false;
    HelperStatSlots slots{};
    ApplyHelperStats(stats, slots);
    std::copy(slots.begin(), slots.end(), record->stats.begin());
    return true;
}

CHelperDatacontroller::HelperRecord* CHelperDatacontroller::FindHelperById(std::uint32_t helperId) {
    for (HelperRecord& r : m_Records)
        if (r.helperId == helperId) return &r;
    return nullptr;
}

const CHelperDatacontroller::HelperRecord* CHelperDatacontroller::FindHelperById(std::uint32_t helperId) const {
    for (const HelperRecord& r : m_Records)
        if (r.helperId == helperId) return &r;
    return nullptr;
}

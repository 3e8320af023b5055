#include "ScriptedOptionChange.h"

#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kRerollGroup = 24;
constexpr std::uint8_t kRerollSub = 39, kRerollChoiceSub = 56;
constexpr std::uint32_t kMileageStep = 10;

std::uint32_t RerollKey(std::uint8_t bag, std::uint16_t slot) { return static_cast<std::uint32_t>(bag) << 16 | slot; }
std::string RerollPlace(std::uint8_t bag, std::uint16_t slot) { return std::to_string(bag) + "/" + std::to_string(slot); }

}  // namespace

ScriptedOptionChange::ScriptedOptionChange(LoopbackServer& server) : m_Server(server) {}

void ScriptedOptionChange::SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Items[RerollKey(bag, slot)] = record;
}

bool ScriptedOptionChange::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kRerollGroup) return false;
    XPacket view = request.View();
    if (request.Sub() == kRerollSub) {
        STItemRenovateRequest reroll;
        if (!Wire::ReadRecord(view, reroll)) {
            _Note("(24, 39) re-roll: unreadable");
            return true;
        }
        STItemInfo item;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            STItemInfo& held = m_Items[RerollKey(reroll.item.invenType, reroll.item.slotPos)];
            ++m_uRolls;
            for (int i = 0; i < STItemInfo::kOptions; ++i) {
                STItemOption& line = held.options[i];
                if (line.optionId != 0 && reroll.values[1 + i] == 0) line.optionValue += m_uRolls;
            }
            m_uMileage += kMileageStep;
            item = held;
        }
        _Note("(24, 39) re-roll of " + RerollPlace(reroll.item.invenType, reroll.item.slotPos) + " at npc " +
              std::to_string(reroll.values[0]) + " mileage form " + std::to_string(reroll.valueByte));
        const bool sent = m_Server.Send(
            ScriptedLogin::RecordFrame(kRerollGroup, kRerollSub, STItemRenovateResult{item, m_uMileage, 0}));
        _Note(std::string("(24, 39) result, not final") + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Sub() == kRerollChoiceSub) {
        STRenovateCompleteRequest choice;
        if (!Wire::ReadRecord(view, choice)) {
            _Note("(24, 56) choice: unreadable");
            return true;
        }
        STItemInfo item;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            item = m_Items[RerollKey(choice.bytes[1], choice.value16)];
        }
        _Note("(24, 56) choice " + std::to_string(choice.bytes[0]) + " for " +
              RerollPlace(choice.bytes[1], choice.value16));
        const bool sent = m_Server.Send(
            ScriptedLogin::RecordFrame(kRerollGroup, kRerollSub, STItemRenovateResult{item, m_uMileage, 1}));
        _Note(std::string("(24, 39) result, final") + (sent ? "" : " (not sent)"));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedOptionChange::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedOptionChange::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

}  // namespace qmloop

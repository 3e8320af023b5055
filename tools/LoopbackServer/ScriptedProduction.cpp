/*
 * Answers a (24, 1) request with two frames, the make notice and then the production limits, and
 * journals the request and the outcome of each send. The product comes from a map filled by
 * SetRecipe, which therefore has to run before the request arrives. One mutex guards both the map
 * and the journal.
 */
#include "ScriptedProduction.h"

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SmallCodecs.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kMakeGroup = 24, kMakeSub = 1;
constexpr std::uint8_t kLimitGroup = 8, kLimitSub = 104;
constexpr std::uint8_t kRedrawFlag = 1;

}  // namespace

ScriptedProduction::ScriptedProduction(LoopbackServer& server, std::uint32_t ownCharacter)
    : m_Server(server), m_uOwnCharacter(ownCharacter) {}

void ScriptedProduction::SetRecipe(std::uint32_t recipe, std::uint32_t product) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Setting a recipe again replaces its product.
    m_Products[recipe] = product;
}

bool ScriptedProduction::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kMakeGroup || request.Sub() != kMakeSub) return false;
    XPacket view = request.View();
    STTwoIdsAndByte make;
    // An unreadable request still returns true, since it was a production; it gets a journal line
    // but no frames.
    if (!Wire::ReadRecord(view, make)) {
        _Note("(24, 1) production: unreadable");
        return true;
    }
    std::uint32_t product = 0;
    {
        // The block ends the lock before _Note, which takes the same non-recursive mutex and would
        // otherwise deadlock. An unknown recipe leaves product at 0, and the notice is sent with
        // that 0.
        std::lock_guard<std::mutex> lock(m_Lock);
        const auto found = m_Products.find(make.second);
        if (found != m_Products.end()) product = found->second;
    }
    _Note("(24, 1) production of recipe " + std::to_string(make.second) + " x" + std::to_string(make.value) +
          " at npc " + std::to_string(make.first));
    const bool made = m_Server.Send(ScriptedLogin::RecordFrame(kMakeGroup, kMakeSub, STTwoU32{m_uOwnCharacter, product}));
    _Note("(24, 1) made item " + std::to_string(product) + (made ? "" : " (not sent)"));
    const bool limits = m_Server.Send(ScriptedLogin::RecordFrame(kLimitGroup, kLimitSub, STProductionList{{}, kRedrawFlag}));
    _Note(std::string("(8, 104) limits, flag 1") + (limits ? "" : " (not sent)"));
    return true;
}

std::vector<std::string> ScriptedProduction::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedProduction::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

}  // namespace qmloop

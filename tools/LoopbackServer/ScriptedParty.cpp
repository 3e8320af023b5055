#include "ScriptedParty.h"

#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kParty = 18;
constexpr std::uint8_t kChannelMain = 241, kChannelSub = 1;
constexpr std::uint64_t kMapShift = 32;

STPartyMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint64_t location, bool online, int hp,
                         int maxHp) {
    STPartyMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.byLevel = 30;
    m.byClass = 1;
    m.photoVariant = 0;
    m.location = location;
    m.mazeKey = static_cast<std::uint16_t>(location >> kMapShift);
    m.memberChannel = static_cast<std::uint8_t>(location >> 24);
    m.maxHp = maxHp;
    m.hp = hp;
    m.bLogin = online ? 1 : 0;
    return m;
}

}  // namespace

ScriptedParty::ScriptedParty(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {
    if (m_Script.elsewhere == 0) m_Script.elsewhere = m_Script.ownLocation + (std::uint64_t{1} << kMapShift);
}

STPartyMemberInfo ScriptedParty::OwnRecord() const {
    return Member(m_Script.ownId, L"Own", m_Script.ownLocation, true, 500, 500);
}
STPartyMemberInfo ScriptedParty::Rin() const {
    return Member(m_Script.rinId, L"Rin", m_Script.ownLocation, true, 300, 300);
}
STPartyMemberInfo ScriptedParty::Kai() const {
    return Member(m_Script.kaiId, L"Kai", m_Script.elsewhere, true, 200, 400);
}
STPartyMemberInfo ScriptedParty::Mio() const {
    return Member(m_Script.mioId, L"Mio", m_Script.ownLocation, false, 0, 250);
}
STPartyMemberInfo ScriptedParty::Ash() const {
    return Member(m_Script.ashId, L"Ash", m_Script.ownLocation, true, 280, 280);
}

std::vector<Bytes> ScriptedParty::StepFrames() const {
    std::vector<Bytes> frames;
    STPartyInfo info;
    info.partyValueA = m_Script.partyId;
    info.partyValueB = m_Script.ownId;  // the client leads
    info.members = {OwnRecord(), Rin(), Kai(), Mio()};
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 9, info));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 18, STThreeU32{{m_Script.rinId, 150, 300}}));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 18, STThreeU32{{m_Script.rinId, 0, 300}}));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 16, Ash()));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 3, STValueBody<std::uint32_t>{m_Script.rinId}));
    STPartyMemberUpdate kaiHere;
    kaiHere.member = Kai();
    kaiHere.member.location = m_Script.ownLocation;
    kaiHere.member.mazeKey = static_cast<std::uint16_t>(m_Script.ownLocation >> kMapShift);
    kaiHere.member.memberChannel = static_cast<std::uint8_t>(m_Script.ownLocation >> 24);
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 6, kaiHere));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 5, STTwoIdsAndByte{m_Script.partyId, m_Script.ashId, 0}));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 7, OwnRecord()));
    return frames;
}

void ScriptedParty::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kChannelMain || request.Sub() != kChannelSub) return;
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        start = ++m_iChannelRequests == m_Script.startAtChannelRequest && !m_bStarted;
        if (start) {
            m_bStarted = true;
            m_Start = std::chrono::steady_clock::now();
        }
    }
    if (start) Tick();
}

void ScriptedParty::Tick() {
    const auto now = std::chrono::steady_clock::now();
    for (;;) {
        int step = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (!m_bStarted || m_iNextStep >= kStepCount) return;
            if (now < m_Start + std::chrono::seconds(m_Script.stepSeconds * m_iNextStep)) return;
            step = m_iNextStep++;
        }
        _Send(step);
    }
}

void ScriptedParty::_Send(int step) {
    static constexpr const char* kWhat[kStepCount] = {
        "(18, 9) party information: led by the client, Rin here, Kai elsewhere, Mio offline",
        "(18, 18) Rin at 150 of 300",
        "(18, 18) Rin at 0 of 300",
        "(18, 16) Ash joins",
        "(18, 3) Rin leads",
        "(18, 6) Kai at the client's location",
        "(18, 5) Ash leaves",
        "(18, 7) the party is deleted",
    };
    const std::vector<Bytes> frames = StepFrames();
    const bool sent = m_Server.Send(frames[static_cast<std::size_t>(step)]);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::string("party: ") + kWhat[step] + (sent ? "" : " (not sent)"));
}

bool ScriptedParty::IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bStarted;
}

bool ScriptedParty::IsDone() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_iNextStep >= kStepCount;
}

std::vector<std::string> ScriptedParty::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop

#pragma once
// The party the own player belongs to: the static party object that scripts
// reach as "PartyHandler", and the record it keeps of each member. Its
// members and operations come with the party feature; scripts hold it
// already and can make member records.
#include <cstdint>
#include <utility>
#include <vector>

// One party member as the party keeps it.
struct SPartyInfo {
    std::uint8_t byKind = 0;
    std::uint32_t dwMemberID = 0;
    char16_t strName[41] = {};  // terminated
    std::uint8_t byLevel = 0;
    std::uint8_t byClass = 0;
    std::uint32_t dwPhotoItemID = 0;
    std::uint32_t dwRankingPoint = 0;
    std::uint64_t ulLocationCode = 0;
    int nMapID = 0;    // bits 32 to 47 of the location code
    int nChannel = 0;  // bits 24 to 31
    int nHP = 0;
    int nMaxHP = 0;
    bool bLogin = false;
    int nDisplayState = -1;  // none
    bool bChanged = false;
    bool bHPChanged = false;
    std::uint8_t byPortrait = 0;  // portrait set of the member's photo frame
};

class CParty {
public:
    static CParty& GetInstance() {
        static CParty instance;
        return instance;
    }

    // True while the own player is in a party.
    bool IsParty() const { return m_bParty; }
    void SetParty(bool inParty) { m_bParty = inParty; }
    // The other members, in party order.
    const std::vector<SPartyInfo>& GetMemberList() const { return m_Members; }
    void SetMemberList(std::vector<SPartyInfo> members) { m_Members = std::move(members); }

private:
    bool m_bParty = false;
    std::vector<SPartyInfo> m_Members;
};

#pragma once
// The party the own player belongs to: the static party object that scripts
// reach as "PartyHandler", and the record it keeps of each member. Its
// member list and leader are kept here; the operations that change them
// (adding and removing members, the party window) come with the party
// feature and record their calls until then.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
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

    // The name up to its terminator (or the field's end).
    std::wstring GetName() const {
        std::wstring out;
        for (std::size_t i = 0; i < std::size(strName) && strName[i]; ++i) out += static_cast<wchar_t>(strName[i]);
        return out;
    }
};

// A party-member record of the protocol (scripts only pass it on).
struct ST_PARTY_MEMBER;

class CParty {
public:
    static constexpr std::uint32_t kNoLeader = 0xFFFFFFFFu;

    static CParty& GetInstance() {
        static CParty instance;
        return instance;
    }

    // True while the own player is in a party: marked so, a leader set or
    // a member kept.
    bool IsParty() const { return m_bParty || m_dwLeaderID != kNoLeader || !m_Members.empty(); }
    void SetParty(bool inParty) { m_bParty = inParty; }
    // The other members, in party order.
    const std::vector<SPartyInfo>& GetMemberList() const { return m_Members; }
    void SetMemberList(std::vector<SPartyInfo> members) { m_Members = std::move(members); }
    int GetPartyMemberCount() const { return static_cast<int>(m_Members.size()); }
    // The member record at the index; null outside 0 to count - 1.
    const SPartyInfo* GetPartyMember(int index) const {
        return index >= 0 && index < GetPartyMemberCount() ? &m_Members[static_cast<std::size_t>(index)] : nullptr;
    }

    // The leader's character id; kNoLeader when there is none.
    std::uint32_t GetPartyLeaderID() const { return m_dwLeaderID; }
    void SetPartyLeaderID(std::uint32_t id) { m_dwLeaderID = id; }
    // `myId` is the local character's id (0 without one).
    bool IsPartyLeader(std::uint32_t myId) const { return m_dwLeaderID != kNoLeader && m_dwLeaderID == myId; }
    // Some member has the id, and it is not the local character's.
    bool IsPartyMember(std::uint32_t id, std::uint32_t myId) const {
        if (id == myId && myId != 0) return false;
        for (const SPartyInfo& m : m_Members)
            if (m.dwMemberID == id) return true;
        return false;
    }

    // The member record of the id, or null.
    const SPartyInfo* FindPartyUser(std::uint32_t id) const {
        for (const SPartyInfo& m : m_Members)
            if (m.dwMemberID == id) return &m;
        return nullptr;
    }

    // The changes of the party feature; until it is built each records its
    // call (Manager/CPartyHooks.cpp).
    void AddPartyUser(const ST_PARTY_MEMBER* member);
    void DeletePartyUser(std::uint32_t memberId);
    void DeleteParty();
    void RefreshPartyUI();
    void ChangePartyLeader(std::uint32_t leaderId);
    void UpdatePartyMemberStatus();
    // A member's buff tick count on the party frames.
    void UpdateMemberBuffDotCount(std::uint32_t memberId, std::uint16_t buffId, int count);
    // Every member's buffs and the party window's buff rows go (each entry
    // into play).
    void ClearAllMemberBuffs();
    // The members' state flags are reset and the party frames refreshed
    // (each exit from play while in a party).
    void ClearMemberStates();

private:
    bool m_bParty = false;
    std::uint32_t m_dwLeaderID = kNoLeader;
    std::vector<SPartyInfo> m_Members;
};

#pragma once
// Forces.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One force member as the force keeps it.
struct TB_MAZE_INFO;

struct SForceMemberInfo {
    std::uint32_t objectId = 0;  // the member's character in the world
    std::wstring name;
    std::uint8_t level = 0;
    std::uint8_t characterNumber = 0;
    std::uint8_t portraitSet = 0;
    int photoItemId = 0;
    int rankingPoints = 0;
    bool online = false;
    int channel = 0;
    int mapId = 0;  // the world the member is in
};

class CForceMgr {
public:
    static CForceMgr& GetInstance() {
        static CForceMgr instance;
        return instance;
    }
    void Init() {}
    void Clear() { m_BuffDots.clear(); }

    // True while the player belongs to a force and either the force-matching
    // window is open or the global switch is set: the personal-room enter
    // request then sends nothing. With showMessage the player is told so
    // (message 60292, through the message hook when one is installed).
    bool CheckForceAvailable(bool showMessage);

    void SetInForce(bool on) { m_bInForce = on; }
    bool IsInForce() const { return m_bInForce; }
    void SetMatchingWindowOpen(bool on) { m_bMatchingWindowOpen = on; }
    void SetGlobalSwitch(bool on) { m_bGlobalSwitch = on; }
    // The message the check shows (null: none).
    void SetMessageHook(void (*hook)(int textId)) { m_pMessageHook = hook; }

    static constexpr int kForceBusyTextId = 60292;

    // Appends a pointer to every member record, in force order.
    void GetMemberList(std::vector<const SForceMemberInfo*>& out) const {
        for (const SForceMemberInfo& member : m_Members) out.push_back(&member);
    }
    void SetMembers(std::vector<SForceMemberInfo> members) { m_Members = std::move(members); }
    int GetMemberCount() const { return static_cast<int>(m_Members.size()); }
    // The member record of the object id, or null.
    const SForceMemberInfo* FindMember(std::uint32_t objectId) const {
        for (const SForceMemberInfo& member : m_Members)
            if (objectId != 0 && member.objectId == objectId) return &member;
        return nullptr;
    }
    // The maze row of the first online member in a maze (map 20000 to
    // 29999 with a tb_Maze_Info row), or null.
    const TB_MAZE_INFO* GetMembersMazeType() const;
    // Copies the name of the force member of the id, or the local player's
    // own name for its id, into name; false when the id is not found.
    bool GetMemberName(std::uint32_t objectId, std::wstring* name) const;
    static constexpr std::uint32_t kNoLeader = 0xFFFFFFFFu;
    // The force leader's character id; kNoLeader when there is none.
    std::uint32_t GetLeaderID() const { return m_dwLeaderID; }
    void SetLeaderID(std::uint32_t id) { m_dwLeaderID = id; }
    // The player has left the force: no force, no members.
    void OnLeaveForce() {
        m_bInForce = false;
        m_Members.clear();
    }
    // A member's buff tick count on the force frames (the latest per member
    // and buff is kept).
    struct BuffDotCount {
        std::uint32_t memberId = 0;
        std::uint16_t buffId = 0;
        int count = 0;
    };
    void UpdateBuffDotCount(std::uint32_t memberId, std::uint16_t buffId, int count) {
        for (BuffDotCount& entry : m_BuffDots)
            if (entry.memberId == memberId && entry.buffId == buffId) {
                entry.count = count;
                return;
            }
        m_BuffDots.push_back({memberId, buffId, count});
    }
    const std::vector<BuffDotCount>& GetBuffDotCounts() const { return m_BuffDots; }

private:
    bool m_bInForce = false;
    bool m_bMatchingWindowOpen = false;
    bool m_bGlobalSwitch = false;
    void (*m_pMessageHook)(int textId) = nullptr;
    std::vector<SForceMemberInfo> m_Members;
    std::uint32_t m_dwLeaderID = kNoLeader;
    std::vector<BuffDotCount> m_BuffDots;

    // ---- Member buffs
public:
    // A member's buff on the party-member list: added or renewed (time and
    // stack count), removed; the list redraws the member each time. Nothing
    // for an object that is not a member.
    struct MemberBuff {
        float remaining = 0.0f;
        int overlap = 0;
    };
    bool AddBuff(std::uint32_t memberId, std::uint16_t buffId, float remaining, int overlap) {
        if (!FindMember(memberId)) return false;
        m_MemberBuffs[memberId][buffId] = {remaining, overlap};
        ++m_iBuffRedraws;
        return true;
    }
    bool DeleteBuff(std::uint32_t memberId, std::uint16_t buffId) {
        auto member = m_MemberBuffs.find(memberId);
        if (member == m_MemberBuffs.end() || member->second.erase(buffId) == 0) return false;
        ++m_iBuffRedraws;
        return true;
    }
    const std::map<std::uint16_t, MemberBuff>* GetMemberBuffs(std::uint32_t memberId) const {
        auto member = m_MemberBuffs.find(memberId);
        return member == m_MemberBuffs.end() ? nullptr : &member->second;
    }
    int GetBuffRedrawCount() const { return m_iBuffRedraws; }
    void ClearMemberBuffs() {
        m_MemberBuffs.clear();
        m_iBuffRedraws = 0;
    }

private:
    std::map<std::uint32_t, std::map<std::uint16_t, MemberBuff>> m_MemberBuffs;
    int m_iBuffRedraws = 0;

    // ---- Restart readiness
public:
    // The member flag a changed restart state adds.
    static constexpr std::uint32_t kMemberFlagRestart = 128;
    // A member's restart readiness; a change adds flag 128 to the member's
    // flags. Nothing for an object that is not a member.
    void SetMemberRestartState(std::uint32_t objectId, bool ready) {
        if (!FindMember(objectId) || GetMemberRestartState(objectId) == ready) return;
        m_RestartStates[objectId] = ready;
        m_MemberFlags[objectId] |= kMemberFlagRestart;
    }
    bool GetMemberRestartState(std::uint32_t objectId) const {
        auto kept = m_RestartStates.find(objectId);
        return kept != m_RestartStates.end() && kept->second;
    }
    std::uint32_t GetMemberFlags(std::uint32_t objectId) const {
        auto kept = m_MemberFlags.find(objectId);
        return kept == m_MemberFlags.end() ? 0 : kept->second;
    }
    void ClearRestartStates() {
        m_RestartStates.clear();
        m_MemberFlags.clear();
    }

private:
    std::map<std::uint32_t, bool> m_RestartStates;
    std::map<std::uint32_t, std::uint32_t> m_MemberFlags;

    // ---- What the guild member menu asks of the force (the force windows
    // keep these values once they are built).
public:
    std::uint32_t GetForceId() const { return m_dwForceId; }
    void SetForceId(std::uint32_t id) { m_dwForceId = id; }
    int GetAutoMatchingState() const { return m_iAutoMatchingState; }
    void SetAutoMatchingState(int state) { m_iAutoMatchingState = state; }
    // Forces may be formed in the current district.
    bool IsForceAllowedInDistrict() const { return m_bForceAllowedInDistrict; }
    void SetForceAllowedInDistrict(bool allowed) { m_bForceAllowedInDistrict = allowed; }
    // The character may be invited into the own force.
    bool CanInvite(std::uint32_t characterId) const { return characterId != 0 && m_bCanInvite; }
    void SetCanInvite(bool can) { m_bCanInvite = can; }

private:
    std::uint32_t m_dwForceId = 0;
    int m_iAutoMatchingState = 0;
    bool m_bForceAllowedInDistrict = false;
    bool m_bCanInvite = false;

    // ---- The party was formed by party auto-matching (the maze match's box)
public:
    bool IsPartyAutoMatched() const { return m_bPartyAutoMatched; }
    void SetPartyAutoMatched(bool on) { m_bPartyAutoMatched = on; }

private:
    bool m_bPartyAutoMatched = false;
};

inline bool CForceMgr::CheckForceAvailable(bool showMessage) {
    if (!m_bInForce || !(m_bMatchingWindowOpen || m_bGlobalSwitch)) return false;
    if (showMessage && m_pMessageHook) m_pMessageHook(kForceBusyTextId);
    return true;
}

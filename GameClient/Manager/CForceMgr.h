#pragma once
// The own force (the force group, main 46): its id, its master, one record
// per member with the member's change bits, the ready marks and the buffs
// the server reports on the members. The force handlers feed it; the force
// window consumes the change bits on its own update.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Manager/OptionNeighbours.h"

struct STPartyMemberInfo;
struct STPartyInfo;
struct TB_MAZE_INFO;

// One force member.
struct ForceMemberInfo {
    // Change bits, cleared by the force window once shown.
    enum : std::uint32_t {
        kDirtyOnline = 0x001,
        kDirtyLevel = 0x002,
        kDirtyLocation = 0x004,
        kDirtyChannel = 0x008,
        kDirtyHp = 0x010,
        kDirtyRecompute = 0x020,  // the force window recomputes the location state
        kDirtyState = 0x040,
        kDirtyReady = 0x080,
        kDirtyName = 0x100,
        kDirtyPhoto = 0x200,
        kDirtyRanking = 0x400,
        kDirtyAll = 0x7FF,
    };
    // Location states.
    enum : std::int32_t { kStateUnknown = -1, kStateHere = 0, kStateDead = 1, kStateElsewhere = 2, kStateOffline = 3 };

    std::uint32_t objectId = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t level = 0;
    std::uint8_t characterNumber = 0;  // the class; first key of the portrait frame
    std::uint8_t portraitSet = 0;      // second key of the portrait frame
    std::uint32_t photoItemId = 0;
    std::uint32_t rankingPoints = 0;
    std::uint64_t location = 0;  // map id in bits 32 to 47, channel in bits 24 to 31
    std::uint32_t mapId = 0;
    std::uint32_t channel = 0;
    std::uint32_t maxHp = 0;  // 0: not reported yet
    std::uint32_t hp = 0;
    std::uint8_t online = 0;
    std::int32_t state = kStateUnknown;
    std::uint32_t dirty = kDirtyAll;
    std::uint8_t ready = 0;

    // Takes the record's fields; for the same id each change sets its bit
    // (and bit 5 for online, location, channel or hit points), for another id
    // every bit is set.
    void Update(const STPartyMemberInfo& record);
};

// One buff on one member.
struct ForceMemberBuff {
    std::uint32_t buffId = 0;
    float remaining = 0.0f;  // milliseconds
    float total = 0.0f;      // milliseconds: remaining plus the stacked duration
    std::uint32_t overlap = 0;
    std::uint8_t dotCount = 0;
};

// The options ask it who is of the own circle (start-up installs it as the
// options' force port).
class CForceMgr : public IOptionForce {
public:
    static CForceMgr& GetInstance() {
        static CForceMgr instance;
        return instance;
    }

    // Manager change bits, read and cleared by the force window.
    enum : std::uint32_t { kDirtyMembers = 0x1, kDirtyMaster = 0x2 };
    // Map-icon category of the force members.
    static constexpr int kMapIconCategory = 1;
    // The box CheckForceAvailable shows.
    static constexpr int kForceBusyTextId = 60292;

    void Init();

    // ---- group and members
    void SetForceInfo(const STPartyInfo& info);
    void AddMember(const STPartyMemberInfo& record, bool notifyWindow);
    void UpdateMember(const STPartyMemberInfo& record);
    void DeleteMember(std::uint32_t id);
    // False (nothing changed) when the id is no member.
    bool SetMaster(std::uint32_t id);
    // Stores the master id without the member check or the change bit.
    void StoreMasterId(std::uint32_t id) { m_dwMasterId = id; }
    void UpdateMemberHp(std::uint32_t id, std::uint32_t hp, std::uint32_t maxHp);
    void UpdateMyMemberInfo();
    void UpdateMemberState(std::uint32_t id);
    void Clear();
    void OnLeaveForce();
    ForceMemberInfo* FindMember(std::uint32_t id);
    const ForceMemberInfo* FindMember(std::uint32_t id) const;
    // The options pass object ids as int (the same 32 bits).
    bool IsForceMember(int objectId) const override {
        return FindMember(static_cast<std::uint32_t>(objectId)) != nullptr;
    }
    // Appends every member in ascending id order.
    void GetMemberList(std::vector<const ForceMemberInfo*>& out) const;
    int GetMemberCount() const { return static_cast<int>(m_Members.size()); }
    // The local player's own name for its id, else the member's name.
    bool GetMemberName(std::uint32_t id, std::wstring* name) const;
    void AddMemberFlags(std::uint32_t id, std::uint32_t bits);
    void RemoveMemberFlags(std::uint32_t id, std::uint32_t bits);
    bool HasMemberFlags(std::uint32_t id) const;
    // The member's change bits; 0 for an id that is no member.
    std::uint32_t GetMemberFlags(std::uint32_t id) const;
    void SetMemberReady(std::uint32_t id, std::uint8_t ready);
    void ResetMemberReady();
    // Every member entry is drawn again (the force window's next update).
    void RefreshMembers() { m_dwDirty |= kDirtyMembers; }
    bool AreOtherMembersReady() const;
    // Replaces the members with these records (kept as given), for a start
    // state that no message built.
    void SetMembers(const std::vector<ForceMemberInfo>& members);

    // ---- state
    std::uint32_t GetForceId() const { return m_dwForceId; }
    void SetForceId(std::uint32_t id) { m_dwForceId = id; }
    bool IsInForce() const { return m_dwForceId != 0; }
    std::uint32_t GetMasterID() const { return m_dwMasterId; }
    std::uint32_t GetDirty() const { return m_dwDirty; }
    void ClearDirty(std::uint32_t bits) { m_dwDirty &= ~bits; }
    std::uint64_t GetMyLocationCode() const { return m_ulMyLocationCode; }
    bool IsNoticePending() const { return m_bNoticePending; }
    void SetNoticePending(bool on) { m_bNoticePending = on; }
    bool IsMazeMovePending() const { return m_bMazeMovePending; }
    void SetMazeMovePending(bool on) { m_bMazeMovePending = on; }
    bool IsReturnPending() const { return m_bReturnPending; }
    void SetReturnPending(bool on) { m_bReturnPending = on; }
    // A district has loaded: a pending return becomes the notice the force
    // window shows once.
    void ReleaseReturnNotice();

    // ---- queries
    bool IsMaster() const;
    bool IsForceAllowedInDistrict() const;
    // Whether the force auto-matching window is open.
    bool GetAutoMatchingState() const;
    bool CanInvite(std::uint32_t id) const;
    // True when force functions are in use here (the district allows forces,
    // and the player is in a force or the auto-matching window is open);
    // with showMessage box 60292 then tells the player.
    bool CheckForceAvailable(bool showMessage);
    const TB_MAZE_INFO* GetMembersMazeType() const;

    // ---- buffs
    void AddBuff(std::uint32_t id, std::uint32_t buffId, float seconds, std::int32_t overlap);
    void UpdateBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count);
    void DeleteBuff(std::uint32_t id, std::uint32_t buffId);
    void DeleteMemberBuffs(std::uint32_t id);
    void ClearBuffs();
    ForceMemberBuff* FindBuff(std::uint32_t id, std::uint32_t buffId);
    void GetMemberBuffs(std::uint32_t id, std::vector<ForceMemberBuff*>& out);
    // The stacked duration of a buff row: the base plus max(1, base x 0.5^i)
    // for i = 1 .. overlap - 1.
    static float StackedDuration(float durationMs, std::uint32_t overlap);

    // ---- the party was formed by party auto-matching (the maze match's box)
    bool IsPartyAutoMatched() const { return m_bPartyAutoMatched; }
    void SetPartyAutoMatched(bool on) { m_bPartyAutoMatched = on; }

private:
    void RecomputeAllStates();
    void RefreshPlayerMarks(std::uint32_t id) const;

    bool m_bNoticePending = false;
    bool m_bMazeMovePending = false;
    bool m_bReturnPending = false;
    std::uint32_t m_dwForceId = 0;
    std::uint32_t m_dwMasterId = 0;
    std::uint32_t m_dwDirty = 0;
    std::uint64_t m_ulMyLocationCode = 0;
    std::map<std::uint32_t, ForceMemberInfo> m_Members;
    std::multimap<std::uint32_t, ForceMemberBuff> m_MemberBuffs;
    bool m_bPartyAutoMatched = false;
};

#pragma once
// The own party: the static party object that scripts reach as
// "PartyHandler". It keeps the other members in arrival order (players and
// the local player's helper companions), the leader, the party id, each
// member's buffs and ready mark, and the local player's own location, which
// decides how every other member is shown (here, dead, elsewhere, offline).
// The party frames window (PartyDialog_cl, in-game window 10), the
// head-up display and the map icons of category 1 follow it; every window
// step is skipped while the window is missing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct STPartyMemberInfo;
struct TB_MAZE_INFO;
class CMoverEx;

// One party member as the party keeps it. The names dwMemberID, strName,
// byLevel, byClass, nMapID, nChannel, nHP and bLogin are the ones scripts
// see.
struct SPartyInfo {
    static constexpr std::uint32_t kKindPlayer = 1;
    static constexpr std::uint32_t kKindHelper = 2;
    // The state: not computed yet, at the local player's place (alive or
    // dead), at another place, offline.
    static constexpr int kStateNone = -1;
    static constexpr int kStateHere = 0;
    static constexpr int kStateDead = 1;
    static constexpr int kStateElsewhere = 2;
    static constexpr int kStateOffline = 3;
    static constexpr std::size_t kNameUnits = 40;  // UTF-16 units kept of a name

    std::uint32_t dwKind = 0;  // kKindPlayer or kKindHelper
    std::uint32_t dwMemberID = 0;
    char16_t strName[41] = {};  // UTF-16, terminated
    std::uint8_t byLevel = 0;
    std::uint8_t byClass = 0;     // also the first key of the portrait
    std::uint8_t byPortrait = 0;  // the portrait variant: its second key
    std::uint32_t dwPhotoItemID = 0;
    std::uint32_t dwRankingPoint = 0;
    std::uint64_t ulLocationCode = 0;
    int nMapID = 0;    // bits 32 to 47 of the location code, sign-extended
    int nChannel = 0;  // bits 24 to 31, sign-extended
    std::uint32_t dwMaxHP = 0;
    int nHP = 0;
    bool bLogin = false;
    int nDisplayState = kStateNone;
    bool bChanged = false;  // hit points or state not yet pushed to the frames
    bool bReady = false;

    // The name up to its terminator.
    std::wstring GetName() const;
    // Stores the name cut to `maxUnits` UTF-16 units (at most 40) without
    // splitting a character, terminated.
    void SetName(const std::wstring& name, std::size_t maxUnits = kNameUnits);
    // Sets the location code and the map id and channel it holds.
    void SetLocation(std::uint64_t locationCode);
};

// One buff of one member, as the party frames show it.
struct PartyBuffInfo {
    std::uint32_t dwOverlap = 0;
    std::uint8_t byDotCount = 0;
    float fDuration = 0.0f;  // the stacked duration, milliseconds
    float fRemain = 0.0f;    // the remaining time, in the caller's unit
    std::wstring strIconPath;

    bool operator==(const PartyBuffInfo&) const = default;
};

class CParty {
public:
    static constexpr std::uint32_t kNoLeader = 0xFFFFFFFFu;
    static constexpr int kPartyDialogIndex = 10;
    static constexpr int kMapIconCategory = 1;
    // The frames' state and hit points go out at most this often.
    static constexpr float kPushSeconds = 0.5f;

    CParty() = default;
    virtual ~CParty() = default;
    CParty(const CParty&) = default;
    CParty& operator=(const CParty&) = default;

    static CParty& GetInstance() {
        static CParty instance;
        return instance;
    }

    // ---- the roster ----
    // A member record of the server. The local player's own record sets only
    // my location code and map id. A record of a member already kept
    // updates that member in place.
    void AddPartyUser(const STPartyMemberInfo& record);
    // An own helper companion (its object) joins as a member of kind 2 when
    // the helper data knows it and it is no member yet.
    void AddHelperUser(CMoverEx* helper);
    // The local player's id deletes the party; another member goes.
    void DeletePartyUser(std::uint32_t id);
    void DeleteHelperUser(std::uint32_t id);
    // The party goes; the helper companions that are out come back.
    void DeleteParty();
    void ChangePartyLeader(std::uint32_t id);
    void UpdatePartyMember(const STPartyMemberInfo& record);
    void UpdateMemberHp(std::uint32_t id, int hp, std::uint32_t maxHp);
    void UpdatePartyMemberStatus();
    // The frames rebuilt from the roster, the map icons, the window opened
    // or closed, the leader applied.
    void RefreshPartyUI();
    // The play scene's frame: changed members are pushed every half second.
    void UpdateUI(float seconds);

    // ---- questions ----
    bool IsPartyLeader() const;
    bool IsParty() const { return m_dwLeaderID != kNoLeader || !m_Members.empty(); }
    // In a party and some member of kind 1 is not the local player.
    bool HasOtherPlayers() const;
    // Some member has the id and it is not `exceptId` (-1: the local
    // player's id).
    bool IsPartyMember(std::uint32_t id, std::int32_t exceptId = -1) const;
    std::uint32_t GetPartyLeaderID() const { return m_dwLeaderID; }
    int GetPartyMemberCount() const { return static_cast<int>(m_Members.size()); }
    // The member record at the index; null outside 0 to count - 1.
    const SPartyInfo* GetPartyMember(int index) const {
        return index >= 0 && index < GetPartyMemberCount() ? &m_Members[static_cast<std::size_t>(index)] : nullptr;
    }
    const std::vector<SPartyInfo>& GetMemberList() const { return m_Members; }
    // The first member with the id, or null.
    SPartyInfo* FindPartyUser(std::uint32_t id);
    const SPartyInfo* FindPartyUser(std::uint32_t id) const;
    // The local player's own name for its id, else the member's name (at
    // most 40 UTF-16 units); false for a null out or an id that is neither.
    bool GetPartyUserName(std::uint32_t id, std::wstring* name) const;
    // The first online member in a dungeon (a map below 30000 whose maze row
    // has type 0, 2, 8, 9, 18, 20 or 21), or null.
    const TB_MAZE_INFO* FindMemberDungeon() const;
    bool IsInviteBlockedByDungeon() const;
    // The leader may invite the id: not a member, no dungeon in the way.
    bool CanInviteToParty(std::uint32_t id) const;

    // ---- ready marks ----
    void SetMemberReady(std::uint32_t id, std::uint8_t ready);
    void ClearMemberStates();
    bool AreOtherMembersReady() const;
    std::uint8_t GetMyReady() const { return m_byMyReady; }

    // The party frames' party-finder button (opens the frames first).
    void SetPartyfindButton(std::uint8_t show, int value);

    // ---- buffs ----
    void AddPartyUserBuff(std::uint32_t id, std::uint32_t buffId, float remaining, std::int32_t overlap);
    void UpdatePartyUserBuffDot(std::uint32_t id, std::uint32_t buffId, std::uint8_t count);
    void DeletePartyUserBuff(std::uint32_t id, std::uint32_t buffId);
    void ClearMemberBuffs(std::uint32_t id);
    void ClearAllMemberBuffs();
    // A member's buffs (null for an id the party keeps none for).
    const std::map<std::uint32_t, PartyBuffInfo>* GetMemberBuffs(std::uint32_t id) const;

    // The stacked duration of `overlap` stacks of a buff of `durationMs`
    // whose stacks extend it: duration x (2 - 0.5^(overlap - 1)), the sum
    // of duration x (1 + 0.5 + 0.25 + ...) over overlap terms.
    static double StackedDuration(double durationMs, std::uint32_t overlap);

    // ---- values ----
    std::uint32_t GetPartyID() const { return m_dwPartyID; }
    void SetPartyID(std::uint32_t id) { m_dwPartyID = id; }
    void SetMyMapID(std::uint32_t id) { m_dwMyMapID = id; }
    std::uint64_t GetMyLocationCode() const { return m_ulMyLocationCode; }
    std::uint32_t GetMyMapID() const { return m_dwMyMapID; }
    std::uint32_t GetVisibleMemberCount() const { return m_dwVisibleMemberCount; }

    // A roster laid down whole (loaders, tests): every member gets its buff
    // map; the frames are not touched.
    void SetMemberList(std::vector<SPartyInfo> members);
    void SetPartyLeaderID(std::uint32_t id) { m_dwLeaderID = id; }

private:
    // The state a member shows, from its kind, login, location and HP.
    int _ComputeState(const SPartyInfo& member) const;
    void _CopyRecord(SPartyInfo& member, const STPartyMemberInfo& record, bool withPortrait) const;
    void _RefreshPlayerMarks(std::uint32_t id) const;

    std::vector<SPartyInfo> m_Members;
    std::uint32_t m_dwLeaderID = kNoLeader;
    // The leader the frames were last given (a different one hides the
    // party-finder button).
    std::uint32_t m_dwShownLeaderID = kNoLeader;
    std::uint64_t m_ulMyLocationCode = 0;
    std::uint32_t m_dwMyMapID = 0;
    std::map<std::uint32_t, std::map<std::uint32_t, PartyBuffInfo>> m_MemberBuffs;
    std::uint32_t m_dwPartyID = 0;
    std::uint32_t m_dwVisibleMemberCount = 0;
    float m_fRefreshTimer = 0.0f;
    std::uint8_t m_byMyReady = 0;

    // ---- Auto-word eligibility
public:
    // In a party and a member other than the local player has state 1.
    bool HasOtherActiveMember() const;
};

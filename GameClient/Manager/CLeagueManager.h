#pragma once
// Guild (league) state: the member records by character id.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CLeagueManager {
public:
    static CLeagueManager& GetInstance() {
        static CLeagueManager instance;
        return instance;
    }
    void Init() {}
    void Release() {
        m_bMember = false;
        m_Members.clear();
        ClearSkillsAndAuthorities();
    }

    // The own character belongs to a league.
    bool IsLeagueMember() const { return m_bMember; }
    void SetLeagueMember(bool member) { m_bMember = member; }


    struct SLeagueMemberInfo {
        std::uint32_t characterId = 0;
        std::wstring name;
        int channel = 0;
        std::uint32_t worldId = 0;
    };
    void SetMembers(std::vector<SLeagueMemberInfo> members) { m_Members = std::move(members); }
    // The member record of a character id, or null (never for id 0).
    SLeagueMemberInfo* FindMember(std::uint32_t characterId) {
        if (characterId == 0) return nullptr;
        for (SLeagueMemberInfo& member : m_Members)
            if (member.characterId == characterId) return &member;
        return nullptr;
    }

private:
    bool m_bMember = false;
    std::vector<SLeagueMemberInfo> m_Members;

    // ---- League skills and member authorities (the NPC window's league
    // buttons ask them)
public:
    // The learned level of a league skill; 0 when not learned.
    int GetLearnedSkillLevel(std::uint32_t skillId) const {
        const auto it = m_SkillLevels.find(skillId);
        return it == m_SkillLevels.end() ? 0 : it->second;
    }
    void SetLearnedSkillLevel(std::uint32_t skillId, int level) { m_SkillLevels[skillId] = level; }
    // False outside a league; true for the master; else by the member's
    // authority bits.
    bool HasAuthority(std::uint32_t memberId, std::uint32_t authority) const {
        if (!m_bMember) return false;
        if (memberId != 0 && memberId == m_dwMasterId) return true;
        const auto it = m_Authorities.find(memberId);
        return it != m_Authorities.end() && (it->second & authority) == authority;
    }
    void SetMasterId(std::uint32_t memberId) { m_dwMasterId = memberId; }
    void SetMemberAuthorities(std::uint32_t memberId, std::uint32_t bits) { m_Authorities[memberId] = bits; }
    void ClearSkillsAndAuthorities() {
        m_SkillLevels.clear();
        m_Authorities.clear();
        m_dwMasterId = 0;
        m_dwLeagueId = 0;
    }
    std::uint32_t GetLeagueId() const { return m_dwLeagueId; }
    void SetLeagueId(std::uint32_t id) { m_dwLeagueId = id; }

private:
    std::map<std::uint32_t, int> m_SkillLevels;
    std::map<std::uint32_t, std::uint32_t> m_Authorities;
    std::uint32_t m_dwMasterId = 0;
    std::uint32_t m_dwLeagueId = 0;
};

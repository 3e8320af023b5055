#pragma once
// Guild (league) state: the member records by character id.
#include <cstdint>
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
};

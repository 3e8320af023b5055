#pragma once
// Community state: the helper companions' data and the friend and block
// lists (by character id and name; the recommendation list comes with its
// feature).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Manager/CHelperDatacontroller.h"

class CCommunityManager {
public:
    static CCommunityManager& GetInstance() {
        static CCommunityManager instance;
        return instance;
    }
    void Update() {}
    // The played character's community lists go.
    void Clear() {
        m_Friends.clear();
        m_Blocks.clear();
    }
    CHelperDatacontroller& GetHelperDatacontroller() { return m_HelperData; }

    // One entry of the friend or the block list.
    struct SCommunityEntry {
        std::uint32_t characterId = 0;
        std::wstring name;
    };
    void SetFriendList(std::vector<SCommunityEntry> entries) { m_Friends = std::move(entries); }
    void SetBlockList(std::vector<SCommunityEntry> entries) { m_Blocks = std::move(entries); }
    // The block-list entry of a character id, or null (never for id 0).
    const SCommunityEntry* FindBlock(std::uint32_t characterId) const {
        if (characterId == 0) return nullptr;
        for (const SCommunityEntry& entry : m_Blocks)
            if (entry.characterId == characterId) return &entry;
        return nullptr;
    }
    // The block-list entry of an exact name, or null (never for an empty name).
    const SCommunityEntry* FindBlockByName(const std::wstring& name) const { return FindByName(m_Blocks, name); }
    // The friend-list entry of an exact name, or null.
    const SCommunityEntry* FindFriendByName(const std::wstring& name) const { return FindByName(m_Friends, name); }

private:
    static const SCommunityEntry* FindByName(const std::vector<SCommunityEntry>& list, const std::wstring& name) {
        if (name.empty()) return nullptr;
        for (const SCommunityEntry& entry : list)
            if (entry.name == name) return &entry;
        return nullptr;
    }

    std::vector<SCommunityEntry> m_Friends;
    std::vector<SCommunityEntry> m_Blocks;
    CHelperDatacontroller m_HelperData;

public:
    // The friend-list entry of a character id, or null (never for id 0).
    const SCommunityEntry* FindFriend(std::uint32_t characterId) const {
        if (characterId == 0) return nullptr;
        for (const SCommunityEntry& entry : m_Friends)
            if (entry.characterId == characterId) return &entry;
        return nullptr;
    }

    // Neither a friend nor blocked (by character id).
    bool IsStranger(std::uint32_t characterId) const { return !FindFriend(characterId) && !FindBlock(characterId); }
};

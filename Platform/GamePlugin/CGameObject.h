#pragma once
// The game-object part of every mover: its 32-bit object ID, its type byte
// (1 player, 2 monster, 3 NPC, 13 akashic object), its names, its status
// word and the sector it stands in.
#include <cstdint>
#include <string>

// Every game object is known live from its construction to its destruction
// (Engine/VLiveObjects.h), so that scripts holding one can tell when it went.
class CGameObject {
public:
    CGameObject();
    CGameObject(const CGameObject& other);
    CGameObject& operator=(const CGameObject&) = default;
    virtual ~CGameObject();

    enum : std::uint8_t { TYPE_PLAYER = 1, TYPE_MONSTER = 2, TYPE_NPC = 3, TYPE_AKASHIC = 13 };

    std::uint32_t GetID() const { return m_dwID; }
    void SetID(std::uint32_t id) { m_dwID = id; }
    std::uint8_t GetType() const { return m_byType; }
    void SetType(std::uint8_t type) { m_byType = type; }

    // The name as narrow (UTF-8) and as wide text; setting one sets both.
    const char* GetName() const { return m_strName.c_str(); }
    const wchar_t* GetNameW() const { return m_strNameW.c_str(); }
    void SetName(const char* name);
    void SetNameW(const wchar_t* name);

    // Non-zero when any of the bits is set.
    std::uint32_t IsStatus(std::uint32_t bits) const { return m_dwStatus & bits; }
    void SetStatus(std::uint32_t bits) { m_dwStatus |= bits; }
    void ClearStatus(std::uint32_t bits) { m_dwStatus &= ~bits; }
    // Clears the whole status word.
    void ResetStatus() { m_dwStatus = 0; }
    std::uint32_t GetStatus() const { return m_dwStatus; }

    int GetSectorID() const { return m_iSectorID; }
    void SetSectorID(int sector) { m_iSectorID = sector; }

private:
    std::uint32_t m_dwID = 0;
    std::uint8_t m_byType = 0;
    std::uint32_t m_dwStatus = 0;
    int m_iSectorID = 0;
    std::string m_strName;
    std::wstring m_strNameW;
};

#pragma once
// The maze result window (in-game window 12), least form: the Feralogue id
// whose gain the result shows (0: none), kept until the result shows it.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

struct STMazeResult;

class MazeResultDialog_cl : public InGameWindow_cl<MazeResultDialog_cl, 12> {
public:
    static constexpr const char* kClassName = "MazeResultDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetPendingFeralogueId(std::uint32_t id) { m_dwPendingFeralogueId = id; }
    std::uint32_t GetPendingFeralogueId() const { return m_dwPendingFeralogueId; }

    // The server's reward row of the result ("OnRewardItem" with its two
    // bytes, passed through as they came).
    void OnRewardItem(std::uint8_t first, std::uint8_t second);
    int GetRewardItemCount() const { return m_iRewardItems; }

private:
    std::uint32_t m_dwPendingFeralogueId = 0;
    int m_iRewardItems = 0;

    // ---- The maze's result (filled by the maze-end messages)
public:
    static constexpr int kMemberSlots = 4;
    // One member row of the result.
    struct MemberRow {
        int b = 0;
        std::uint32_t characterId = 0;
        std::uint32_t score = 0;
        int marker = 0;
        int characterClass = 0;
        int promotion = 0;
        std::uint32_t value = 0;
        std::wstring name;
    };
    void SetMazeId(std::uint32_t mazeId) { m_dwMazeId = mazeId; }
    std::uint32_t GetMazeId() const { return m_dwMazeId; }
    void SetResultValue(int value) { m_iResultValue = value; }
    int GetResultValue() const { return m_iResultValue; }
    // The reward record with the clear time split and the difficulty label
    // ("SetRewardInfo"(hours, minutes, seconds, tenths, label)).
    void SetRewardInfo(const STMazeResult& result, int hours, int minutes, int seconds, int tenths,
                       const std::wstring& label);
    // Stores a member in slot i (0 to 3; others are ignored) and counts it.
    void SetMemberRow(int i, const std::wstring& name, int b, std::uint32_t characterId, std::uint32_t score,
                      int characterClass, int promotion, std::uint32_t value);
    void SetMemberCount(int count) { m_iMemberCount = count; }
    int GetMemberCount() const { return m_iMemberCount; }
    const MemberRow& GetMemberRow(int i) const { return m_Members[static_cast<std::size_t>(i)]; }
    // "RefreshMembers"(count) and one "SetMemberRow"(i, name, score) per row.
    void RefreshMembers();

private:
    std::uint32_t m_dwMazeId = 0;
    int m_iResultValue = 0;
    int m_iMemberCount = 0;
    std::array<MemberRow, kMemberSlots> m_Members;

    // ---- Share points of the maze (before and after the result)
public:
    // "SetSharePoint"(before, after); the values are kept.
    void SetSharePoints(int before, int after);
    int GetSharePointsBefore() const { return m_iSharePointsBefore; }
    int GetSharePointsAfter() const { return m_iSharePointsAfter; }

private:
    int m_iSharePointsBefore = 0;
    int m_iSharePointsAfter = 0;
};

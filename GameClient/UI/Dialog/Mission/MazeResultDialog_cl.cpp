#include "UI/Dialog/Mission/MazeResultDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MazeResultDialog_cl);

std::span<const UICallbackEntry> MazeResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMazeResult"),
    };
    return kTable;
}

void MazeResultDialog_cl::OnRewardItem(std::uint8_t first, std::uint8_t second) {
    ++m_iRewardItems;
    InvokeRoot("OnRewardItem", {static_cast<double>(first), static_cast<double>(second)});
}

void MazeResultDialog_cl::SetRewardInfo(const STMazeResult& result, int hours, int minutes, int seconds, int tenths,
                                        const std::wstring& label) {
    (void)result;
    InvokeRoot("SetRewardInfo", {static_cast<double>(hours), static_cast<double>(minutes),
                                 static_cast<double>(seconds), static_cast<double>(tenths), label});
}

void MazeResultDialog_cl::SetMemberRow(int i, const std::wstring& name, int b, std::uint32_t characterId,
                                       std::uint32_t score, int characterClass, int promotion, std::uint32_t value) {
    if (i < 0 || i >= kMemberSlots) return;
    MemberRow& row = m_Members[static_cast<std::size_t>(i)];
    row.b = b;
    row.characterId = characterId;
    row.score = score;
    row.marker = -1;
    row.characterClass = characterClass;
    row.promotion = promotion;
    row.value = value;
    row.name = name;
    ++m_iMemberCount;
}

void MazeResultDialog_cl::RefreshMembers() {
    const int count = m_iMemberCount < kMemberSlots ? m_iMemberCount : kMemberSlots;
    InvokeRoot("RefreshMembers", {static_cast<double>(count)});
    for (int i = 0; i < count; ++i) {
        const MemberRow& row = m_Members[static_cast<std::size_t>(i)];
        InvokeRoot("SetMemberRow", {static_cast<double>(i), row.name, static_cast<double>(row.score)});
    }
}

void MazeResultDialog_cl::SetSharePoints(int before, int after) {
    m_iSharePointsBefore = before;
    m_iSharePointsAfter = after;
    InvokeRoot("SetSharePoint", {before, after});
}

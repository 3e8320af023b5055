#pragma once
// The answer of the ranking window's reminder box (message 58501): the first
// button closes the ranking window. The answer keeps the window's index and
// finds the window's panel when it runs, so a box answered after the panel
// went does nothing.
namespace RankingReminder {

inline constexpr int kBox = 58501;
inline constexpr int kRankingWindow = 73;

// Button 0 toggles the ranking window on its in-game panel; always true.
bool Answer(int button);

}  // namespace RankingReminder

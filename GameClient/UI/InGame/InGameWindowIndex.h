#pragma once
// The in-game panel's UI indexes that more than one area names: one number
// each, here. Windows are 0-105, HUD parts 106-132 (UI/InGame/InGameWindowCatalogue.h
// holds the whole set with the names scripts know them by).
namespace InGameWindowIndex {
inline constexpr int kQuickSlot = 4;
inline constexpr int kChatting = 9;
inline constexpr int kMazeResult = 12;
inline constexpr int kQuestAlarm = 19;
inline constexpr int kPersonalTrade = 31;
inline constexpr int kQuickMenu = 32;
inline constexpr int kHeadUpDisplay = 106;
inline constexpr int kToolTip = 108;
inline constexpr int kCashShop = 122;
}  // namespace InGameWindowIndex

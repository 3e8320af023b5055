#pragma once
// Rules the maze entrances share.
#include <functional>

namespace MazeEntranceRules {
// The warning of an entrance opened while an arena matching runs: kind 1
// (PvP matching) box 1493, whose button 0 leaves it (51, 50); kind 2 (maze
// matching) box 29102, whose button 0 leaves it (51, 3); any other button
// runs the given close. Other kinds show nothing.
void ShowMatchingPrompt(int matchingKind, std::function<void()> closeOnOtherButton);
}  // namespace MazeEntranceRules

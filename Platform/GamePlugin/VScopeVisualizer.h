#pragma once
// The plug-in's developer display of attack and damage areas: on or off,
// the kind of area it draws, and the shapes it drew. Each call goes to the
// appearance journal ("ScopeVisualizer Remove", "ScopeVisualizer Toggle
// <0|1>", "ScopeVisualizer Type <n>").
class VScopeVisualizer {
public:
    static void RemoveAllScopeVisual();
    static void ToggleScopeVisualizer(bool on);
    static void SetScopeVisualType(int type);
    static bool IsEnabled();
    static int GetScopeVisualType();
    // Back to off and type 0 (tests).
    static void Reset();
};

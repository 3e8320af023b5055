#pragma once
// What a monster shows outside itself: HUD target bars and their remaining
// time, the overhead portal mark, the target window, the panel entries of
// the monster, the boss-death directing and the AI debug text. The UI and
// camera areas install an implementation; without one nothing is shown.
#include <cstdint>

class IMonsterPresentation {
public:
    virtual ~IMonsterPresentation() = default;
    // The HUD's target bar of a monster: created, removed, its time shown.
    virtual void CreateMonsterTarget(std::uint32_t id) = 0;
    virtual void RemoveMonsterTarget(std::uint32_t id) = 0;
    virtual void ShowMonsterRemainTime(std::uint32_t id, float seconds) = 0;
    // The bar of an escort or a helper (target type 1).
    virtual void CreateMonsterTargetOfType(std::uint32_t id, int targetType) {
        (void)targetType;
        CreateMonsterTarget(id);
    }
    // The overhead portal display of a monster, created when missing.
    virtual void ShowPortalDisplay(std::uint32_t id, int state, float height) = 0;
    // The target window forgets the monster.
    virtual void OnTargetRemoved(std::uint32_t id) = 0;
    // The panel manager's movie entries of the monster go.
    virtual void RemovePanelEntries(std::uint32_t id) = 0;
    // The monster's overhead display of the kind goes (at death: kind 5).
    virtual void RemoveOverheadDisplay(std::uint32_t id, int kind) { (void)id, (void)kind; }
    // The last boss died: the directing of its death.
    virtual void RaiseMonsterDeath(std::uint32_t id) = 0;
    // A line of debug text at a screen point.
    virtual void PrintText(float x, float y, const char* text) = 0;
};

// Installed by the play scene's start-up; null otherwise.
inline IMonsterPresentation* g_pMonsterPresentation = nullptr;

#pragma once
// What monsters show outside themselves, drawn by the in-game panel's parts:
// target bars on the head-up display, the target window, the portal marks of
// the overhead displays, the boss-death directing and the AI debug text.
// Calls made while the in-game panel (or the part) is missing do nothing.
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"

// It is also the registry's target window: the destroy paths of players and
// monsters report removed objects to the target frame through it.
class InGameMonsterPresentation : public IMonsterPresentation, public IRegistryTargetWindow {
public:
    void CreateMonsterTarget(std::uint32_t id) override;
    void CreateMonsterTargetOfType(std::uint32_t id, int targetType) override;
    void RemoveMonsterTarget(std::uint32_t id) override;
    void ShowMonsterRemainTime(std::uint32_t id, float seconds) override;
    void ShowPortalDisplay(std::uint32_t id, int state, float height) override;
    void OnTargetRemoved(std::uint32_t id) override;
    // The panel manager's movie entries by object id are not kept in this
    // build: nothing to remove.
    void RemovePanelEntries(std::uint32_t id) override;
    // The HUD's overhead display of the kind over the monster goes (the
    // quest marker, kind 5, at death and at the monster's removal).
    void RemoveOverheadDisplay(std::uint32_t id, int kind) override;
    void RaiseMonsterDeath(std::uint32_t id) override;
    void PrintText(float x, float y, const char* text) override;

    // The one the play scene installs.
    static InGameMonsterPresentation& GetInstance();
};

#pragma once
// What NPCs, shop stands and social items ask of the in-game panel, the
// head-up display, the quest manager and the world. One interface: the
// client's start-up installs the client's own (ClientNpcWorld), which reads
// the areas that exist and answers "absent" for the rest; tests install a
// recording fake.
#include <cstdint>
#include <string>

#include "Engine/hkvMath.h"

class CNpc;

class INpcWorld {
public:
    virtual ~INpcWorld() = default;

    // ---- In-game panel
    virtual bool HasInGamePanel() = 0;
    virtual bool IsCursorModeLocked() = 0;
    virtual int GetArenaMatchingState() = 0;
    // The message box of the text id with a button that answers true.
    virtual void ShowMessageBox(int textId) = 0;
    // A window by its panel index: kMissing, kHidden or kVisible.
    enum DialogState : int { kMissing = 0, kHidden = 1, kVisible = 2 };
    virtual int GetDialogState(int index) = 0;
    // Toggles the window of the index (opening it for the NPC, or closing it).
    virtual void ToggleDialog(int index, CNpc* npc) = 0;
    // A head-up-display component by index (same states) and hiding it.
    virtual int GetHudComponentState(int index) = 0;
    virtual void HideHudComponent(int index) = 0;
    virtual bool IsDragging() = 0;
    // The production window runs (its running flag).
    virtual bool IsProductionRunning() = 0;

    // ---- Head-up display
    virtual bool HasHeadUpDisplay() = 0;
    virtual void SetCrossHairType(int type) = 0;
    // The overhead display of an object (kind 0 NPCs, 2 shop stands).
    virtual void CreateEntityDisplay(std::uint32_t objectId, float headHeight, const std::wstring& name,
                                     const std::wstring& title) = 0;
    virtual void SetEntityDisplayVisible(std::uint32_t objectId, int kind, bool visible) = 0;
    virtual void RemoveEntityDisplay(std::uint32_t objectId, int kind) = 0;
    virtual void RemoveDropTarget(std::uint64_t serial) = 0;

    // ---- Quests
    // The NPC's episode status and its episode (0 status: none).
    virtual int GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episode) = 0;
    virtual bool IsCompleteEpisode(std::uint32_t episode) = 0;
    // The quest manager's entry of the episode: false without one.
    virtual bool FindCompleteEpisode(std::uint32_t episode, int& state) = 0;

    // ---- World
    virtual bool IsCutScenePlaying() = 0;
    virtual bool IsCameraDirectingActive() = 0;
    virtual int GetWorldId() = 0;
    // The current map record's type (0 without a record).
    virtual int GetMapType() = 0;
    virtual hkvVec3 GetCameraPosition() = 0;
    virtual float GetObjectVisibility() = 0;
};

// The installed service, or the client's own while none is (never null).
INpcWorld& NpcWorld();
// Installs a service (null: none).
void SetNpcWorld(INpcWorld* world);
bool IsNpcWorldInstalled();
// The client's own service over its in-game panel, head-up display, quest
// manager and world.
INpcWorld& ClientNpcWorld();

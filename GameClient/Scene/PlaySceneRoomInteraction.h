#pragma once
// The local player's room uses as the play scene answers them: doors,
// flowerpots and placed furniture from the scene's room layer, the plants
// and their owner from the room manager, and the owner's cultivation window
// and empty-pot box on the in-game panel. The scene installs it while its
// room layer stands; without a layer every room answer stays "none".
#include <cstdint>
#include <functional>
#include <vector>

#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"

class CBatchLayer;

class PlaySceneRoomInteraction final : public MyPlayerInteractionBase {
public:
    // The cultivation window's panel index and the owner's empty-pot box.
    static constexpr int kCultivationWindow = 75;
    static constexpr int kEmptyPotBox = 34006;

    // `layer` gives the scene's current room layer (null: none).
    explicit PlaySceneRoomInteraction(std::function<CBatchLayer*()> layer) : m_Layer(std::move(layer)) {}

    bool HasRoomLayer() override { return Layer() != nullptr; }
    bool IsRoomEditMode() override;
    int PickDoor(const hkvVec3& position, float distance) override;
    int PickFlowerpot(const hkvVec3& position, float distance) override;
    hkvVec3 GetDoorPosition(int index) override;
    hkvVec3 GetFlowerpotPosition(int index) override;
    float GetDoorAnimLength(int index) override;
    int GetDoorState(int index) override;
    // The layer's placed furniture, kept between calls and drawn again only
    // once a piece was placed, moved, turned or removed (or another layer
    // stands): a frame that walks the room reads it and allocates nothing.
    const std::vector<RoomObject>& GetRoomObjects() override;
    // The layer lets the local player use furniture while the player stands
    // inside the room's grid.
    bool CanUseRoomObject(const RoomObject& object) override;

    bool IsPlayerInOwnRoom(std::uint32_t playerId) override;
    Plant FindPlant(int flowerpotId) override;
    float GetWateringWait() override;
    void OpenCultivation(int flowerpotId) override;
    int GetOpenCultivationPot() override;
    void CloseCultivation() override;
    void ShowEmptyPotMessage(int flowerpotId) override;
    void ShowQuestSubAlarm(int uiTextId) override;
    void ChatMessage(int textId) override;

private:
    CBatchLayer* Layer() const { return m_Layer ? m_Layer() : nullptr; }

    std::function<CBatchLayer*()> m_Layer;
    std::vector<RoomObject> m_RoomObjects;
    const CBatchLayer* m_pListedLayer = nullptr;
    std::uint64_t m_uListedChanges = 0;  // the batch objects' change count the list was drawn at
    bool m_bListed = false;
};

#pragma once
// The world objects the player can point at or interact with, kept in entity
// collections: one of all of them and one per kind. The mouse pick ray and
// the camera's and local player's line traces run against these instead of
// the whole world; the local player asks for the nearest interactive object
// or social item in front of it. Other players join collection 0 through
// the players' interaction port, which start-up fills with this manager.
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VisCollection.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/hkvMath.h"
#include "GameObject/Player/PlayerNeighbours.h"

class VisBaseEntity_cl;
class VTypedObject;
class CInteractiveObject;
class CSocialItemObject;
class VInterActionBox;
struct TB_INTERACTION_OBJECT;

class InterActionManager : public IVisCallbackHandler_cl, public IPlayerInteraction {
public:
    // The kind collections, by the index every caller passes.
    enum Kind : int {
        KIND_PLAYER = 0,
        KIND_NPC = 1,
        KIND_MONSTER = 2,
        KIND_INTERACTIVE = 3,
        KIND_SHOP = 4,
        KIND_SOCIAL_ITEM = 5,
        KIND_COUNT = 6,
    };

    static InterActionManager& GetInstance() {
        static InterActionManager instance;
        return instance;
    }
    // Start-up: the kind collections exist from here on, and the game
    // plug-in may take an entity out of the pickable objects.
    bool Init();
    // The plug-in's removal of a pickable entity: RemoveObject(entity, kind).
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    // Shutdown: every collection emptied, the kind collections gone.
    void DeInit();
    // A world change: every collection emptied; the kind collections stay.
    void Reset();
    // Shutdown step of the client's life cycle.
    void Release() { DeInit(); }

    // Appends the entity to the collection of all and, when it exists, to
    // its kind's (no duplicate check).
    void AddObject(VisBaseEntity_cl* entity, int kind);
    // Removes the entity (for movers of kinds 0 to 2 also the entities
    // attached to it) from the collection of all and its kind's.
    void RemoveObject(VisBaseEntity_cl* entity, int kind);
    // The players' port: another player joins and leaves collection 0.
    void AddObject(CPlayer& player) override;
    void RemoveObject(CPlayer& player) override;
    void AddEntity(VisBaseEntity_cl* entity) override { AddObject(entity, KIND_PLAYER); }
    void RemoveEntity(VisBaseEntity_cl* entity) override { RemoveObject(entity, KIND_PLAYER); }
    const VisEntityCollection_cl& GetAllObjects() const { return m_AllObjects; }
    // Null for a kind out of range or before Init.
    const VisEntityCollection_cl* GetKindCollection(int kind) const;

    // The object the ray picks (see InterActionManager.cpp): the nearest
    // qualifying hit along the ray; null without a local player. The
    // distance is set to -1.
    VisBaseEntity_cl* PickObject(const hkvVec3& rayStart, const hkvVec3& rayEnd, float& distance);
    // Traces from start to end against the monsters; the hits stay in
    // GetHits until the next trace.
    int TraceMonsters(const hkvVec3& end, const hkvVec3& start);
    const std::vector<VisTraceEntityHit_t>& GetHits() const { return m_Hits; }

    // The nearest interactive object within its row's range and 60 degrees
    // of the yaw (mazes only); the nearest usable social item within its use
    // range (districts only).
    CInteractiveObject* FindNearestInteractiveObject(const hkvVec3& position, float yaw) const;
    CSocialItemObject* FindNearestSocialItem(const hkvVec3& position) const;

    // At the end of a district or maze load: an interactive object for every
    // interaction box (type 12) whose row passes the class filter, set up on
    // its box and shown by the row's visibility rule. A box without a row is
    // skipped and logged; the answer is then false.
    bool SpawnInteractiveObjects();
    // After a quest changed: shows the objects the visibility rule now
    // allows (never hides one).
    void RefreshInteractiveObjectVisibility();
    // Once a frame (mazes only): the interaction step of every shown
    // interactive object whose box is not used up.
    void UpdateInteractions();
    // Interaction events of a box, forwarded to its object. The end comes
    // with the server's interaction-run and collection-complete messages
    // (the flag: the object stays usable).
    void BeginInteraction(const VInterActionBox* box);
    void CancelInteraction(const VInterActionBox* box);
    void LockInteraction(const VInterActionBox* box);
    void EndInteraction(const VInterActionBox* box, bool result);
    // A mover's interaction with the event object changed (0 begun, 1
    // completed, 2 cancelled): the interactive object standing on it begins
    // or cancels its interaction. A completion reaches the object through
    // EndInteraction from the local player and the server's messages.
    void OnMoverInteraction(std::uint32_t eventObjectId, int state);
    // Whether the row's visibility rule shows the object for the local
    // player: not hidden by default, and either its episode is held or its
    // class restriction names the player's class.
    static bool IsShownByRow(const TB_INTERACTION_OBJECT& row);
    // Whether a row's class restriction lets the local player have the
    // object (0: no restriction). The column holds the class type itself.
    static bool IsClassAllowed(const TB_INTERACTION_OBJECT& row);

    // Whether the bag has room for what the interaction with the object
    // gives: every held episode objective of that object that hands out more
    // items than it takes needs that many empty slots in bag 2.
    bool HasInventoryRoomFor(std::uint32_t objectId) const;

    // A click on the interaction of that event box may be sent: an
    // interactive object stands on the box, the box is not used up and it
    // has runs left when its row limits them.
    bool CanClick(int eventId) const;

    // The scene's mouse pick: the object PickObject finds along the line
    // from start to end, with its distance along the line; null (distance
    // -1) when it finds none.
    VTypedObject* TraceObject(const hkvVec3& start, const hkvVec3& end, float& distance);

private:
    CInteractiveObject* ObjectOfBox(const VInterActionBox* box) const;

    VisEntityCollection_cl m_AllObjects;
    VisEntityCollection_cl m_KindCollections[KIND_COUNT];
    bool m_bKindCollections = false;
    std::vector<VisTraceEntityHit_t> m_Hits;
};

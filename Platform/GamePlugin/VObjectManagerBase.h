#pragma once
// The game plug-in's object manager base: the one manager the plug-in asks
// about game objects (the client's registry derives from it), and the
// collection of every game object entity it placed ("entity of all").
#include <cstdint>

#include "Engine/VCallback.h"
#include "Engine/VisCollection.h"

class VisBaseEntity_cl;
class hkvVec3;

class VObjectManagerBase_cl : public IVisCallbackHandler_cl {
public:
    // The plug-in's object manager, or null.
    static void SetInstance(VObjectManagerBase_cl* manager);
    static VObjectManagerBase_cl* GetInstance();

    ~VObjectManagerBase_cl() override;
    // The base handles no callback itself.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {}
    std::int64_t GetCallbackSortingKey(VCallback* callback) override { return 0; }

    virtual VisRenderCollection_cl& GetEntityOfAll() { return m_EntityOfAll; }
    // Creates an entity of the class at the position through the engine.
    virtual VisBaseEntity_cl* CreateObject(const char* className, const hkvVec3& position);
    // Adds the entity to the entity-of-all collection (once).
    virtual void AppendEntity(std::uint32_t id, VisBaseEntity_cl* entity);
    // Takes the entity out of the collection and removes it from the engine.
    virtual void RemoveEntity(VisBaseEntity_cl* entity);
    // The same for the first collected entity with that object key.
    virtual void RemoveEntity(const char* objectKey);
    virtual void RemoveAllEntity();
    virtual bool HasEntity(const VisBaseEntity_cl* entity) const;

    VisRenderCollection_cl& EntityOfAll() { return m_EntityOfAll; }

private:
    VisRenderCollection_cl m_EntityOfAll;
};

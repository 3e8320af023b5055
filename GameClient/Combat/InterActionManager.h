#pragma once
// The interactive objects of the world, and the trace line against them.
#include <vector>

#include "Engine/hkvMath.h"

class VTypedObject;

class InterActionManager {
public:
    static InterActionManager& GetInstance() {
        static InterActionManager instance;
        return instance;
    }
    void Init() {}
    // Forgets every interactive object.
    void Release() { m_Objects.clear(); }

    // An interactive object as a trace sees it: a sphere.
    void AddInteractiveObject(VTypedObject* object, const hkvVec3& center, float radius);
    void RemoveInteractiveObject(VTypedObject* object);
    // The nearest interactive object the line from start to end touches, or
    // null (distance -1) when none does.
    VTypedObject* TraceObject(const hkvVec3& start, const hkvVec3& end, float& distance) const;

private:
    struct Entry {
        VTypedObject* object;
        hkvVec3 center;
        float radius;
    };
    std::vector<Entry> m_Objects;
};

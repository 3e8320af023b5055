#pragma once
// The engine's main camera. Nothing is drawn; every Set is recorded in a
// small ring so tests can read what the game handed to the engine.
#include <cstddef>
#include <vector>

#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"

class VisObject3D_cl;

class VisCamera_cl {
public:
    struct SetRecord {
        hkvMat3 rotation;
        hkvVec3 position;
    };
    static constexpr std::size_t kJournalSize = 64;

    // Places the camera, and with it the main render context's camera;
    // recorded.
    void Set(const hkvMat3& rotation, const hkvVec3& position);
    // Attaches to an entity with an offset; null detaches.
    void AttachToEntity(VisObject3D_cl* entity, const hkvVec3& offset);

    const hkvMat3& GetRotation() const { return m_rotation; }
    const hkvVec3& GetPosition() const { return m_position; }
    VisObject3D_cl* GetAttachedEntity() const { return m_pAttached; }

    // The recorded Set calls, oldest first (the last kJournalSize).
    std::vector<SetRecord> GetJournal() const;
    std::size_t GetSetCount() const { return m_setCount; }
    // Engine start and tests: back to the start state (the main render
    // context's camera too), journal emptied.
    void Reset();

    // Also writes every Set, as it happens, to a text file (a run that is
    // checked from outside turns it on; null or empty turns it off and
    // closes the file). One line per Set, at most kJournalFileLines:
    //   <engine time> <position x y z> <look direction x y z>
    // (the look direction is the rotation's first column). False when the
    // file cannot be written.
    static constexpr std::size_t kJournalFileLines = 200000;
    bool SetJournalFile(const char* path);

    // The start axes, those of the main render context's camera: looking
    // along +y (column 0), its left -x (column 1) and up +z (column 2).
    static hkvMat3 StartRotation() { return hkvMat3(0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f); }

private:
    hkvMat3 m_rotation = StartRotation();
    hkvVec3 m_position;
    VisObject3D_cl* m_pAttached = nullptr;
    hkvVec3 m_offset;
    SetRecord m_ring[kJournalSize];
    std::size_t m_setCount = 0;
};

namespace Vision {
VisCamera_cl& Camera();
}  // namespace Vision

#pragma once
// Event objects of a scene: points and boxes placed in the world that game
// code finds by id or, for boxes, by box type.
#include <cstdint>

#include "Engine/hkvMath.h"

class VEventObject {
public:
    enum : int { OBJECT_TYPE_EVENT_BOX = 1 };

    VEventObject(int objectType, int id, const hkvVec3& position, const hkvVec3& rotation)
        : m_iObjectType(objectType), m_iID(id), m_vPos(position), m_vRotate(rotation) {}
    virtual ~VEventObject() = default;

    // The object type (1: an event box).
    int GetType() const { return m_iObjectType; }
    int GetID() const { return m_iID; }
    const hkvVec3& GetPos() const { return m_vPos; }
    // Euler angles in degrees; the first component is the yaw.
    const hkvVec3& GetRotate() const { return m_vRotate; }
    std::uint32_t GetState() const { return m_dwState; }
    void SetState(std::uint32_t state) { m_dwState = state; }

private:
    int m_iObjectType;
    int m_iID;
    hkvVec3 m_vPos;
    hkvVec3 m_vRotate;
    std::uint32_t m_dwState = 0;
};

class VEventBox : public VEventObject {
public:
    VEventBox(int boxType, int id, const hkvVec3& position, const hkvVec3& rotation = {})
        : VEventObject(OBJECT_TYPE_EVENT_BOX, id, position, rotation), m_iBoxType(boxType) {}

    // The box type (5 portal, 11 script function, ...).
    int GetType() const { return m_iBoxType; }

private:
    int m_iBoxType;
};

/*
 * Stores the outline's four start values as one set and counts how often they were given.
 */
#include "GamePlugin/VOutlineThickController.h"

#include "Engine/VType.h"

V_IMPLEMENT_DYNAMIC(VOutlineThickController, IVObjectComponent, &GetEngineModule())

void VOutlineThickController::Init(float nearThickness, float farThickness, float nearDistance, float farDistance) {
    m_Setup = {nearThickness, farThickness, nearDistance, farDistance};
    ++m_iInitCount;
}

#include "Physics/vHavokRigidBody.h"

#include "Engine/VType.h"

V_IMPLEMENT_DYNAMIC(vHavokRigidBody, IVObjectComponent, &GetEngineModule())

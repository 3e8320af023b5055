#include "Camera/CutSceneManager_cl.h"

V_IMPLEMENT_DYNAMIC(CutSceneManager_cl, VisTypedEngineObject_cl, &GetEngineModule())

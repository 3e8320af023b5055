/*
 * Defines the type objects that register both tasks under VThreadedTask.
 */
#include "Scene/LoaderTaskTypes.h"

V_IMPLEMENT_DYNAMIC(LoadAnimDataTask_cl, VThreadedTask, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(LoadTextureTask_cl, VThreadedTask, &GetEngineModule())

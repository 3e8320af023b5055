#pragma once
// The shader effects on the surfaces of dynamic meshes: per mesh, each
// surface's library, effect name, parameter string ("name=value;...") and
// the technique set on it (null until one is set). Model loading gives a
// mesh none; whoever adds them forgets them with the mesh.
#include <memory>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisMeshBuffer.h"

class VisSurfaceEffects {
public:
    struct SurfaceEffect {
        std::string library, effectName, params;
        VSmartPtr<VCompiledTechnique> technique;
    };
    // A new surface effect of the mesh (kept until Forget or Reset).
    static SurfaceEffect* Add(const VDynamicMesh* mesh, std::string library, std::string effectName,
                              std::string params);
    // The mesh's surface effects (empty for a mesh without any).
    static const std::vector<std::unique_ptr<SurfaceEffect>>& Of(const VDynamicMesh* mesh);
    static void Forget(const VDynamicMesh* mesh);
    static void Reset();
};

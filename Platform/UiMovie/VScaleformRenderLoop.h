#pragma once
// The UI kit's exclusive render loop: a render loop that draws only the
// movies in its list (nothing is drawn here; derived loops record what they
// do).
#include <vector>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"

class VScaleformMovieInstance;

class VScaleformMovieExclusiveRenderLoop : public IVisRenderLoop_cl {
public:
    VScaleformMovieExclusiveRenderLoop() { m_Instances.reserve(4); }
    // Adds a movie once; removes it.
    void AddInstance(VScaleformMovieInstance* movie);
    void RemoveInstance(VScaleformMovieInstance* movie);
    const std::vector<VScaleformMovieInstance*>& GetInstances() const { return m_Instances; }
    void OnDoRenderLoop(void* userData) override {}

private:
    std::vector<VScaleformMovieInstance*> m_Instances;
};

// The render hook's data when a UI kit loop raises it: the loop's movies,
// the hook's entry constant and whether the target was cleared first.
class VisScaleformRenderHookDataObject_cl : public VisRenderHookDataObject_cl {
public:
    VisScaleformRenderHookDataObject_cl(VCallback* sender, unsigned entry,
                                        const std::vector<VScaleformMovieInstance*>* movies, bool cleared)
        : VisRenderHookDataObject_cl(sender, entry), m_pMovies(movies), m_bCleared(cleared) {}
    const std::vector<VScaleformMovieInstance*>* m_pMovies;
    bool m_bCleared;
};

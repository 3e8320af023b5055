#pragma once
// The game plug-in's electronic display: an entity that names a movie, is
// heard within its volume distance and shows the movie on its mesh. Engine
// message 33 hands it its movie receiver, message 34 takes it back.
#include <string>

#include "Engine/VisBaseEntity.h"

class IVMovieReceiver_cl;

class VElectronicDisplay_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(VElectronicDisplay_cl)

public:
    static constexpr int kMsgSetReceiver = 33;
    static constexpr int kMsgRemoveReceiver = 34;

    void SetMovieName(const char* name) { m_movieName = name ? name : ""; }
    const char* GetMovieName() const { return m_movieName.c_str(); }
    void SetVolumeDistance(float distance) { m_fVolumeDistance = distance; }
    float GetVolumeDistance() const { return m_fVolumeDistance; }
    // The mesh-buffer object that draws the display (null when it has none).
    void SetMeshBufferObject(VisMeshBufferObject_cl* object) { m_spMeshBufferObject = object; }
    VisMeshBufferObject_cl* GetMeshBufferObject() const { return m_spMeshBufferObject.GetPtr(); }
    IVMovieReceiver_cl* GetReceiver() const { return m_pReceiver; }

    // Prepares the screen for a movie: the frame index to start from (-1:
    // the first), then the screen's surfaces.
    void SetScreenFrame(int frame) { m_iScreenFrame = frame; }
    int GetScreenFrame() const { return m_iScreenFrame; }
    void PrepareScreen() { ++m_iScreenPreparations; }
    int GetScreenPreparationCount() const { return m_iScreenPreparations; }

    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;

private:
    std::string m_movieName;
    float m_fVolumeDistance = 0.0f;
    VSmartPtr<VisMeshBufferObject_cl> m_spMeshBufferObject;
    IVMovieReceiver_cl* m_pReceiver = nullptr;
    int m_iScreenFrame = 0;
    int m_iScreenPreparations = 0;
};

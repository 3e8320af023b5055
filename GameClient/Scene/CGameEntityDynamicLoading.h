#pragma once
// One background preload of a character or item model: a resource snapshot
// that loads a model (mode 0, with its animation set) or a texture (mode 1).
// Its owner begins it and then advances it once per frame until it is done
// or has failed.
#include <string>

#include "Engine/VRefCounter.h"
#include "Engine/VResourceSnapshot.h"

class IVResourceCreator;
class VDynamicMesh;
class VisAnimSequenceSet_cl;

class CGameEntityDynamicLoading : public VRefCounter, public VResourceSnapshot {
public:
    enum EMode { MODE_MODEL = 0, MODE_TEXTURE = 1 };
    enum EState { STATE_NOT_BEGUN = 0, STATE_LOADING = 1, STATE_DONE = 2 };
    static constexpr int FLAG_FAILED = 0x1;
    // Set on the mesh and the animation set when the job lets them go.
    static constexpr unsigned kResourceReleasedByPreload = 0x0200;
    static constexpr std::size_t MAX_NAME = 4096;

    CGameEntityDynamicLoading();
    ~CGameEntityDynamicLoading() override;

    // Stores the name ('\' read as '/'); a model gets ".model" appended and
    // its "<model>_data/resources.xml" is precached.
    void Init(const char* modelName, int mode);
    // Schedules the snapshot; false (and failed) when a model has no
    // "resources.xml". A job already begun answers true.
    bool BeginLoading(IVResourceCreator* creator);
    // Advances the snapshot; true once done. A finished snapshot without both
    // a mesh and an animation set marks the job failed.
    bool Update(float timeDelta);

    void OnResourceCreated(VManagedResource* resource) override;

    int GetMode() const { return m_iMode; }
    int GetState() const { return m_iState; }
    bool IsFailed() const { return (m_iFlags & FLAG_FAILED) != 0; }
    const std::string& GetModelName() const { return m_szModelName; }
    VDynamicMesh* GetMesh() const { return m_spMesh.GetPtr(); }
    VisAnimSequenceSet_cl* GetAnimSet() const { return m_spAnimSet.GetPtr(); }
    // "<model>_data/resources.xml".
    std::string GetResourceListName() const { return m_szModelName + "_data/resources.xml"; }

private:
    int m_iMode = MODE_MODEL;
    int m_iState = STATE_NOT_BEGUN;
    int m_iFlags = 0;
    VSmartPtr<VDynamicMesh> m_spMesh;
    VSmartPtr<VisAnimSequenceSet_cl> m_spAnimSet;
    std::string m_szModelName;
};

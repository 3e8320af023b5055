#pragma once
// The game plug-in's movie receivers: an object that plays a movie for an
// entity (an in-world display), and the receiver managers the plug-in asks to
// add and remove receivers, one per receiver type.
#include "Engine/VRefCounter.h"

class VisObject3D_cl;
class VisRenderContext_cl;
class IVMovieReceiverManager_cl;

class IVMovieReceiver_cl {
public:
    explicit IVMovieReceiver_cl(VisObject3D_cl* owner) : m_pOwner(owner) {}
    virtual bool OpenMovie(const char* name) = 0;
    virtual void CloseMovie() = 0;
    virtual void PlayMovie() {}
    virtual void StopMovie() = 0;
    virtual int IsPlaying() { return 0; }
    virtual void PauseMovie() {}
    virtual void SetRenderContext(VisRenderContext_cl* context) = 0;
    virtual void UpdateMovie() = 0;
    virtual void ChangeMovie(const char* name) = 0;
    virtual int GetMovieTexture() { return 0; }
    virtual ~IVMovieReceiver_cl() = default;

    VisObject3D_cl* GetOwner() const { return m_pOwner; }
    void SetManager(IVMovieReceiverManager_cl* manager) { m_pManager = manager; }
    IVMovieReceiverManager_cl* GetManager() const { return m_pManager; }

private:
    VisObject3D_cl* m_pOwner;
    IVMovieReceiverManager_cl* m_pManager = nullptr;
};

class IVMovieReceiverManager_cl {
public:
    // Receiver types: 16 the UI kit's movies, 32 videos.
    static constexpr int kTypeCount = 64;
    virtual ~IVMovieReceiverManager_cl() = default;
    virtual bool AddReceiver(VisObject3D_cl* entity) = 0;
    virtual bool RemoveReceiver(VisObject3D_cl* entity) = 0;

    // Registers (or with null removes) the manager of a receiver type.
    static void SetInstance(int type, IVMovieReceiverManager_cl* manager);
    static IVMovieReceiverManager_cl* GetInstance(int type);
};

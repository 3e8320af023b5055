#pragma once
// The game plug-in's electronic display: an entity that names a movie, is
// heard within its volume distance and shows the movie on its mesh. Once a
// scene is in, a display with a movie asks the receiver manager of its
// movie's kind (16 for the UI kit's movies, ".gfx" and ".swf"; 32 for
// videos) for a receiver, opens the movie on it and updates it every frame;
// it gives the receiver back when it leaves the world. Engine message 33
// hands it its movie receiver, message 34 takes it back; 17 and 18 do the
// same for a Flash movie receiver. A scene sets "MovieName" and
// "VolumeDistance".
#include <string>

#include "Engine/VisBaseEntity.h"

class IVMovieReceiver_cl;

class VElectronicDisplay_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(VElectronicDisplay_cl)

public:
    static constexpr int kMsgSetReceiver = 33;
    static constexpr int kMsgRemoveReceiver = 34;
    static constexpr int kMsgSetFlashReceiver = 17;
    static constexpr int kMsgRemoveFlashReceiver = 18;
    static constexpr int kFlashReceiverType = 16;
    static constexpr int kVideoReceiverType = 32;
    // The receiver type of a movie file: 16 for ".gfx" and ".swf", else 32.
    static int ReceiverTypeOf(const char* movie);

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
    // The size of the texture its movie renders into.
    void SetTextureWidth(int width) { m_iTextureWidth = width; }
    void SetTextureHeight(int height) { m_iTextureHeight = height; }
    int GetTextureWidth() const { return m_iTextureWidth; }
    int GetTextureHeight() const { return m_iTextureHeight; }
    // Switches the screen on (counted).
    void DisplayOn() { ++m_iDisplayOnCount; }
    int GetDisplayOnCount() const { return m_iDisplayOnCount; }

    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;
    void SceneChanged() override;
    void ThinkFunction() override;
    void DeInitFunction() override;
    bool SetVariable(const char* name, const char* value) override;
    ~VElectronicDisplay_cl() override;

private:
    std::string m_movieName;
    float m_fVolumeDistance = 0.0f;
    VSmartPtr<VisMeshBufferObject_cl> m_spMeshBufferObject;
    IVMovieReceiver_cl* m_pReceiver = nullptr;
    int m_iScreenFrame = 0;
    int m_iScreenPreparations = 0;
    int m_iTextureWidth = 0;
    int m_iTextureHeight = 0;
    int m_iDisplayOnCount = 0;
};

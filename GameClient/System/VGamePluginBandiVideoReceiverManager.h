#pragma once
// The video receivers of the in-world displays. The game plug-in asks the
// manager (receiver type 32) to add a receiver when it attaches a display and
// to remove it again; each receiver plays the display's movie into a texture
// that replaces the display's surface textures, sets the video's volume by
// the local player's distance and lowers the BGM near the display. The UI
// manager creates the manager in Init, passes every district event on with
// ChangeMovieAll and deletes it in Shutdown.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "GamePlugin/MovieReceiver.h"
#include "Video/BandiVideo.h"

class VElectronicDisplay_cl;
class VTextureObject;
class VisRenderContext_cl;
class VisSurfaceTextureSet_cl;

class VGamePluginBandiVideoReceiver : public IVMovieReceiver_cl {
public:
    static constexpr const char* kTextureName = "<ElectronicDisplayTexture>";
    static constexpr int kFullVolume = 256;

    explicit VGamePluginBandiVideoReceiver(VisObject3D_cl* owner);
    ~VGamePluginBandiVideoReceiver() override;

    bool OpenMovie(const char* name) override;
    void CloseMovie() override;
    void StopMovie() override;
    void SetRenderContext(VisRenderContext_cl* context) override;
    void UpdateMovie() override;
    void ChangeMovie(const char* name) override;

    const std::string& GetMovieName() const { return m_strMovieName; }
    const std::string& GetPreviousMovieName() const { return m_strPrevMovieName; }
    int GetLastVolume() const { return m_iLastVolume; }
    VTextureObject* GetTexture() const { return m_spTexture.GetPtr(); }
    bool HasPlayer() const { return m_pPlayer != nullptr; }

private:
    VElectronicDisplay_cl* _Display() const;
    bool _MakeTexture();
    bool _OpenOnPlayer(const char* name);
    void _ReleasePlayer();

    IBandiVideo2* m_pPlayer = nullptr;
    BVL_FRAME m_Frame;
    VSmartPtr<VTextureObject> m_spTexture;
    std::vector<std::uint8_t> m_Pixels;
    std::string m_strMovieName;
    std::string m_strPrevMovieName;
    BVL_VIDEO_INFO m_VideoInfo;
    VSmartPtr<VisRenderContext_cl> m_spRenderContext;
    int m_iLastVolume = 0;
};

class VGamePluginBandiVideoReceiverManager : public IVMovieReceiverManager_cl {
public:
    static constexpr int kReceiverType = 32;

    VGamePluginBandiVideoReceiverManager();
    ~VGamePluginBandiVideoReceiverManager() override;

    bool AddReceiver(VisObject3D_cl* entity) override;
    bool RemoveReceiver(VisObject3D_cl* entity) override;
    void RemoveAllReceivers();
    // Shows a temporary movie on every display (null: each display's own).
    void ChangeMovieAll(const char* name);

    int GetReceiverCount() const { return static_cast<int>(m_Receivers.size()); }
    VGamePluginBandiVideoReceiver* GetReceiver(int index) const {
        return index >= 0 && index < GetReceiverCount() ? m_Receivers[static_cast<size_t>(index)] : nullptr;
    }
    // The process-wide number of the next unnamed display (tests reset it).
    static void ResetReceiverNumber();

private:
    std::vector<VGamePluginBandiVideoReceiver*> m_Receivers;
};

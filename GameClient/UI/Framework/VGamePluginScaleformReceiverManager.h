#pragma once
// Flash movies on the world's electronic displays. The game plug-in asks the
// manager (receiver type 16) for a receiver when it attaches a display and
// gives it back when it detaches it; the receiver plays one movie of the UI
// kit into the render context the display hands it. The UI manager creates
// the one manager in Init and deletes it in Shutdown; the play scene removes
// every receiver when it is deactivated and fills the two profile displays
// with player photos.
#include <memory>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "GamePlugin/MovieReceiver.h"

class VElectronicDisplay_cl;
class VScaleformMovieInstance;
class VTextureObject;
class VisRenderContext_cl;

class VGamePluginScaleformReceiver : public IVMovieReceiver_cl {
public:
    explicit VGamePluginScaleformReceiver(VisObject3D_cl* owner);
    ~VGamePluginScaleformReceiver() override;

    // Loads the movie (an empty name does nothing) for drawing elsewhere,
    // and sizes the owner display's texture and screen to it.
    bool LoadMovie(const char* file);
    void UnloadMovie();
    void AttachToContext(VisRenderContext_cl* context);
    VTextureObject* GetTexture() const { return m_spTexture.GetPtr(); }
    void SetTexture(VTextureObject* texture) { m_spTexture = texture; }
    VScaleformMovieInstance* GetMovieInstance() const { return m_pMovie; }
    const std::string& GetMovieFile() const { return m_sMovieFile; }
    int GetMovieWidth() const { return m_iMovieWidth; }
    int GetMovieHeight() const { return m_iMovieHeight; }
    // "SetPhoto"(number, text) on the movie's root, then the screen on.
    void SetPhoto(int number, const wchar_t* text);

    // The plug-in's receiver interface: open, close and the render context
    // are the load, the unload and the attachment.
    bool OpenMovie(const char* name) override { return LoadMovie(name); }
    void CloseMovie() override { UnloadMovie(); }
    void StopMovie() override {}
    void SetRenderContext(VisRenderContext_cl* context) override { AttachToContext(context); }
    void UpdateMovie() override {}
    void ChangeMovie(const char* name) override { (void)name; }

private:
    VElectronicDisplay_cl* _Display() const;

    VScaleformMovieInstance* m_pMovie = nullptr;  // owned by the movie manager; unloaded here
    int m_iMovieWidth = 0;
    int m_iMovieHeight = 0;
    VSmartPtr<VTextureObject> m_spTexture;
    std::string m_sMovieFile;
};

class VGamePluginScaleformReceiverManager : public IVMovieReceiverManager_cl {
public:
    static constexpr int kReceiverType = 16;

    VGamePluginScaleformReceiverManager();
    ~VGamePluginScaleformReceiverManager() override;

    bool AddReceiver(VisObject3D_cl* entity) override { return CreateReceiver(entity); }
    // A display only: named "ScaleformReceiver%3d" when it has no name, given
    // its receiver (message 17) and listed under its name (a receiver listed
    // under that name already is replaced).
    bool CreateReceiver(VisObject3D_cl* entity);
    // A listed display only: message 18 and the entry goes.
    bool RemoveReceiver(VisObject3D_cl* entity) override;
    void RemoveAllReceivers();
    // Slot 1 fills "PlayerProfile_01", slot 2 "PlayerProfile_02".
    void SetProfilePhoto(int slot, int number, const wchar_t* text);
    void DeInit() { RemoveAllReceivers(); }

    VGamePluginScaleformReceiver* FindReceiver(const char* name) const;
    int GetReceiverCount() const { return static_cast<int>(m_Entries.size()); }
    // The process-wide number of the next unnamed display (tests reset it).
    static void ResetReceiverNumber();

private:
    struct Entry {
        std::string name;
        VGamePluginScaleformReceiver* receiver;
    };
    void _Forget(VGamePluginScaleformReceiver* receiver);

    std::vector<Entry> m_Entries;
    // Every receiver made and not yet given back: the displays hold them by
    // pointer, so one replaced under its name lives on until it is.
    std::vector<std::unique_ptr<VGamePluginScaleformReceiver>> m_Owned;
};

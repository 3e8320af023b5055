#pragma once
// The icons of one kind for one view and category: created in batches by
// the cache's factory (library symbols attached to a layer clip), handed to
// entities frame by frame and hidden when left over. Per view and frame, for
// each category: BeginFrame(now), AssignIcons(view, list) when the list is
// not empty, EndFrame(). Moving an icon between the lists allocates nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "UI/Dialog/Map/VUserInterfaceMapIcon.h"
#include "UiMovie/ScaleformValue.h"

class MapIconFrameList;
class VUserInterfaceMapViewBase;

class VUserInterfaceMapIconCache {
public:
    class Factory {
    public:
        explicit Factory(int poolSize) : m_iPoolSize(poolSize) {}
        virtual ~Factory() = default;
        virtual void CreateIcons(MapIconList& list) = 0;
        virtual void DestroyIcons(MapIconList& list);
        int GetPoolSize() const { return m_iPoolSize; }

    protected:
        int m_iPoolSize;
    };

    // The cache owns the factory. Fade rates are alpha percent per timer tick.
    VUserInterfaceMapIconCache(Factory* factory, bool fade, float fadeInSeconds, float fadeOutSeconds);
    ~VUserInterfaceMapIconCache();
    VUserInterfaceMapIconCache(const VUserInterfaceMapIconCache&) = delete;
    VUserInterfaceMapIconCache& operator=(const VUserInterfaceMapIconCache&) = delete;

    void BeginFrame(std::uint64_t now);
    void AssignIcons(const VUserInterfaceMapViewBase& view, const MapIconFrameList& list);
    void EndFrame();

    const MapIconList& GetShown() const { return m_Shown; }
    const MapIconList& GetFadingIn() const { return m_FadingIn; }
    const MapIconList& GetFadingOut() const { return m_FadingOut; }
    const MapIconList& GetFree() const { return m_Free; }
    const MapIconList& GetUnclaimed() const { return m_Unclaimed; }

private:
    VUserInterfaceMapIcon* _AcquireIcon();
    void _ShowIcon(VUserInterfaceMapIcon* icon);
    void _FadeInIcon(VUserInterfaceMapIcon* icon);
    void _FadeOutIcon(VUserInterfaceMapIcon* icon);
    void _HideIcon(VUserInterfaceMapIcon* icon);

    MapIconList m_Shown;
    MapIconList m_FadingIn;
    MapIconList m_FadingOut;
    MapIconList m_Free;
    MapIconList m_Unclaimed;
    std::unique_ptr<Factory> m_pFactory;
    std::uint64_t m_uLastTime = 0;
    bool m_bFirstFrame = true;
    float m_fFadeInRate;
    float m_fFadeOutRate;
    bool m_bFade;
};

// Creates the clips of one icon class: the symbol attached to the layer as
// "<symbol><n>", n counting up from 0 (a failed attach uses its number too).
class VUserInterfaceMapIconFactoryShared : public VUserInterfaceMapIconCache::Factory {
public:
    VUserInterfaceMapIconFactoryShared(const Scaleform::GFx::Value& layer, const char* symbol, int poolSize);
    int GetCounter() const { return m_iCounter; }
    const std::string& GetSymbol() const { return m_sSymbol; }

protected:
    bool _AttachIconClip(Scaleform::GFx::Value& out);
    Scaleform::GFx::Value m_Layer;
    std::string m_sSymbol;
    int m_iCounter = 0;
    std::string m_sNameBuffer;
};

template <class T>
class VUserInterfaceMapIconFactoryBase : public VUserInterfaceMapIconFactoryShared {
public:
    using VUserInterfaceMapIconFactoryShared::VUserInterfaceMapIconFactoryShared;
    void CreateIcons(MapIconList& list) override {
        for (int i = 0; i < m_iPoolSize; ++i) {
            Scaleform::GFx::Value clip;
            if (_AttachIconClip(clip)) list.PushBack(new T(clip));
        }
    }
};

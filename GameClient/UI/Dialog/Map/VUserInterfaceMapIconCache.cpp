/*
 * Moves the map icons of one category through five intrusive lists so that clips are reused rather
 * than attached and removed each frame. BeginFrame advances any fades and puts the icons in use on
 * m_Unclaimed. AssignIcons takes back the icon of each listed entity or draws one from m_Free,
 * which the factory refills in batches. EndFrame retires whatever nobody claimed. An icon's list
 * is its state, so a change of state is a PushBack, which also unlinks it from the list it was in.
 */
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"

#include <algorithm>
#include <charconv>

#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"

// ---- Factory

void VUserInterfaceMapIconCache::Factory::DestroyIcons(MapIconList& list) {
    while (VUserInterfaceMapIcon* icon = list.GetFirst()) delete icon;  // the icon unlinks itself
}

VUserInterfaceMapIconFactoryShared::VUserInterfaceMapIconFactoryShared(const Scaleform::GFx::Value& layer,
                                                                       const char* symbol, int poolSize)
    : Factory(poolSize), m_Layer(layer), m_sSymbol(symbol ? symbol : "") {}

// The digits are not null-terminated, so result.ptr marks where they end; sixteen characters hold
// any 32-bit int. The symbol "NPC_icon" gives "NPC_icon0", then "NPC_icon1".
bool VUserInterfaceMapIconFactoryShared::_AttachIconClip(Scaleform::GFx::Value& out) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), m_iCounter++);
    m_sNameBuffer.assign(m_sSymbol).append(digits, result.ptr);
    return m_Layer.AttachMovie(&out, m_sSymbol.c_str(), m_sNameBuffer.c_str(), -1, nullptr);
}

// ---- Cache

VUserInterfaceMapIconCache::VUserInterfaceMapIconCache(Factory* factory, bool fade, float fadeInSeconds,
                                                       float fadeOutSeconds)
    : m_pFactory(factory),
      m_fFadeInRate(100.0f / (1000000.0f * fadeInSeconds)),
      m_fFadeOutRate(100.0f / (1000000.0f * fadeOutSeconds)),
      m_bFade(fade) {}

// The five lists together hold every icon the cache made, so a new state list has to be added here
// too. Without a factory no icon was ever created.
VUserInterfaceMapIconCache::~VUserInterfaceMapIconCache() {
    if (m_pFactory) {
        m_pFactory->DestroyIcons(m_Shown);
        m_pFactory->DestroyIcons(m_FadingIn);
        m_pFactory->DestroyIcons(m_FadingOut);
        m_pFactory->DestroyIcons(m_Free);
        m_pFactory->DestroyIcons(m_Unclaimed);
    }
}

void VUserInterfaceMapIconCache::_ShowIcon(VUserInterfaceMapIcon* icon) {
    VScaleformDisplayInfo info;
    info.SetVisible(true);
    icon->m_Clip.SetDisplayInfo(info);
    m_Shown.PushBack(icon);
}

void VUserInterfaceMapIconCache::_FadeInIcon(VUserInterfaceMapIcon* icon) {
    VScaleformDisplayInfo info;
    info.SetVisible(true);
    info.SetAlpha(0.0);
    icon->m_Clip.SetDisplayInfo(info);
    m_FadingIn.PushBack(icon);
}

// The icon stays bound and visible while it fades, so an entity that returns in time gets the same
// icon back; _HideIcon unbinds it at the end.
void VUserInterfaceMapIconCache::_FadeOutIcon(VUserInterfaceMapIcon* icon) { m_FadingOut.PushBack(icon); }

void VUserInterfaceMapIconCache::_HideIcon(VUserInterfaceMapIcon* icon) {
    VScaleformDisplayInfo info;
    info.SetVisible(false);
    icon->m_Clip.SetDisplayInfo(info);
    m_Free.PushBack(icon);
    icon->UnbindEntity();
}

// A new batch is made only when m_Free is empty: with a pool of 10, the eleventh entity brings the
// total to 20 clips and leaves 9 free. The local list must be emptied before it goes out of scope,
// which the _HideIcon loop does. If no clip could be attached the result is null, and the next
// call tries again.
VUserInterfaceMapIcon* VUserInterfaceMapIconCache::_AcquireIcon() {
    if (m_Free.IsEmpty() && m_pFactory) {
        MapIconList made;
        m_pFactory->CreateIcons(made);
        while (VUserInterfaceMapIcon* icon = made.GetFirst()) _HideIcon(icon);
    }
    VUserInterfaceMapIcon* icon = m_Free.GetFirst();
    if (!icon) return nullptr;
    if (m_bFade)
        _FadeInIcon(icon);
    else
        _ShowIcon(icon);
    icon->m_bDirty = true;
    return icon;
}

void VUserInterfaceMapIconCache::BeginFrame(std::uint64_t now) {
    if (m_bFade) {
        // The first frame has no earlier time to measure from, so it only records now.
        if (m_bFirstFrame) {
            m_bFirstFrame = false;
        } else {
            const float ticks = static_cast<float>(now - m_uLastTime);
            // For a fade of 1 second the rate is 100 / 1000000 = 0.0001, so 20000 ticks add 2
            // percent alpha.
            const double stepIn = ticks * m_fFadeInRate;
            for (VUserInterfaceMapIcon* icon = m_FadingIn.GetFirst(); icon;) {
                // Fetched first because _ShowIcon relinks the icon into another list.
                VUserInterfaceMapIcon* next = m_FadingIn.GetNext(icon);
                VScaleformDisplayInfo current;
                icon->m_Clip.GetDisplayInfo(&current);
                // The clamp below lands exactly on 100, which is what lets this equality hold; the
                // icon changes list one frame after reaching it.
                if (current.GetAlpha() == 100.0) {
                    _ShowIcon(icon);
                } else {
                    VScaleformDisplayInfo info;
                    info.SetAlpha(std::min(current.GetAlpha() + stepIn, 100.0));
                    icon->m_Clip.SetDisplayInfo(info);
                }
                icon = next;
            }
            const double stepOut = ticks * m_fFadeOutRate;
            for (VUserInterfaceMapIcon* icon = m_FadingOut.GetFirst(); icon;) {
                VUserInterfaceMapIcon* next = m_FadingOut.GetNext(icon);
                VScaleformDisplayInfo current;
                icon->m_Clip.GetDisplayInfo(&current);
                if (current.GetAlpha() == 0.0) {
                    _HideIcon(icon);
                } else {
                    VScaleformDisplayInfo info;
                    info.SetAlpha(std::max(current.GetAlpha() - stepOut, 0.0));
                    icon->m_Clip.SetDisplayInfo(info);
                }
                icon = next;
            }
        }
        m_uLastTime = now;
    }
    while (VUserInterfaceMapIcon* icon = m_Shown.GetFirst()) m_Unclaimed.PushBack(icon);
    while (VUserInterfaceMapIcon* icon = m_FadingIn.GetFirst()) m_Unclaimed.PushBack(icon);
}

// Claiming an icon takes it off m_Unclaimed. In a fading cache this also pulls it out of
// m_FadingOut, and it brightens again from its current alpha. An entity that gets no icon is not
// drawn this frame.
void VUserInterfaceMapIconCache::AssignIcons(const VUserInterfaceMapViewBase& view, const MapIconFrameList& list) {
    for (const MapIconFrameEntry& pair : list) {
        if (!pair.entity) continue;
        VUserInterfaceMapIcon* icon = pair.entity->m_pIcon;
        if (icon) {
            (m_bFade ? m_FadingIn : m_Shown).PushBack(icon);
        } else {
            icon = _AcquireIcon();
            if (!icon) continue;
            icon->BindEntity(pair.entity);
        }
        icon->Update(view, *pair.entity, pair.value);
    }
}

// Has to run even when AssignIcons was skipped; otherwise icons of vanished entities would stay
// visible on m_Unclaimed.
void VUserInterfaceMapIconCache::EndFrame() {
    while (VUserInterfaceMapIcon* icon = m_Unclaimed.GetFirst()) {
        if (m_bFade)
            _FadeOutIcon(icon);
        else
            _HideIcon(icon);
    }
}

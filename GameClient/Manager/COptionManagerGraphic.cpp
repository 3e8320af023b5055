// The option manager's graphic options: the first application at start-up,
// the re-application by the scenes, the setters (one table) and the
// application of an edited graphic group.
#include <span>

#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "System/General.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/Framework/UIManager.h"
#include "Win32/Window.h"

namespace {

// The setters, in the order of the table below.
enum eGraphicSetter {
    eSet_ShadowType,
    eSet_ShadowQuality,
    eSet_Visibility,
    eSet_ObjectVisibility,
    eSet_ParticleQuality,
    eSet_TextureQuality,
    eSet_TerrainVisibility,
    eSet_Brightness,
    // Contrast is stored under the key "AspectRatio"; ApplyGraphicOption likewise hands
    // g.aspectRatio to InitContrast. Renaming either side alone would split the setting from its
    // stored value.
    eSet_Contrast,
    eSet_Gamma,
    eSet_SpreadEffect,
    eSet_AfterimageEffect,
    eSet_GlowEffect,
    eSet_OutFocus,
    eSet_DestroyPhysics,
    // The setter only stores this flag. ApplyGraphicOption is the method here that passes it to
    // the plug-in, as 2 or 0.
    eSet_AntiAliasing,
    eSet_VSync,
    eSet_MinimumGraphic,
    eSet_MotionBlur,
    eSet_OtherPlayerEffect,
    // Has no named setter of its own, so it reaches _SetGraphic through the default case of
    // _CallGraphicSetter.
    eSet_SubWeapon,
    // Sizes the setter table, so a new setter goes above it. An enumerator added without its row
    // would leave a zeroed last row whose field name is null.
    eSet_Count
};

// What applying a value does besides the plug-in call.
enum class Effect {
    Plugin,            // the plug-in call only
    Shadow,            // then each character's shadow expression and engine shadow
    ObjectVisibility,  // then each character's far-clip distance
    Terrain,           // the map type and the zone's force option decide the level
    TextureDownScale,  // the engine's texture down-scale
    MinimumGraphic,    // the start-up configuration's switch
    OtherPlayerEffect, // the other players' effect level
    StoreOnly,         // nothing is pushed
};

using PluginCall = void (*)(SystemOption&, int);

// One setter: the graphic field it stores (by ini key), the plug-in call
// and what else applying it does.
struct Setter {
    // Not used for the lookup: _SetGraphic indexes the table by position, so the rows must stand
    // in enum order. The id only makes a misplaced row visible to the reader.
    int id;
    const char* field;
    // Called without a null check for Plugin, Shadow, ObjectVisibility and Terrain, so rows with
    // those effects must supply it. The other effects never use it and hold nullptr.
    PluginCall call;
    Effect effect;
};

// clang-format off
constexpr Setter kGraphicSetters[eSet_Count] = {
    {eSet_ShadowType,        "ShadowType",               [](SystemOption& s, int v) { s.SetShadowExpression(v); },  Effect::Shadow},
    {eSet_ShadowQuality,     "ShadowQuality",            [](SystemOption& s, int v) { s.SetShadowQuality(v); },     Effect::Plugin},
    {eSet_Visibility,        "VisibilityQuality",        [](SystemOption& s, int v) { s.SetVisibility(v); },        Effect::Plugin},
    {eSet_ObjectVisibility,  "ObjectVisibilityQuality",  [](SystemOption& s, int v) { s.SetObjectVisibility(v); },  Effect::ObjectVisibility},
    {eSet_ParticleQuality,   "ParticleQuality",          [](SystemOption& s, int v) { s.SetParticleVisibility(v); }, Effect::Plugin},
    {eSet_TextureQuality,    "TextureQuality",           nullptr,                                                   Effect::TextureDownScale},
    {eSet_TerrainVisibility, "TerrainVisibilityQuality", [](SystemOption& s, int v) { s.SetTerrainVisibility(v); }, Effect::Terrain},
    {eSet_Brightness,        "Brightness",               [](SystemOption& s, int v) { s.SetBrightness(v); },        Effect::Plugin},
    {eSet_Contrast,          "AspectRatio",              [](SystemOption& s, int v) { s.SetContrast(v); },          Effect::Plugin},
    {eSet_Gamma,             "Gamma",                    [](SystemOption& s, int v) { s.SetGamma(v); },             Effect::Plugin},
    {eSet_SpreadEffect,      "SpreadEffect",             [](SystemOption& s, int v) { s.SetRadialBlur(v != 0); },   Effect::Plugin},
    {eSet_AfterimageEffect,  "AfterimageEffect",         [](SystemOption& s, int v) { s.SetScreenBlur(v != 0); },   Effect::Plugin},
    {eSet_GlowEffect,        "GlowEffect",               [](SystemOption& s, int v) { s.SetFakeGlowEffect(v != 0); }, Effect::Plugin},
    {eSet_OutFocus,          "OutFocus",                 [](SystemOption& s, int v) { s.SetDepthOfField(v != 0); }, Effect::Plugin},
    {eSet_DestroyPhysics,    "UseDestroyPhysics",        [](SystemOption& s, int v) { s.SetDestructionPhysics(v != 0); }, Effect::Plugin},
    {eSet_AntiAliasing,      "AntiAliasing",             nullptr,                                                   Effect::StoreOnly},
    {eSet_VSync,             "VSync",                    [](SystemOption& s, int v) { s.SetVSync(v != 0); },        Effect::Plugin},
    {eSet_MinimumGraphic,    "MinimumGraphic",           nullptr,                                                   Effect::MinimumGraphic},
    {eSet_MotionBlur,        "MotionBlur",               [](SystemOption& s, int v) { s.SetMotionBlur(v != 0); },   Effect::Plugin},
    {eSet_OtherPlayerEffect, "ShowOtherPlayerEffect",    nullptr,                                                   Effect::OtherPlayerEffect},
    {eSet_SubWeapon,         "ShowSubWeapon",            nullptr,                                                   Effect::StoreOnly},
};
// clang-format on

// What the scenes push again, in order; brightness and contrast can be
// left out.
constexpr eGraphicSetter kReapplyOrder[] = {
    eSet_ShadowType,      eSet_ShadowQuality, eSet_Visibility,     eSet_ObjectVisibility, eSet_TerrainVisibility,
    eSet_ParticleQuality, eSet_TextureQuality, eSet_Brightness,    eSet_Contrast,         eSet_Gamma,
    eSet_SpreadEffect,    eSet_AfterimageEffect, eSet_GlowEffect,  eSet_OutFocus,         eSet_DestroyPhysics,
    eSet_AntiAliasing,    eSet_MinimumGraphic, eSet_MotionBlur,    eSet_VSync,
};

// A new quality level: the preset's fields from the edited group (the
// anti-aliasing flag stored only).
constexpr eGraphicSetter kQualityChangeOrder[] = {
    eSet_ShadowQuality, eSet_Visibility, eSet_ObjectVisibility, eSet_TerrainVisibility, eSet_ParticleQuality,
    eSet_TextureQuality, eSet_SpreadEffect, eSet_AfterimageEffect, eSet_GlowEffect, eSet_OutFocus,
    eSet_DestroyPhysics, eSet_MinimumGraphic, eSet_MotionBlur, eSet_AntiAliasing,
};

// Then every field that still differs.
constexpr eGraphicSetter kChangedFieldOrder[] = {
    eSet_ShadowQuality, eSet_Visibility,     eSet_ObjectVisibility, eSet_TerrainVisibility, eSet_SpreadEffect,
    eSet_AfterimageEffect, eSet_GlowEffect,  eSet_OutFocus,         eSet_DestroyPhysics,    eSet_AntiAliasing,
    eSet_ShadowType,    eSet_Brightness,     eSet_Contrast,         eSet_VSync,             eSet_Gamma,
    eSet_MinimumGraphic, eSet_MotionBlur,    eSet_TextureQuality,   eSet_OtherPlayerEffect, eSet_SubWeapon,
};

// Resolves the row's ini key to the accessor that reads, writes and compares that field in any
// CGraphicOption. The result is dereferenced directly, so each name in the table must be spelled
// exactly as in CGraphicOption::Keys().
const OptionTable::Key<CGraphicOption>& FieldOf(const Setter& setter) {
    return *OptionTable::Find(CGraphicOption::Keys(), setter.field);
}

// Without a registered object provider nothing is visited; the setter has still stored its value
// and called the plug-in by then.
void ForEachCharacter(const std::function<void(CMover&)>& visit) {
    if (IOptionObjects* objects = GetOptionNeighbours().objects) objects->ForEachCharacter(visit);
}

}  // namespace

// The common path of all setters: store the value in m_Graphic, read it back normalised, then push
// it according to the row's effect. The id is used as an index unchecked and must be below
// eSet_Count.
void COptionManager::_SetGraphic(int setterId, int value, bool apply) {
    const Setter& setter = kGraphicSetters[setterId];
    FieldOf(setter).Set(m_Graphic, value);
    value = FieldOf(setter).Get(m_Graphic);  // on/off values as 0 or 1
    // With apply false the value is only stored. The other players' effect is the exception and
    // goes on to its case, where the override flag decides instead.
    if (!apply && setter.effect != Effect::OtherPlayerEffect) return;
    SystemOption& plugin = SystemOption::GetInstance();
    switch (setter.effect) {
    case Effect::Plugin:
        setter.call(plugin, value);
        break;
    case Effect::Shadow:
        setter.call(plugin, value);
        // The two kinds of shadow are switched as a pair: 1 removes the plug-in's expression and
        // passes 1 to EnableShadow, 0 adds the expression and passes 0. Any other value leaves the
        // characters as they are, although the plug-in has already received it.
        ForEachCharacter([&](CMover& object) {
            if (value == 1) {
                plugin._getRemoveShadowExpression(&object);
                object.EnableShadow(1);
            } else if (value == 0) {
                plugin._getAddShadowExpression(&object);
                object.EnableShadow(0);
            }
        });
        break;
    case Effect::ObjectVisibility:
        setter.call(plugin, value);
        // Comes after the plug-in call so that each character is updated from the level just set,
        // not the previous one.
        ForEachCharacter([&](CMover& object) { plugin._getObjectVisibility(&object); });
        break;
    case Effect::Terrain: {
        const IOptionObjects* objects = GetOptionNeighbours().objects;
        // Only the local value changes from here on; m_Graphic keeps the user's choice. Map type 1
        // raises or lowers the level to 2, and a force option of 0 or 1 then wins over that. With
        // 0 stored on map type 1, a force option of -1 pushes 2, while a force option of 1 pushes
        // 1.
        if (objects && objects->GetCurrentMapType() == 1) value = 2;
        const int force = plugin.GetForceOption();
        if (force == 0 || force == 1) value = force;
        setter.call(plugin, value);
        break;
    }
    case Effect::TextureDownScale:
        CGeneral::SetTextureDownScale(value);
        break;
    case Effect::MinimumGraphic:
        if (CGeneral* general = GetConfiguration()) general->SetMinimumEffect(value);
        break;
    case Effect::OtherPlayerEffect:
        // While the override is on, the new choice is stored but not pushed, since it would cancel
        // the override. SetOtherPlayerEffectOverride pushes the stored choice when the override
        // ends.
        if (!m_bOtherPlayerEffectOverride) _ApplyOtherPlayerEffectLevel(value == 1, false);
        break;
    case Effect::StoreOnly:
        break;
    }
}

void COptionManager::SetShadowType(int v, bool apply) { _SetGraphic(eSet_ShadowType, v, apply); }
void COptionManager::SetShadowQuality(int v, bool apply) { _SetGraphic(eSet_ShadowQuality, v, apply); }
void COptionManager::SetVisibility(int v, bool apply) { _SetGraphic(eSet_Visibility, v, apply); }
void COptionManager::SetObjectVisibility(int v, bool apply) { _SetGraphic(eSet_ObjectVisibility, v, apply); }
void COptionManager::SetParticleQuality(int v, bool apply) { _SetGraphic(eSet_ParticleQuality, v, apply); }
void COptionManager::SetTextureQuality(int v, bool apply) { _SetGraphic(eSet_TextureQuality, v, apply); }
void COptionManager::SetTerrainVisibility(int v, bool apply) { _SetGraphic(eSet_TerrainVisibility, v, apply); }
void COptionManager::SetBrightness(int v, bool apply) { _SetGraphic(eSet_Brightness, v, apply); }
void COptionManager::SetContrast(int v, bool apply) { _SetGraphic(eSet_Contrast, v, apply); }
void COptionManager::SetGamma(int v, bool apply) { _SetGraphic(eSet_Gamma, v, apply); }
// For the on/off setters the bool converts to 0 or 1 on its way into the int parameter.
void COptionManager::SetSpreadEffect(bool v, bool apply) { _SetGraphic(eSet_SpreadEffect, v, apply); }
void COptionManager::SetAfterimageEffect(bool v, bool apply) { _SetGraphic(eSet_AfterimageEffect, v, apply); }
void COptionManager::SetGlowEffect(bool v, bool apply) { _SetGraphic(eSet_GlowEffect, v, apply); }
void COptionManager::SetOutFocus(bool v, bool apply) { _SetGraphic(eSet_OutFocus, v, apply); }
void COptionManager::SetDestroyPhysics(bool v, bool apply) { _SetGraphic(eSet_DestroyPhysics, v, apply); }
void COptionManager::SetAntiAliasing(bool v, bool apply) { _SetGraphic(eSet_AntiAliasing, v, apply); }
void COptionManager::SetVSync(bool v, bool apply) { _SetGraphic(eSet_VSync, v, apply); }
void COptionManager::SetMinimumGraphic(bool v, bool apply) { _SetGraphic(eSet_MinimumGraphic, v, apply); }
void COptionManager::SetMotionBlur(bool v, bool apply) { _SetGraphic(eSet_MotionBlur, v, apply); }
// Takes no apply flag, because _SetGraphic ignores it for this effect.
void COptionManager::SetOtherEffectOption(bool show) { _SetGraphic(eSet_OtherPlayerEffect, show, true); }

// Turns a setter id chosen at run time into a call of the matching named setter, so the loops over
// the order tables can drive them all. On/off values are reduced with v != 0, so 2 arrives as
// true.
void COptionManager::_CallGraphicSetter(int setterId, int v, bool apply) {
    switch (setterId) {
    case eSet_ShadowType: SetShadowType(v, apply); break;
    case eSet_ShadowQuality: SetShadowQuality(v, apply); break;
    case eSet_Visibility: SetVisibility(v, apply); break;
    case eSet_ObjectVisibility: SetObjectVisibility(v, apply); break;
    case eSet_ParticleQuality: SetParticleQuality(v, apply); break;
    case eSet_TextureQuality: SetTextureQuality(v, apply); break;
    case eSet_TerrainVisibility: SetTerrainVisibility(v, apply); break;
    case eSet_Brightness: SetBrightness(v, apply); break;
    case eSet_Contrast: SetContrast(v, apply); break;
    case eSet_Gamma: SetGamma(v, apply); break;
    case eSet_SpreadEffect: SetSpreadEffect(v != 0, apply); break;
    case eSet_AfterimageEffect: SetAfterimageEffect(v != 0, apply); break;
    case eSet_GlowEffect: SetGlowEffect(v != 0, apply); break;
    case eSet_OutFocus: SetOutFocus(v != 0, apply); break;
    case eSet_DestroyPhysics: SetDestroyPhysics(v != 0, apply); break;
    case eSet_AntiAliasing: SetAntiAliasing(v != 0, apply); break;
    case eSet_VSync: SetVSync(v != 0, apply); break;
    case eSet_MinimumGraphic: SetMinimumGraphic(v != 0, apply); break;
    case eSet_MotionBlur: SetMotionBlur(v != 0, apply); break;
    case eSet_OtherPlayerEffect: SetOtherEffectOption(v != 0); break;
    default: _SetGraphic(setterId, v, apply); break;
    }
}

// Pushes the whole group to the plug-in in one go, with Init calls for several values where the
// setters use Set calls. With usePreset false the fields already in m_Graphic are used unchanged.
// Glow, motion blur, texture down-scale and the minimum effect have no call here;
// ReapplyGraphicOptions covers them through kReapplyOrder.
void COptionManager::ApplyGraphicOption(int level, bool usePreset) {
    CGraphicOption& g = m_Graphic;
    if (usePreset) g.ApplyPreset(level);
    SystemOption& plugin = SystemOption::GetInstance();
    plugin.SetSelectLevel(g.quality);
    plugin.SetShadowExpression(g.shadowType);
    plugin.SetShadowQuality(g.shadowQuality);
    plugin.SetVisibility(g.visibilityQuality);
    plugin.SetParticleVisibility(g.particleQuality);
    plugin.SetObjectVisibility(g.objectVisibilityQuality);
    // The stored level goes in as it is. The map type and the force option come into play only
    // when the value passes through _SetGraphic.
    plugin.InitTerrainVisibility(g.terrainVisibilityQuality);
    plugin.InitBrightness(g.brightness);
    plugin.InitContrast(g.aspectRatio);
    plugin.InitGamma(g.gamma);
    plugin.SetRadialBlur(g.spreadEffect);
    plugin.SetScreenBlur(g.afterimageEffect);
    plugin.InitDepthOfField(g.outFocus);
    plugin.InitDestructionPhysics(g.useDestroyPhysics);
    plugin.SetAntiAliasing(g.antiAliasing ? 2 : 0);
    plugin.InitVSync(g.vsync);
    // Recorded even when no preset is used: SetGraphicQuality falls back to this level when it is
    // given a negative one.
    m_iDetectedGraphicLevel = level;
    m_iDesktopWidth = GetSystemMetrics(SM_CXSCREEN);
    m_iDesktopHeight = GetSystemMetrics(SM_CYSCREEN);
    if (usePreset) {
        // Level 0 gets 1024x768, every other level 1440x900. Both are set before the save below so
        // that they are written with the preset.
        g.width = level != 0 ? 1440 : 1024;
        g.height = level != 0 ? 900 : 768;
        // The newly detected preset is what the client runs with: the files
        // hold it too. Otherwise they keep the values written before the
        // detection, a later commit of the same preset finds no difference and
        // saves nothing, and the next start loads the stale values.
        g.Save();
    }
}

void ApplyGraphicOption(int level, bool usePreset) { COptionManager::GetInstance().ApplyGraphicOption(level, usePreset); }

// Feeds each stored value back through its own setter, so m_Graphic stays the same and only the
// pushing matters. The other players' effect and the sub-weapon option are not in the order table
// and are not repeated here.
void COptionManager::ReapplyGraphicOptions(bool withWindowMode, int forceOption, bool skipBrightnessContrast) {
    // Must precede the loop: the terrain setter reads the force option back from the plug-in to
    // choose its level.
    SystemOption::GetInstance().SetForceOption(forceOption);
    if (withWindowMode) ApplyWindowMode(m_Graphic.screenMode, m_Graphic.resolutionIndex, m_Graphic.vsync);
    for (eGraphicSetter id : kReapplyOrder) {
        if (skipBrightnessContrast && (id == eSet_Brightness || id == eSet_Contrast)) continue;
        _CallGraphicSetter(id, FieldOf(kGraphicSetters[id]).Get(m_Graphic), true);
    }
    UIManager::GetInstance().ResizePanels();
}

void COptionManager::ApplyGraphicChanges(const COptionBase* edited) { m_Graphic.ApplyChanges(edited); }

// Works on the manager's m_Graphic rather than on this object, and brings it to the edited values
// through the setters. A null pointer or a group of another type fails the cast and changes
// nothing.
void CGraphicOption::ApplyChanges(const COptionBase* other) {
    const auto* edited = dynamic_cast<const CGraphicOption*>(other);
    if (!edited) return;
    COptionManager& manager = COptionManager::GetInstance();
    CGraphicOption& live = manager.m_Graphic;
    // Screen mode and resolution have no row in the setter table, so they are handed on here.
    // VSync takes part in the test and also has its own row, which is compared again further down.
    if (edited->screenMode != live.screenMode || edited->resolutionIndex != live.resolutionIndex ||
        edited->vsync != live.vsync)
        manager.ApplyWindowMode(edited->screenMode, edited->resolutionIndex, edited->vsync);
    auto set = [&](eGraphicSetter id, bool apply) {
        manager._CallGraphicSetter(id, FieldOf(kGraphicSetters[id]).Get(*edited), apply);
    };
    // The preset overwrites live fields, so the edited values are set again straight after it.
    // Otherwise a user who picks a new level and then adjusts one field would lose that adjustment
    // to the preset.
    if (edited->quality != live.quality) {
        manager.SetGraphicQuality(edited->quality, true);
        for (eGraphicSetter id : kQualityChangeOrder) set(id, id != eSet_AntiAliasing);
    }
    // The comparison is made against the live group as it stands now, so fields already settled by
    // the quality change are not pushed twice. Particle quality is missing from this order because
    // it is set unconditionally afterwards.
    for (eGraphicSetter id : kChangedFieldOrder)
        if (!FieldOf(kGraphicSetters[id]).Same(live, *edited)) set(id, true);
    set(eSet_ParticleQuality, true);
    // Comes last so that the window is refreshed from the final values.
    manager.RefreshOptionWindowTab(3);
}

// A negative level means the one recorded by ApplyGraphicOption: with 2 recorded, -1 selects
// preset 2. The second parameter is ignored. Only the selected level is sent to the plug-in here,
// so a caller that wants the preset's fields to take effect must push them itself, as
// CGraphicOption::ApplyChanges does.
void COptionManager::SetGraphicQuality(int level, bool) {
    if (level < 0) level = m_iDetectedGraphicLevel;
    m_Graphic.ApplyPreset(level);
    SystemOption::GetInstance().SetSelectLevel(level);
}

// Answers with the plug-in's current float value, not with the int level stored in m_Graphic.
float COptionManager::GetObjectVisibility() const { return SystemOption::GetInstance().GetObjectVisibilityValue(); }

// Gives a single entity the expression that the stored shadow type calls for, with the same 0 and
// 1 as the setter but without touching EnableShadow. Other types leave the entity alone.
void COptionManager::ApplyShadowOption(VisBaseEntity_cl* entity) const {
    if (m_Graphic.shadowType == 0) SystemOption::GetInstance()._getAddShadowExpression(entity);
    else if (m_Graphic.shadowType == 1) SystemOption::GetInstance()._getRemoveShadowExpression(entity);
}

void COptionManager::ApplyShadowOption(CPlayer* player) {
    // The cast selects the VisBaseEntity_cl overload; without it the call would resolve to this
    // same function and recurse without end.
    if (player) ApplyShadowOption(static_cast<VisBaseEntity_cl*>(player));
}

OutGameOption* COptionManager::GetOutGameOption(const char* name) {
    // Gives null both when no panel has that name and when the panel is of another type, so
    // callers have to check.
    return dynamic_cast<OutGameOption*>(UIManager::FindPanel(name));
}

int COptionManager::RefreshOptionWindowTab(int tab) {
    IOptionWindow* window = GetOptionNeighbours().optionWindow;
    if (!window) return 0;
    // The window edits its own copy of the graphic group. It is replaced before the refresh so
    // that the tab shows the live values instead of an outdated copy.
    if (tab == eOptionGroup_Graphic) window->SetGraphicWorkingCopy(m_Graphic);
    return window->RefreshTab(tab);
}

// ---- Effect and display queries

int COptionManager::GetParticleVisibility() const { return SystemOption::GetInstance().GetParticleVisibility(); }

// Level 0 is used when the effects are to be shown or the override is on, level 1 only when
// neither holds: (false, true) gives 0, (false, false) gives 1.
void COptionManager::_ApplyOtherPlayerEffectLevel(bool showOther, bool override) {
    if (IOptionObjects* objects = GetOptionNeighbours().objects)
        objects->SetOtherPlayerEffectLevel(showOther || override ? 0 : 1);
}

// Switching the override off falls back to the stored option, including a choice made while it was
// on. If the user turned the effects off in the meantime, the level goes from 0 to 1 at this
// point.
void COptionManager::SetOtherPlayerEffectOverride(bool on) {
    if (on == m_bOtherPlayerEffectOverride) return;
    m_bOtherPlayerEffectOverride = on;
    _ApplyOtherPlayerEffectLevel(m_Graphic.showOtherPlayerEffect, on);
}

bool COptionManager::IsAspectRatioSupported(int width, int height) {
    // A height of 0 or less has no ratio.
    if (height <= 0) return false;
    // The division has to be done in float: 2560x1080 gives about 2.37 and is refused, whereas
    // integer division would give 2 and let it through. 1920x1080 gives about 1.78 and passes.
    // There is no lower limit, so upright formats pass as well.
    return static_cast<float>(width) / static_cast<float>(height) <= 2.3f;
}

void COptionManager::ClearResolutionList() { m_SupportedResolutions.clear(); }

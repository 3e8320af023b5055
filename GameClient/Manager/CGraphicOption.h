#pragma once
// The graphic options: section "Graphic Option" of the common option file,
// and the screen mode and size kept in [Screen] of "General.ini".
#include <span>

#include "Manager/COptionBase.h"

class COptionManager;

class CGraphicOption : public COptionBase {
public:
    static constexpr const char* kSection = "Graphic Option";
    static constexpr const char* kScreenSection = "Screen";
    static constexpr int kCustomPreset = 3;
    static const OptionTable::Key<CGraphicOption> kKeys[26];
    static std::span<const OptionTable::Key<CGraphicOption>> Keys() { return kKeys; }

    CGraphicOption();
    void Reset() override;
    bool Load(int version, const char* file) override;
    // Writes "General.ini" [Screen], then the common option file.
    void Save() override;
    bool IsChanged(const COptionBase* other) const override;
    // Brings the manager's live graphic group to the edited group's values and
    // pushes what changed to the engine.
    virtual void ApplyChanges(const COptionBase* other);
    void CopyFrom(const CGraphicOption& other);

    // Mode 0, 1440 x 900 and its list entry, then the default game options.
    void LoadDefaults(const COptionManager& manager);
    // GraphicQuality = level; levels 0..2 also set the preset's fields.
    void ApplyPreset(int level);
    // Whether the fields a preset decides (and the two effect switches) match.
    bool MatchesPreset(const CGraphicOption& other) const;
    // The preset 0..2 this group equals, stored as GraphicQuality; else 3.
    int FindPreset();

    // Display 0..12, slider 0..2, step 1..5; other indexes give 0.
    int GetDisplayValue(int index) const;
    int GetSliderValue(int index) const;
    int GetStepValue(int index) const;

    // In declaration order.
    int screenMode = -1;  // 0 window, 1 borderless window, 2 full screen
    int width = 0;
    int height = 0;
    int resolutionIndex = 0;  // entry of the current resolution list
    int quality = 2;  // "GraphicQuality", the preset level (3 custom)
    int shadowType = -1;
    int shadowQuality = 1;
    int visibilityQuality = 1;
    int objectVisibilityQuality = 1;
    int terrainVisibilityQuality = 1;
    int particleQuality = 1;
    int textureQuality = 2;
    int brightness = 50;
    int aspectRatio = 50;  // the engine's contrast
    int gamma = 50;
    bool spreadEffect = true;
    bool afterimageEffect = true;
    bool glowEffect = true;
    bool outFocus = false;
    bool useDestroyPhysics = true;
    bool antiAliasing = true;
    bool vsync = true;
    bool minimumGraphic = false;
    bool motionBlur = false;
    bool showOtherPlayerEffect = true;
    bool showSubWeapon = true;
};

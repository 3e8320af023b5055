#pragma once
// The control options: section "Control Option" of the common option file.
#include <span>

#include "Manager/COptionBase.h"

class CControlOption : public COptionBase {
public:
    static constexpr const char* kSection = "Control Option";
    static const OptionTable::Key<CControlOption> kKeys[7];
    static std::span<const OptionTable::Key<CControlOption>> Keys() { return kKeys; }

    CControlOption();
    void Reset() override;
    bool Load(int version, const char* file) override;
    void Save() override;
    bool IsChanged(const COptionBase* other) const override;
    void CopyFrom(const CControlOption& other);
    // Display values 0..5; other indexes give 0.
    int GetDisplayValue(int index) const;

    // In declaration order.
    int cameraMode = 1;  // "Camera Mode": written, never read back
    bool evadeFromMoveKey = false;
    bool cameraLookAtToAttack = false;
    bool evadeAfterDash = false;
    int useGamePad = 1;  // 0 uses the game pad, 1 does not
    int useCameraInversion = 1;
    int useSuboAttackAssist = 0;
};

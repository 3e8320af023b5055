#pragma once
// The sound options: section "Sound Option" of the common option file. Five
// channels (master, effect, voice, environment, background), each an on
// switch and a volume in percent, then MuteWhenKillFocus.
#include <span>

#include "Manager/COptionBase.h"

class CSoundOption : public COptionBase {
public:
    static constexpr const char* kSection = "Sound Option";
    static const OptionTable::Key<CSoundOption> kKeys[11];
    static std::span<const OptionTable::Key<CSoundOption>> Keys() { return kKeys; }

    CSoundOption();
    void Reset() override;
    bool Load(int version, const char* file) override;
    void Save() override;
    bool IsChanged(const COptionBase* other) const override;
    void CopyFrom(const CSoundOption& other);
    // MuteWhenKillFocus for index 0, else 0.
    int GetDropdownValue(int index) const { return index == 0 ? muteWhenKillFocus : 0; }

    // In declaration order.
    bool soundOn = false;  // master
    int soundVolume = -1;
    bool effOn = false;
    int effVolume = -1;
    bool voiceOn = false;
    int voiceVolume = -1;
    bool envOn = false;
    int envVolume = -1;
    bool bgOn = false;
    int bgVolume = -1;
    int muteWhenKillFocus = 1;  // mute while the window has no focus
};

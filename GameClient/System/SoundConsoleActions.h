#pragma once
// The sound system's console actions: "SoundList" shows or hides the list of
// playing sounds; "BSoundVolume n", "EventSoundVolume n" and
// "OperationSoundVolume n" set the BGM, sound and effect option volumes in
// memory (the first also gives the BGM event that volume at once). A volume
// command without its number fails and changes nothing.
#include "Engine/VAction.h"

class SoundListAction : public VAction {
    V_DECLARE_DYNCREATE(SoundListAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};

class BSoundVolumeAction : public VAction {
    V_DECLARE_DYNCREATE(BSoundVolumeAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};

class EventSoundVolumeAction : public VAction {
    V_DECLARE_DYNCREATE(EventSoundVolumeAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};

class OperationVolumeAction : public VAction {
    V_DECLARE_DYNCREATE(OperationVolumeAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};

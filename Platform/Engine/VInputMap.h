#pragma once
// An input map: a fixed number of triggers, each with a fixed number of
// alternative controls mapped to it. A trigger's state is the strongest value
// among its alternatives, read from the mapped devices. Clear forgets
// mappings: one alternative of one trigger, or with -1 every trigger or every
// alternative.
#include <vector>

class VInputDevice;

// How a mapping reads its control. The map uses the dead zone and the
// sensitivity; the other values are kept with the mapping as given.
struct VInputOptions {
    bool bAnalog = false;
    bool bOnceOnKeyDown = false;
    bool bAlwaysInRange = false;
    float fDeadZone = 0.0f;
    float fHoldTime = 0.0f;
    float fSensitivity = 1.0f;
    int iOnValue = 1;
    int iOffValue = -1;
    bool operator==(const VInputOptions&) const = default;
};

class VInputMap {
public:
    // The options of a mapping made without options.
    static const VInputOptions DEFAULT_INPUT_OPTIONS;

    VInputMap(int numTriggers, int numAlternatives);
    VInputMap(const VInputMap&) = delete;
    VInputMap& operator=(const VInputMap&) = delete;

    int GetNumTriggers() const { return m_iTriggers; }
    int GetNumAlternatives() const { return m_iAlternatives; }
    // Maps a control of a device to (trigger, alternative); false when either
    // index is out of range. The device is a plain tag here: the mapping
    // reads no values.
    bool MapTrigger(int trigger, int alternative, int device, unsigned control);
    // Maps a control of a device to the trigger's first free alternative;
    // false when the trigger is out of range or has no free alternative.
    bool MapTrigger(int trigger, VInputDevice& device, unsigned control,
                    const VInputOptions& options = DEFAULT_INPUT_OPTIONS);
    // The same at a given alternative (a mapping there is replaced); false
    // when either index is out of range.
    bool MapTrigger(int trigger, int alternative, VInputDevice& device, unsigned control, const VInputOptions& options);
    // The same for an axis made of two controls: the trigger reads the
    // positive control's value less the negative control's.
    bool MapTriggerAxis(int trigger, VInputDevice& device, unsigned negativeControl, unsigned positiveControl,
                        const VInputOptions& options = DEFAULT_INPUT_OPTIONS);
    // Keyboard control values: the low word is the key, the high word says
    // which modifiers go with it, exactly: 0x10000 none, 0x20000 Shift,
    // 0x40000 Control. A value without those bits reads the key alone.
    static constexpr unsigned kControlValueNoModifier = 0x10000;
    static constexpr unsigned kControlValueShift = 0x20000;
    static constexpr unsigned kControlValueCtrl = 0x40000;
    // Maps a keyboard control value to (trigger, alternative), -1 for the
    // first free alternative. With singleHit the trigger reads the key once
    // per press (the first read while it is down); otherwise it reads it
    // while held (the repeat interval is kept with the mapping).
    bool MapInputDeviceControlValueSingleHit(int trigger, int alternative, VInputDevice& device, unsigned controlValue,
                                             int singleHit, int extra = 0);
    bool MapInputDeviceControlValue(int trigger, int alternative, VInputDevice& device, unsigned controlValue,
                                    float repeatInterval, int extra = 0, bool flag = false);
    // The mapped control (the positive one of an axis), or 0 with no mapping
    // or an index out of range.
    unsigned GetMappedControl(int trigger, int alternative) const;
    // The negative control of an axis mapping; 0 otherwise.
    unsigned GetMappedNegativeControl(int trigger, int alternative) const;
    const VInputDevice* GetMappedDevice(int trigger, int alternative) const;
    // The options of a mapping; null without one.
    const VInputOptions* GetMappedOptions(int trigger, int alternative) const;
    bool IsMapped(int trigger, int alternative) const;
    // The trigger's state: of its alternatives' values (dead zone applied,
    // then scaled by the sensitivity) the one of the largest magnitude; 0
    // for a trigger out of range or without mappings.
    float GetTriggerState(int trigger) const;
    // Clears one alternative of one trigger; -1 stands for all of them.
    void Clear(int trigger = -1, int alternative = -1);
    // The number of mappings cleared by Clear so far.
    int GetClearedCount() const { return m_iCleared; }

private:
    struct Mapping {
        bool mapped = false;
        int device = 0;
        unsigned control = 0;
        unsigned negativeControl = 0;
        bool axis = false;
        VInputDevice* source = nullptr;
        VInputOptions options;
        // A keyboard control value's modifier word, and the single-hit state.
        unsigned modifiers = 0;
        bool singleHit = false;
        mutable bool hitSeen = false;
    };
    bool _MapControlValue(int trigger, int alternative, VInputDevice& device, unsigned controlValue, bool singleHit,
                          float repeatInterval);
    Mapping* _At(int trigger, int alternative);
    const Mapping* _At(int trigger, int alternative) const;
    Mapping* _FirstFree(int trigger);
    static float _Value(const Mapping& m);

    int m_iTriggers;
    int m_iAlternatives;
    int m_iCleared = 0;
    std::vector<Mapping> m_mappings;
};

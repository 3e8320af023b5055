/*
 * Stores the mappings of all triggers in one flat table and evaluates them on demand. The mapping
 * calls fill a slot, found by index or as the first free one, and GetTriggerState later reads the
 * devices through the pointers kept there. The map does not own those devices, so a device must
 * outlive its mappings. Reading a single-hit mapping changes its state, even through a const map.
 */
#include "Engine/VInputMap.h"

#include <algorithm>
#include <cmath>

#include "Engine/VInputManager.h"

const VInputOptions VInputMap::DEFAULT_INPUT_OPTIONS{};

// Negative counts become 0. The table's size is computed from the two count members, so they must
// stay declared before m_mappings.
VInputMap::VInputMap(int numTriggers, int numAlternatives)
    : m_iTriggers(std::max(0, numTriggers)),
      m_iAlternatives(std::max(0, numAlternatives)),
      m_mappings(static_cast<std::size_t>(m_iTriggers) * static_cast<std::size_t>(m_iAlternatives)) {}

VInputMap::Mapping* VInputMap::_At(int trigger, int alternative) {
    if (trigger < 0 || trigger >= m_iTriggers || alternative < 0 || alternative >= m_iAlternatives) return nullptr;
    // Slots lie trigger by trigger: with 4 alternatives, trigger 2 alternative 1 is slot 2 * 4 + 1
    // = 9.
    return &m_mappings[static_cast<std::size_t>(trigger) * m_iAlternatives + alternative];
}

const VInputMap::Mapping* VInputMap::_At(int trigger, int alternative) const {
    return const_cast<VInputMap*>(this)->_At(trigger, alternative);
}

VInputMap::Mapping* VInputMap::_FirstFree(int trigger) {
    // A trigger out of range gets null from _At at every step, so it ends like a full trigger.
    for (int a = 0; a < m_iAlternatives; ++a) {
        Mapping* m = _At(trigger, a);
        if (m && !m->mapped) return m;
    }
    return nullptr;
}

// No source is stored, so _Value gives 0 for this slot, while IsMapped and GetMappedControl still
// report it.
bool VInputMap::MapTrigger(int trigger, int alternative, int device, unsigned control) {
    Mapping* m = _At(trigger, alternative);
    if (!m) return false;
    *m = Mapping{};
    m->mapped = true;
    m->device = device;
    m->control = control;
    return true;
}

bool VInputMap::MapTrigger(int trigger, VInputDevice& device, unsigned control, const VInputOptions& options) {
    Mapping* m = _FirstFree(trigger);
    if (!m) return false;
    *m = Mapping{};
    m->mapped = true;
    m->control = control;
    m->source = &device;
    m->options = options;
    return true;
}

bool VInputMap::MapTrigger(int trigger, int alternative, VInputDevice& device, unsigned control,
                           const VInputOptions& options) {
    Mapping* m = _At(trigger, alternative);
    if (!m) return false;
    *m = Mapping{};
    m->mapped = true;
    m->control = control;
    m->source = &device;
    m->options = options;
    return true;
}

bool VInputMap::MapTriggerAxis(int trigger, VInputDevice& device, unsigned negativeControl, unsigned positiveControl,
                               const VInputOptions& options) {
    Mapping* m = _FirstFree(trigger);
    if (!m) return false;
    *m = Mapping{};
    m->mapped = true;
    m->axis = true;
    m->control = positiveControl;
    m->negativeControl = negativeControl;
    m->source = &device;
    m->options = options;
    return true;
}

bool VInputMap::_MapControlValue(int trigger, int alternative, VInputDevice& device, unsigned controlValue,
                                 bool singleHit, float repeatInterval) {
    // Any negative alternative asks for the first free slot, not just -1; a given one is
    // overwritten.
    Mapping* m = alternative < 0 ? _FirstFree(trigger) : _At(trigger, alternative);
    if (!m) return false;
    *m = Mapping{};
    m->mapped = true;
    // Splits the value: 0x20041 gives control 0x41 and modifiers 0x20000. The control must lose
    // the high bits, as the device reads 0 for ids of 512 and above.
    m->control = controlValue & 0xFFFFu;
    m->modifiers = controlValue & 0xFFFF0000u;
    m->singleHit = singleHit;
    m->source = &device;
    m->options.bOnceOnKeyDown = singleHit;
    m->options.fHoldTime = repeatInterval;
    return true;
}

bool VInputMap::MapInputDeviceControlValueSingleHit(int trigger, int alternative, VInputDevice& device,
                                                    unsigned controlValue, int singleHit, int) {
    return _MapControlValue(trigger, alternative, device, controlValue, singleHit != 0, 0.0f);
}

bool VInputMap::MapInputDeviceControlValue(int trigger, int alternative, VInputDevice& device, unsigned controlValue,
                                           float repeatInterval, int, bool) {
    return _MapControlValue(trigger, alternative, device, controlValue, false, repeatInterval);
}

unsigned VInputMap::GetMappedControl(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    // 0 can also be a mapped control's id; IsMapped tells the two cases apart.
    return m && m->mapped ? m->control : 0;
}

unsigned VInputMap::GetMappedNegativeControl(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    return m && m->mapped && m->axis ? m->negativeControl : 0;
}

const VInputDevice* VInputMap::GetMappedDevice(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    return m && m->mapped ? m->source : nullptr;
}

const VInputOptions* VInputMap::GetMappedOptions(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    // Points into the map's own slot: the table is never resized, so the address holds for the
    // map's life, but remapping or clearing the slot changes what it shows.
    return m && m->mapped ? &m->options : nullptr;
}

bool VInputMap::IsMapped(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    return m && m->mapped;
}

float VInputMap::_Value(const Mapping& m) {
    if (!m.mapped || !m.source) return 0.0f;
    // Any modifier bit, including the "none" bit 0x10000, selects this exact match. With 0x10000
    // neither Shift nor Control is wanted, so holding either one blocks the key; Alt blocks it in
    // every case. The result is 0 or 1, without dead zone or sensitivity.
    if (m.modifiers != 0) {
        const bool shift = m.source->GetControlValue(CT_KB_SHIFT) != 0.0f;
        const bool ctrl = m.source->GetControlValue(CT_KB_CTRL) != 0.0f;
        const bool alt = m.source->GetControlValue(CT_KB_ALT) != 0.0f;
        const bool wantShift = (m.modifiers & kControlValueShift) != 0;
        const bool wantCtrl = (m.modifiers & kControlValueCtrl) != 0;
        const bool down = m.source->GetControlValue(m.control) != 0.0f;
        const bool match = down && shift == wantShift && ctrl == wantCtrl && !alt;
        if (!m.singleHit) return match ? 1.0f : 0.0f;
        // Any mismatch arms the next hit, so releasing and pressing just the modifier while the
        // key stays down counts as a new press.
        if (!match) {
            m.hitSeen = false;
            return 0.0f;
        }
        // The first read consumes the hit: a second reader of the trigger during the same press
        // gets 0.
        if (m.hitSeen) return 0.0f;
        m.hitSeen = true;
        return 1.0f;
    }
    float value = m.source->GetControlValue(m.control);
    if (m.axis) value -= m.source->GetControlValue(m.negativeControl);
    // The dead zone applies to the axis difference, not to each control: 0.25 less 1.0 is -0.75,
    // and a sensitivity of 2 makes it -1.5. The result is not clamped.
    if (std::fabs(value) <= m.options.fDeadZone) return 0.0f;
    return value * m.options.fSensitivity;
}

float VInputMap::GetTriggerState(int trigger) const {
    float best = 0.0f;
    for (int a = 0; a < m_iAlternatives; ++a) {
        const Mapping* m = _At(trigger, a);
        if (!m) return 0.0f;
        const float value = _Value(*m);
        // The sign survives, and on equal magnitudes the lower alternative wins: 1.0 followed by
        // -1.0 gives 1.0. The loop has no early exit, so every alternative's single-hit state is
        // updated on each call.
        if (std::fabs(value) > std::fabs(best)) best = value;
    }
    return best;
}

void VInputMap::Clear(int trigger, int alternative) {
    for (int t = 0; t < m_iTriggers; ++t) {
        // An index that is neither -1 nor in range matches nothing, so the call then clears
        // nothing.
        if (trigger != -1 && t != trigger) continue;
        for (int a = 0; a < m_iAlternatives; ++a) {
            if (alternative != -1 && a != alternative) continue;
            Mapping& m = *_At(t, a);
            // Empty slots are not counted, nor are mappings replaced by a new MapTrigger call.
            if (m.mapped) ++m_iCleared;
            m = Mapping{};
        }
    }
}

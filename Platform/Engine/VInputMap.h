#pragma once
// An input map: a fixed number of triggers, each with a fixed number of
// alternative controls mapped to it. Clear forgets mappings: one alternative
// of one trigger, or with -1 every trigger or every alternative.
#include <vector>

class VInputMap {
public:
    VInputMap(int numTriggers, int numAlternatives);
    VInputMap(const VInputMap&) = delete;
    VInputMap& operator=(const VInputMap&) = delete;

    int GetNumTriggers() const { return m_iTriggers; }
    int GetNumAlternatives() const { return m_iAlternatives; }
    // Maps a control of a device to (trigger, alternative); false when either
    // index is out of range. The device is a plain tag here.
    bool MapTrigger(int trigger, int alternative, int device, unsigned control);
    // The mapped control, or 0 with no mapping or an index out of range.
    unsigned GetMappedControl(int trigger, int alternative) const;
    bool IsMapped(int trigger, int alternative) const;
    // Clears one alternative of one trigger; -1 stands for all of them.
    void Clear(int trigger = -1, int alternative = -1);
    // The number of mappings cleared by Clear so far.
    int GetClearedCount() const { return m_iCleared; }

private:
    struct Mapping {
        bool mapped = false;
        int device = 0;
        unsigned control = 0;
    };
    Mapping* _At(int trigger, int alternative);
    const Mapping* _At(int trigger, int alternative) const;

    int m_iTriggers;
    int m_iAlternatives;
    int m_iCleared = 0;
    std::vector<Mapping> m_mappings;
};

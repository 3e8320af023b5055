#pragma once
// A collection of engine objects (no references held): the engine's lists of
// entities for a purpose, such as everything a manager has placed.
#include <algorithm>
#include <vector>

class VisTypedEngineObject_cl;

class VisRenderCollection_cl {
public:
    void AppendEntry(VisTypedEngineObject_cl* object) {
        if (object) m_Entries.push_back(object);
    }
    // Removes the first entry of the object; false when it is not listed.
    bool Remove(VisTypedEngineObject_cl* object) {
        auto it = std::find(m_Entries.begin(), m_Entries.end(), object);
        if (it == m_Entries.end()) return false;
        m_Entries.erase(it);
        return true;
    }
    bool Contains(const VisTypedEngineObject_cl* object) const {
        return std::find(m_Entries.begin(), m_Entries.end(), object) != m_Entries.end();
    }
    void Clear() { m_Entries.clear(); }
    int GetNumEntries() const { return static_cast<int>(m_Entries.size()); }
    VisTypedEngineObject_cl* GetEntry(int index) const {
        return index >= 0 && index < GetNumEntries() ? m_Entries[static_cast<size_t>(index)] : nullptr;
    }

private:
    std::vector<VisTypedEngineObject_cl*> m_Entries;
};

class VisBaseEntity_cl;

// A collection of entities (no references held), kept in insertion order;
// the trace against entities walks one.
class VisEntityCollection_cl {
public:
    void AppendEntry(VisBaseEntity_cl* entity) {
        if (entity) m_Entries.push_back(entity);
    }
    // Removes the first entry of the entity; false when it is not listed.
    bool Remove(VisBaseEntity_cl* entity) {
        auto it = std::find(m_Entries.begin(), m_Entries.end(), entity);
        if (it == m_Entries.end()) return false;
        m_Entries.erase(it);
        return true;
    }
    void RemoveAt(int index) {
        if (index >= 0 && index < GetNumEntries()) m_Entries.erase(m_Entries.begin() + index);
    }
    bool Contains(const VisBaseEntity_cl* entity) const {
        return std::find(m_Entries.begin(), m_Entries.end(), entity) != m_Entries.end();
    }
    void Clear() { m_Entries.clear(); }
    int GetNumEntries() const { return static_cast<int>(m_Entries.size()); }
    VisBaseEntity_cl* GetEntry(int index) const {
        return index >= 0 && index < GetNumEntries() ? m_Entries[static_cast<size_t>(index)] : nullptr;
    }

private:
    std::vector<VisBaseEntity_cl*> m_Entries;
};

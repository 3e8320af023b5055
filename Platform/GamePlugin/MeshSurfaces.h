#pragma once
// What the renderer would hold for the named materials of one entity's mesh:
// the diffuse texture, the second texture layer, the dye material switched
// on, and the surfaces hidden. The stand-in keeps the names so that callers
// (and tests) can read back what an entity shows.
#include <map>
#include <set>
#include <string>

class MeshSurfaces {
public:
    void SetTexture(const std::string& material, const std::string& file) { m_diffuse[material] = file; }
    void SetTexture2(const std::string& material, const std::string& file) { m_second[material] = file; }
    // Empty when the material never received one.
    const std::string& GetTexture(const std::string& material) const { return Find(m_diffuse, material); }
    const std::string& GetTexture2(const std::string& material) const { return Find(m_second, material); }
    void ShowSurface(const std::string& material, bool show) {
        if (show)
            m_hidden.erase(material);
        else
            m_hidden.insert(material);
    }
    bool IsSurfaceShown(const std::string& material) const { return m_hidden.count(material) == 0; }
    void Clear() {
        m_diffuse.clear();
        m_second.clear();
        m_hidden.clear();
    }

private:
    static const std::string& Find(const std::map<std::string, std::string>& map, const std::string& key) {
        static const std::string kEmpty;
        auto it = map.find(key);
        return it == map.end() ? kEmpty : it->second;
    }
    std::map<std::string, std::string> m_diffuse;
    std::map<std::string, std::string> m_second;
    std::set<std::string> m_hidden;
};

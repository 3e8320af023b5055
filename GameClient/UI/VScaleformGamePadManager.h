#pragma once
// The game-pad navigation layout of the windows: the panel whose navigation
// is active and the position of its focused button (in the 1920 x 1080
// movie space; the movies report it, tests set it).
#include <map>
#include <string>

class VScaleformGamePadManager {
public:
    static VScaleformGamePadManager& GetInstance() {
        static VScaleformGamePadManager instance;
        return instance;
    }
    bool LoadLayout(const char* xmlPath) { (void)xmlPath; return true; }
    void Release() {}
    void SetActivePanel(const std::string& name) { m_strActive = name; }
    const std::string& GetActivePanel() const { return m_strActive; }
    bool GetFocusPosition(const std::string& name, float& x, float& y) const {
        const auto it = m_Focus.find(name);
        if (it == m_Focus.end()) return false;
        x = it->second.first, y = it->second.second;
        return true;
    }
    void SetFocusPosition(const std::string& name, float x, float y) { m_Focus[name] = {x, y}; }
    // The size of a panel's navigation rectangle (0 x 0 when it has none).
    void GetEntrySize(const std::string& name, int& width, int& height) const {
        const auto it = m_Size.find(name);
        width = it == m_Size.end() ? 0 : it->second.first;
        height = it == m_Size.end() ? 0 : it->second.second;
    }
    void SetEntrySize(const std::string& name, int width, int height) { m_Size[name] = {width, height}; }
    void Reset() {
        m_strActive.clear();
        m_Focus.clear();
        m_Size.clear();
    }

private:
    std::string m_strActive;
    std::map<std::string, std::pair<float, float>> m_Focus;
    std::map<std::string, std::pair<int, int>> m_Size;
};

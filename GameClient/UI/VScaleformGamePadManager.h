#pragma once
// The game-pad navigation layout of the windows: the panel whose navigation
// is active and the position of its focused button (in the 1920 x 1080
// movie space; the movies report it, tests set it).
#include <map>
#include <string>
#include <utility>
#include <vector>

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
        m_Buttons.clear();
    }

    // ---- Focus rectangles a window lays out for the pad, by group name and
    // index (the layout file's navigation reads them once it is built).
    struct PadButton {
        int kind = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const PadButton&) const = default;
    };
    void AddButton(const std::string& group, int index, int kind, int x, int y, int width, int height) {
        m_Buttons[{group, index}].push_back({kind, x, y, width, height});
    }
    void RemoveButton(const std::string& group, int index) { m_Buttons.erase({group, index}); }
    // The rectangles of a group, in the order they were added.
    std::vector<PadButton> GetButtons(const std::string& group, int index) const {
        const auto it = m_Buttons.find({group, index});
        return it == m_Buttons.end() ? std::vector<PadButton>{} : it->second;
    }

private:
    std::map<std::pair<std::string, int>, std::vector<PadButton>> m_Buttons;
    std::string m_strActive;
    std::map<std::string, std::pair<float, float>> m_Focus;
    std::map<std::string, std::pair<int, int>> m_Size;
};

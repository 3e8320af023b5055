#pragma once
// The game-pad navigation layout of the windows. For every window (a panel,
// named like the window's movie value): its bounds and offset in the
// 1920 x 1080 layout space and the focus rectangles of its buttons, grouped
// by group id. The layout comes from "GUI/GamePad/GamePadData.xml" (loaded
// once at start-up) and five built-in panels; windows add and remove button
// groups while they run. A window that takes the pad makes its panel the
// active one; the play scene then reads the active panel's name, bounds and
// focus position.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VString.h"

class TiXmlElement;

class VScaleformGamePadManager : public IVisCallbackHandler_cl {
public:
    static constexpr const char* kLayoutFile = "GUI/GamePad/GamePadData.xml";

    struct Button {
        VString name;
        int groupId = 0;
        bool defaultFocus = false;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    struct PanelEntry {
        VString keyName;
        VString panelName;
        // An empty box until the file or the caller gives one.
        float left, top, right, bottom;
        float offsetX = 0.0f, offsetY = 0.0f;
        int defaultGroup = 0;
        int dynamicMinGroup = -1, dynamicMaxGroup = -1;
        std::map<int, std::vector<Button>> groups;
        PanelEntry();
    };

    static VScaleformGamePadManager& GetInstance() {
        static VScaleformGamePadManager instance;
        return instance;
    }
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {}

    // Reads the file's panels (bounded: at most 4096 characters of name,
    // the document size of the XML reader), then adds the built-in panels.
    // False for an empty name or a file that is missing or does not parse;
    // the built-in panels are added all the same.
    virtual bool LoadLayout(const char* fileName);
    // Parses a layout text into panels (the file's part of LoadLayout).
    bool ReadLayoutText(const char* text, std::size_t length);
    // Appends a panel of that name (both names), offset 0, default group 0;
    // a null or empty name is ignored.
    void AddPanel(const char* name, float left, float top, float right, float bottom, int dynamicMinGroup,
                  int dynamicMaxGroup);
    // Appends "Button<n>" (n its 1-based position) to a group of a panel;
    // the button at `defaultFocusPosition` takes the default focus. Nothing
    // for a panel that does not exist.
    void AddButton(const char* panel, int group, int defaultFocusPosition, float x, float y, float width,
                   float height);
    void RemoveButtons(const char* panel, int group);
    // The panel becomes active with its default group (-1 when that group
    // holds no button); a name no panel has leaves nothing active.
    void SetActivePanel(const std::string& name);
    const std::string& GetActivePanel() const { return m_strActive; }
    // The centre of the active group's default-focus button of the panel,
    // (0, 0) without one; false when no panel has the name.
    bool GetFocusPosition(const std::string& name, float& x, float& y) const;
    // The first panel of the name, in list order; null when none.
    PanelEntry* FindEntry(const std::string& name);
    const PanelEntry* FindEntry(const std::string& name) const;
    // The size of a panel's bounds (0 x 0 without the panel or bounds).
    void GetEntrySize(const std::string& name, int& width, int& height) const;
    // The buttons of a panel's group, in order (empty when none).
    std::vector<Button> GetButtons(const std::string& panel, int group) const;
    std::size_t GetPanelCount() const { return m_Panels.size(); }
    // Deletes every panel and empties the active panel.
    virtual void Clear();
    void Release() { Clear(); }

    // The active group; the cash-shop and infinite-tower windows write it.
    int m_iActiveGroup = -1;

private:
    void _AddBuiltInPanels();
    void _ReadPanel(TiXmlElement* element);

    std::vector<std::unique_ptr<PanelEntry>> m_Panels;
    std::string m_strActive;
};

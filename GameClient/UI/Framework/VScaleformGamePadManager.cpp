/*
 * Holds the focus layout that a game pad moves through, as a list of panels with button groups
 * keyed by id. LoadLayout fills the list from XML and then from a fixed table, and AddPanel,
 * AddButton and RemoveButtons change it at run time. Lookups go through FindEntry, which takes the
 * first panel with the key, so the order of insertion decides between duplicates. SetActivePanel
 * picks the group that GetFocusPosition later searches, and that group is one shared value rather
 * than one per panel.
 */
#include "UI/Framework/VScaleformGamePadManager.h"

#include <cfloat>
#include <climits>
#include <cstring>

#include "Engine/VisFile.h"
#include "Engine/VisXml.h"
#include "UI/Dialog/Map/CMapDataManager.h"

namespace {
constexpr std::size_t kPadLayoutNameChars = 4096;

struct BuiltInPadPanel {
    const char* name;
    float left, top, right, bottom;
    int dynamicMin, dynamicMax;
};
// The last two numbers are the dynamic group range; -1 is also what a panel has when nothing sets
// it.
constexpr BuiltInPadPanel kBuiltInPadPanels[] = {
    {"MessageBox", 725, 455, 1295, 625, -1, -1},  {"ContextMenu", 0, 0, 91, 300, -1, -1},
    {"RewardPopup", 0, 179, 1920, 900, -1, -1},   {"InfiniteTower", 0, 0, 1920, 1080, 0, 2},
    {"CashShop", 0, 0, 1920, 1080, 0, 12},
};
}  // namespace

// The box starts inside out, with right below left, which GetEntrySize recognises and reports as 0
// x 0.
VScaleformGamePadManager::PanelEntry::PanelEntry() : left(FLT_MAX), top(FLT_MAX), right(-FLT_MAX), bottom(-FLT_MAX) {}

// Panels are appended and the old ones stay, so a reload needs Clear first. The file is read
// before the built-in table, hence a "CashShop" panel in the file is found ahead of the built-in
// one.
bool VScaleformGamePadManager::LoadLayout(const char* fileName) {
    bool loaded = false;
    if (fileName && *fileName) {
        // strnlen stops at the limit, so a longer name is cut there and no more of it is read.
        std::string name(fileName, strnlen(fileName, kPadLayoutNameChars));
        const std::string path = MapDataPath::WithExtension(name, "xml");
        std::string text;
        loaded = VisFile_cl::Exists(path.c_str()) &&
                 VisFile_cl::LoadFile(path.c_str(), text, TiXmlDocument::kMaxFileBytes) &&
                 ReadLayoutText(text.data(), text.size());
    }
    // The built-in panels are there whether the file was read or not.
    _AddBuiltInPanels();
    m_strActive.clear();
    return loaded;
}

bool VScaleformGamePadManager::ReadLayoutText(const char* text, std::size_t length) {
    TiXmlDocument document;
    if (!text || !document.Parse(text, length)) return false;
    TiXmlElement* root = document.RootElement();
    if (!root) return false;
    // Other elements under the root are skipped. A document that parses but has no panels still
    // counts as read.
    for (TiXmlElement* child = root->FirstChildElement("ScaleformPanel"); child;
         child = child->NextSiblingElement("ScaleformPanel"))
        _ReadPanel(child);
    return true;
}

void VScaleformGamePadManager::_ReadPanel(TiXmlElement* element) {
    auto entry = std::make_unique<PanelEntry>();
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    XMLHelper::Exchange_Float(element, "OffsetX", entry->offsetX, false);
    XMLHelper::Exchange_Float(element, "OffsetY", entry->offsetY, false);
    XMLHelper::Exchange_Float(element, "BoundsLeft", left, false);
    XMLHelper::Exchange_Float(element, "BoundsTop", top, false);
    XMLHelper::Exchange_Float(element, "BoundsRight", right, false);
    XMLHelper::Exchange_Float(element, "BoundsBottom", bottom, false);
    entry->left = left, entry->top = top, entry->right = right, entry->bottom = bottom;
    XMLHelper::Exchange_VString(element, "OriginalName", entry->keyName, false);
    XMLHelper::Exchange_VString(element, "PanelName", entry->panelName, false);
    int group = 0;
    XMLHelper::Exchange_Int(element, "GroupID", group, false);
    // A negative default group becomes 0, while the groups of the buttons below are taken as they
    // stand.
    entry->defaultGroup = group < 0 ? 0 : group;
    // The reader writes 0 for a missing attribute: these keep -1 then.
    if (int value = 0; XMLHelper::Exchange_Int(element, "DynamicMinGroupID", value, false)) entry->dynamicMinGroup = value;
    if (int value = 0; XMLHelper::Exchange_Int(element, "DynamicMaxGroupID", value, false)) entry->dynamicMaxGroup = value;
    // Any child element counts as a button, whatever its tag, and file order becomes the order
    // within the group.
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Each button starts from its own defaults: an attribute it lacks
        // never takes the previous button's value.
        Button button;
        int buttonGroup = 0, focus = 0;
        XMLHelper::Exchange_Float(child, "BoundsLeft", button.left, false);
        XMLHelper::Exchange_Float(child, "BoundsTop", button.top, false);
        XMLHelper::Exchange_Float(child, "BoundsRight", button.right, false);
        XMLHelper::Exchange_Float(child, "BoundsBottom", button.bottom, false);
        XMLHelper::Exchange_Int(child, "GroupID", buttonGroup, false);
        XMLHelper::Exchange_VString(child, "OriginalName", button.name, false);
        XMLHelper::Exchange_Int(child, "DefaultFocusd", focus, false);
        button.groupId = buttonGroup;
        button.defaultFocus = focus != 0;
        entry->groups[buttonGroup].push_back(std::move(button));
    }
    m_Panels.push_back(std::move(entry));
}

void VScaleformGamePadManager::_AddBuiltInPanels() {
    for (const BuiltInPadPanel& p : kBuiltInPadPanels)
        AddPanel(p.name, p.left, p.top, p.right, p.bottom, p.dynamicMin, p.dynamicMax);
}

void VScaleformGamePadManager::AddPanel(const char* name, float left, float top, float right, float bottom,
                                        int dynamicMinGroup, int dynamicMaxGroup) {
    if (!name || !*name) return;
    auto entry = std::make_unique<PanelEntry>();
    entry->keyName = name;
    entry->panelName = name;
    entry->left = left, entry->top = top, entry->right = right, entry->bottom = bottom;
    entry->dynamicMinGroup = dynamicMinGroup;
    entry->dynamicMaxGroup = dynamicMaxGroup;
    m_Panels.push_back(std::move(entry));
}

void VScaleformGamePadManager::AddButton(const char* panel, int group, int defaultFocusPosition, float x, float y,
                                         float width, float height) {
    if (!panel) return;
    PanelEntry* entry = FindEntry(panel);
    if (!entry) return;
    std::vector<Button>& buttons = entry->groups[group];
    // The count before the append is the new button's 0-based position. With two buttons present n
    // is 2, so the new one is "Button3" and takes the focus if defaultFocusPosition is 2. A caller
    // can therefore pass the same position for a whole row.
    const int n = static_cast<int>(buttons.size());
    Button button;
    button.name.Format("Button%d", n + 1);
    button.groupId = group;
    button.defaultFocus = n == defaultFocusPosition;
    button.left = x, button.top = y, button.right = x + width, button.bottom = y + height;
    buttons.push_back(std::move(button));
}

void VScaleformGamePadManager::RemoveButtons(const char* panel, int group) {
    if (!panel) return;
    // The whole group goes, so the next AddButton to it starts again at "Button1".
    if (PanelEntry* entry = FindEntry(panel)) entry->groups.erase(group);
}

void VScaleformGamePadManager::SetActivePanel(const std::string& name) {
    // Reset before the lookup, so an unknown name leaves neither a panel nor a group behind.
    m_iActiveGroup = -1;
    m_strActive.clear();
    const PanelEntry* entry = FindEntry(name);
    if (!entry) return;
    // A panel whose default group is empty still becomes active, with group -1, until someone
    // writes m_iActiveGroup.
    for (const auto& [id, buttons] : entry->groups)
        if (id == entry->defaultGroup && !buttons.empty()) m_iActiveGroup = id;
    m_strActive = name;
}

bool VScaleformGamePadManager::GetFocusPosition(const std::string& name, float& x, float& y) const {
    x = y = 0.0f;
    const PanelEntry* entry = FindEntry(name);
    if (!entry) return false;
    // The group belongs to the active panel even when another panel's name is asked for. True with
    // (0, 0) therefore means the panel exists but has no default focus in that group.
    const auto it = entry->groups.find(m_iActiveGroup);
    if (it == entry->groups.end()) return true;
    for (const Button& button : it->second) {
        if (!button.defaultFocus) continue;
        // A button from 100 to 300 across and 40 to 80 down gives (200, 60).
        x = (button.left + button.right) / 2.0f;
        y = (button.top + button.bottom) / 2.0f;
        break;
    }
    return true;
}

// The pointer stays valid while panels are added, since the list moves the unique_ptrs and not the
// entries; Clear ends it.
VScaleformGamePadManager::PanelEntry* VScaleformGamePadManager::FindEntry(const std::string& name) {
    for (const std::unique_ptr<PanelEntry>& entry : m_Panels)
        if (name == entry->keyName.AsChar()) return entry.get();
    return nullptr;
}

const VScaleformGamePadManager::PanelEntry* VScaleformGamePadManager::FindEntry(const std::string& name) const {
    // The cast lets both forms share one search, which changes nothing.
    return const_cast<VScaleformGamePadManager*>(this)->FindEntry(name);
}

void VScaleformGamePadManager::GetEntrySize(const std::string& name, int& width, int& height) const {
    width = height = 0;
    const PanelEntry* entry = FindEntry(name);
    if (!entry || entry->right < entry->left || entry->bottom < entry->top) return;
    // A layout file may place buttons anywhere; a span beyond what an int holds is kept at the largest.
    const auto span = [](float low, float high) {
        // Computed in double, because converting a value too large for an int is undefined. The
        // built-in "MessageBox" gives 1295 - 725 = 570 by 625 - 455 = 170.
        const double size = static_cast<double>(high) - static_cast<double>(low);
        return size >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    };
    width = span(entry->left, entry->right);
    height = span(entry->top, entry->bottom);
}

std::vector<VScaleformGamePadManager::Button> VScaleformGamePadManager::GetButtons(const std::string& panel,
                                                                                  int group) const {
    const PanelEntry* entry = FindEntry(panel);
    if (!entry) return {};
    // find rather than the index operator, which would create the missing group and cannot be used
    // on a const map.
    const auto it = entry->groups.find(group);
    return it == entry->groups.end() ? std::vector<Button>{} : it->second;
}

void VScaleformGamePadManager::Clear() {
    // The built-in panels go too and come back with the next LoadLayout.
    m_Panels.clear();
    m_strActive.clear();
    m_iActiveGroup = -1;
}

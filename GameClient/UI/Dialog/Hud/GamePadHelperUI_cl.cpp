#include "UI/Dialog/Hud/GamePadHelperUI_cl.h"

#include <strings.h>

#include <cctype>

#include "Engine/VInputManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CONTROLKEYINFO.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(GamePadHelperUI_cl);

namespace {

struct HelperKey {
    const char* name;
    int key;
};
// In this order; the first match wins.
constexpr HelperKey kHelperKeys[] = {
    {"NpcTalk", 201},   {"Status", 202},     {"Equip", 203},       {"Inventory", 204},  {"Achievement", 205},
    {"Shop", 206},      {"Quest", 207},      {"Memorial", 208},    {"Community", 209},  {"Skill", 210},
    {"Option", 211},    {"Bank", 212},       {"Upgrade", 213},     {"Production", 214}, {"Socket", 215},
    {"MazeEnter", 217}, {"MessageBox", 300}, {"ContextMenu", 301}, {"SystemMenu", 216}, {"menu", 200},
};

bool SameIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

std::span<const UICallbackEntry> GamePadHelperUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGamepad"),
    };
    return kTable;
}

int GamePadHelperUI_cl::FindHelperKey(const std::string& name) {
    if (name.empty()) return -1;
    for (const HelperKey& row : kHelperKeys)
        if (SameIgnoringCase(name, row.name)) return row.key;
    return -1;
}

int GamePadHelperUI_cl::PadStyleOf(const std::string& deviceName) {
    std::string lowered = deviceName;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.find("xbox") != std::string::npos || lowered.find("edge") != std::string::npos) return 2;
    if (lowered.find("vantoro") != std::string::npos) return 0;
    return 1;
}

void GamePadHelperUI_cl::SetHelperName(const std::string& name) {
    if (name.empty()) return;
    if (!m_strHelperName.empty() && SameIgnoringCase(m_strHelperName, name.c_str())) return;
    m_strHelperName = name;
    if (!IsLoaded() && !(GetFlags() & UI_FLAG_TOGGLE_RESERVED)) {
        // The guide is shown once the movie is there.
        ReserveToggle(2, kHudPosition, nullptr);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudPosition);
        return;
    }
    if (IsLoaded()) ShowGuide();
}

void GamePadHelperUI_cl::ProcessToggleReservation() {
    if (!m_strHelperName.empty()) ShowGuide();
}

void GamePadHelperUI_cl::Destroy() {
    InGameWindow_cl::Destroy();
    m_bShown = false;
    m_strHelperName.clear();
}

void GamePadHelperUI_cl::SetVisible(bool show) {
    if (show == m_bShown) return;
    m_bShown = show;
    InvokeRoot("SetPadUIVisible", {show});
    if (!show) m_strHelperName.clear();
}

void GamePadHelperUI_cl::ShowGuide() {
    const int key = FindHelperKey(m_strHelperName);
    if (key < 0) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    for (Entry& entry : m_Entries) entry = Entry{};
    InvokeRoot("SetTitle", {L"Game Pad Helper"});
    InvokeRoot("SetPadType", {static_cast<double>(PadStyleOf(VInputManagerPC::GetPad(0).GetName()))});

    const TB_CONTROLKEYINFO* row = nullptr;
    for (const TB_CONTROLKEYINFO& candidate : CTableManager::GetTable<TB_CONTROLKEYINFO>())
        if (candidate.key == key) row = &candidate;
    if (!row) {
        SetVisible(false);
        return;
    }
    const std::uint16_t codes[kLineCount] = {row->keyCodes[0], row->keyCodes[1], row->keyCodes[2], row->keyCodes[3], row->keyCodes[4], row->keyCodes[5]};
    const std::uint16_t texts[kLineCount] = {row->texts[0], row->texts[1], row->texts[2], row->texts[3], row->texts[4], row->texts[5]};
    int n = 0;
    for (int j = 0; j < kLineCount; ++j) {
        if (codes[j] == 0) continue;
        m_Entries[static_cast<std::size_t>(n)] = Entry{codes[j], GetUITextW(texts[j])};
        ++n;
    }
    // Every line of the row is sent, one to six (a full row of six is a
    // guide like any other).
    if (n < 1 || n > kLineCount) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (int i = 0; i < n; ++i) args->Add(static_cast<double>(m_Entries[static_cast<std::size_t>(i)].code));
    for (int i = 0; i < n; ++i) args->Add(m_Entries[static_cast<std::size_t>(i)].text.c_str());
    root->Invoke("SetGamePad", args.GetPtr());
}

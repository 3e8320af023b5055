// The head-up display's world markers: the interaction marker of the
// nearest usable thing with the key to press, the cultivated plants'
// markers, coin notices and the buff-gain text, all on the in-game movie's
// root value "InGamePanel" at stage coordinates.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;

constexpr int kMarkerKeyAction = 28;
constexpr std::uint32_t kMarkerUserText = 1614;
constexpr std::uint32_t kMarkerNoTimeText = 20401;
constexpr std::uint32_t kCoinText = 3113;

// Label texts by marker kind; other kinds have none.
struct MarkerLabel {
    std::uint32_t kind;
    std::uint32_t textId;
};
constexpr MarkerLabel kMarkerLabels[] = {{0, 700}, {1, 581}, {2, 29061}, {3, 29061}, {4, 34009}, {5, 34037}};

// The kind's label as held by the text table ("" without one).
const wchar_t* MarkerLabelTextW(std::uint32_t kind) {
    for (const MarkerLabel& label : kMarkerLabels)
        if (label.kind == kind) {
            const TB_UI_STRING* row = CTableManager::FindUIString(label.textId);
            return row ? row->text.c_str() : L"";
        }
    return L"";
}

// The in-game movie's root value "InGamePanel" (a copy, so that calls into
// the movie may bind values), or undefined; the look-up allocates nothing.
Value MarkerRoot() {
    const InGamePanel_cl* panel = GetInGamePanel();
    const Value* root = panel ? panel->FindMovieValue(panel->GetRootValueName()) : nullptr;
    return root ? *root : Value();
}

bool InvokeMarkerRoot(const Value& root, const char* function, std::initializer_list<Value> args) {
    return root.Invoke(function, nullptr, args.begin(), static_cast<unsigned>(args.size()));
}

// The serial as decimal text into the buffer; the number of units written.
std::size_t WriteDropSerial(wchar_t (&buffer)[24], std::int64_t serial) {
    // The magnitude as unsigned, so that the most negative serial is exact.
    std::uint64_t magnitude =
        serial < 0 ? ~static_cast<std::uint64_t>(serial) + 1u : static_cast<std::uint64_t>(serial);
    wchar_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    std::size_t length = 0;
    if (serial < 0) buffer[length++] = L'-';
    while (count > 0) buffer[length++] = digits[--count];
    buffer[length] = L'\0';
    return length;
}

// The stage point of a screen point; false while the video size is
// unknown (the point has no place on the stage yet).
bool MarkerStagePoint(const HeadUpDisplay_cl& hud, float x, float y, double& stageX, double& stageY) {
    float sx = 0.0f, sy = 0.0f;
    if (!hud.ScreenToStage(x, y, sx, sy)) return false;
    stageX = sx, stageY = sy;
    return true;
}

// The six extras of a social item's marker; false when its object or row is
// missing or the object is not active.
bool SocialItemExtras(std::int64_t serial, std::wstring& label, std::vector<Value>& extras) {
    if (!g_pObjectMng) return false;
    const CSocialItemObject* item = g_pObjectMng->GetSocialItemObject(static_cast<std::uint32_t>(serial));
    if (!item || !item->IsUsable()) return false;
    const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(item->GetSocialItemId());
    if (!row) return false;
    std::string icon, mask;
    if (row->kind == 3) {
        if (const CMoverEx* user = g_pObjectMng->GetMoverObject(item->GetOwnerID()))
            label = FormatUITextW(kMarkerUserText, {user->GetNameW()});
    } else if (const TB_ITEM* itemRow = CTableManager::FindItem(item->GetItemId())) {
        if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(itemRow->scriptId))
            icon = UIManager::WideToUTF8String(script->iconName + L".png");
        mask = UIManager::WideToUTF8String(UIManager::GetSlotMaskIconPathW(itemRow->grade));
    }
    const std::int64_t seconds = item->GetRemainTime() / 1000;
    const std::int64_t hours = seconds / 3600, minutes = (seconds % 3600) / 60;
    std::wstring remaining;
    if (hours > 0 || minutes > 0) {
        char text[48];
        std::snprintf(text, sizeof(text), "%02" PRId64 ":%02" PRId64, hours, minutes);
        remaining.assign(text, text + std::char_traits<char>::length(text));
    } else {
        remaining = GetUITextW(kMarkerNoTimeText);
    }
    extras = {Value(icon), Value(mask), Value(remaining), Value(item->IsUser(item->GetOwnerID())),
              Value(static_cast<int>(item->GetUserCount())), Value(item->GetMaxUsers())};
    return true;
}

}  // namespace

std::wstring HeadUpDisplay_cl::DropTargetSerialText(std::int64_t serial) {
    wchar_t text[24];
    const std::size_t length = WriteDropSerial(text, serial);
    return std::wstring(text, length);
}

void HeadUpDisplay_cl::SetDropTarget(std::uint32_t kind, float x, float y, std::int64_t serial) {
    std::wstring socialLabel;
    std::vector<Value> extras;
    if (kind == 3) {
        socialLabel = MarkerLabelTextW(kind);
        if (!SocialItemExtras(serial, socialLabel, extras)) return;
    }
    // The local player's marker code reads what it has shown; a removed
    // marker's entry is reused, so that a marker made anew allocates nothing.
    const DropTargetMarker marker{static_cast<int>(kind), x, y, false};
    DropTargetMarker* held = nullptr;
    if (auto it = m_DropTargets.find(serial); it != m_DropTargets.end()) {
        it->second = marker;
        held = &it->second;
    } else if (!m_SpareDropTarget.empty()) {
        m_SpareDropTarget.key() = serial;
        m_SpareDropTarget.mapped() = marker;
        held = &m_DropTargets.insert(std::move(m_SpareDropTarget)).position->second;
        m_SpareDropTarget = {};
    } else {
        held = &m_DropTargets.emplace(serial, marker).first->second;
    }
    const Value root = MarkerRoot();
    if (root.IsUndefined()) return;
    double stageX = 0.0, stageY = 0.0;
    if (!MarkerStagePoint(*this, x, y, stageX, stageY)) return;
    held->sent = true;
    const std::wstring key = COptionManager::GetInstance().GetKeyText(kMarkerKeyAction);
    wchar_t text[24];
    WriteDropSerial(text, serial);
    // Kept values whose text room is reused, as for the marker's moves
    // (fresh ones for a social item's extras or a call from within a call).
    static Value s_TargetArgs[5];
    static bool s_TargetArgsInUse = false;
    std::vector<Value> fresh;
    Value* args = s_TargetArgs;
    const bool kept = extras.empty() && !s_TargetArgsInUse;
    if (!kept) {
        fresh.resize(5 + extras.size());
        args = fresh.data();
    }
    s_TargetArgsInUse = s_TargetArgsInUse || kept;
    args[0].SetStringW(key.c_str());
    args[1].SetStringW(kind == 3 ? socialLabel.c_str() : MarkerLabelTextW(kind));
    args[2] = Value(stageX);
    args[3] = Value(stageY);
    args[4].SetStringW(text);
    for (std::size_t i = 0; i < extras.size(); ++i) args[5 + i] = extras[i];
    root.Invoke("SetDropTarget", nullptr, args, static_cast<unsigned>(5 + extras.size()));
    if (kept) s_TargetArgsInUse = false;
}

void HeadUpDisplay_cl::SetDropTargetPosition(std::int64_t serial, float x, float y) {
    auto it = m_DropTargets.find(serial);
    if (it != m_DropTargets.end()) it->second.x = x, it->second.y = y;
    const Value root = MarkerRoot();
    if (root.IsUndefined()) return;
    double stageX = 0.0, stageY = 0.0;
    if (!MarkerStagePoint(*this, x, y, stageX, stageY)) return;
    // A marker made while its point had no place goes to the movie whole.
    if (it != m_DropTargets.end() && !it->second.sent)
        return SetDropTarget(static_cast<std::uint32_t>(it->second.kind), x, y, serial);
    // The marker moves every frame the player walks: the call's arguments
    // are kept values whose text room is reused (fresh ones only for a call
    // made from within such a call).
    static Value s_PositionArgs[3];
    static bool s_PositionArgsInUse = false;
    Value nestedArgs[3];
    const bool outermost = !s_PositionArgsInUse;
    Value* args = outermost ? s_PositionArgs : nestedArgs;
    s_PositionArgsInUse = true;
    wchar_t text[24];
    WriteDropSerial(text, serial);
    args[0].SetStringW(text);
    args[1] = Value(stageX);
    args[2] = Value(stageY);
    root.Invoke("SetDropTargetPosition", nullptr, args, 3u);
    if (outermost) s_PositionArgsInUse = false;
}

void HeadUpDisplay_cl::RemoveDropTarget(std::int64_t serial) {
    if (auto node = m_DropTargets.extract(serial); !node.empty()) m_SpareDropTarget = std::move(node);
    const Value root = MarkerRoot();
    if (root.IsUndefined()) return;
    wchar_t text[24];
    WriteDropSerial(text, serial);
    static Value s_RemoveArg;
    static bool s_RemoveArgInUse = false;
    if (s_RemoveArgInUse) {
        InvokeMarkerRoot(root, "RemoveDropTarget", {Value(text)});
        return;
    }
    s_RemoveArgInUse = true;
    s_RemoveArg.SetStringW(text);
    root.Invoke("RemoveDropTarget", nullptr, &s_RemoveArg, 1u);
    s_RemoveArgInUse = false;
}

void HeadUpDisplay_cl::RemoveAllDropTarget() {
    m_DropTargets.clear();
    if (const Value root = MarkerRoot(); root.IsDefined()) InvokeMarkerRoot(root, "RemoveAllDropTarget", {});
}

void HeadUpDisplay_cl::SetDropCoin(std::uint32_t amount, float x, float y) {
    const Value root = MarkerRoot();
    if (root.IsUndefined()) return;
    char text[24];
    std::snprintf(text, sizeof(text), "+%u", static_cast<unsigned>(amount));
    double stageX = 0.0, stageY = 0.0;
    if (!MarkerStagePoint(*this, x, y, stageX, stageY)) return;
    InvokeMarkerRoot(root, "SetDropCoin", {Value(std::wstring(text, text + std::char_traits<char>::length(text))),
                                 Value(GetUITextW(kCoinText)), Value(stageX), Value(stageY)});
}

void HeadUpDisplay_cl::SetBuffGetInfo(const std::wstring& text, float x, float y, std::uint32_t colour) {
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return;
    if (m_BuffGetInfos.size() >= kKeptShownRecords) m_BuffGetInfos.erase(m_BuffGetInfos.begin());
    m_BuffGetInfos.push_back(BuffGetInfo{text, x, y, colour});
    const Value root = MarkerRoot();
    if (root.IsUndefined()) return;
    double stageX = 0.0, stageY = 0.0;
    if (!MarkerStagePoint(*this, x, y, stageX, stageY)) return;
    InvokeMarkerRoot(root, "SetBuffGetInfo", {Value(text), Value(stageX), Value(stageY), Value(static_cast<double>(colour))});
}

void HeadUpDisplay_cl::SetCultivationTarget(int id, float x, float y, int value, bool first, bool second) {
    const Value root = MarkerRoot();
    if (root.IsUndefined()) return;
    double stageX = 0.0, stageY = 0.0;
    if (!MarkerStagePoint(*this, x, y, stageX, stageY)) return;
    InvokeMarkerRoot(root, "SetCultivationTarget",
                 {Value(id), Value(stageX), Value(stageY), Value(value), Value(first), Value(second)});
}

void HeadUpDisplay_cl::RemoveCultivationTarget(int id) {
    if (const Value root = MarkerRoot(); root.IsDefined()) InvokeMarkerRoot(root, "RemoveCultivationTarget", {Value(id)});
}

void HeadUpDisplay_cl::RemoveAllCultivationTarget() {
    if (const Value root = MarkerRoot(); root.IsDefined()) InvokeMarkerRoot(root, "RemoveAllCultivationTarget", {});
}

#include "UI/Dialog/Hud/CaptionStringUI_cl.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CUTSCENE_STRING.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(BossStringUI_cl);
QM_REGISTER_INGAME_UI(PrologueStringUI_cl);

namespace {
// The boss the cutscene names when its argument is no number.
constexpr std::uint32_t kCaptionDefaultBoss = 10190034;

}  // namespace

// ---- The boss caption -------------------------------------------------------

std::span<const UICallbackEntry> BossStringUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onSBossStringLoad"),
    };
    return kTable;
}

void BossStringUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("BossStringUI_cl");
}

void BossStringUI_cl::ShowBossString(const wchar_t* text) {
    m_sPendingText = text ? text : L"";
    if (IsLoaded()) {
        InvokeRoot("ShowBossString", {m_sPendingText.c_str()});
        return;
    }
    if (GetFlags() & UI_FLAG_TOGGLE_RESERVED) return;  // the newer text waits in its place
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    ReserveToggle(2, kHudPosition, nullptr);
    panel->LoadDialogUI(kHudPosition);
}

void BossStringUI_cl::ShowBossStringForMonster(std::uint32_t monsterId) {
    const TB_MONSTER* monster = CTableManager::FindMonster(monsterId);
    const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId)
                                              : nullptr;
    ShowBossString(script ? script->text.c_str() : L"");
}

void BossStringUI_cl::ProcessToggleReservation() {
    const std::wstring text = m_sPendingText;
    ShowBossString(text.c_str());
}

// ---- The prologue caption ---------------------------------------------------

std::span<const UICallbackEntry> PrologueStringUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onSPrologueString"),
    };
    return kTable;
}

void PrologueStringUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("PrologueString_cl");
}

void PrologueStringUI_cl::ShowString(std::int32_t number, const wchar_t* text) {
    m_iPendingNumber = number;
    m_sPendingText = text ? text : L"";
    if (IsLoaded()) {
        InvokeRoot("SetSize", {static_cast<double>(UIConfig::GetScreenWidth()),
                               static_cast<double>(UIConfig::GetScreenHeight())});
        InvokeRoot("ShowString", {static_cast<double>(number), m_sPendingText.c_str()});
        return;
    }
    if (GetFlags() & UI_FLAG_TOGGLE_RESERVED) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    ReserveToggle(2, kHudPosition, nullptr);
    panel->LoadDialogUI(kHudPosition);
}

void PrologueStringUI_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "PrologueStringUI_cl::ProcessToggleReservation()");
    const std::wstring text = m_sPendingText;
    ShowString(m_iPendingNumber, text.c_str());
}

// ---- The cutscene's game functions -----------------------------------------

namespace {
// The whole text as a 32-bit integer (an optional sign, then digits only).
bool ParseCaptionInteger(const char* text, std::int32_t& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool IsEmptyText(const char* text) { return !text || !*text; }
}  // namespace

bool CutsceneFunction_ShowString(const char* slot, const char* textId) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    auto* prologue = panel->GetDialogAs<PrologueStringUI_cl>(PrologueStringUI_cl::kWindowIndex);
    if (!prologue) return true;
    if (IsEmptyText(slot) || IsEmptyText(textId)) return false;
    std::int32_t number = 0;
    std::int32_t id = 0;
    if (!ParseCaptionInteger(slot, number) || !ParseCaptionInteger(textId, id)) return false;
    prologue->ShowString(number, GetUITextW(static_cast<std::uint32_t>(id)).c_str());
    return true;
}

bool CutsceneFunction_ShowBossString(const char* bossId) {
    if (IsEmptyText(bossId)) return false;
    std::int32_t id = 0;
    if (!ParseCaptionInteger(bossId, id)) id = static_cast<std::int32_t>(kCaptionDefaultBoss);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    if (auto* boss = panel->GetDialogAs<BossStringUI_cl>(BossStringUI_cl::kWindowIndex))
        boss->ShowBossStringForMonster(static_cast<std::uint32_t>(id));
    return true;
}

bool CutsceneFunction_ShowSub(const char* subtitleId, const char* milliseconds) {
    const int id = std::atoi(subtitleId ? subtitleId : "");
    const unsigned ms = static_cast<unsigned>(std::atoi(milliseconds ? milliseconds : ""));
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    const TB_CUTSCENE_STRING* row = CTableManager::FindCutsceneString(static_cast<std::uint32_t>(id));
    if (!row || row->text.empty()) return true;
    panel->SetSubtitle(1, row->text, static_cast<float>(ms) / 1000.0f);
    return true;
}

bool ExecuteCutsceneFunction(const char* name, const char* argument1, const char* argument2, const char* argument3,
                             const char* argument4) {
    (void)argument3, (void)argument4;
    if (!name) return false;
    if (std::strcmp(name, "ShowString") == 0) return CutsceneFunction_ShowString(argument1, argument2);
    if (std::strcmp(name, "ShowBossString") == 0) return CutsceneFunction_ShowBossString(argument1);
    if (std::strcmp(name, "ShowSub") == 0) return CutsceneFunction_ShowSub(argument1, argument2);
    return false;
}

bool CutSceneStrings::HandleMessage(const std::string& name, const std::string& argument) {
    std::string arguments[4];
    std::size_t at = 0;
    for (std::string& part : arguments) {
        at = argument.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        const std::size_t end = std::min(argument.find_first_of(" \t", at), argument.size());
        part = argument.substr(at, end - at);
        at = end;
    }
    return ExecuteCutsceneFunction(name.c_str(), arguments[0].c_str(), arguments[1].c_str(), arguments[2].c_str(),
                                   arguments[3].c_str());
}

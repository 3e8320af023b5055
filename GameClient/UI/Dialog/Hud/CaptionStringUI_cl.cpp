#include "UI/Dialog/Hud/CaptionStringUI_cl.h"

#include <cerrno>
#include <cstdlib>

#include "GameObject/Monster/MonsterColumns.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIConfig.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

QM_REGISTER_INGAME_UI(BossStringUI_cl);
QM_REGISTER_INGAME_UI(PrologueStringUI_cl);

namespace {
// The boss the cutscene names when its argument is no number.
constexpr std::uint32_t kCaptionDefaultBoss = 10190034;

// The leading decimal number of text (skipping blanks); false for none or
// one outside 32 bits.
bool ReadCaptionNumber(const char*& text, long long low, long long high, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || value < low || value > high) return false;
    text = end;
    out = value;
    return true;
}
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
    const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(MonsterColumns::ScriptId(*monster))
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

// ---- The cutscene's string messages -----------------------------------------

bool CutSceneStrings::HandleMessage(const std::string& name, const std::string& argument) {
    if (name != "ShowBossString" && name != "ShowString") return false;
    // While the panel withholds its windows the captions are not found.
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return true;
    const char* at = argument.c_str();
    if (name == "ShowBossString") {
        long long id = 0;
        if (!ReadCaptionNumber(at, 0, 0xFFFFFFFFLL, id)) id = kCaptionDefaultBoss;
        if (auto* boss = panel->GetDialogAs<BossStringUI_cl>(BossStringUI_cl::kWindowIndex))
            boss->ShowBossStringForMonster(static_cast<std::uint32_t>(id));
        return true;
    }
    long long number = 0;
    long long textId = 0;
    if (!ReadCaptionNumber(at, INT32_MIN, INT32_MAX, number) || !ReadCaptionNumber(at, 0, 0xFFFFFFFFLL, textId)) {
        CDebugLog::ShowLog(1, "CutSceneStrings::HandleMessage>> ShowString wants a number and a text id: %s",
                           argument.c_str());
        return true;
    }
    if (auto* prologue = panel->GetDialogAs<PrologueStringUI_cl>(PrologueStringUI_cl::kWindowIndex))
        prologue->ShowString(static_cast<std::int32_t>(number), GetUITextW(static_cast<std::uint32_t>(textId)).c_str());
    return true;
}

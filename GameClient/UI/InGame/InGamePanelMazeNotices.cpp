// The in-game panel's maze notices: the notice list, the tutorial notice,
// the raid notices, the warlord-end notice, the unity-point pieces and the
// roguelike notice, each one call on the panel's root.
#include <string>
#include <vector>

#include "Table/Rows/TB_MONSTER.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

void InGamePanel_cl::SetNotics(const std::wstring& title, const std::vector<std::wstring>& lines) {
    if (lines.empty()) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // One call: the title, then every line.
    VScaleformValueArg args;
    args.Add(title);
    for (const std::wstring& line : lines) args.Add(line);
    root->Invoke("SetNotics", &args);
}

void InGamePanel_cl::SetTutorialNotics(const std::wstring& text) { InvokeRoot("SetTutorialNotics", {text}); }

void InGamePanel_cl::DeleteTutorialNotics() { InvokeRoot("DeleteTutorialNotics"); }

void InGamePanel_cl::SetCasualraidNotics(const std::wstring& text, float seconds) {
    if (!GetRootValue()) return;
    InvokeRoot("SetCasualraidNotics", {text});
    m_fRaidNoticeTime = seconds;
}

void InGamePanel_cl::SetRaidBossNotice(const std::wstring& text, float seconds, int noBoss, int monsterId, int value) {
    if (!GetRootValue()) return;
    std::wstring icon, bossName;
    if (noBoss == 0 && monsterId > 0) {
        if (const TB_MONSTER* monster = CTableManager::FindMonster(static_cast<std::uint32_t>(monsterId))) {
            const TB_MONSTER_SCRIPT* script = CTableManager::FindMonsterScript(monster->scriptId);
            if (script) bossName = script->text;
            icon = monster->iconName + L".png";
        }
    }
    InvokeRoot("SetRaidBossNotice", {icon, bossName, text, value});
    m_fRaidNoticeTime = seconds;
}

void InGamePanel_cl::ShowHelpText(int textId) {
    const std::wstring text = textId < 0 ? std::wstring() : GetUITextW(static_cast<std::uint32_t>(textId));
    if (!text.empty()) SetNotics(std::wstring(), {text});
}

void InGamePanel_cl::SetWarlordEndNotics(const std::wstring& text, int n) {
    InvokeRoot("SetWarlordEndNotics", {text, static_cast<double>(n)});
}

void InGamePanel_cl::SetUnityStartNotics(int n) { InvokeRoot("SetUnityStartNotics", {static_cast<double>(n)}); }

void InGamePanel_cl::SetUnityPointNotics(const std::wstring& first, const std::wstring& second) {
    InvokeRoot("SetUnityPointNotics", {first, second});
}

void InGamePanel_cl::SetUpdateUnityPoint(int a, int b) {
    InvokeRoot("SetUpdateUnityPoint", {static_cast<double>(a), static_cast<double>(b)});
}

void InGamePanel_cl::DeleteUnityPointNotics() { InvokeRoot("DeleteUnityPointNotics"); }

void InGamePanel_cl::SetRoguelikeNoticeMessage(int kind, const std::wstring& text) {
    InvokeRoot("SetRoguelikeNoticeMessage", {kind, text});
}

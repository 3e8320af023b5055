/*
 * Shows a stored copy of another guild's record. SetLeagueInfo only replaces the copy, so it must
 * run before Open, or be followed by RefreshInfo, for the new record to be seen. Open sends the
 * fixed labels once, guarded by the initialized bit, and the record each time.
 */
#include "UI/Dialog/Guild/AnotherLeagueInfoDialog_cl.h"

#include "Manager/CLeagueManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(AnotherLeagueInfoDialog_cl);

namespace AnotherLeagueWindow {

constexpr const char* kLoadName = "onLoadLeagueInformation";
// Positional arguments of the movie's SetText. A 0 becomes an empty text and holds its place: the
// fourth and fifth labels stay blank and 28137 arrives as the sixth.
constexpr std::uint32_t kStaticText[] = {28196, 28136, 28138, 0, 0, 28137};
constexpr std::uint32_t kRecruitTitle = 28210;

std::wstring Text(std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); }

std::wstring MarkPath(std::uint32_t markId) {
    const TB_LEAGUE_MARK* row = CTableManager::FindLeagueMark(static_cast<std::uint16_t>(markId));
    // An unknown mark gives an empty path, not a bare ".png".
    return row ? row->imageName + L".png" : std::wstring();
}

}  // namespace AnotherLeagueWindow

std::span<const UICallbackEntry> AnotherLeagueInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback(AnotherLeagueWindow::kLoadName, kValueName),
    };
    return kTable;
}

void AnotherLeagueInfoDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void AnotherLeagueInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The bit is set only when the texts went out: a root bound later still
    // gets them at the next open.
    if (!(m_dwState & eDialogState_Initialized) && GetRootValue()) {
        SetStaticTexts();
        m_dwState |= eDialogState_Initialized;
    }
    RefreshInfo();
}

void AnotherLeagueInfoDialog_cl::SetStaticTexts() {
    namespace W = AnotherLeagueWindow;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : W::kStaticText) args->Add(W::Text(id).c_str());
    root->Invoke("SetText", args.GetPtr());
    InvokeRoot("SetRecruitTitle", {W::Text(W::kRecruitTitle)});
}

void AnotherLeagueInfoDialog_cl::RefreshInfo() {
    if (!GetRootValue()) return;
    const STLeagueInfo& info = m_LeagueInfo;
    const std::wstring count = std::to_wstring(static_cast<std::int16_t>(info.memberCount));
    const std::wstring limit = std::to_wstring(CLeagueManager::GetMaxMemberCount(info.leagueLevel));
    // The two empty texts fill the fourth and fifth places, the same ones left blank in the
    // labels, so the member text stays sixth.
    InvokeRoot("SetInfo", {info.leagueName, info.masterName, info.secondName, std::wstring(), std::wstring(),
                           FormatUITextW(kMembersText, {count.c_str(), limit.c_str()})});
    // One 32-bit value packs two mark ids, low half first: 0x00020005 gives the images of marks 5
    // and 2.
    InvokeRoot("SetIcon", {AnotherLeagueWindow::MarkPath(info.leagueMark & 0xFFFF),
                           AnotherLeagueWindow::MarkPath(info.leagueMark >> 16)});
    InvokeRoot("SetRecruitDesc", {info.recruitNotice});
}

/*
 * Lists the guild members who may take over the master role and passes the chosen one on to the
 * guild management window. Open sends the texts once per movie load, marks the NPC it was given as
 * busy with this window and rebuilds the list from CLeagueManager. The confirm button comes in
 * with the chosen name, which ConfirmMember turns back into a character id before it sets up the
 * other window and closes this one. The NPC is remembered by id between Open and Close.
 */
#include "UI/Dialog/Guild/LeagueEntrustDialog_cl.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CUISoundManager.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(LeagueEntrustDialog_cl);

namespace LeagueEntrustWindow {

// Sent to the movie's SetText as positional arguments, so the order of the ids decides which text
// lands in which field.
constexpr std::uint32_t kText[] = {28127, 28047, 28128, 28129, 28130, 28131, 28132};
constexpr const char* kDataProviderClass = "scaleform.clik.data.DataProvider";

}  // namespace LeagueEntrustWindow

std::span<const UICallbackEntry> LeagueEntrustDialog_cl::CallbackTable() {
    using D = LeagueEntrustDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueEntrust", kValueName),
        UICallback<&D::onClickLeagueEntrustConfirm>("onClickLeagueEntrustConfirm", "?*"),
    };
    return kTable;
}

void LeagueEntrustDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void LeagueEntrustDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The bit is set only when the texts went out.
    if (!(m_dwState & eDialogState_Initialized) && GetRootValue()) {
        SetText();
        m_dwState |= eDialogState_Initialized;
    }
    // openData carries no type here, so a caller must pass a CNpc or null. With null no NPC is
    // marked and m_dwNpcId stays as it was, 0 after a Close.
    if (CNpc* npc = static_cast<CNpc*>(openData)) {
        m_dwNpcId = npc->GetID();
        npc->SetActiveFunction(kWindowIndex);
    }
    RefreshMemberList();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void LeagueEntrustDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Looked up again by id, since the NPC may be gone by the time the window closes; then there
    // is no mark to clear.
    if (CNpc* npc = CNpc::Find(m_dwNpcId)) npc->ClearActiveFunction(kWindowIndex);
    m_dwNpcId = 0;
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void LeagueEntrustDialog_cl::SetText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : LeagueEntrustWindow::kText) args->Add(GetUITextW(id).c_str());
    root->Invoke("SetText", args.GetPtr());
}

// Builds one row object per candidate in a GFx array, wraps the array in a data provider and hands
// that to the movie's list. An early return leaves the list as it was.
void LeagueEntrustDialog_cl::RefreshMemberList() {
    // The rows are made in the owner panel's movie, which holds the window.
    VSmartPtr<VScaleformValue> root = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!root || !movie) return;
    VSmartPtr<VScaleformValue> memberList = root->GetMemberValue("MemberList");
    if (!memberList) return;
    const CLeagueManager& league = CLeagueManager::GetInstance();
    const std::uint32_t me = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    const LeagueMemberInfo* mine = league.FindMember(me);
    // Needs a guild and the player's own member record with the master grade; for anyone else no
    // row is built.
    if (!league.GetMyLeagueInfo() || !mine || mine->position != kLeagueMasterGrade) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    unsigned count = 0;
    for (const auto& [id, member] : league.GetMembers()) {
        if (id == me) continue;
        std::wstring position;
        league.GetPositionName(member.position, position);
        Scaleform::GFx::Value row;
        movie->CreateObject(&row);
        row.SetMember("txt0", Scaleform::GFx::Value(member.name));
        row.SetMember("txt1", Scaleform::GFx::Value(std::to_wstring(member.level)));
        row.SetMember("txt2", Scaleform::GFx::Value(UIManager::GetCharacterClassNameW(member.characterClass)));
        row.SetMember("txt3", Scaleform::GFx::Value(position));
        list.PushBack(row);
        ++count;
    }
    Scaleform::GFx::Value provider;
    movie->CreateObject(&provider, LeagueEntrustWindow::kDataProviderClass, &list, 1);
    if (!provider.IsObject()) return;
    if (!memberList->SetMember("dataProvider", provider))
        CDebugLog::ShowLog(2, "LeagueEntrustDialog_cl error setmember dataprovider");
    const VScaleformValueConst rows = memberList->GetMember("rowCount");
    // rowCount is lowered to the number of candidates and never raised: 10 rows with 4 candidates
    // become 4, while 10 rows with 25 stay 10.
    if (rows.GetGFxValue().IsNumeric() && rows.GetGFxValue().GetUInt() > count)
        memberList->SetMember("rowCount", Scaleform::GFx::Value(count));
    memberList->Invoke("validateNow");
}

void LeagueEntrustDialog_cl::ConfirmMember(const std::wstring& name) {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    if (!league.GetMyLeagueInfo()) return;
    std::uint32_t target = 0;
    // target stays 0 when no member carries the name, for instance because the member left while
    // the window was open. The method then ends below without touching a window.
    for (const auto& [id, member] : league.GetMembers())
        if (member.name == name) {
            target = id;
            break;
        }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !target) return;
    auto* manager = panel->GetDialogAs<LeagueManagerDialog_cl>(LeagueManagerDialog_cl::kWindowIndex);
    if (!manager) return;
    // Toggling an open window would close it: it closes first, then opens on
    // the hand-over page.
    if (manager->IsOpen()) panel->Toggle(LeagueManagerDialog_cl::kWindowIndex, nullptr);
    // Target and mode are set while the management window is closed, so that the next Toggle opens
    // it with both already in place.
    manager->SetEntrustTarget(target);
    manager->SetMode(LeagueManagerDialog_cl::eMode_Entrust);
    panel->Toggle(LeagueManagerDialog_cl::kWindowIndex, nullptr);
    // Checked first, as Toggle would open this window if it were already closed.
    if (IsOpen()) panel->Toggle(kWindowIndex, nullptr);
}

ScaleformListenerResult_t* LeagueEntrustDialog_cl::onClickLeagueEntrustConfirm(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1 || call->m_pArgs[0].IsUndefined()) return nullptr;
    ConfirmMember(UIArgText(call, 0, kInputUnits));
    return nullptr;
}

// The head-up display's clicks on "HpState" (the party-leave button and the
// own portrait), the voice-ring choice on "CrossHair" and the endurance
// warning of the worn equipment.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"

namespace {
// Answers clicks that the movie reports and pushes the results back to the dialogs or the movie.
// The handlers first check that the panel exists, then let the game state choose the target: party
// before force, or group chat before the player's own voice. All of them return nullptr. The
// voice-ring handler ends by hiding the ring through SetVisibleVoiceRing, which also records
// whether it is shown. The endurance check reads the equipment dialog's slots and sends one
// overall grade.
constexpr int kHudEquipmentIndex = 1;
constexpr int kHudPartyIndex = 10;
constexpr int kHudForceIndex = 78;
constexpr int kHudCardMatchIndex = 103;
constexpr int kHudPortraitLockedMazeKind = 15;
constexpr int kHudArenaInBattleZone = 3;
constexpr int kHudArenaPortraitBox = 1537;
}  // namespace

ScaleformListenerResult_t* HeadUpDisplay_cl::onClickHpStatePartyLeave(VOnExternalInterfaceCall* call) {
    (void)call;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return nullptr;
    // The party is tested first and this branch returns even when its dialog is absent, so one
    // click never leaves both a party and a force.
    if (CParty::GetInstance().IsParty()) {
        if (auto* party = panel->GetDialogAs<PartyDialog_cl>(kHudPartyIndex))
            party->OnContextMenuClick(PartyDialog_cl::kChoiceLeaveParty);
        return nullptr;
    }
    if (CForceMgr::GetInstance().GetForceId() != 0) {
        if (auto* force = panel->GetDialogAs<ForceDialog_cl>(kHudForceIndex))
            force->OnContextMenuClick(ForceDialog_cl::kChoiceLeaveForce);
    }
    return nullptr;
}

ScaleformListenerResult_t* HeadUpDisplay_cl::onClickHeadUpDisplayPhoto(VOnExternalInterfaceCall* call) {
    (void)call;
    // The maze lock applies only while the login result flag is unset; the handler pointer is
    // tested before it is used, and without it the lock is passed over.
    if (!CGeneral::GetInstance().HasLoginResultFlag() && g_pWorldResourceHandler &&
        g_pWorldResourceHandler->GetCurrentMazeKind() == kHudPortraitLockedMazeKind)
        return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return nullptr;
    // An absent dialog or one of another type casts to null and counts as closed, so only an open
    // dialog 103 blocks the portrait.
    if (auto* cards = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kHudCardMatchIndex));
        cards && cards->IsOpen())
        return nullptr;
    // In this state the click shows a message box in place of the equipment dialog, and ends here
    // even when no box is available.
    if (CBattleArenaManager::GetInstance().GetMatchingState() == kHudArenaInBattleZone) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kHudArenaPortraitBox, kHudArenaPortraitBox, nullptr);
        return nullptr;
    }
    panel->Toggle(kHudEquipmentIndex, GetMyPlayer());
    return nullptr;
}

ScaleformListenerResult_t* HeadUpDisplay_cl::onClickUseVoiceRing(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1 || !GetInGamePanel()) return nullptr;
    const int ring = UIArgInt(call, 0);
    // Group members send the choice through the chat dialog; a player on their own plays it
    // directly.
    if (CParty::GetInstance().IsParty() || CForceMgr::GetInstance().GetForceId() != 0) {
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>()) chat->UseVoiceRing(ring);
    } else if (CMyPlayer* player = GetMyPlayer(); player && ring >= 0) {
        player->PlayVoiceRing(static_cast<std::uint32_t>(ring));
    }
    // Reached on both paths, so the ring closes even when nothing was played.
    SetVisibleVoiceRing(false);
    return nullptr;
}

void HeadUpDisplay_cl::SetVisibleVoiceRing(bool visible) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Leaves m_bVoiceRingShown untouched when there is no panel or cross-hair, so the flag changes
    // only along with a call to the movie.
    if (!panel || !GetMovieValue("CrossHair")) return;
    if (visible != panel->IsGameMode()) panel->SetCursorMode(false);
    _CallCrossHair("SetVisibleVoiceRing", new VScaleformValueArg{visible ? 1 : 0});
    m_bVoiceRingShown = visible;
}

void HeadUpDisplay_cl::SetVoiceRingList() {
    InGamePanel_cl* panel = GetInGamePanel();
    const CMyPlayer* me = GetMyPlayer();
    VSmartPtr<VScaleformValue> crossHair = GetMovieValue("CrossHair");
    if (!panel || !panel->GetMovieInstance() || !me || !crossHair) return;
    // The slot list is built with the movie that the cross-hair value belongs to, so a value
    // without a movie ends the call.
    Scaleform::GFx::Movie* movie = crossHair->GetGFxValue().GetMovie();
    if (!movie) return;
    InvokeMovieValue("CrossHair", "SetVoiceRingList", {SkillDialog_cl::MakeVoiceRingSlotList(*movie, *me)});
}

void HeadUpDisplay_cl::UpdateEnduranceGrade() {
    // Counts the calls, including those that find no equipment dialog and send nothing.
    ++m_iEnduranceGradeUpdates;
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(kHudEquipmentIndex) : nullptr;
    if (!equipment) return;
    constexpr int kParts[] = {1, 151, 161, 171, 181};
    constexpr int kBroken = 3, kLow = 2, kWorn = 1;
    constexpr int kLowEndurance = 35, kWornEndurance = 80;
    // The worst part decides: endurances 60, 20 and 90 give 1, then 2, and stay at 2. Empty slots
    // are skipped, so with nothing worn the grade is 0.
    int grade = 0;
    for (int part : kParts) {
        const STItemInfo* item = equipment->FindItemSlot(part, false);
        if (!item) continue;
        const int endurance = item->durability;
        // Nothing ranks above broken, so the search can stop at the first part with 0.
        if (endurance == 0) {
            grade = kBroken;
            break;
        }
        // Both limits are inclusive: 35 is low, 36 and 80 are worn, and 81 leaves the grade alone.
        if (endurance <= kLowEndurance) {
            if (grade < kLow) grade = kLow;
        } else if (endurance <= kWornEndurance && grade < kWorn) {
            grade = kWorn;
        }
    }
    SetEnduranceGrade(grade);
    // Called for the other grades as well, with false, so an earlier pop-up does not depend on a
    // separate call to be withdrawn.
    ShowPopUp(grade == kBroken);
}

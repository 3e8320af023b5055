/*
 * Lists the guild's applicants and sends the player's decision on them to the server. Each list
 * row carries its character id, which the row's buttons hand back; the handlers turn it into an id
 * again and look the applicant up anew in CLeagueManager. Accept and reject first ask through the
 * message box, and information goes out directly. All three share m_bRequestPending, which blocks
 * further requests once one is sent and is cleared by Open.
 */
#include "UI/Dialog/Guild/LeagueApplicantDialog_cl.h"

#include <cstdint>
#include <string>

#include "Manager/CLeagueManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(LeagueApplicantDialog_cl);

namespace LeagueApplicantTexts {
constexpr std::uint32_t kText[] = {28177, 28128, 28129, 28130, 771};
constexpr std::uint32_t kButtonText[] = {8, 9, 31085};
constexpr std::int64_t kDay = 86400;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The row's character id: the number truncated, its low 32 bits.
std::uint32_t IdOf(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1 || !call->m_pArgs[0].IsNumeric()) return 0;
    const double number = call->m_pArgs[0].GetNumber();
    // Keeps the cast to a 64-bit integer defined. NaN fails both comparisons and so returns 0 as
    // well. Within the range, 7.9 gives 7 and 4294967297 gives 1.
    if (!(number > -9.2e18 && number < 9.2e18)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
}
}  // namespace LeagueApplicantTexts

std::span<const UICallbackEntry> LeagueApplicantDialog_cl::CallbackTable() {
    using D = LeagueApplicantDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueSupport", kValueName),
        UICallback<&D::onClickLeagueSupportConfirmBtn>("onClickLeagueSupportConfirmBtn", "n"),
        UICallback<&D::onClickLeagueSupportCancelBtn>("onClickLeagueSupportCancelBtn", "n"),
        UICallback<&D::onClickLeagueSupportInfoBtn>("onClickLeagueSupportInfoBtn", "n"),
        UICallback<&D::onIgnored>("LeagueSupportListPadPosition", "*"),
    };
    return kTable;
}

void LeagueApplicantDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_pOwnerPanel = GetInGamePanel();
}

InGamePanel_cl* LeagueApplicantDialog_cl::GetOwnerPanel() const {
    // Falls back to a lookup when Create has not run yet or found no panel at that time.
    return m_pOwnerPanel ? m_pOwnerPanel : GetInGamePanel();
}

void LeagueApplicantDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void LeagueApplicantDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // A request refused while the window was closed leaves no dead buttons.
    m_bRequestPending = false;
    // The bit is set only with a bound root; otherwise the texts would count as sent although no
    // movie received them, and later opens would skip them.
    if (!(m_dwState & eDialogState_Initialized) && GetRootValue()) {
        InitTexts();
        m_dwState |= eDialogState_Initialized;
    }
    RefreshList();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void LeagueApplicantDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void LeagueApplicantDialog_cl::InitTexts() {
    namespace T = LeagueApplicantTexts;
    InvokeRoot("SetText", {GetUITextW(T::kText[0]), GetUITextW(T::kText[1]), GetUITextW(T::kText[2]),
                           GetUITextW(T::kText[3]), GetUITextW(T::kText[4])});
    InvokeRoot("SetButtonText",
               {GetUITextW(T::kButtonText[0]), GetUITextW(T::kButtonText[1]), GetUITextW(T::kButtonText[2])});
}

void LeagueApplicantDialog_cl::RefreshList() {
    if (!GetRootValue()) return;
    // The rows are rebuilt from scratch, as SetList appends one row per call; without the clear, a
    // second refresh would list each applicant twice.
    InvokeRoot("SetListClear");
    for (const auto& [id, applicant] : CLeagueManager::GetInstance().GetApplicants()) {
        const auto applied = static_cast<std::int64_t>(applicant.applicationTime);
        InvokeRoot("SetList", {applicant.name, std::to_wstring(static_cast<std::int16_t>(applicant.level)),
                               UIManager::GetCharacterClassNameW(applicant.characterClass),
                               applied > 0 ? FormatRemainTime(applied) : std::wstring(), static_cast<double>(id)});
    }
}

// Time left until one day after the application, in its largest whole unit, rounded down. Applied
// 3600 s ago leaves 82800 s, shown as 23 hours; applied this very second leaves 86400 s, shown as
// 1 day. The text is empty while the server time is unknown (0 or less) or when the sum overflows.
std::wstring LeagueApplicantDialog_cl::FormatRemainTime(std::int64_t applicationTime) {
    namespace T = LeagueApplicantTexts;
    const std::int64_t now = CLeagueManager::ServerNow();
    if (now <= 0) return {};
    std::int64_t left = 0;
    if (__builtin_add_overflow(applicationTime, T::kDay, &left) || __builtin_sub_overflow(left, now, &left)) return {};
    const std::int64_t days = left / T::kDay;
    const std::int64_t hours = (left % T::kDay) / 3600;
    const std::int64_t minutes = ((left % T::kDay) % 3600) / 60;
    std::uint32_t text = kMinutesLeftText;
    // Never shows 0 minutes: 30 s left gives 1. An application past its day also ends here, since
    // a negative rest makes days and hours 0 or less: -7200 s shows 1 minute.
    std::int64_t shown = minutes <= 0 ? 1 : minutes;
    if (days > 0) {
        text = kDaysLeftText;
        shown = days;
    } else if (hours > 0) {
        text = kHoursLeftText;
        shown = hours;
    }
    const std::wstring number = std::to_wstring(shown);
    return FormatUITextW(text, {number.c_str()});
}

// ---- Buttons ------------------------------------------------------------------------

void LeagueApplicantDialog_cl::OnAccept(std::uint32_t characterId) {
    if (m_bRequestPending) return;
    CLeagueManager& manager = CLeagueManager::GetInstance();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (const STLeagueInfo* league = manager.GetMyLeagueInfo()) {
        // A guild exactly at its limit counts as full. The check comes before the applicant lookup
        // and is skipped when there is no own league record.
        if (league->memberCount >= CLeagueManager::GetMaxMemberCount(league->leagueLevel)) {
            if (box) box->ShowMessageBox(kGuildFullBox, kGuildFullBox, nullptr);
            return;
        }
    }
    const STLeagueApplicant* applicant = manager.FindApplicant(characterId);
    if (!applicant || !box) return;
    // Copied by value because the answer comes through a callback, by which time a list update may
    // have removed the applicant's entry.
    const std::uint32_t leagueId = applicant->leagueId;
    const std::wstring name = applicant->name;
    box->ShowMessageBox(kAcceptConfirmBox, kAcceptConfirmBox,
                        [this, leagueId, characterId, name](int button) {
                            // Only button 0 confirms. Any other answer sends nothing and leaves
                            // the buttons usable, because the pending flag is set after this check
                            // and not when the box is shown.
                            if (button != 0) return;
                            m_bRequestPending = true;
                            LeagueApplicantTexts::Socket().send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT(leagueId, characterId,
                                                                                                name.c_str());
                        },
                        name.c_str());
}

// Same course as OnAccept without the member limit, since a rejection adds nobody to the guild.
// The request needs no name, so only the ids are captured and the name serves just the box text.
void LeagueApplicantDialog_cl::OnReject(std::uint32_t characterId) {
    if (m_bRequestPending) return;
    const STLeagueApplicant* applicant = CLeagueManager::GetInstance().FindApplicant(characterId);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!applicant || !box) return;
    const std::uint32_t leagueId = applicant->leagueId;
    box->ShowMessageBox(kRejectConfirmBox, kRejectConfirmBox,
                        [this, leagueId, characterId](int button) {
                            if (button != 0) return;
                            m_bRequestPending = true;
                            LeagueApplicantTexts::Socket().send_eSUB_CMD_LEAGUE_APPLICANT_REJECT(leagueId, characterId);
                        },
                        applicant->name.c_str());
}

void LeagueApplicantDialog_cl::OnInformation(std::uint32_t characterId) {
    InGamePanel_cl* panel = GetOwnerPanel();
    auto* info = panel ? panel->GetDialogAs<AnotherInfoDialog_cl>(kInfoWindowIndex) : nullptr;
    // Ignored while the information window is open, so that the character shown there is not
    // replaced under the player.
    if (!info || info->IsOpen() || m_bRequestPending) return;
    const STLeagueApplicant* applicant = CLeagueManager::GetInstance().FindApplicant(characterId);
    if (!applicant) return;
    // Set only after the lookups have succeeded; setting it earlier would block all three buttons
    // with no request on its way.
    m_bRequestPending = true;
    // The window is told whose data to expect before the request leaves, and the name is kept
    // beside it, as the request itself carries only the id.
    info->SetFromPlayer(characterId);
    m_sRequestedName = applicant->name;
    LeagueApplicantTexts::Socket().send_eSUB_CMD_OTHER_CHARACTER_INFO(characterId, 1, 1);
}

ScaleformListenerResult_t* LeagueApplicantDialog_cl::onClickLeagueSupportConfirmBtn(VOnExternalInterfaceCall* call) {
    OnAccept(LeagueApplicantTexts::IdOf(call));
    return nullptr;
}

ScaleformListenerResult_t* LeagueApplicantDialog_cl::onClickLeagueSupportCancelBtn(VOnExternalInterfaceCall* call) {
    OnReject(LeagueApplicantTexts::IdOf(call));
    return nullptr;
}

ScaleformListenerResult_t* LeagueApplicantDialog_cl::onClickLeagueSupportInfoBtn(VOnExternalInterfaceCall* call) {
    OnInformation(LeagueApplicantTexts::IdOf(call));
    return nullptr;
}

// Gives the movie's pad position call a registered handler that does nothing.
ScaleformListenerResult_t* LeagueApplicantDialog_cl::onIgnored(VOnExternalInterfaceCall*) { return nullptr; }

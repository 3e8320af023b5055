/*
 * Turns applicant data into rows of the movie and the movie's clicks into server requests. Rows go
 * one way: the list operations convert plain values to texts and doubles and invoke the root, and
 * this class keeps no copy of them. Clicks come back through the callback table with the applicant
 * id as first argument. The handlers send packets but do not touch the rows, which are left to
 * later list calls.
 */
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"

#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CPartySearchManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(PartySupporterDialog_cl);

namespace ApplicantsWindow {
// SetText passes these to the movie by position, so the order matters as much as the ids.
constexpr std::uint32_t kStaticTexts[] = {31075, 31094, 31095, 31096, 31097, 31098, 8, 31088, 31085};
constexpr std::uint32_t kMinutesUnitText = 770;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// A movie number as an applicant id: truncated to a 64-bit number, of
// which the low 32 bits are the id (an id past 2^31 stays whole).
std::uint32_t IdArg(VOnExternalInterfaceCall* call, int index) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(UIArgInt64(call, index)) & 0xFFFFFFFFu);
}
}  // namespace ApplicantsWindow

std::span<const UICallbackEntry> PartySupporterDialog_cl::CallbackTable() {
    // The handlers read their arguments by index, so a change to an argument string here has to be
    // matched by the indexes used in the handler.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartyfind", kValueName),
        UICallback<&PartySupporterDialog_cl::OnAgreeClick>("onAgreeClick", "nb"),
        UICallback<&PartySupporterDialog_cl::OnSupportCancelClick>("onSupportCancelClick", "n"),
        UICallback<&PartySupporterDialog_cl::OnSupportReportClick>("onSupportReportClick", "n"),
    };
    return kTable;
}

void PartySupporterDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void PartySupporterDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The early return leaves the rows alone: AddApplicant calls made before this point are
    // neither cleared nor repeated. The refill path below starts by clearing them.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        SetText();
        return;
    }
    RefillList();
}

void PartySupporterDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    RefillList();
}

void PartySupporterDialog_cl::SetText() {
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : ApplicantsWindow::kStaticTexts) args->Add(GetUITextW(id));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", args.GetPtr());
}

void PartySupporterDialog_cl::RefillList() {
    // Without the clear, applicants already shown would be sent to the movie a second time.
    ClearApplicants();
    const CCommunityManager& community = CCommunityManager::GetInstance();
    for (const auto& [id, entry] : CPartySearchManager::GetInstance().GetApplicants()) {
        const STPartyMemberInfo& m = entry.record.applicant;
        // The place key is cut to its low 16 bits, so 0x12345 would arrive as 0x2345. The blocked
        // flag is worked out only here, per fill; UpdateApplicant does not carry it, so a later
        // change of the block list needs a new fill to show.
        AddApplicant(m.characterId, m.name, m.byLevel, m.byClass, static_cast<std::uint16_t>(m.mazeKey),
                     static_cast<int>(entry.remainMinutes), community.FindBlock(m.characterId) != nullptr);
    }
}

std::wstring PartySupporterDialog_cl::PlaceName(std::uint16_t placeId) {
    // The same id is looked up signed among districts and unsigned among mazes: 40000 is tried as
    // district -25536, then as maze 40000. A district hit hides a maze with the same id.
    if (const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(placeId)))
        return GetUITextW(district->nameTextId);
    if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(placeId)) return GetUITextW(maze->nameTextId);
    return {};
}

std::wstring PartySupporterDialog_cl::MinutesText(int minutes) {
    return std::to_wstring(minutes) + L" " + GetUITextW(ApplicantsWindow::kMinutesUnitText);
}

void PartySupporterDialog_cl::ClearApplicants() { InvokeRoot("setListClear"); }

void PartySupporterDialog_cl::AddApplicant(std::uint32_t id, const std::wstring& name, int level,
                                           std::uint8_t characterClass, std::uint16_t placeId, int minutes,
                                           bool blocked) {
    // Leaves before the table and text lookups when there is no movie to receive the row.
    if (!GetRootValue()) return;
    const TB_UI_STRING* classText = CGeneral::GetInstance().GetClassNameText(characterClass);
    // A class without a text gives an empty string, so the later arguments keep their positions.
    // The id travels as a double, which holds every 32-bit value exactly.
    InvokeRoot("SetList", {name, static_cast<double>(level), classText ? classText->text : std::wstring(),
                           PlaceName(placeId), MinutesText(minutes), static_cast<double>(id), blocked});
}

void PartySupporterDialog_cl::UpdateApplicant(std::uint32_t id, int level, std::uint16_t placeId, int minutes) {
    if (!GetRootValue()) return;
    // The id comes first here because it picks the row, while "SetList" takes it sixth. Name and
    // class are not sent again.
    InvokeRoot("changeList", {static_cast<double>(id), static_cast<double>(level), PlaceName(placeId),
                              MinutesText(minutes)});
}

void PartySupporterDialog_cl::RemoveApplicant(std::uint32_t id) { InvokeRoot("removeList", {static_cast<double>(id)}); }

void PartySupporterDialog_cl::SendAccept(std::uint32_t applicantId) {
    const std::uint32_t me = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    // The recruit is looked up at the moment of sending, not when the click came in. If it
    // disappears while the confirm box is open, nothing is sent.
    const PartyRecruitEntry* own = CPartySearchManager::GetInstance().FindRecruitByLeader(me);
    if (!own) return;
    ApplicantsWindow::Socket().send_eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT(own->info.lastValue, applicantId,
                                                                      own->info.groupKind);
}

ScaleformListenerResult_t* PartySupporterDialog_cl::OnAgreeClick(VOnExternalInterfaceCall* call) {
    const std::uint32_t id = ApplicantsWindow::IdArg(call, 0);
    // A false second argument means the movie wants no confirmation, so the accept goes out at
    // once.
    if (!UIArgBool(call, 1)) {
        SendAccept(id);
        return nullptr;
    }
    // The callback holds the id by value and calls a static method, so it depends on neither this
    // window nor the call object when the button is pressed. Any button but 0 drops the accept,
    // and so does a missing message box.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kAcceptBox, kAcceptBox, [id](int button) {
            if (button == 0) SendAccept(id);
        });
    return nullptr;
}

ScaleformListenerResult_t* PartySupporterDialog_cl::OnSupportCancelClick(VOnExternalInterfaceCall* call) {
    ApplicantsWindow::Socket().send_eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT(ApplicantsWindow::IdArg(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* PartySupporterDialog_cl::OnSupportReportClick(VOnExternalInterfaceCall* call) {
    const std::uint32_t id = ApplicantsWindow::IdArg(call, 0);
    // An id of 0 names no character, so no request is made for it.
    if (id != 0) ApplicantsWindow::Socket().send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1);
    return nullptr;
}

// The character selection panel's representative character: the check, the
// change question and request, the cool-down display and the prompt after
// the scene change.
#include <cwchar>

#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CItem.h"
#include "UI/OutGame/CharacterSelectPanelParts.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Time64.h"

namespace {

using namespace charselect;

constexpr int kChooseRepresentId = 59630;
constexpr int kFirstRepresentId = 59631;
constexpr int kChangeRepresentId = 59632;
constexpr int kChangeBlockedId = 59633;
constexpr int kCoolDownRunsId = 59636;
constexpr int kAlreadyRepresentId = 59637;
constexpr std::uint32_t kCharacterIdMask = 0x1FFFFFFF;

}  // namespace

// Result is in seconds and goes negative once the cool-down is over, so callers test for > 0
// instead of != 0. The table value is in hours: a value of 2 gives 7200, and a change made 1800
// seconds ago leaves 5400. A missing row returns 0, which counts as no cool-down.
std::int32_t CharacterSelectPanel_cl::GetRepresentRemainSeconds(std::int64_t lastChange) {
    const TB_COMMON* row = CTableManager::FindCommon(kRepresentCoolDownRow);
    if (!row) return 0;
    const auto elapsed = static_cast<std::int32_t>(_time64(nullptr) - lastChange);
    const auto coolDown = static_cast<std::int32_t>(row->value * 3600.0f);
    return coolDown - elapsed;
}

// Seconds are dropped, not rounded: 5400 left shows "01:30", 5399 shows "01:29". Zero or negative
// time shows "00:00", and the second argument tells the movie that both numbers are zero.
void CharacterSelectPanel_cl::UpdateRepresentResetTime(std::int64_t lastChange) {
    const std::int32_t left = GetRepresentRemainSeconds(lastChange);
    const int hours = left > 0 ? left / 3600 : 0;
    const int minutes = left > 0 ? (left % 3600) / 60 : 0;
    wchar_t text[16];
    std::swprintf(text, 16, L"%.2d:%.2d", hours, minutes);
    InvokeRoot("SetRepresentResetTime", {text, hours == 0 && minutes == 0});
}

void CharacterSelectPanel_cl::CloseCharacterSetting() { InvokeRoot("CloseCharacterSetting"); }

void CharacterSelectPanel_cl::OnPanelShiftEnd() {
    if (CPlayer* preview = PreviewPlayer(); preview && preview->GetEquip()->IsEquip(0))
        preview->ChangeBattlePose(true, false);
    SetStartBtnEnabled(m_iSelectedIndex > -1);
    const LoginScene* login = Login();
    // A representative value of 0 means none has been chosen yet; onChangeRepresentCharacter reads
    // it the same way. The prompt also needs a selected character.
    if (!login || login->GetRepresentativeValue() != 0 || m_iSelectedIndex == -1) return;
    if (GetRepresentRemainSeconds(login->GetRepresentativeTime()) > 0) return;
    ShowBox(kChooseRepresentId);
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onOpenCharacterSetting(VOnExternalInterfaceCall*) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK();
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onSelectChangeRepresentList(VOnExternalInterfaceCall*) {
    const LoginScene* login = Login();
    if (login && GetRepresentRemainSeconds(login->GetRepresentativeTime()) > 0) ShowBox(kCoolDownRunsId);
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onChangeRepresentCharacter(VOnExternalInterfaceCall* call) {
    const LoginScene* login = Login();
    if (!login) return nullptr;
    const int chosen = UIArgInt(call, 0);
    // Only an occupied slot can become the representative.
    const STCharInfo* character = GetCharacterSlot(chosen);
    if (!character) return nullptr;
    // The stored value is compared with the slot ids cut down to their low 29 bits, so an unmasked
    // comparison would miss ids with higher bits set. If no slot matches, current stays -1, which
    // can't equal chosen because GetCharacterSlot has already refused negative slots.
    const auto representative = static_cast<std::uint32_t>(login->GetRepresentativeValue());
    int current = -1;
    for (int i = 0; i < kSlotCount && current < 0; ++i)
        if (const STCharInfo* slot = GetCharacterSlot(i); slot && (slot->objectId & kCharacterIdMask) == representative)
            current = i;
    const std::uint32_t id = character->objectId;
    // The id is captured by value, so the answer refers to the character asked about even if the
    // slots change while the box is open. Only button 0 sends the request.
    auto send = [id](int button) {
        if (button == 0) CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE(id);
    };
    // The order decides which message wins: a first choice skips the blocked check, and a blocked
    // change is reported before a choice of the same character. Only the first and last cases pass
    // the callback, so the other two boxes just inform.
    if (representative == 0)
        ShowBox(kFirstRepresentId, send);
    else if (login->IsRepresentativeChangeBlocked())
        ShowBox(kChangeBlockedId);
    else if (current == chosen)
        ShowBox(kAlreadyRepresentId);
    else
        ShowBox(kChangeRepresentId, send);
    return nullptr;
}

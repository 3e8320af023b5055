// The character selection panel's second-password gate and the deletion of
// a character (typed name, then the deletion request).
#include <algorithm>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanelParts.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using namespace charselect;

constexpr int kChooseQuestionId = 49720;
constexpr int kSameDigitsChoiceId = 49722;
constexpr int kPasswordMismatchId = 49724;
constexpr int kPasswordBlockedId = 49726;
constexpr int kDeleteQuestionId = 10001;
constexpr int kNameMismatchId = 5317;
constexpr std::uint32_t kRemoveTitleTextId = 5316;
constexpr std::uint32_t kRemoveLevelTextId = 728;
constexpr int kPhotoSlot = 7;
// The server option that turns the second password on.
constexpr int kSecondPasswordOption = 1;

// The panel again at answer time: the box may outlive a panel swap.
CharacterSelectPanel_cl* Panel() { return FindUIPanel<CharacterSelectPanel_cl>(); }

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The request: the type byte, then the six digits as characters, or the
// empty text without digits.
void SendPasswordRequest(std::uint8_t type, const int* digits) {
    char text[CharacterSelectPanel_cl::kPasswordDigits + 2] = {static_cast<char>(type)};
    if (digits)
        for (int i = 0; i < CharacterSelectPanel_cl::kPasswordDigits; ++i) text[i + 1] = static_cast<char>('0' + digits[i]);
    Socket().send_eSUB_CMD_SECOND_PASSWORD(text);
    for (char& c : text) c = '\0';
}

bool IsSameDigits(const int (&d)[CharacterSelectPanel_cl::kPasswordDigits]) {
    for (int value : d)
        if (value != d[0]) return false;
    return true;
}

}  // namespace

void CharacterSelectPanel_cl::SetPasswordPopupVisible(bool visible) {
    if (GetRootValue()) {
        m_bPasswordPopupShown = visible;
        InvokeRoot("SetPasswordPopupVisible", {visible});
    }
    InvokeRoot("SetPasswordPopupClear");
}

bool CharacterSelectPanel_cl::HoldsFirstEntry() const {
    for (int value : m_FirstEntry)
        if (value != 0) return true;
    return false;
}

void CharacterSelectPanel_cl::WipeFirstEntry() {
    for (int& value : m_FirstEntry) value = 0;
}

void CharacterSelectPanel_cl::ProceedSecondPassword() {
    std::uint8_t state = m_bySecondPasswordState;
    if (CServerOptionManager::GetInstance().GetOption(kSecondPasswordOption) == 0) state = kPasswordSettled;
    switch (state) {
        case kPasswordNone:
            ShowBox(kChooseQuestionId, [](int button) {
                CharacterSelectPanel_cl* panel = Panel();
                if (!panel) return;
                if (button == 0) {
                    panel->m_iPasswordEntryMode = kEntryChoose;
                    panel->SendPanelTexts();
                    panel->SetPasswordPopupVisible(true);
                } else {
                    SendPasswordRequest(kPasswordTypeDeclined, nullptr);
                }
            });
            break;
        case kPasswordExists:
            m_iPasswordEntryMode = kEntryExisting;
            SendPanelTexts();
            SetPasswordPopupVisible(true);
            break;
        case kPasswordSettled:
            if (m_iPendingAction == kPendingEnterGame)
                EnterGame();
            else if (m_iPendingAction == kPendingDelete)
                OpenRemovePopup();
            SetPasswordPopupVisible(false);
            break;
        case kPasswordBlocked:
            SendPasswordRequest(kPasswordTypeBlocked, nullptr);
            break;
        default:
            break;
    }
}

void CharacterSelectPanel_cl::OnPasswordEntered(const int (&digits)[kPasswordDigits]) {
    // One decimal digit per value; anything else is refused before it is kept.
    for (int value : digits) {
        if (value < 0 || value > 9) {
            CDebugLog::ShowLog(1, "CharacterSelectPanel_cl::OnPasswordEntered - not a digit; refused");
            InvokeRoot("SetPasswordPopupClear");
            return;
        }
    }
    switch (m_iPasswordEntryMode) {
        case kEntryChoose:
            if (IsSameDigits(digits)) {
                ShowBox(kSameDigitsChoiceId);
                SetPasswordPopupVisible(false);
                return;
            }
            std::copy(std::begin(digits), std::end(digits), m_FirstEntry);
            m_iPasswordEntryMode = kEntryConfirm;
            SendPanelTexts();
            InvokeRoot("SetPasswordPopupClear");
            return;
        case kEntryConfirm:
            if (std::equal(std::begin(digits), std::end(digits), m_FirstEntry)) {
                SendSecondPassword();
                return;
            }
            WipeFirstEntry();
            m_iPasswordEntryMode = kEntryChoose;
            ShowBox(kPasswordMismatchId);
            SendPanelTexts();
            InvokeRoot("SetPasswordPopupClear");
            return;
        case kEntryExisting:
            if (IsSameDigits(digits)) {
                ShowBox(kPasswordMismatchId);
                SetPasswordPopupVisible(false);
                return;
            }
            std::copy(std::begin(digits), std::end(digits), m_FirstEntry);
            SendSecondPassword();
            return;
        default:
            return;
    }
}

// The digits leave memory as soon as they are sent: the answer needs none.
void CharacterSelectPanel_cl::SendSecondPassword() {
    int digits[kPasswordDigits];
    std::copy(std::begin(m_FirstEntry), std::end(m_FirstEntry), digits);
    WipeFirstEntry();
    SendPasswordRequest(m_iPasswordEntryMode == kEntryConfirm ? kPasswordTypeNew : kPasswordTypeEntered, digits);
    for (int& value : digits) value = 0;
}

void CharacterSelectPanel_cl::OnSecondPasswordAnswer(std::uint32_t result, std::uint8_t state) {
    m_dwSecondPasswordResult = result;
    m_bySecondPasswordState = state;
    WipeFirstEntry();
    if (result != 0 || state == kPasswordBlocked)
        OnSecondPasswordError(static_cast<std::int32_t>(result));
    else
        ProceedSecondPassword();
}

void CharacterSelectPanel_cl::OnSecondPasswordError(std::int32_t result) {
    InvokeRoot("SetPasswordPopupClear");
    switch (m_bySecondPasswordState) {
        case kPasswordNone:
            if (result > 0) {
                SetPasswordPopupVisible(false);
                ShowBox(result);
            }
            break;
        case kPasswordExists:
            ShowBox(kPasswordMismatchId);
            break;
        case kPasswordBlocked:
            SetPasswordPopupVisible(false);
            ShowBox(kPasswordBlockedId, [](int) {});
            break;
        default:
            break;
    }
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickPasswordPopupConfirmButton(VOnExternalInterfaceCall* call) {
    int digits[kPasswordDigits];
    for (int i = 0; i < kPasswordDigits; ++i) digits[i] = UIArgInt(call, i);
    OnPasswordEntered(digits);
    for (int& value : digits) value = 0;
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickPasswordPopupCancleButton(VOnExternalInterfaceCall*) {
    SetPasswordPopupVisible(false);
    SetStartBtnEnabled(true);
    return nullptr;
}

// ---- Deletion ------------------------------------------------------------------

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterSelectDeleteBtn(VOnExternalInterfaceCall* call) {
    if (!IsSelectStepActive()) return nullptr;
    const int slot = UIArgInt(call, 0);
    // Only an occupied slot can be deleted.
    if (!GetCharacterSlot(slot)) {
        CDebugLog::ShowLog(2, "onClickCharacterSelectDeleteBtn : slot %d holds no character", slot);
        return nullptr;
    }
    m_iSelectedIndex = slot;
    ShowBox(kDeleteQuestionId, [](int button) {
        CharacterSelectPanel_cl* panel = Panel();
        if (button != 0 || !panel) return;
        panel->SetPendingAction(kPendingDelete);
        panel->ProceedSecondPassword();
    });
    return nullptr;
}

void CharacterSelectPanel_cl::OpenRemovePopup() {
    const STCharInfo* character = SelectedCharacter();
    if (!character) return;
    const std::wstring title = GetUITextW(kRemoveTitleTextId);
    const std::wstring level = std::to_wstring(static_cast<int>(character->level));
    const std::wstring levelText = FormatUITextW(kRemoveLevelTextId, {level.c_str()});
    if (m_bRemovePopupOpen) {
        InvokeRoot("CloseCharacterRemovePopup");
        m_bRemovePopupOpen = false;
    }
    const int photo = static_cast<int>(character->base.profilePhoto);
    InvokeRoot("OpenCharacterRemovePopup",
               {title, CPhotoManager::GetPhotoFrameIndex(character->base.charClass, character->base.classVariant, photo),
                levelText, character->base.name, CPhotoManager::GetPhotoImagePath(photo, kPhotoSlot)});
    m_bRemovePopupOpen = true;
}

void CharacterSelectPanel_cl::EnterRemoveCharacter() { InvokeRoot("EnterRemoveCharacter"); }

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterRemoveConfirm(VOnExternalInterfaceCall* call) {
    const Scaleform::GFx::Value& arg = call->m_pArgs[0].GetGFxValue();
    std::wstring typed;
    if (arg.IsStringW()) {
        typed = arg.GetStringW();
        if (typed.size() > kTypedNameUnits) typed.resize(kTypedNameUnits);
    } else {
        // UTF-8 when the bytes are valid UTF-8, else the system code page.
        wchar_t buffer[kTypedNameUnits + 1] = {};
        const std::string& narrow = arg.GetString();
        if (IsValidUtf8(narrow))
            UIManager::UTF8ToWide(buffer, kTypedNameUnits + 1, narrow.c_str());
        else
            UIManager::MultiByteToWide(buffer, kTypedNameUnits + 1, narrow.c_str());
        typed = buffer;
    }
    if (typed.empty()) return nullptr;
    const STCharInfo* character = SelectedCharacter();
    if (character && typed == character->base.name)
        Socket().send_eSUB_CMD_DELETE_CHARACTER_REQ(character->objectId);
    else
        ShowBox(kNameMismatchId, [](int) {});
    InvokeRoot("CloseCharacterRemovePopup");
    m_bRemovePopupOpen = false;
    return nullptr;
}

/*
 * Keeps the characters offered for selection in a fixed number of slots and enters the game with
 * the chosen one. The movie's clicks arrive through CallbackTable: a slot click sets
 * m_iSelectedIndex, and a start click sends that slot's character to the server through EnterGame.
 * m_bEnteringGame blocks further start clicks until Show or Hide clears it.
 */
#include "UI/CharacterSelectPanel_cl.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "System/General.h"
#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_UI_CLASS(CharacterSelectPanel_cl);

namespace {

// Slots are matched by the low 29 bits of the object id: 0x20000005 counts as 5.
constexpr std::uint32_t kCharacterIdMask = 0x1FFFFFFF;

bool IsOnline() {
    const CGeneral& general = CGeneral::GetInstance();
    return general.m_iNetworkMode != 0 && general.m_iTestClient == 0;
}

}  // namespace

CharacterSelectPanel_cl::CharacterSelectPanel_cl(const char* movieFileName)
    : QuillmarchPanelBase_cl(movieFileName), m_Slots(kSlotCount) {}

CharacterSelectPanel_cl::~CharacterSelectPanel_cl() = default;

std::span<const UICallbackEntry> CharacterSelectPanel_cl::CallbackTable() {
    // Static, because the returned span only points at the entries.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCharacterSelectScene"),
        UILoadCallback("onLoadUISound", "UISound"),
        UICallback<&CharacterSelectPanel_cl::onClickCharacterSelectStartBtn>("onClickCharacterSelectStartBtn", "n"),
        UICallback<&CharacterSelectPanel_cl::onClickCharacterSelect>("onClickCharacterSelect", "n"),
    };
    return kTable;
}

void CharacterSelectPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
}

void CharacterSelectPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    m_bEnteringGame = false;
}

void CharacterSelectPanel_cl::Hide() {
    QuillmarchPanelBase_cl::Hide();
    m_bEnteringGame = false;
}

void CharacterSelectPanel_cl::ClearCharacterSlots() {
    for (STCharInfo& slot : m_Slots) slot = STCharInfo();
}

void CharacterSelectPanel_cl::SetCharacterSlot(int slot, const STCharInfo& character) {
    if (slot < 0 || slot >= kSlotCount) return;
    m_Slots[static_cast<std::size_t>(slot)] = character;
}

const STCharInfo* CharacterSelectPanel_cl::GetCharacterSlot(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const STCharInfo& character = m_Slots[static_cast<std::size_t>(slot)];
    // An empty slot gives null just like a bad index. The pointer leads into m_Slots, so a later
    // SetCharacterSlot or ClearCharacterSlots changes what it shows.
    return character.objectId == STCharInfo::kNoObject ? nullptr : &character;
}

// id is compared as given, so its top three bits must already be clear for a slot to match.
void CharacterSelectPanel_cl::SelectCharacterByID(std::uint32_t id) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (GetCharacterSlot(i) && (m_Slots[static_cast<std::size_t>(i)].objectId & kCharacterIdMask) == id) {
            m_iSelectedIndex = i;
            return;
        }
    }
    // Without a match an earlier selection stays; otherwise the first filled slot is taken, and if
    // all are empty the index is left as it was.
    if (m_iSelectedIndex >= 0) return;
    for (int i = 0; i < kSlotCount; ++i) {
        if (GetCharacterSlot(i)) {
            m_iSelectedIndex = i;
            return;
        }
    }
}

bool CharacterSelectPanel_cl::IsSelectStepActive() {
    SceneManager& scenes = SceneManager::GetInstance();
    const auto* login = dynamic_cast<const LoginScene*>(scenes.GetScene("LoginScene"));
    // Clicks count only while no scene name is reserved; a missing login scene also gives false.
    return login && scenes.GetReservedSceneName().IsEmpty() &&
           login->GetCurrentPanelStep() == VPanelStep_CharacterSelect;
}

void CharacterSelectPanel_cl::EnterGame() {
    // The index may be unset or lead to an empty slot, since onClickCharacterSelect checks only
    // its range. Then nothing is sent and the start button stays usable.
    const STCharInfo* character = GetCharacterSlot(m_iSelectedIndex);
    if (!character) return;
    m_bEnteringGame = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SELECT_CHARACTER_REQ(*character);
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterSelect(VOnExternalInterfaceCall* call) {
    if (!IsSelectStepActive()) return nullptr;
    const int index = UIArgInt(call, 0);
    if (index < 0 || index >= kSlotCount) return nullptr;
    m_iSelectedIndex = index;
    CDebugLog::ShowLog(2, "onClickCharacterSelect : %d", index);
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterSelectStartBtn(VOnExternalInterfaceCall*) {
    if (!IsOnline() || !CGeneral::GetInstance().IsFeatureEnabled(kStartFeature) || m_bEnteringGame) return nullptr;
    if (!IsSelectStepActive()) return nullptr;
    EnterGame();
    return nullptr;
}

/*
 * Runs the character selection step of the login scene: it keeps the characters in fixed slots,
 * mirrors them into the Scaleform movie and turns clicks and keys into server requests. Data
 * enters through SetCharacterSlot, is read back through GetCharacterSlot, and RefreshCharacterList
 * sends it to the movie. Movie events arrive through CallbackTable, raw keyboard and mouse events
 * through OnHandleCallback; both work on the shared m_iSelectedIndex. Show and Hide frame the
 * panel's active time, registering input and resetting the flags that block clicks while the
 * player enters the game or goes to creation.
 */
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanelParts.h"

#include <cstdio>
#include <cstring>
#include <cwctype>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Sound/VFmodManager.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Network/Records/SmallCodecs.h"
#include "UiMovie/ScaleformMovie.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CLASSSELECT_INFO.h"
#include "Table/Rows/TB_ECHELON.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CTitleManager.h"
#include "Scene/PlayScene.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Process.h"

QM_REGISTER_UI_CLASS(CharacterSelectPanel_cl);

namespace {

using namespace charselect;

// Keeps the low 29 bits of an object id; SelectCharacterByID compares ids in this form.
constexpr std::uint32_t kSelectCharacterIdMask = 0x1FFFFFFF;
constexpr int kExitMessageId = 49003;
constexpr int kSkillWindowIndex = 3;
constexpr int kSelectPhotoSlot = 7;
constexpr std::uint32_t kReservedLevelTextId = 2122;
constexpr std::size_t kServerNameUnits = 512;
// The panel's texts in the order of "SetText"; 0 marks the server name and
// 1 the password title of the entry mode.
constexpr std::uint32_t kServerNameMark = 0;
constexpr std::uint32_t kPasswordTitleMark = 1;
constexpr std::uint32_t kSelectPanelTextIds[] = {5307, kServerNameMark, 5308, 5309, 5103, 61, 5102, 5310,
                                           kPasswordTitleMark, 380, 2, 1, 5485, 5486, 5480, 5487,
                                           5309, 80112, 80113, 80114};
// Indexed by the password entry mode, so the order must follow the mode values. SendPanelTexts
// checks the range before reading.
constexpr std::uint32_t kPasswordTitleIds[] = {49700, 49701, 49702};
constexpr std::uint32_t kReservedTextIds[] = {80109, 80110, 80111, 80149};

float Now() {
    return EngineClock::Now();
}

int ArgCount(const VOnExternalInterfaceCall* call) { return call ? call->m_iArgCount : 0; }

bool IsWebLink(const std::wstring& link) {
    auto startsWith = [&](const wchar_t* prefix) {
        const std::size_t n = std::wcslen(prefix);
        if (link.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(link[i]))) != prefix[i]) return false;
        return true;
    };
    return startsWith(L"http://") || startsWith(L"https://");
}

}  // namespace

// The slot vector gets its full size here, and the slot methods index it up to kSlotCount without
// looking at its size, so it must not shrink.
CharacterSelectPanel_cl::CharacterSelectPanel_cl(const char* movieFileName)
    : QuillmarchPanelBase_cl(movieFileName), m_Slots(kSlotCount) {}

// Input callbacks hold this object as their receiver, so they have to be taken off before it goes
// away.
CharacterSelectPanel_cl::~CharacterSelectPanel_cl() { RegisterInput(false); }

// Binds the names the movie calls to the handlers, together with the expected arguments. The names
// must match the movie's calls exactly. The table is static, so the returned span stays valid
// after the call.
std::span<const UICallbackEntry> CharacterSelectPanel_cl::CallbackTable() {
    using P = CharacterSelectPanel_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCharacterSelectScene"),
        UILoadCallback("onLoadUISound", "UISound"),
        UICallback<&P::onClickServerChangeBtn>("onClickServerChangeBtn", ""),
        UICallback<&P::onClickOptionBtn>("onClickOptionBtn", ""),
        UICallback<&P::onClickExitBtn>("onClickExitBtn", ""),
        UICallback<&P::onClickCharacterSelectStartBtn>("onClickCharacterSelectStartBtn", "n"),
        UICallback<&P::onClickCharacterSelectDeleteBtn>("onClickCharacterSelectDeleteBtn", "n"),
        UICallback<&P::onClickNewCharacterBtn>("onClickNewCharacterBtn", "n"),
        // Any count: a call with another count still stamps the selection time.
        UICallback<&P::onClickCharacterSelect>("onClickCharacterSelect", "*"),
        UICallback<&P::UISoundCall>("UISoundCall", "sn"),
        UICallback<&P::CharacterSelectScenePadPosition>("CharacterSelectScenePadPosition", "*"),
        UICallback<&P::onClickPasswordPopupCancleButton>("onClickPasswordPopupCancleButton", ""),
        UICallback<&P::onClickPasswordPopupConfirmButton>("onClickPasswordPopupConfirmButton", "nnnnnn"),
        UICallback<&P::onClickCharacterSwap>("onClickCharacterSwap", "nn"),
        UICallback<&P::onCloseNoticePopup>("onCloseNoticePopup", ""),
        UICallback<&P::onClickNoticeLink>("onClickNoticeLink", "s"),
        UICallback<&P::onClickCharacterRemoveConfirm>("onClickCharacterRemoveConfirm", "s"),
        UICallback<&P::onChangeRepresentCharacter>("onChangeRepresentCharacter", "n"),
        UICallback<&P::onSelectChangeRepresentList>("onSelectChangeRepresentList", ""),
        UICallback<&P::onOpenCharacterSetting>("onOpenCharacterSetting", ""),
        UICallback<&P::onChangeCharacterSelectLandScape>("onChangeCharacterSelectLandScape", "n"),
        UICallback<&P::onClickReservedCharacter>("onClickReservedCharacter", "n"),
        UICallback<&P::CharacterSelectSetFocusInputText>("CharacterSelectSetFocusInputText", "b"),
    };
    return kTable;
}

// ---- Life cycle --------------------------------------------------------------

void CharacterSelectPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
    m_iMouseButtons = 0;
    m_fLastMouseX = 0.0f;
    m_iServerId = -1;
    for (STCharInfo& slot : m_Slots) slot = STCharInfo();
    m_nInitializeTime = 0;
    m_bNoticePopupShown = false;
    m_iPreviewObjectId = -1;
    m_vPreviewPosition = hkvVec3(0.0f, 0.0f, 0.0f);
    m_fPreviewYaw = 0.0f;
}

void CharacterSelectPanel_cl::Destroy() {
    RegisterInput(false);
    // At shutdown the registry goes its own way: the model is only forgotten.
    m_iPreviewObjectId = -1;
    QuillmarchPanelBase_cl::Destroy();
    m_iServerId = -1;
}

// Clears the flags left from the previous visit before anything is sent. A leftover
// m_bGoingToCreation or m_bEnteringGame would make the start button do nothing. The fixed texts
// and the page size go to the movie before the character list.
void CharacterSelectPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    charselect::PausePhysics();
    RegisterInput(true);
    m_bEnteringGame = false;
    m_bPasswordPopupShown = false;
    m_bGoingToCreation = false;
    m_bNoticePopupShown = false;
    m_bRemovePopupOpen = false;
    SendPanelTexts();
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        VScaleformValueArg settings;
        // The movie receives these as positional arguments, so the order of the ids matters as
        // much as their values.
        for (std::uint32_t id : {80100u, 80105u, 80107u, 80103u, 80104u, 80106u, 80114u, 80115u})
            settings.Add(GetUITextW(id));
        root->Invoke("SetCharacterSettingText", &settings);
    }
    InvokeRoot("SetCharacterPerPageNum", {kSlotCount});
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        VScaleformValueArg reserved;
        for (std::uint32_t id : kReservedTextIds) reserved.Add(GetUITextW(id));
        root->Invoke("SetReservedCharacterText", &reserved);
    }
    RefreshCharacterList();
    ApplyReservedCharacterList();
    ApplyBackgroundList();
    InvokeRoot("SetServerSelectBtnVisible", {false});
}

// Undoes Show and also drops what the selection step set up outside the panel: the preview model,
// the sound listener, the camera and the option window. Input goes first, so no key or click
// reaches the panel while it is being taken down.
void CharacterSelectPanel_cl::Hide() {
    QuillmarchPanelBase_cl::Hide();
    RegisterInput(false);
    m_bPasswordPopupShown = false;
    // ShowNotices also clears the flag, so it is called only when a popup is up; otherwise the
    // movie would get a needless call.
    if (m_bNoticePopupShown) ShowNotices(false);
    WipeFirstEntry();
    TearDownPreview();
    m_iPreviewObjectId = -1;
    VFmodManager::GlobalManager().SetListenerObject(nullptr);
    // The main camera may not exist, hence the check before pausing it.
    if (g_spMainCamera) g_spMainCamera->m_bPaused = true;
    m_iMouseButtons = 0;
    m_fLastMouseX = 0.0f;
    m_bEnteringGame = false;
    m_bGoingToCreation = false;
    m_bRemovePopupOpen = false;
    UIManager::GetInstance().CloseOutGameOption();
    // The HUD belongs to the in-game panel, which may not have been built, so both the panel and
    // the dialog are checked. Buff icons and cross hair settings would otherwise stay on it from
    // earlier play.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex)) {
            hud->ClearBuffIcons();
            hud->SetCrossHairOverride(0);
            hud->SetCrossHairType(0);
        }
}

// Registering and removing go through the same list of senders, so the two can't drift apart.
// OnHandleCallback tells events apart by these senders' addresses; OnKeyUp events arrive there too
// but have no effect.
void CharacterSelectPanel_cl::RegisterInput(bool on) {
    SetInputCallbacks(this,
                      {&VInputCallbacks::OnMouseButtonUp, &VInputCallbacks::OnMouseButtonDown,
                       &VInputCallbacks::OnKeyDown, &VInputCallbacks::OnKeyUp},
                      on, m_bInputRegistered);
}

// ---- Slots and the list --------------------------------------------------------

bool CharacterSelectPanel_cl::IsKnownClass(const STCharInfo* character) {
    // The table is keyed by class times 1000, so class 3 looks up row 3000. The class is widened
    // to 64 bits before the multiplication. A row whose name text is missing also counts as
    // unknown.
    if (!character) return false;
    const TB_CHARACTER_INFO* row =
        CTableManager::FindCharacterInfo(static_cast<std::int64_t>(character->base.charClass) * 1000);
    return row && CTableManager::FindUIString(row->classNameTextId) != nullptr;
}

// The selection is reset together with the slots, since the old index would point at an empty one.
// The preview goes as well because it shows a character that is no longer held.
void CharacterSelectPanel_cl::ClearCharacterSlots() {
    for (STCharInfo& slot : m_Slots) slot = STCharInfo();
    m_iSelectedIndex = -1;
    TearDownPreview();
    m_iPreviewObjectId = -1;
}

// A bad slot number or an unknown class leaves the slot's previous content untouched. This keeps
// characters without a class row out of the list and the selection.
void CharacterSelectPanel_cl::SetCharacterSlot(int slot, const STCharInfo& character) {
    if (slot < 0 || slot >= kSlotCount || !IsKnownClass(&character)) return;
    STCharInfo& kept = m_Slots[static_cast<std::size_t>(slot)];
    // The whole record is copied first and the serial numbers are then overwritten with all bits
    // set, in the copy only; the caller's record stays as it was.
    kept = character;
    // The slot keeps item and dye ids, not the items' serial numbers.
    for (STEquipSlotInfo& entry : kept.equipment) entry.serverItemId = ~std::uint64_t{0};
    for (STEquipSlotInfo& entry : kept.appearance) entry.serverItemId = ~std::uint64_t{0};
}

// The one test for an occupied slot: callers may pass any index, -1 included, and get null for a
// bad index or an empty slot. The pointer leads into the panel's own storage, so its content
// changes when that slot is set or cleared.
const STCharInfo* CharacterSelectPanel_cl::GetCharacterSlot(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const STCharInfo& character = m_Slots[static_cast<std::size_t>(slot)];
    return character.objectId == STCharInfo::kNoObject ? nullptr : &character;
}

// Works in three steps: the slot with this id, else the current selection if it is still occupied,
// else the first occupied slot. With no characters the index ends at -1. The id must already be
// cut to 29 bits: a stored 0x20000005 matches 5, but passing 0x20000005 matches nothing.
void CharacterSelectPanel_cl::SelectCharacterByID(std::uint32_t id) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (GetCharacterSlot(i) && (m_Slots[static_cast<std::size_t>(i)].objectId & kSelectCharacterIdMask) == id) {
            m_iSelectedIndex = i;
            return;
        }
    }
    if (m_iSelectedIndex >= 0 && GetCharacterSlot(m_iSelectedIndex)) return;
    m_iSelectedIndex = -1;
    for (int i = 0; i < kSlotCount; ++i) {
        if (GetCharacterSlot(i)) {
            m_iSelectedIndex = i;
            return;
        }
    }
}

// Walks the slots in a ring, backwards for the up key and forwards for any other. With 10 slots,
// going up from 0 gives (0 - 1 + 10) % 10 = 9; adding the count avoids a negative remainder. The
// last step returns to the start, so a lone character yields its own slot, and -1 means a bad
// start or no characters.
int CharacterSelectPanel_cl::FindNextCharacterSlot(int from, int key) const {
    if (from < 0 || from >= kSlotCount) return -1;
    const int step = key == kKeyUp ? -1 : 1;
    int slot = from;
    for (int i = 0; i < kSlotCount; ++i) {
        slot = (slot + step + kSlotCount) % kSlotCount;
        if (GetCharacterSlot(slot)) return slot;
    }
    return -1;
}

// Returns the lowest free slot, or -1 when all are taken.
int CharacterSelectPanel_cl::FindEmptySlot() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (!GetCharacterSlot(i)) return i;
    return -1;
}

// One character above level 1 makes this false. An empty list gives true.
bool CharacterSelectPanel_cl::HasOnlyNewCharacters() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (const STCharInfo* character = GetCharacterSlot(i); character && character->level > 1) return false;
    return true;
}

// Rebuilds the movie's list from the slots: clear, add in slot order, end, then select. The
// selection is sent last because its index refers to the entries just added. Nothing is sent while
// the panel is not enabled.
void CharacterSelectPanel_cl::RefreshCharacterList() {
    if (!IsEnabled()) return;
    InvokeRoot("ClearCharacterSelectList");
    for (int slot = 0; slot < kSlotCount; ++slot) AddCharacterSelectList(slot);
    InvokeRoot("EndCharacterSelectList");
    InvokeRoot("SetSubNotice", {L""});
    InvokeRoot("SetAdjustAccount", {false});
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        // AddCharacterSelectList fills these tooltips as it goes, so they can only be sent after
        // the loop above.
        VScaleformValueArg tips;
        for (const std::wstring& tip : m_SlotTooltips) tips.Add(tip);
        root->Invoke("SetTooltip", &tips);
    }
    InvokeRoot("SelectCharacterList", {m_iSelectedIndex});
    CDebugLog::ShowLog(2, "CL_SelectCharacterIndex : %d", m_iSelectedIndex);
    SetStartBtnEnabled(m_iSelectedIndex >= 0);
}

void CharacterSelectPanel_cl::AddCharacterSelectList(int slot) {
    const STCharInfo* character = GetCharacterSlot(slot);
    if (!character) {
        // The call without arguments stands for an empty slot, so later characters keep their
        // position in the list.
        InvokeRoot("AddCharacterSelectList");
        return;
    }
    // SetCharacterSlot already refuses unknown classes, so this is a second guard; such a
    // character would get no entry at all, not even an empty one.
    if (!IsKnownClass(character)) return;
    wchar_t level[32];
    std::swprintf(level, 32, L"Lv.%d", static_cast<int>(character->level));
    std::wstring& tooltip = m_SlotTooltips[static_cast<std::size_t>(slot)];
    tooltip.clear();
    std::wstring echelonIcon;
    if (character->echelon > 0) {
        if (const TB_ECHELON* row = CTableManager::FindEchelon(character->echelon)) {
            // From kEchelonFirstIconLevel on, the regular icon is used and the tooltip stays
            // empty; below it, the low-level icon comes with a tooltip text.
            if (character->level >= kEchelonFirstIconLevel) {
                echelonIcon = row->iconName;
            } else {
                echelonIcon = row->lowLevelIconName;
                tooltip = GetUITextW(row->threshold);
            }
            // Added only when a row was found, so a character without an echelon sends an empty
            // icon name and not a bare ".png".
            echelonIcon += L".png";
        }
    }
    const int photo = static_cast<int>(character->base.profilePhoto);
    const int frame = CPhotoManager::GetPhotoFrameIndex(character->base.charClass, character->base.classVariant, photo);
    const LoginScene* login = Login();
    const bool representative = login && character->objectId == static_cast<std::uint32_t>(login->GetRepresentativeValue());
    InvokeRoot("AddCharacterSelectList", {std::wstring(level), character->base.name, frame, echelonIcon,
                                          CPhotoManager::GetPhotoImagePath(photo, kSelectPhotoSlot), representative});
}

// Enabling also needs the start feature to be on, while disabling goes through in every case.
// onClickCharacterSelectStartBtn checks the feature again, so the button's look is not the only
// barrier.
void CharacterSelectPanel_cl::SetStartBtnEnabled(bool enable) {
    InvokeRoot("SetStartBtnEnabled", {enable && CGeneral::GetInstance().IsFeatureEnabled(kStartFeature)});
}

void CharacterSelectPanel_cl::SendPanelTexts() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg texts;
    // Each id adds exactly one string, even when there is nothing to show: an unknown server or an
    // entry mode out of range gives an empty text. Skipping one would move the later texts to the
    // wrong places.
    for (std::uint32_t id : kSelectPanelTextIds) {
        if (id == kServerNameMark) {
            // The server's name is the text 5329 + server id, in a
            // 512-unit buffer.
            wchar_t name[kServerNameUnits] = {};
            if (m_iServerId >= 0) (void)CopyUITextByOffsetW(m_iServerId, name, kServerNameUnits);
            texts.Add(std::wstring(name));
        } else if (id == kPasswordTitleMark)
            texts.Add(m_iPasswordEntryMode >= 0 && m_iPasswordEntryMode <= kEntryExisting
                          ? GetUITextW(kPasswordTitleIds[m_iPasswordEntryMode])
                          : std::wstring());
        else
            texts.Add(GetUITextW(id));
    }
    root->Invoke("SetText", &texts);
}

// The array and its objects are created through the movie, so without a movie instance there is
// nothing to build. A missing login scene also ends it before any call is sent.
void CharacterSelectPanel_cl::ApplyReservedCharacterList() {
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    const LoginScene* login = Login();
    if (!movie || !login) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    const std::wstring level = FormatUITextW(kReservedLevelTextId, {L"1"});
    // Runs until GetPresetCharacter returns null, so the presets are read as an unbroken sequence
    // from 0.
    for (int i = 0; const STCharacterListEntry* entry = login->GetPresetCharacter(i); ++i) {
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("nCharacterIndex", static_cast<int>(entry->entryId));
        // A preset without a class row is still listed, only with an empty class name.
        const TB_CLASSSELECT_INFO* row = CTableManager::FindClassSelectInfo(entry->entryId);
        item.SetMember("sCharacterName", row ? GetUITextW(row->nameTextId) : std::wstring());
        item.SetMember("sLv", level);
        item.SetMember("sNickName", entry->name);
        list.PushBack(item);
    }
    InvokeRoot("SetReservedCharacterList", {list});
}

// ---- Input ---------------------------------------------------------------------

bool CharacterSelectPanel_cl::IsSelectStepActive() {
    SceneManager& scenes = SceneManager::GetInstance();
    const auto* login = dynamic_cast<const LoginScene*>(scenes.GetScene("LoginScene"));
    return login && scenes.GetReservedSceneName().IsEmpty() &&
           login->GetCurrentPanelStep() == VPanelStep_CharacterSelect;
}

// No camera, no modifier in place 3 or one of another type all count as not playing, so input is
// held back only during a real animation.
bool CharacterSelectPanel_cl::IsCameraAnimationPlaying() {
    if (!g_spMainCamera) return false;
    const auto* animation = dynamic_cast<const MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    return animation && animation->IsPlaying();
}

// Calls the movie directly instead of going through SetStartBtnEnabled, because switching off
// doesn't depend on the start feature.
void CharacterSelectPanel_cl::SelectClick() {
    InvokeRoot("SelectClick");
    InvokeRoot("SetStartBtnEnabled", {false});
}

// Handles raw input only while this panel is the current one. Keys are dealt with first and
// return, so Esc can still close the option window, while mouse buttons are ignored as long as
// that window is open.
void CharacterSelectPanel_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || UIManager::GetCurrentPanel() != this) return;
    OutGameOption* option = FindUIPanel<OutGameOption>();
    const bool optionOpen = option && option->IsVisible();
    if (data->m_pSender == &VInputCallbacks::OnKeyDown) {
        // The kKey constants are compared with the shifted code, so a new key check must use this
        // value and not m_iKey.
        const int key = static_cast<VInputKeyDataObject*>(data)->m_iKey + 127;
        if (key == kKeyEsc) {
            if (optionOpen) option->ShowPanel(false);
            if (m_bNoticePopupShown) ShowNotices(false);
        } else if (key == kKeyUp || key == kKeyDown) {
            // The waiting time runs from the last selection reported by the movie:
            // onClickCharacterSelect sets the stamp, not this branch. A held key therefore can't
            // race through the list or cut into a camera move.
            if (Now() - m_fLastSelectionTime < kKeyRepeatSeconds || IsCameraAnimationPlaying()) return;
            const int next = FindNextCharacterSlot(m_iSelectedIndex, key);
            // Getting the same slot back means there is only one character, so the movie needs no
            // new selection.
            if (next == -1 || next == m_iSelectedIndex) return;
            m_iSelectedIndex = next;
            // Only the index and the movie's list change here; the model is swapped in
            // onClickCharacterSelect.
            InvokeRoot("SelectCharacterList", {next});
        }
        return;
    }
    if (optionOpen) return;
    const bool up = data->m_pSender == &VInputCallbacks::OnMouseButtonUp;
    const bool down = data->m_pSender == &VInputCallbacks::OnMouseButtonDown;
    if (!up && !down) return;
    const int button = static_cast<VInputMouseButtonDataObject*>(data)->m_iButton;
    // Button 0 takes bit 1 and button 1 takes bit 2. Other buttons give 0 and leave the mask as it
    // is.
    const int bit = button == 0 ? 1 : button == 1 ? 2 : 0;
    if (up) {
        m_iMouseButtons &= ~bit;
        return;
    }
    const int before = m_iMouseButtons;
    m_iMouseButtons |= bit;
    // The start position is taken only when the first button goes down. If button 0 is held (mask
    // 1) and button 1 follows (mask 3), the earlier X is kept, so a running drag doesn't jump.
    if (before == 0 && m_iMouseButtons != 0)
        m_fLastMouseX = VInputManagerPC::GetMouse().GetControlValue(CT_MOUSE_ABS_X);
}

// ---- Movie callbacks -------------------------------------------------------------

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterSelect(VOnExternalInterfaceCall* call) {
    if (ArgCount(call) != 1) {
        m_fLastSelectionTime = Now();
        return nullptr;
    }
    // Once the panel is leaving for creation, a click must not build a new preview, because the
    // old one has just been torn down.
    if (!IsSelectStepActive() || m_bGoingToCreation) return nullptr;
    const int index = UIArgInt(call, 0);
    // Only an occupied slot becomes the selection, so that start, deletion
    // and representative always act on a character.
    if (GetCharacterSlot(index)) {
        m_iSelectedIndex = index;
        CDebugLog::ShowLog(2, "onClickCharacterSelect : %d", index);
        ShowCharacter(index);
        PresentSelection();
    } else {
        CDebugLog::ShowLog(2, "onClickCharacterSelect : slot %d holds no character", index);
    }
    // Reached for empty slots too, so these clicks also delay the arrow keys.
    m_fLastSelectionTime = Now();
    return nullptr;
}

// Sends no request itself. It records entering the game as the pending action and then starts the
// second password step, so the action has to be set before that call. The checks drop repeated
// clicks and clicks made during a panel or scene change.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterSelectStartBtn(VOnExternalInterfaceCall*) {
    if (!IsOnlineClient(CGeneral::GetInstance()) || !CGeneral::GetInstance().IsFeatureEnabled(kStartFeature) || m_bEnteringGame ||
        m_bGoingToCreation || !IsSelectStepActive())
        return nullptr;
    m_iPendingAction = kPendingEnterGame;
    ProceedSecondPassword();
    return nullptr;
}

void CharacterSelectPanel_cl::EnterGame() {
    const STCharInfo* character = SelectedCharacter();
    if (!character) return;
    // The skill window rebuilds its character's content on its next opening.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (QuillmarchDialogBase_cl* skills = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kSkillWindowIndex)))
            skills->SetState(skills->GetState() & ~eDialogState_Initialized);
    if (auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene")))
        play->PrepareFirstEntry();
    // Blocks further start clicks from here on; Show and Hide clear it again.
    m_bEnteringGame = true;
    Socket().send_eSUB_CMD_SELECT_CHARACTER_REQ(*character);
    // What the previously played character left, in this order.
    CTitleManager::GetInstance().Clear();
    CCommunityManager::GetInstance().Clear();
    CQuestMgr::GetInstance().ClearAll();
    CParty::GetInstance().DeleteParty();
}

// The slot number comes from the movie, so it is checked against the slot range before the
// creation panel gets it. The target slot is set before the step changes, so the new character's
// place is known by then.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickNewCharacterBtn(VOnExternalInterfaceCall* call) {
    const int slot = UIArgInt(call, 0);
    auto* customizing = FindUIPanel<CharacterCustormizingPanel_cl>();
    if (!IsSelectStepActive() || !customizing || slot < 0 || slot >= kSlotCount) return nullptr;
    customizing->SetTargetSlot(slot);
    // Makes onClickCharacterSelect and the start button ignore clicks until Show or Hide resets
    // it.
    m_bGoingToCreation = true;
    TearDownPreview();
    m_iPreviewObjectId = -1;
    GoToClassSelect();
    return nullptr;
}

void CharacterSelectPanel_cl::GoToClassSelect() {
    if (LoginScene* login = Login()) login->SetLoginPanel(VPanelStep_ClassSelect, true);
}

// The new character goes into the first free slot; the movie only names the preset. With no free
// slot or a negative preset it returns before m_bGoingToCreation is set, so the panel stays
// usable.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickReservedCharacter(VOnExternalInterfaceCall* call) {
    if (!IsSelectStepActive()) return nullptr;
    const int reserved = UIArgInt(call, 0);
    const int slot = FindEmptySlot();
    if (slot < 0 || reserved < 0) return nullptr;
    m_bGoingToCreation = true;
    TearDownPreview();
    m_iPreviewObjectId = -1;
    if (LoginScene* login = Login()) login->SelectPresetCharacter(reserved, slot);
    return nullptr;
}

// Only asks the server for the swap; the panel's own slots are not exchanged here. Both positions
// must pass the kSwapPositions check, and a refused one is logged with its raw value.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickCharacterSwap(VOnExternalInterfaceCall* call) {
    if (!IsEnabled() || IsCameraAnimationPlaying()) return nullptr;
    int source = 0;
    int target = 0;
    if (!UIArgIndex(call, 0, kSwapPositions, source)) {
        CDebugLog::ShowLog(2, "Character Change Slot Error : Src Slot[%d]", UIArgInt(call, 0));
        return nullptr;
    }
    if (!UIArgIndex(call, 1, kSwapPositions, target)) {
        CDebugLog::ShowLog(2, "Character Change Slot Error : Dst Slot[%d]", UIArgInt(call, 1));
        return nullptr;
    }
    // The movie counts positions from 0 and the request from 1: swapping 0 and 2 sends 1 and 3.
    Socket().send_eSUB_CMD_CHARACTER_CHANGE_SLOT(static_cast<std::uint8_t>(source + 1),
                                                  static_cast<std::uint8_t>(target + 1));
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickServerChangeBtn(VOnExternalInterfaceCall*) {
    if (!IsSelectStepActive()) return nullptr;
    // The request builder fills the server value itself.
    Socket().send_eSUB_CMD_CHARATER_CHANGE_SERVER(STTwoIdsAndByte{0, 0, 0});
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickOptionBtn(VOnExternalInterfaceCall*) {
    if (FindUIPanel<OutGameOption>()) UIManager::GetInstance().OpenOutGameOption();
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickExitBtn(VOnExternalInterfaceCall*) {
    if (!IsSelectStepActive()) return nullptr;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return nullptr;
    // Only button 0 quits. The callback captures nothing, so it doesn't depend on this panel still
    // existing when the answer comes.
    box->ShowMessageBox(kExitMessageId, kExitMessageId, [](int button) {
        if (button != 0) return;
        CDebugLog::ShowLog(0, "CharacterSelectPanel_cl::onClickExitBtn() -> g_spApp->Quit()");
        if (g_spApplication) g_spApplication->Quit();
    });
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::UISoundCall(VOnExternalInterfaceCall* call) {
    // The converted strings are temporaries that live until the end of this statement, so the
    // pointers are good for the call but must not be kept beyond it.
    CUISoundManager::PlayButtonSound(UIManager::WideToString(UIArgText(call, 0, 64).c_str()).c_str(),
                                     UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* CharacterSelectPanel_cl::CharacterSelectScenePadPosition(VOnExternalInterfaceCall*) {
    return nullptr;
}

// The movie has closed the popup itself, so only the flag follows. Without this, Esc and Hide
// would still treat the popup as open and close it again.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onCloseNoticePopup(VOnExternalInterfaceCall*) {
    m_bNoticePopupShown = false;
    return nullptr;
}

// Adds the notices before making the popup visible. Only kinds 1 and 3 with an image are added; an
// image name of "0" counts as no image. Hiding skips the list and sends just the new state.
void CharacterSelectPanel_cl::ShowNotices(bool visible) {
    m_bNoticePopupShown = visible;
    if (visible) {
        for (const CNoticePopupManager::Notice& notice : CNoticePopupManager::GetInstance().GetNotices()) {
            if ((notice.kind != 1 && notice.kind != 3) || notice.imageName.empty() || notice.imageName == L"0")
                continue;
            InvokeRoot("AddPopupNotice",
                       {GetUITextW(notice.titleTextId), std::wstring(L"LocalizeImage\\Notice\\") + notice.imageName});
        }
    }
    InvokeRoot("SetPopupNoticeVisible", {m_bNoticePopupShown});
}

// Links open in the system browser through the shell, and only web links:
// a notice text must not start a program or open a local file.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onClickNoticeLink(VOnExternalInterfaceCall* call) {
    const std::wstring link = UIArgText(call, 0, 2048);
    if (link.empty()) return nullptr;
    if (!IsWebLink(link)) {
        CDebugLog::ShowLog(1, "CharacterSelectPanel_cl::onClickNoticeLink - not a web link; not opened");
        return nullptr;
    }
    const std::string url = TextConvert::WideToUtf8(link);
    ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, 5);
    return nullptr;
}

// Only passes the chosen background on to the server; the display isn't changed here.
ScaleformListenerResult_t* CharacterSelectPanel_cl::onChangeCharacterSelectLandScape(VOnExternalInterfaceCall* call) {
    Socket().send_eSUB_CMD_CHARACTER_BACKGROUND_CHANGE(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

// The input method follows the text field's focus, so both are switched together. Otherwise it
// could stay on after the field loses focus and take keys meant for the panel.
ScaleformListenerResult_t* CharacterSelectPanel_cl::CharacterSelectSetFocusInputText(VOnExternalInterfaceCall* call) {
    const bool focus = UIArgBool(call, 0);
    SetInputTextFocused(focus);
    VScaleformManager::GlobalManager().UseIME(focus);
    return nullptr;
}

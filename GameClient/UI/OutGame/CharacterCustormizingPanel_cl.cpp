/*
 * Runs the character customizing screen: a 3D preview model, a camera that flies between body,
 * face and motion views, and a Scaleform movie whose calls arrive through the callback table. Show
 * resets the choices, builds the model and starts the body view; UpdatePanelScene then turns the
 * model each frame and runs deferred work once a camera flight is over; Hide takes it all down
 * again. The view state picks the next flight from a table, so it has to follow each change of
 * view. Creation runs from the start button through the name checks and a confirmation box to the
 * packet, and the accepted name is kept between those steps.
 */
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanelParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisGame.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Sound/VFmodManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_UI_CLASS(CharacterCustormizingPanel_cl);

namespace {

// Marks a text position that stays blank; SendTexts puts an empty string there instead of looking
// up an id.
constexpr std::uint32_t kEmptyText = 0;
// The movie gets these as one unnamed argument list, so the position carries the meaning and not
// the id. Keep the order, including the entries out of numeric sequence, and keep the blank one,
// or every later text moves by one place.
constexpr std::uint32_t kCustomizingTextIds[] = {5513, 5514, 5517, 5518, 5519, 5501, 5502, 5503, 5505, 5504, 5506,
                                           5507, 5508, 5509, 5510, 5511, kEmptyText, 5515, 5516, 5521, 5522, 5520};
constexpr const char* kCustomizingPositionEntity = "PC_Position";

using charselect::Login;
using charselect::ShowBox;

// The camera files of the customize info row.
enum CameraFile { kBodyView, kBodyToFace, kFaceToBody, kMotionView, kMotionOut };

// The default case serves kMotionOut and also any value outside the enum, so a -1 cast to
// CameraFile would quietly yield the last column. Callers test for a negative file first.
const std::wstring& CameraColumn(const TB_CUSTOMIZE_INFO& row, CameraFile file) {
    switch (file) {
        case kBodyView: return row.cameraFiles[0];
        case kBodyToFace: return row.cameraFiles[1];
        case kFaceToBody: return row.cameraFiles[2];
        case kMotionView: return row.cameraFiles[3];
        default: return row.cameraFiles[4];
    }
}

// One row of the camera views: from a view state to a target, the flight
// (first file, follow-up file; -1 none) and whether the view changes at all.
struct ViewFlight {
    CharacterCustormizingPanel_cl::View target;
    int from;  // -1: any other state
    int first;
    int next;
    bool allowed;
};
using View = CharacterCustormizingPanel_cl::View;
using P = CharacterCustormizingPanel_cl;
// MoveCamera takes the first row that fits, so within each target the -1 row must stay last or it
// would hide the specific ones. Body has no row of its own for kViewBody, so asking for the body
// view again replays kBodyView. Face to face and motion to motion are allowed without a flight.
constexpr ViewFlight kViewFlights[] = {
    {View::Body, P::kViewFace, kFaceToBody, kBodyView, true},
    {View::Body, P::kViewMotion, kMotionOut, kBodyView, true},
    {View::Body, -1, kBodyView, -1, true},
    {View::Face, P::kViewNone, -1, -1, false},
    {View::Face, P::kViewFace, -1, -1, true},
    {View::Face, P::kViewMotion, kMotionOut, kBodyToFace, true},
    {View::Face, -1, kBodyToFace, -1, true},
    {View::Motion, P::kViewNone, -1, -1, false},
    {View::Motion, P::kViewFace, kFaceToBody, kMotionView, true},
    {View::Motion, P::kViewMotion, -1, -1, true},
    {View::Motion, -1, kMotionView, -1, true},
};

int NewViewState(View target) {
    switch (target) {
        case View::Body: return P::kViewBody;
        case View::Face: return P::kViewFace;
        default: return P::kViewMotion;
    }
}

// The file must be one of the CameraFile values; a -1 from the flight table has to be filtered out
// before the call.
std::string CameraFileName(const TB_CUSTOMIZE_INFO& row, int file) {
    return UIManager::WideToString(CameraColumn(row, static_cast<CameraFile>(file)).c_str()) + ".CAM";
}

}  // namespace

CharacterCustormizingPanel_cl::CharacterCustormizingPanel_cl(const char* movieFileName)
    : QuillmarchPanelBase_cl(movieFileName) {}

// The input callbacks hold a pointer to this panel, so it must be taken off them even if Hide was
// not called.
CharacterCustormizingPanel_cl::~CharacterCustormizingPanel_cl() { RegisterMouse(false); }

std::span<const UICallbackEntry> CharacterCustormizingPanel_cl::CallbackTable() {
    // Static, because the returned span points into the table and has to outlive the call. The
    // letters match what the handlers read: UISoundCall is bound with "sn" and takes text at 0 and
    // a number at 1. Handlers bound with "*" must check their own arguments if they use them.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCustomizingScene"),
        UICallback<&P::onClickVoiceActionBtn>("onClickVoiceActionBtn", ""),
        // A call without the name keeps the name accepted before.
        UICallback<&P::onClickCustomizingStartBtn>("onClickCustomizingStartBtn", "*"),
        UICallback<&P::onChangeUnderwear>("onChangeUnderwear", "*"),
        UICallback<&P::onChangeMotion>("onChangeMotion", "n"),
        UICallback<&P::onClickActionMotionBtn>("onClickActionMotionBtn", ""),
        UICallback<&P::onChangeVoice>("onChangeVoice", "n"),
        UICallback<&P::onChangeHair>("onChangeHair", "n"),
        UICallback<&P::onChangeSkin>("onChangeSkin", "n"),
        UICallback<&P::onChangeEve>("onChangeEve", "n"),
        UICallback<&P::onChangeBasicCustom>("onChangeBasicCustom", "n"),
        UICallback<&P::onChangeCustom>("onChangeCustom", "n"),
        UICallback<&P::onChangeWeapon>("onChangeWeapon", "n"),
        UICallback<&P::onChangeHairColor>("onChangeHairColor", "n"),
        UICallback<&P::onClickCustomizingPrevBtn>("onClickCustomizingPrevBtn", ""),
        UICallback<&P::onClickCustomizingRotationRightBtnPress>("onClickCustomizingRotationRightBtnPress", ""),
        UICallback<&P::onClickCustomizingRotationRightBtnOut>("onClickCustomizingRotationRightBtnOut", ""),
        UICallback<&P::onClickCustomizingRotationLeftBtnPress>("onClickCustomizingRotationLeftBtnPress", ""),
        UICallback<&P::onClickCustomizingRotationLeftBtnOut>("onClickCustomizingRotationLeftBtnOut", ""),
        UICallback<&P::onClickCustomizingResetBtn>("onClickCustomizingResetBtn", "b"),
        UICallback<&P::onClickCustomizingRandomBtn>("onClickCustomizingRandomBtn", "b"),
        UILoadCallback("onLoadUISound", "UISound"),
        UICallback<&P::UISoundCall>("UISoundCall", "sn"),
        UICallback<&P::CustomizingScenePadPosition>("CustomizingScenePadPosition", "*"),
        UICallback<&P::CustomizingSetFocusInputText>("CustomizingSetFocusInputText", "b"),
        UICallback<&P::onChangeCustomizingLandscape>("onChangeCustomizingLandscape", "n"),
    };
    return kTable;
}

// ---- Life cycle --------------------------------------------------------------

void CharacterCustormizingPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
    m_DeferredAction = nullptr;
    m_DeferredMotion = nullptr;
    m_iMouseButtons = 0;
    m_fLastMouseX = 0.0f;
    m_iViewState = kViewNone;
    // A model from before is only forgotten: the registry may be gone.
    m_bHasPreview = false;
    m_fRotateDirection = 0.0f;
    m_fYaw = 0.0f;
    // The zero vector means the anchor has not been looked up yet; CreatePreviewCharacter tests
    // for exactly this value.
    m_vPreviewPosition = hkvVec3(0.0f, 0.0f, 0.0f);
}

void CharacterCustormizingPanel_cl::RegisterMouse(bool on) {
    charselect::SetInputCallbacks(this, {&VInputCallbacks::OnMouseButtonUp, &VInputCallbacks::OnMouseButtonDown}, on,
                                  m_bMouseRegistered);
}

void CharacterCustormizingPanel_cl::SendTexts() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg texts;
    // The blank entry is still added as an empty string, which keeps the later texts at their
    // positions.
    for (std::uint32_t id : kCustomizingTextIds) texts.Add(id == kEmptyText ? std::wstring() : GetUITextW(id));
    root->Invoke("SetText", &texts);
}

// The order matters: the customize row and the object id are set before the model is created, and
// the model before the camera moves, because MoveCamera needs the row and the position that
// CreatePreviewCharacter finds.
void CharacterCustormizingPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    RegisterMouse(true);
    m_fYaw = 0.0f;
    SendTexts();
    ShowLandscapeImages();
    if (g_spMainCamera) g_spMainCamera->m_bPaused = false;
    m_sEnteredName.clear();
    m_Choices = {};
    m_dwBaseHairStyle = 0;
    m_iMotionIndex = 0;
    m_iVoiceIndex = 0;
    m_bButtonsDisabled = false;
    // The range is checked before the cast to a byte; class 257 would otherwise wrap to 1 and
    // fetch another class's row. With a null row MoveCamera and StartCreation both return at once.
    m_pCustomizeInfo = m_iCharacterClass > 0 && m_iCharacterClass <= 0xFF
                           ? CTableManager::FindCustomizeInfo(static_cast<std::uint8_t>(m_iCharacterClass))
                           : nullptr;
    m_iPreviewObjectId = kPreviewObjectId;
    m_DeferredAction = nullptr;
    // Starting from kViewNone makes the MoveCamera call below match the general body row, which is
    // one flight with no follow-up.
    m_iViewState = kViewNone;
    m_iClothIndex = 0;
    m_iWeaponIndex = 0;
    m_bCostumeViewWorn = false;
    m_sPendingAnimation.clear();
    CreatePreviewCharacter();
    ApplyBasicCloth(0);
    SendChoiceLists();
    MoveCamera(View::Body);
    m_bResetRunning = false;
    m_bRandomRunning = false;
    if (!m_sCharacterName.empty()) InvokeRoot("SetName", {m_sCharacterName});
}

void CharacterCustormizingPanel_cl::Hide() {
    QuillmarchPanelBase_cl::Hide();
    StopVoice();
    RegisterMouse(false);
    if (g_spMainCamera) {
        // The cast yields null when slot 3 is empty or holds another kind of modifier, and then
        // there is nothing to stop.
        if (auto* animation = dynamic_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3)))
            animation->Stop();
    }
    VFmodManager::GlobalManager().SetListenerObject(nullptr);
    if (g_spMainCamera) g_spMainCamera->m_bPaused = true;
    // Comes before the id is reset, since the model is destroyed by the id it was created with.
    DestroyPreviewCharacter();
    m_iPreviewObjectId = kPreviewObjectId;
    m_iViewState = kViewNone;
    m_fYaw = 0.0f;
    // Pending work is dropped, not run, so a flight cut short here cannot trigger an old action
    // the next time the panel is updated.
    m_DeferredAction = nullptr;
    m_DeferredMotion = nullptr;
    m_bResetRunning = false;
    m_bRandomRunning = false;
    m_bButtonsDisabled = false;
    // A name being typed when the panel goes: the keyboard goes back to the
    // game's keys.
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    if (input.GetIMEState() != VUserInterfaceHandler::eIME_None) input.SetIMEState(VUserInterfaceHandler::eIME_None);
}

// ---- The model -----------------------------------------------------------------

CPlayer* CharacterCustormizingPanel_cl::PreviewPlayer() const {
    // The model is looked up by id on each call and no pointer is stored, so callers have to test
    // the result. Null is the answer before a model exists and when the object registry is gone.
    if (!m_bHasPreview || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetPlayer(static_cast<std::uint32_t>(m_iPreviewObjectId));
}

int CharacterCustormizingPanel_cl::GetPreviewThinkCount() const {
    const CPlayer* preview = PreviewPlayer();
    // -1 stands for no model, which keeps it apart from a model that has a count of 0.
    return preview ? preview->GetThinkCount() : -1;
}

void CharacterCustormizingPanel_cl::DestroyPreviewCharacter() {
    // Makes repeated calls harmless: CreatePreviewCharacter calls this first whether or not a
    // model exists.
    if (!m_bHasPreview) return;
    // The listener points at the player about to be destroyed, so it is released first.
    VFmodManager::GlobalManager().SetListenerObject(nullptr);
    if (g_pObjectMng) g_pObjectMng->DestroyPlayer(static_cast<std::uint32_t>(m_iPreviewObjectId));
    m_bHasPreview = false;
    // Drag and turn state ends with the model; a button still held would otherwise go on turning
    // the next one.
    m_iMouseButtons = 0;
    m_fRotateDirection = 0.0f;
    m_fLastMouseX = 0.0f;
}

void CharacterCustormizingPanel_cl::CreatePreviewCharacter() {
    DestroyPreviewCharacter();
    // Only the existence of the row is tested here. The key is the class times 1000 plus 100, so
    // class 3 looks for 3100, widened to 64 bits before multiplying. SendCreateCharacter uses the
    // row without the 100.
    if (!g_pObjectMng ||
        !CTableManager::FindCharacterInfo(static_cast<std::int64_t>(m_iCharacterClass) * 1000 + 100))
        return;
    CPlayer* player = g_pObjectMng->CreateOutGamePlayer(hkvVec3(0.0f, 0.0f, 0.0f), kModelName,
                                                        static_cast<std::uint8_t>(m_iCharacterClass),
                                                        static_cast<std::uint32_t>(m_iPreviewObjectId));
    if (!player) return;
    // PreviewPlayer returns null until this is set, so it comes ahead of the setup steps.
    m_bHasPreview = true;
    player->SetPreviewModel(true);
    VFmodManager::GlobalManager().SetListenerObject(player);
    player->ClearAppearanceIDs();
    // The anchor position is kept for later models until Create clears it. If the scene has no
    // such entity the position stays at the origin, and the search is repeated for the next model.
    if (m_vPreviewPosition == hkvVec3(0.0f, 0.0f, 0.0f))
        if (VisBaseEntity_cl* anchor = VisGame_cl::SearchEntity(kCustomizingPositionEntity))
            m_vPreviewPosition = anchor->GetPosition();
    player->SetPosition(m_vPreviewPosition);
    player->SetYaw(0.0f);
    DressPreview(*player);
    charselect::InitOutline(*player);
    charselect::PausePhysics();
}

// ---- Camera views ----------------------------------------------------------------

void CharacterCustormizingPanel_cl::MoveCamera(View target) {
    // Every early return in this method leaves the view state as it was, so a refused move can
    // simply be asked for again.
    if (!g_spMainCamera || !m_pCustomizeInfo) return;
    if (target == View::Face && !PreviewPlayer()) return;
    const ViewFlight* flight = nullptr;
    // Example: going from kViewMotion to Face skips the body rows and the kViewNone and kViewFace
    // rows, then stops at the one that plays kMotionOut followed by kBodyToFace.
    for (const ViewFlight& row : kViewFlights) {
        if (row.target == target && (row.from == m_iViewState || row.from == -1)) {
            flight = &row;
            break;
        }
    }
    // Face and motion are refused from kViewNone, so the body view has to come first.
    if (!flight || !flight->allowed) return;
    if (flight->first >= 0) {
        // Both names are kept in locals because the call below receives raw pointers into them.
        const std::string first = CameraFileName(*m_pCustomizeInfo, flight->first);
        const std::string next = flight->next >= 0 ? CameraFileName(*m_pCustomizeInfo, flight->next) : std::string();
        if (!g_spMainCamera->PlayCameraAnimation(first.c_str(), m_vPreviewPosition, 0.0f, 1.0f, 0.0f,
                                                 next.empty() ? nullptr : next.c_str(), 1))
            CDebugLog::ShowLog(2, "CharacterCustormizingPanel_cl::MoveCamera - %s did not start", first.c_str());
    }
    // Names the destination as soon as the flight begins, not when it arrives. A further move
    // during the flight is therefore chosen as if the camera were already there.
    m_iViewState = NewViewState(target);
    // The face is seen at rest: no weapon drawn, standing idle.
    if (target == View::Face)
        if (CPlayer* model = PreviewPlayer(); model && (model->IsBattleStance() || model->GetMotionClass() != 1)) {
            // Also reached when the view was already the face, since that row is allowed. A model
            // out of battle stance and in motion class 1 is left alone, so its idle is not
            // restarted.
            model->ChangeBattlePose(false, false);
            SetPreviewWeapon(-1);
            model->SetMotion(1, true, 1);
            model->SyncEquipAnimation();
        }
}

void CharacterCustormizingPanel_cl::DeferAction(std::function<void()> action) {
    // There is a single slot: a second call before the first action has run replaces it. The
    // buttons stay disabled until UpdatePanelScene has run the action.
    m_DeferredAction = std::move(action);
    InvokeRoot("SetEnableAllBtn", {false});
}

// ---- Per frame -----------------------------------------------------------------

void CharacterCustormizingPanel_cl::UpdatePanelScene() {
    if (g_spMainCamera) {
        const auto* animation = dynamic_cast<const MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
        // Without an animation modifier on the camera this is false, and deferred work goes on
        // waiting. A modifier that is disabled or no longer playing counts as finished.
        const bool flightOver = animation && (!animation->IsEnabled() || !animation->IsPlaying());
        if (flightOver && m_DeferredAction) {
            // Emptied before it runs: the action may defer another.
            std::function<void()> action = std::move(m_DeferredAction);
            // A moved-from std::function has an unspecified state, so it is cleared explicitly to
            // keep the test above reliable.
            m_DeferredAction = nullptr;
            action();
            InvokeRoot("SetEnableAllBtn", {true});
        }
        // Tested after the action, so both can run in the same frame, the action first.
        if (flightOver && m_DeferredMotion) {
            std::function<void()> motion = std::move(m_DeferredMotion);
            m_DeferredMotion = nullptr;
            motion();
        }
    }
    if (!PreviewPlayer()) return;
    // A held rotation button takes precedence over dragging for that frame.
    if (m_fRotateDirection != 0.0f) {
        RotatePreview(m_fRotateDirection * kButtonTurnPerFrame);
        return;
    }
    if (m_iMouseButtons == 0) return;
    const float x = VInputManagerPC::GetMouse().GetControlValue(CT_MOUSE_ABS_X);
    // One unit of mouse travel turns the model one degree, up to the limit. Travel beyond the
    // limit is discarded, not carried over, because the last position becomes the real x and not
    // the clamped one.
    const float dx = std::clamp(x - m_fLastMouseX, -kMaxDragPerFrame, kMaxDragPerFrame);
    m_fLastMouseX = x;
    RotatePreview(dx);
}

void CharacterCustormizingPanel_cl::RotatePreview(float degrees) {
    // Keeps the yaw from 0 up to but not including 360, for steps smaller than a full turn. From
    // 2, a step of -5 gives -3 and then 357; a yaw of 370.5 becomes 10, as the integer remainder
    // drops the fraction.
    m_fYaw += degrees;
    if (m_fYaw < 0.0f) m_fYaw += 360.0f;
    // Must follow the negative case: adding 360 to a tiny negative yaw can round to exactly 360,
    // which this turns into 0.
    if (m_fYaw >= 360.0f) m_fYaw = static_cast<float>(static_cast<int>(m_fYaw) % 360);
    if (CPlayer* preview = PreviewPlayer()) preview->SetOrientation(hkvVec3(m_fYaw, 0.0f, 0.0f));
}

void CharacterCustormizingPanel_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    const bool up = data->m_pSender == &VInputCallbacks::OnMouseButtonUp;
    const bool down = data->m_pSender == &VInputCallbacks::OnMouseButtonDown;
    if (!up && !down) return;
    const int button = static_cast<VInputMouseButtonDataObject*>(data)->m_iButton;
    // Button 0 maps to bit 1 and button 1 to bit 2. Other buttons give 0, which changes nothing in
    // the masks below.
    const int bit = button == 0 ? 1 : button == 1 ? 2 : 0;
    // Releases are handled before the IsMouseOver test, so a drag that ends over the interface
    // still ends. With both buttons held the mask is 3; releasing button 0 leaves 2 and the drag
    // continues.
    if (up) {
        // The release of any button also stops a turn started by the rotation buttons, without
        // waiting for their Out call.
        m_fRotateDirection = 0.0f;
        m_iMouseButtons &= ~bit;
        return;
    }
    if (IsMouseOver()) return;
    const int before = m_iMouseButtons;
    m_iMouseButtons |= bit;
    // Only the first button pressed sets the starting x. Without it the first frame of a drag
    // would measure from where the previous one ended; a second button leaves the running drag
    // undisturbed.
    if (before == 0 && m_iMouseButtons != 0)
        m_fLastMouseX = VInputManagerPC::GetMouse().GetControlValue(CT_MOUSE_ABS_X);
}

// ---- Name and creation -----------------------------------------------------------

void CharacterCustormizingPanel_cl::StartCreation(const std::wstring* name) {
    // A null name means the one accepted earlier is used again and the checks are skipped.
    if (!m_pCustomizeInfo || !PreviewPlayer()) return;
    if (name) {
        // Cut before the checks, so they judge the same text that is stored and sent.
        std::wstring typed = name->substr(0, kNameChars);
        if (typed.size() < kMinNameChars) {
            ShowBox(kBoxNameTooShort);
            return;
        }
        // Results 1 and 2 share one message; any other result passes on to the word check.
        const int length = UIManager::CheckNameCharacters(typed.c_str());
        if (length == 1 || length == 2) {
            ShowBox(kBoxNameLength);
            return;
        }
        // True means the name is acceptable. A name refused by any of these checks leaves the
        // earlier m_sEnteredName in place.
        if (!UIManager::CheckForbiddenWords(typed.c_str())) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
            return;
        }
        m_sEnteredName = std::move(typed);
    }
    // Reached with an empty name when the movie sent none and none has been accepted yet.
    if (m_sEnteredName.empty()) return;
    // The class's resources load while the player confirms.
    if (g_pWorldResourceHandler) (void)g_pWorldResourceHandler->PreloadClass(m_iCharacterClass, true, true);
    // Skipped in the body view, where the general row would play its flight again, and in
    // kViewNone.
    if (m_iViewState != kViewNone && m_iViewState != kViewBody) MoveCamera(View::Body);
    // Nothing is sent yet; the request leaves only from the box's answer.
    ShowBox(kBoxConfirmCreate, [this](int button) { SendCreateCharacter(button); });
}

void CharacterCustormizingPanel_cl::SendCreateCharacter(int button) {
    // Button 0 is the confirmation; any other answer leaves the panel and the entered name
    // unchanged.
    if (button != 0) return;
    // A creation without a slot to go to is not asked for.
    if (m_iTargetSlot < 0) {
        CDebugLog::ShowLog(1, "CharacterCustormizingPanel_cl::SendCreateCharacter - no target slot; not sent");
        return;
    }
    // This row supplies the face part. Its key is the class times 1000, so class 3 reads 3000.
    const TB_CHARACTER_INFO* base =
        CTableManager::FindCharacterInfo(static_cast<std::int64_t>(m_iCharacterClass) * 1000);
    if (!base) return;
    STCharInfo record;
    // The slot the new character goes into, 1-based.
    record.creationByte = static_cast<std::uint8_t>(m_iTargetSlot + 1);
    record.base.charClass = static_cast<std::uint8_t>(m_iCharacterClass);
    record.base.name = m_sEnteredName;
    using Part = STCharBaseInfo::Part;
    record.base.parts[Part::kHairStyle] = static_cast<std::uint16_t>(m_Choices.hairStyle);
    record.base.parts[Part::kHairColour] = static_cast<std::uint16_t>(m_Choices.hairColour);
    record.base.parts[Part::kEyes] = static_cast<std::uint16_t>(m_Choices.eyes);
    record.base.parts[Part::kSkin] = static_cast<std::uint16_t>(m_Choices.skinColour);
    // The face comes from the class row, while the other parts come from the player's choices.
    record.base.parts[Part::kFace] = base->facePart;
    // The cloth set is not part of the record and travels as a separate argument.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CREATE_CHARACTER_REQ(
        record, static_cast<std::int32_t>(m_Choices.clothSet));
}

void CharacterCustormizingPanel_cl::OnCheckNameResult(bool rejected, const std::wstring& name) {
    if (rejected) {
        ShowBox(kBoxNameRejected, [](int) {});
        // With the name emptied, a start without a new name does nothing.
        m_sEnteredName.clear();
        return;
    }
    ShowBox(kBoxNameAccepted, [](int) {});
    // Stored under the same length limit as a typed name, so a later start call without a name can
    // use it.
    m_sEnteredName = name.substr(0, kNameChars);
}

// ---- Movie callbacks ------------------------------------------------------------

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingStartBtn(VOnExternalInterfaceCall* call) {
    // The entry is bound with "*", so the count and type are checked here. An argument that is not
    // text counts as no name, and the stored one is used.
    if (call && call->m_iArgCount >= 1 && call->m_pArgs && (call->m_pArgs[0].IsString() || call->m_pArgs[0].IsStringW())) {
        const std::wstring name = UIArgText(call, 0, kNameChars);
        StartCreation(&name);
    } else {
        StartCreation(nullptr);
    }
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeUnderwear(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingPrevBtn(VOnExternalInterfaceCall*) {
    LoginScene* login = Login();
    if (!login) return nullptr;
    // A preset value of 0 or more leads back to character select, and the selection is cleared
    // before the panel changes. A negative value leads back to class select.
    if (login->GetPresetValue() >= 0) {
        login->ClearPresetSelection();
        login->SetLoginPanel(VPanelStep_CharacterSelect, true);
    } else {
        login->SetLoginPanel(VPanelStep_ClassSelect, true);
    }
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingRotationRightBtnPress(VOnExternalInterfaceCall*) {
    // A negative direction lowers the yaw each frame until the Out call or a mouse release sets it
    // to 0.
    SetRotateDirection(-1.0f);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingRotationRightBtnOut(VOnExternalInterfaceCall*) {
    SetRotateDirection(0.0f);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingRotationLeftBtnPress(VOnExternalInterfaceCall*) {
    SetRotateDirection(1.0f);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingRotationLeftBtnOut(VOnExternalInterfaceCall*) {
    SetRotateDirection(0.0f);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::UISoundCall(VOnExternalInterfaceCall* call) {
    // The name is cut to 64 characters, and the narrowed copy is a temporary that lives only until
    // this statement ends.
    CUISoundManager::PlayButtonSound(UIManager::WideToString(UIArgText(call, 0, 64).c_str()).c_str(),
                                     UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::CustomizingScenePadPosition(VOnExternalInterfaceCall*) {
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::CustomizingSetFocusInputText(VOnExternalInterfaceCall* call) {
    SetInputTextFocused(UIArgBool(call, 0));
    // The IME is switched on for either value of the flag; Hide returns the input handler's IME
    // state to none.
    VScaleformManager::GlobalManager().UseIME(true);
    return nullptr;
}

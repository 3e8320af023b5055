/*
 * Runs the class list and the scene that plays for a chosen class. SetSceneType drives both: in
 * the list, movie callbacks show class texts, illustrations and videos, and a pick asks the login
 * scene for its next step; the selected scene creates the class model, flies the camera and starts
 * a timer. That scene ends through EndSelectedScene when the timer runs out, Esc is released or
 * the next button is clicked. The selected class and the preview model's object id are shared by
 * all these steps, and Hide resets both.
 */
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterSelectPanelParts.h"

#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "Physics/vHavokCharacterController.h"
#include "Manager/CUISoundManager.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CLASSSELECT_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "GameObject/Player/PlayerTables.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceMovie.h"

QM_REGISTER_UI_CLASS(CharacterCreatePanel_cl);

namespace {

// Slots emptied before the class row's own items go on, so that nothing the player was created
// with stays in them.
constexpr int kUndressedSlots[] = {8, 15, 12, 13, 6, 10, 11, 16};
// The selection pose is used when the model is created, the idle pose when the player skips the
// scene.
constexpr int kPoseSelection = 6;
constexpr int kPoseIdle = 7;
constexpr float kOutlineThickness = 0.008f;
// The base part the class row names is the hair, worn as item type 12.
constexpr int kClassModelHairPart = 1;
constexpr int kClassModelHairType = 12;
constexpr const char* kVideoElement = "test_video";
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 240;
constexpr std::size_t kVideoPathBytes = 260;
// The order of these ids is the argument order of the movie's SetText call.
constexpr std::uint32_t kCreatePanelTextIds[] = {5405, 80145, 5408, 5409, 5410, 5411};
constexpr std::uint32_t kPromotionTextIds[] = {80146, 80147, 80148};

using charselect::Login;

// The range is tested before the id is narrowed to 8 bits: 257 would otherwise find the row of
// class 1. Class 0 means nothing is selected and gives null.
const TB_CLASSSELECT_INFO* ClassRow(int charClass) {
    if (charClass <= 0 || charClass > 0xFF) return nullptr;
    return CTableManager::FindClassSelectInfo(static_cast<std::uint8_t>(charClass));
}

// The out-game character row of a class and its class name text, or null.
const TB_CHARACTER_INFO* OutGameRow(int charClass) {
    // Class 3 looks up key 3100. The id is widened first, so the multiplication is done in 64
    // bits.
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(static_cast<std::int64_t>(charClass) * 1000 + 100);
    // A row whose name text is missing counts as no row, so Show leaves the class out and no model
    // is created for it.
    return row && CTableManager::FindUIString(row->classNameTextId) ? row : nullptr;
}

// The thirteen item ids the class model wears (modelItems).
std::array<std::uint32_t, 13> ModelItems(const TB_CLASSSELECT_INFO& r) {
    return {r.modelItems[0], r.modelItems[1], r.modelItems[2], r.modelItems[3], r.modelItems[4], r.modelItems[5], r.modelItems[6], r.modelItems[7], r.modelItems[8], r.modelItems[9], r.modelItems[10], r.modelItems[11], r.modelItems[12]};
}

// The first 3-D object of the scene carrying the key.
VisBaseEntity_cl* FindSceneObjectByKey(const char* key) { return key ? VisGame_cl::SearchEntity(key) : nullptr; }

}  // namespace

CharacterCreatePanel_cl::CharacterCreatePanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}

// Takes the key-up callback off, so that input is not sent to a panel that no longer exists.
CharacterCreatePanel_cl::~CharacterCreatePanel_cl() { RegisterKeyUp(false); }

std::span<const UICallbackEntry> CharacterCreatePanel_cl::CallbackTable() {
    using P = CharacterCreatePanel_cl;
    // The table is static because the returned span only points at it. The second string gives the
    // arguments a call carries, such as "sn" for the text and number that UISoundCall reads.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadClassSelectScene"),
        UICallback<&P::onClickClassInfoScenePrveButton>("onClickClassInfoScenePrveButton", ""),
        UICallback<&P::onClickClassInfoSceneNextButton>("onClickClassInfoSceneNextButton", ""),
        UICallback<&P::onChangeVidioBtn>("onChangeVidioBtn", "n"),
        UICallback<&P::onClickClassSelectedButton>("onClickClassSelectedButton", "n"),
        UICallback<&P::onClickClassSelectScenePrveButton>("onClickClassSelectScenePrveButton", ""),
        UILoadCallback("onLoadUISound", "UISound"),
        UICallback<&P::UISoundCall>("UISoundCall", "sn"),
        UICallback<&P::ClassSelectScenePadPosition>("ClassSelectScenePadPosition", "*"),
        UICallback<&P::onSelectClass>("onSelectClass", "n"),
        UICallback<&P::onChangePromotionIndex>("onChangePromotionIndex", "n"),
    };
    return kTable;
}

// ---- Life cycle --------------------------------------------------------------

void CharacterCreatePanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
    m_iSelectedClass = 0;
    m_ClassList.fill(0);
    // A model from before is only forgotten: the registry may be gone.
    m_iPreviewObjectId = 0;
    m_bSelectedSceneRequested = false;
}

void CharacterCreatePanel_cl::Destroy() {
    RegisterKeyUp(false);
    QuillmarchPanelBase_cl::Destroy();
    StopClassVideo();
}

void CharacterCreatePanel_cl::RegisterKeyUp(bool on) {
    charselect::SetInputCallbacks(this, {&VInputCallbacks::OnKeyUp}, on, m_bKeyUpRegistered);
}

void CharacterCreatePanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    charselect::PausePhysics();
    RegisterKeyUp(true);
    m_bNavigationArmed = true;
    // The camera stays paused until PlayClassCamera manages to start a flight.
    if (g_spMainCamera) g_spMainCamera->m_bPaused = true;
    DestroyPreviewCharacter();
    // For a requested selected scene the class is kept, because SetSceneType builds the model and
    // camera flight from it; otherwise the panel starts at the list with no class.
    if (m_bSelectedSceneRequested) {
        SetSceneType(kSceneClassSelected);
    } else {
        m_iSelectedClass = 0;
        SetSceneType(kSceneClassList);
    }
    m_ClassList = kClassOrder;
    int position = 0;
    for (int charClass : m_ClassList) {
        const TB_CHARACTER_INFO* row = OutGameRow(charClass);
        if (!row) continue;
        const bool open = CGeneral::GetInstance().IsCharacterClassOpen(charClass);
        // A closed class is still sent, with an empty name and false, so it keeps its place in the
        // movie's list.
        InvokeRoot("SetSelectedList",
                   {position, charClass, open ? GetUITextW(row->classNameTextId) : std::wstring(), open});
        ++position;
    }
    InvokeRoot("SetSkipText", {GetUITextW(53307)});
    InvokeRoot("SetButtonText", {GetUITextW(5402), GetUITextW(5401)});
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        VScaleformValueArg texts;
        // The arguments are collected in a loop, so adding an id to the array adds an argument to
        // the call.
        for (std::uint32_t id : kCreatePanelTextIds) texts.Add(GetUITextW(id));
        root->Invoke("SetText", &texts);
        VScaleformValueArg promotions;
        for (std::uint32_t id : kPromotionTextIds) promotions.Add(GetUITextW(id));
        root->Invoke("SetPromotionStepper", &promotions);
    }
}

void CharacterCreatePanel_cl::Hide() {
    StopClassVideo();
    QuillmarchPanelBase_cl::Hide();
    RegisterKeyUp(false);
    m_bNavigationArmed = true;
    m_iSelectedClass = 0;
    // The hidden type stops any camera flight. It also makes the next Show a real change, since
    // SetSceneType ignores a type that is already set.
    SetSceneType(kSceneHidden);
    m_ClassList.fill(0);
    DestroyPreviewCharacter();
    // The request lasts until the panel is hidden; a later Show starts at the class list unless
    // the scene is requested again.
    m_bSelectedSceneRequested = false;
}

// ---- Scenes ---------------------------------------------------------------------

void CharacterCreatePanel_cl::StopCameraFlight() {
    if (!g_spMainCamera) return;
    // The cast gives null when modifier 3 is absent or of another type, and then there is no
    // flight to stop.
    if (auto* animation = dynamic_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
        animation && animation->IsPlaying())
        animation->Stop();
    // Done whether or not a flight was playing, so the camera is paused after every call that
    // finds one.
    g_spMainCamera->m_bPaused = true;
}

void CharacterCreatePanel_cl::SetSceneType(int type) {
    // Repeating the current type changes nothing: the model is not created again and a running
    // timer is not restarted.
    if (type == m_iSceneType) return;
    m_iSceneType = type;
    if (type == kSceneClassList) {
        m_iSelectedClass = 0;
        InvokeRoot("SetClassSelectedSceneType", {0});
        StopCameraFlight();
        StopClassVideo();
        return;
    }
    if (type != kSceneClassSelected) {
        StopCameraFlight();
        return;
    }
    // The movie has its own numbers for the scenes: 2 is sent for the selected class and 0 for the
    // list.
    InvokeRoot("SetClassSelectedSceneType", {2});
    const TB_CLASSSELECT_INFO* row = ClassRow(m_iSelectedClass);
    if (!row || !CTableManager::FindUIString(row->nameTextId)) return;
    CreatePreviewCharacter(m_iSelectedClass);
    // The flight has to start before its length is read below, because the length is taken only
    // from an animation that is playing.
    PlayClassCamera(kCameraSelection, kSceneMarker);
    // Stays in force when no flight could be started, so the scene still ends by itself.
    float length = kDefaultSceneSeconds;
    if (g_spMainCamera)
        if (auto* animation = dynamic_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
            animation && animation->IsPlaying())
            length = animation->GetLength();
    m_CinematicTimer.SetTimer(length, true);
}

void CharacterCreatePanel_cl::EndSelectedScene() {
    // Disabling the timer marks the scene as ended: UpdatePanel and the key handler both test it,
    // so neither of them ends the scene again.
    m_CinematicTimer.Disable(false);
    if (LoginScene* login = Login()) login->ApplyStoredCharacterList();
}

void CharacterCreatePanel_cl::UpdatePanel() {
    if (m_iSceneType != kSceneClassSelected || !m_CinematicTimer.IsEnable()) return;
    IVTimer* timer = Vision::GetTimer();
    // A result of 1 is taken as the time being up. Without an engine timer the step is 0 and the
    // countdown stands still.
    if (m_CinematicTimer.Update(timer ? timer->GetTimeDifference() : 0.0f) == 1) EndSelectedScene();
}

void CharacterCreatePanel_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender test also protects the cast below, which is valid only for the data of a key
    // event. Keys are ignored while another panel is current.
    if (!data || data->m_pSender != &VInputCallbacks::OnKeyUp || UIManager::GetCurrentPanel() != this) return;
    // The key code is compared after adding 127, which brings it to the numbering of kKeyEsc.
    if (static_cast<VInputKeyDataObject*>(data)->m_iKey + 127 != kKeyEsc) return;
    if (m_iSceneType != kSceneClassSelected || !m_CinematicTimer.IsEnable()) return;
    // The model skips to its idle pose: nothing it queued plays afterwards.
    if (CPlayer* preview = PreviewPlayer()) {
        preview->ClearActionBuffer();
        preview->SetLobbyPose(kPoseIdle);
        preview->SyncEquipAnimation();
        preview->DestroyAllSummons();
    }
    EndSelectedScene();
}

// ---- The class model ------------------------------------------------------------

CPlayer* CharacterCreatePanel_cl::PreviewPlayer() const {
    // The model is held by object id and looked up for each use instead of being kept as a
    // pointer, so callers have to be ready for null.
    if (m_iPreviewObjectId == 0 || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetPlayer(static_cast<std::uint32_t>(m_iPreviewObjectId));
}

int CharacterCreatePanel_cl::GetPreviewThinkCount() const {
    const CPlayer* preview = PreviewPlayer();
    // -1 tells a missing model apart from one that has not thought yet, whose count is 0.
    return preview ? preview->GetThinkCount() : -1;
}

void CharacterCreatePanel_cl::DestroyPreviewCharacter() {
    if (m_iPreviewObjectId != 0 && g_pObjectMng)
        g_pObjectMng->DestroyPlayer(static_cast<std::uint32_t>(m_iPreviewObjectId));
    // Cleared even when the object manager is gone, so a second call does nothing.
    m_iPreviewObjectId = 0;
}

void CharacterCreatePanel_cl::CreatePreviewCharacter(int charClass) {
    // Tested before the old model is destroyed, so asking for a closed class leaves the present
    // model standing.
    if (!CGeneral::GetInstance().IsCharacterClassOpen(charClass)) return;
    DestroyPreviewCharacter();
    const TB_CHARACTER_INFO* info = OutGameRow(charClass);
    const TB_CLASSSELECT_INFO* row = ClassRow(charClass);
    // From here on the old model is already gone, so a missing row, name or object manager leaves
    // the panel without a model.
    if (!info || !row || !CTableManager::FindUIString(row->nameTextId) || !g_pObjectMng) return;
    const std::string name = UIManager::WideToString(GetUITextW(row->nameTextId).c_str());
    const int id = charClass + kPreviewIdBase;
    CPlayer* player = g_pObjectMng->CreateOutGamePlayer(hkvVec3(0.0f, 0.0f, 0.0f), name.c_str(),
                                                        static_cast<std::uint8_t>(charClass),
                                                        static_cast<std::uint32_t>(id));
    if (!player) return;
    // Stored only after the player exists, and before any item goes on, because EquipPreviewItem
    // finds the model through this id.
    m_iPreviewObjectId = id;
    player->ResetThinkCount();
    player->SetOutlineThickness(kOutlineThickness);
    player->SetPreviewModel(true);
    player->SetLanded(true);
    player->ChangeBodyColor(info->bodyColourId);
    player->ChangeHairColor(info->hairColourId, true, false, true);
    // Without the marker the model stays at the origin, where it was created.
    if (const VisBaseEntity_cl* marker = FindSceneObjectByKey(kSceneMarker)) {
        player->SetPosition(marker->GetPosition());
        player->SetOrientation(marker->GetOrientation());
    }
    // Held back while the outfit changes piece by piece and resumed after the last item. An early
    // return added in between would leave the effects suspended.
    player->SuspendPostEffects();
    for (int slot : kUndressedSlots) player->EquipChange(nullptr, 0, slot);
    // Has to follow the loop above, which empties slot 12, the very type the hair is worn as.
    player->ChangePartsBaseEquip(static_cast<int>(info->basePartsId), kClassModelHairPart, kClassModelHairType);
    // The weapon shows drawn, without the motion that draws it.
    player->SetStanceState(1);
    // An id of 0 is an unused entry of the class row and is passed over.
    for (std::uint32_t item : ModelItems(*row))
        if (item != 0) EquipPreviewItem(item);
    player->ResumePostEffects();
    player->SetVisible(true);
    if (vHavokCharacterController* controller = player->GetPhysicsControl()) controller->SetDebugRendering(true);
    player->SetLobbyPose(kPoseSelection);
    player->SyncEquipAnimation();
}

void CharacterCreatePanel_cl::EquipPreviewItem(std::uint32_t itemId) { EquipPreviewItemOn(PreviewPlayer(), itemId); }

// The classify row decides where an item goes: its equip slot is turned into the item type, which
// serves as the slot too. A null player, an unknown item or a missing classify row changes
// nothing.
void CharacterCreatePanel_cl::EquipPreviewItemOn(CPlayer* preview, std::uint32_t itemId) {
    if (!preview) return;
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!classify) return;
    const int type = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
    preview->EquipChange(std::make_unique<CItem>(itemId, type), 0, type);
    // A sub-model id other than 0 brings the item's companion pieces along.
    if (const std::uint32_t set = row->subModelId; set != 0)
        preview->ApplyEquipSetCompanions(static_cast<int>(set), itemId, 0, 0);
}

bool CharacterCreatePanel_cl::PlayClassCamera(int kind, const char* objectName) {
    const TB_CLASSSELECT_INFO* row = ClassRow(m_iSelectedClass);
    if (!row || !g_spMainCamera) return false;
    // The table holds the name without its extension: "intro" would play "intro.CAM".
    const std::string file = UIManager::WideToString((kind == kCameraSelection ? row->selectionCamera : row->detailCamera).c_str()) + ".CAM";
    // The flight is placed relative to the marker, or to the world origin when the scene has no
    // such object.
    hkvVec3 origin(0.0f, 0.0f, 0.0f);
    if (const VisBaseEntity_cl* marker = FindSceneObjectByKey(objectName)) origin = marker->GetPosition();
    const bool started = g_spMainCamera->PlayCameraAnimation(file.c_str(), origin, 0.0f, 1.0f, 0.0f, nullptr,
                                                             kind == kCameraSelection ? 1 : 2);
    // Released only for a flight that started; after a failure the camera keeps the pause that
    // Show or StopCameraFlight set.
    if (started) g_spMainCamera->m_bPaused = false;
    return started;
}

// ---- Class information ---------------------------------------------------------

void CharacterCreatePanel_cl::ShowClassInfo(int charClass) {
    const TB_CLASSSELECT_INFO* row = ClassRow(charClass);
    // An empty list entry passes class 0, which has no row, so the earlier selection and its texts
    // stay.
    if (!row) return;
    // Set before the illustration call below, which reads the class from this member and not from
    // an argument.
    m_iSelectedClass = charClass;
    InvokeRoot("SetClassInfoContent", {GetUITextW(row->nameTextId), GetUITextW(row->descriptionTextId)});
    ChangePromotionIllust(0);
}

void CharacterCreatePanel_cl::ChangePromotionIllust(int index) {
    // A class row has three illustrations, 0 to 2; any other index is ignored and the shown one
    // stays.
    if (index < 0 || index > 2) return;
    const TB_CLASSSELECT_INFO* row = ClassRow(m_iSelectedClass);
    if (!row) return;
    const std::wstring* illustrations[] = {&row->illustrations[0], &row->illustrations[1], &row->illustrations[2]};
    InvokeRoot("ChangeIllust", {*illustrations[index]});
}

void CharacterCreatePanel_cl::PlayClassVideo(const wchar_t* fileName) {
    // The player is created with the first video and reused for later ones until StopClassVideo
    // drops it. Without a movie instance there is nothing to play in.
    if (!m_pClassVideo) {
        VScaleformMovieInstance* movie = GetMovieInstance();
        if (!movie) return;
        m_pClassVideo = std::make_unique<VUserInterfaceMovie>(movie);
    }
    // Null, an empty name and the text "0" all mean that there is no video; one that is already
    // playing is left alone.
    if (!fileName || !*fileName || std::wstring(fileName) == L"0") return;
    // The limit applies to the converted bytes, not to the wide characters of the table text.
    const std::string file = UIManager::WideToString(fileName).substr(0, kVideoPathBytes);
    // When the video does not start, the login scene's video state is left unchanged.
    if (!m_pClassVideo->Play(kVideoElement, file.c_str(), kVideoWidth, kVideoHeight, 1, 0, 0)) {
        CDebugLog::ShowLog(2, "CharacterCreatePanel_cl::PlayClassVideo - %s did not start", file.c_str());
        return;
    }
    if (LoginScene* login = Login()) login->SetVideoState(LoginScene::kVideoStateClassVideo);
}

void CharacterCreatePanel_cl::StopClassVideo() {
    if (!m_pClassVideo) return;
    // Playback is stopped before the object is released; the next PlayClassVideo then creates a
    // new one.
    m_pClassVideo->Stop();
    m_pClassVideo.reset();
}

// ---- Movie callbacks ------------------------------------------------------------

ScaleformListenerResult_t* CharacterCreatePanel_cl::onClickClassInfoScenePrveButton(VOnExternalInterfaceCall*) {
    // Works once per showing: the flag is cleared below, so further clicks are ignored until Show
    // or Hide sets it again.
    if (!m_bNavigationArmed) return nullptr;
    DestroyPreviewCharacter();
    m_iSelectedClass = 0;
    if (LoginScene* login = Login()) login->SetLoginPanel(VPanelStep_ClassSelect, true);
    m_bNavigationArmed = false;
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::onClickClassInfoSceneNextButton(VOnExternalInterfaceCall*) {
    if (m_iSceneType != kSceneClassSelected) return nullptr;
    // Needed even though videos start from the class list, as entering the selected scene does not
    // stop one that is still playing.
    StopClassVideo();
    // The timer stops too, so that the scene does not end a second time.
    EndSelectedScene();
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::onChangeVidioBtn(VOnExternalInterfaceCall* call) {
    if (m_iSceneType != kSceneClassList) return nullptr;
    const TB_CLASSSELECT_INFO* row = ClassRow(m_iSelectedClass);
    const int index = UIArgInt(call, 0);
    // No row is found while no class is selected, so the button does nothing until onSelectClass
    // has shown one.
    if (!row || index < 0 || index > 2) return nullptr;
    const std::wstring* videos[] = {&row->videos[0], &row->videos[1], &row->videos[2]};
    // A class without a video at this index leaves the current one playing.
    if (!videos[index]->empty()) PlayClassVideo(videos[index]->c_str());
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::onClickClassSelectedButton(VOnExternalInterfaceCall* call) {
    if (m_iSceneType != kSceneClassList) return nullptr;
    const int index = UIArgInt(call, 0);
    // The bounds are tested first because the index then reads the array. An entry of 0 is an
    // empty place, as after Create or Hide.
    if (index < 0 || index >= kClassCount || m_ClassList[static_cast<std::size_t>(index)] == 0) return nullptr;
    // Stored before the step change is asked for, because the selected scene takes its model and
    // camera from this member.
    m_iSelectedClass = m_ClassList[static_cast<std::size_t>(index)];
    if (LoginScene* login = Login()) login->SetLoginPanel(VPanelStep_Custormizing, true);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::onClickClassSelectScenePrveButton(VOnExternalInterfaceCall*) {
    // Unlike the class information button, this one also requires the class list to be the current
    // scene.
    if (!m_bNavigationArmed || m_iSceneType != kSceneClassList) return nullptr;
    if (LoginScene* login = Login()) login->SetLoginPanel(VPanelStep_CharacterSelect, true);
    m_bNavigationArmed = false;
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::UISoundCall(VOnExternalInterfaceCall* call) {
    CUISoundManager::PlayButtonSound(UIManager::WideToString(UIArgText(call, 0, 64).c_str()).c_str(),
                                     UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::ClassSelectScenePadPosition(VOnExternalInterfaceCall*) {
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::onSelectClass(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    // Only the bounds matter here; ShowClassInfo turns an empty entry away by itself.
    if (index < 0 || index >= kClassCount) return nullptr;
    ShowClassInfo(m_ClassList[static_cast<std::size_t>(index)]);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCreatePanel_cl::onChangePromotionIndex(VOnExternalInterfaceCall* call) {
    // The index is passed on unchecked, since ChangePromotionIllust ignores values outside 0 to 2
    // and does nothing without a selected class.
    ChangePromotionIllust(UIArgInt(call, 0));
    return nullptr;
}

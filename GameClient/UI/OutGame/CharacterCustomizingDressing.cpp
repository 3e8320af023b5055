// The customising panel's clothes, view costumes, view weapon, motions and
// voices, and the choice lists the movie shows for them.
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_BACKGROUND.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_CREATE_CLOTH.h"
#include "Table/Rows/TB_CUSTOMIZE_EYES.h"
#include "Table/Rows/TB_CUSTOMIZE_HAIR.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_SKIN.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_ANI.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_COSTUME.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_SOUND.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_WEAPON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using P = CharacterCustormizingPanel_cl;

constexpr int kWeaponSlot = 0;
constexpr int kIdleMotion = 1;
constexpr int kCloths = 4;
constexpr int kCostumes = 6;
constexpr int kWeapons = 4;
// Also the limit for the voice index in PlayChosenVoice and for the image columns sent in
// SendChoiceLists.
constexpr int kMotions = 5;
constexpr const char* kVoiceProject = "Sounds/QM_Project";
// The slots a view costume fills, in its row's column order (2 to 13).
constexpr int kCostumeSlots[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16};
// Emptying this slot in ApplyCostumeView is the point where the hair is settled, since a head item
// may hide it.
constexpr int kCostumeHeadSlot = 3;
// The slots of the starting clothes, by tb_Create_Cloth itemIds entry (0 to 5).
constexpr int kClothSlots[] = {3, 8, 6, 10, 11, 15};
// The order the clothes go on, by itemIds entry.
constexpr int kClothOrder[] = {0, 1, 4, 2, 3, 5};
// The slots emptied before the model is dressed at creation.
constexpr int kDressingUndressedSlots[] = {8, 12, 13, 6, 10, 11, 15, 16};
// The itemIds entries in the order the model is first dressed.
constexpr int kFirstDressOrder[] = {0, 1, 2, 4, 3, 5};
// The range emptied when a costume view comes off. It starts above the weapon slot 0, so a weapon
// held at that time stays in hand.
constexpr int kFirstEquipSlot = 2;
constexpr int kLastEquipSlot = 17;

// tb_Character_Info's out-game row (class x 1000 + 100): the extra item and
// the four starting-cloth sets (their low 16 bits are tb_Create_Cloth keys).
std::array<std::uint32_t, kCloths> ClothSets(const TB_CHARACTER_INFO& r) { return {r.clothSets[0], r.clothSets[1], r.clothSets[2], r.clothSets[3]}; }
// Copies the row's columns into an array so that the dressing loops can pick entries in their own
// order.
std::array<std::uint32_t, 6> ClothItems(const TB_CREATE_CLOTH& r) { return {r.itemIds[0], r.itemIds[1], r.itemIds[2], r.itemIds[3], r.itemIds[4], r.itemIds[5]}; }
std::array<std::uint32_t, 12> CostumeItems(const TB_CUSTOMIZE_VIEW_COSTUME& r) {
    return {r.itemIds[0], r.itemIds[1], r.itemIds[2], r.itemIds[3], r.itemIds[4], r.itemIds[5], r.itemIds[6], r.itemIds[7], r.itemIds[8], r.itemIds[9], r.itemIds[10], r.itemIds[11]};
}
std::array<std::uint32_t, 5> WeaponItems(const TB_CUSTOMIZE_VIEW_WEAPON& r) { return {r.itemIds[0], r.itemIds[1], r.itemIds[2], r.itemIds[3], r.itemIds[4]}; }
template <class Row>
std::array<std::uint16_t, 5> NameTexts(const Row& r) {
    return {r.nameTexts[0], r.nameTexts[1], r.nameTexts[2], r.nameTexts[3], r.nameTexts[4]};
}

// Class 3 gives key 3100. The widening to 64 bits comes before the multiplication.
const TB_CHARACTER_INFO* DressingOutGameRow(int charClass) {
    return CTableManager::FindCharacterInfo(static_cast<std::int64_t>(charClass) * 1000 + 100);
}

const TB_CREATE_CLOTH* ClothRow(std::uint32_t setId) {
    // The set id carries more than the key: 65541 (0x10005) finds cloth row 5. The full id is what
    // ApplyBasicCloth stores in m_Choices.
    return CTableManager::FindCreateCloth(static_cast<std::uint16_t>(setId & 0xFFFF));
}

// Creates a new item and hands its ownership to the model. A null item in the same EquipChange
// call is how this code empties a slot.
void PutOn(CPlayer& model, std::uint32_t itemId, int slot) {
    model.EquipChange(std::make_unique<CItem>(itemId, slot), 0, slot);
}

std::wstring PngName(const std::wstring& name) { return name + L".png"; }

// The texts of a motion or voice row's name ids that the text table has.
template <class Row>
std::vector<std::wstring> ListedNames(const Row& row) {
    // An id without text is left out and later names move up, so the result can hold fewer than
    // five names or none.
    std::vector<std::wstring> names;
    for (std::uint16_t id : NameTexts(row))
        if (CTableManager::FindUIString(id)) names.push_back(GetUITextW(id));
    return names;
}

}  // namespace

// ---- Dressing ---------------------------------------------------------------------

void CharacterCustormizingPanel_cl::DressPreview(CPlayer& model) {
    // Dresses the model it is given, not the one PreviewPlayer finds. Without an out-game row for
    // the class the model is left untouched.
    const TB_CHARACTER_INFO* row = DressingOutGameRow(m_iCharacterClass);
    if (!row) return;
    // Suspend and resume form a pair around the whole change of equipment. Checks that can return
    // early belong before this line, or the effects would stay suspended.
    model.SuspendPostEffects();
    for (int slot : kDressingUndressedSlots) model.EquipChange(nullptr, 0, slot);
    // The extra item goes on before the clothes. Both use EquipPreviewItemOn, which takes no slot,
    // unlike PutOn.
    if (const std::uint32_t extra = row->extraItem; extra != 0)
        CharacterCreatePanel_cl::EquipPreviewItemOn(&model, extra);
    // The first set is the starting one. Neither m_iClothIndex nor m_Choices is written here.
    if (const TB_CREATE_CLOTH* cloth = ClothRow(ClothSets(*row)[0])) {
        const auto items = ClothItems(*cloth);
        for (int column : kFirstDressOrder)
            if (const std::uint32_t item = items[static_cast<std::size_t>(column)]; item != 0)
                CharacterCreatePanel_cl::EquipPreviewItemOn(&model, item);
    }
    model.ResumePostEffects();
    // The idle motion is set once the equipment is complete, and the equipment's animation is
    // synchronised after that.
    model.SetMotion(kIdleMotion, true, 1);
    model.SyncEquipAnimation();
}

// Puts on one of the four starting sets and records it. Every check comes before the first change,
// so a bad index or a missing row leaves the model and the recorded set as they were.
void CharacterCustormizingPanel_cl::ApplyBasicCloth(int index) {
    CPlayer* model = PreviewPlayer();
    const TB_CHARACTER_INFO* info = DressingOutGameRow(m_iCharacterClass);
    if (!model || !info || index < 0 || index >= kCloths) return;
    const std::uint32_t setId = ClothSets(*info)[static_cast<std::size_t>(index)];
    const TB_CREATE_CLOTH* cloth = ClothRow(setId);
    if (!cloth) return;
    model->SuspendPostEffects();
    // A costume view fills slots that the starting clothes do not, such as 2, 4 and 16. Without
    // this clearing, those pieces would remain visible under or beside the clothes.
    if (m_bCostumeViewWorn) {
        for (int slot = kFirstEquipSlot; slot <= kLastEquipSlot; ++slot)
            if (model->GetEquip()->IsEquip(slot)) model->EquipChange(nullptr, 0, slot);
        // The costume may have removed the hair, so colour and style are put back from the
        // recorded choices. The literals 1 and 0 are the kinds for hair colour and hair style.
        model->ChangeCustomizePart(static_cast<int>(m_Choices.hairColour), 1, false);
        model->ChangeCustomizePart(static_cast<int>(m_Choices.hairStyle), 0, false);
        m_bCostumeViewWorn = false;
    }
    const auto items = ClothItems(*cloth);
    // The third piece to go on is entry 4, which lands in slot 11. An entry of 0 leaves its slot
    // unchanged.
    for (int column : kClothOrder)
        if (const std::uint32_t item = items[static_cast<std::size_t>(column)]; item != 0)
            PutOn(*model, item, kClothSlots[column]);
    model->ResumePostEffects();
    // Remembered so that taking a costume off or changing the landscape can put the same set on
    // again.
    m_iClothIndex = index;
    m_Choices.clothSet = setId;
}

// Works in two passes: the first empties the twelve costume slots and settles the hair, the second
// puts the items on. Starting clothes therefore do not show through where the costume has no item.
void CharacterCustormizingPanel_cl::ApplyCostumeView(const TB_CUSTOMIZE_VIEW_COSTUME& row) {
    CPlayer* model = PreviewPlayer();
    if (!model) return;
    const auto items = CostumeItems(row);
    model->SuspendPostEffects();
    for (std::size_t i = 0; i < items.size(); ++i) {
        model->EquipChange(nullptr, 0, kCostumeSlots[i]);
        // Slot 3 is the second column, so the hair is decided once per call, from items[1].
        if (kCostumeSlots[i] != kCostumeHeadSlot) continue;
        // A head item that hides the hair leaves none; otherwise the base
        // hair style comes back.
        const TB_ITEM* head = CTableManager::FindItem(items[i]);
        // A head item that is not found counts as not hiding the hair.
        const bool bald = head && (head->hidesHair == 1);
        // Part 0 shows no hair. m_Choices is not touched, so the chosen style survives wearing a
        // costume.
        model->ChangeCustomizePart(bald ? 0 : static_cast<int>(m_dwBaseHairStyle), 0, false);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] != 0) PutOn(*model, items[i], kCostumeSlots[i]);
    model->ResumePostEffects();
    // Tells the next ApplyBasicCloth to clear the costume's slots and restore the hair.
    m_bCostumeViewWorn = true;
}

// A negative index empties the weapon slot, 0 to 3 put on that weapon of the class's row, and
// larger ones change nothing. An entry of 0 leaves the held weapon. The row has to exist even for
// emptying the slot.
void CharacterCustormizingPanel_cl::SetPreviewWeapon(int index) {
    CPlayer* model = PreviewPlayer();
    if (!model || !m_pCustomizeInfo) return;
    const TB_CUSTOMIZE_VIEW_WEAPON* row = CTableManager::FindCustomizeViewWeapon(m_pCustomizeInfo->viewWeaponKey);
    if (!row) return;
    model->SuspendPostEffects();
    if (index < 0) {
        model->EquipChange(nullptr, 0, kWeaponSlot);
    } else if (index < kWeapons) {
        if (const std::uint32_t item = WeaponItems(*row)[static_cast<std::size_t>(index)]; item != 0)
            PutOn(*model, item, kWeaponSlot);
    }
    model->ResumePostEffects();
}

void CharacterCustormizingPanel_cl::SetPreviewBattleMode(bool on) {
    CPlayer* model = PreviewPlayer();
    // Skips the pose change when the model already has the wanted stance, so callers can ask for a
    // stance without checking first.
    if (!model || model->IsBattleStance() == on) return;
    model->ChangeBattlePose(on, on);
}

// The stance is lowered before the weapon is removed, and the idle motion starts last so that it
// matches the empty hands. It does not reset m_iWeaponIndex; ChooseWeapon does that itself.
void CharacterCustormizingPanel_cl::PutWeaponAway() {
    CPlayer* model = PreviewPlayer();
    if (!model) return;
    SetPreviewBattleMode(false);
    SetPreviewWeapon(-1);
    model->SetMotion(kIdleMotion, true, 1);
    model->SyncEquipAnimation();
}

// ---- Choices ----------------------------------------------------------------------

void CharacterCustormizingPanel_cl::ChooseBasicCloth(int index) {
    if (!m_pCustomizeInfo || !PreviewPlayer() || m_bButtonsDisabled) return;
    const bool run = m_bResetRunning || m_bRandomRunning;
    // Same rule as in ChoosePart: a waiting action blocks ordinary clicks but not the choices of a
    // run.
    if (HasDeferredAction() && !run) return;
    if (index < 0 || index >= kCloths) return;
    // Clothes are shown in the body view. From the face view the camera flies first and the set
    // goes on afterwards; a run or kViewNone applies it at once.
    if (!run && m_iViewState != kViewNone && m_iViewState != kViewBody) {
        MoveCamera(View::Body);
        DeferAction([this, index] { ApplyBasicCloth(index); });
        return;
    }
    ApplyBasicCloth(index);
}

void CharacterCustormizingPanel_cl::ChooseCostume(int index) {
    // Unlike the clothes choice, a waiting action blocks this one during a run as well.
    if (!m_pCustomizeInfo || !PreviewPlayer() || HasDeferredAction() || m_bButtonsDisabled) return;
    const bool run = m_bResetRunning || m_bRandomRunning;
    const bool away = m_iViewState != kViewNone && m_iViewState != kViewBody;
    // Index -1 means no costume: the last starting set goes back on, and ApplyBasicCloth clears
    // the costume's slots on the way.
    if (index == -1) {
        // Copied so that the deferred action uses the set recorded at the time of the click.
        const int cloth = m_iClothIndex;
        if (!run && away) {
            MoveCamera(View::Body);
            DeferAction([this, cloth] { ApplyBasicCloth(cloth); });
            return;
        }
        ApplyBasicCloth(cloth);
        return;
    }
    if (index < 0 || index >= kCostumes) return;
    // Costumes 0 to 4 are the class row's viewCostumeKeys; 5 is its viewWeaponKey.
    const std::array<std::uint8_t, kCostumes> keys = {m_pCustomizeInfo->viewCostumeKeys[0], m_pCustomizeInfo->viewCostumeKeys[1],
                                                      m_pCustomizeInfo->viewCostumeKeys[2], m_pCustomizeInfo->viewCostumeKeys[3],
                                                      m_pCustomizeInfo->viewCostumeKeys[4], m_pCustomizeInfo->viewWeaponKey};
    const TB_CUSTOMIZE_VIEW_COSTUME* row = CTableManager::FindCustomizeViewCostume(keys[static_cast<std::size_t>(index)]);
    if (!row) return;
    if (away) {
        MoveCamera(View::Body);
        // The action holds a pointer to the table row, not a copy, so the row has to stay loaded
        // until the action has run.
        DeferAction([this, row] { ApplyCostumeView(*row); });
        return;
    }
    ApplyCostumeView(*row);
}

void CharacterCustormizingPanel_cl::ChooseWeapon(int index) {
    CPlayer* model = PreviewPlayer();
    if (!m_pCustomizeInfo || !model) return;
    // Index -1 puts the weapon away. This is done before the camera moves, so the flight already
    // shows the model without it.
    if (index == -1) {
        PutWeaponAway();
        if (m_iViewState != kViewNone && m_iViewState != kViewBody) {
            MoveCamera(View::Body);
            // Nothing is left to do after the flight; the empty action just keeps other choices
            // out while it waits.
            DeferAction([] {});
        }
        // Back to the first weapon, which PlayCustomMotion draws if a motion is played later
        // without a new weapon choice.
        m_iWeaponIndex = 0;
        return;
    }
    if (index < 0 || index >= kWeapons) return;
    // The weapon goes on at once, during the flight to the body.
    if (m_iViewState != kViewBody) MoveCamera(View::Body);
    // The battle stance is raised before the weapon goes on, the reverse of the steps in
    // PutWeaponAway.
    SetPreviewBattleMode(true);
    SetPreviewWeapon(index);
    m_iWeaponIndex = index;
}

// Plays the motion chosen earlier through onChangeMotion. From another view the camera flies first
// and the motion waits in m_DeferredMotion; a further click in that time is ignored.
void CharacterCustormizingPanel_cl::StartCustomMotion() {
    if (!m_pCustomizeInfo || !PreviewPlayer() || m_DeferredMotion) return;
    const TB_CUSTOMIZE_VIEW_ANI* row = CTableManager::FindCustomizeViewAni(m_pCustomizeInfo->viewAniKey);
    // The range is tested before the index is used on animNames, so the order of these conditions
    // matters. An empty name counts as no motion.
    if (!row || m_iMotionIndex < 0 || m_iMotionIndex >= kMotions ||
        row->animNames[static_cast<std::size_t>(m_iMotionIndex)].empty())
        return;
    // A later onChangeMotion changes the member, not the motion already waiting.
    const int index = m_iMotionIndex;
    if (m_iViewState != kViewNone && m_iViewState != kViewMotion) {
        MoveCamera(View::Motion);
        DeferMotion([this, row, index] { PlayCustomMotion(*row, index); });
    } else {
        PlayCustomMotion(*row, index);
    }
    // The movie is told just once per change of state; m_bButtonsDisabled holds what it was last
    // told. UpdatePanel enables the buttons again when the motion is over.
    if (!m_bButtonsDisabled) InvokeRoot("SetEnableAllBtn", {false});
    m_bButtonsDisabled = true;
}

// In battle stance the motion starts at once. Otherwise the weapon is drawn and the name is left
// in m_sPendingAnimation for UpdatePanel to start.
void CharacterCustormizingPanel_cl::PlayCustomMotion(const TB_CUSTOMIZE_VIEW_ANI& row, int index) {
    CPlayer* model = PreviewPlayer();
    if (!model || index < 0 || index >= kMotions) return;
    const std::string name = UIManager::WideToString(row.animNames[static_cast<std::size_t>(index)].c_str());
    if (model->IsBattleStance()) {
        model->ChangeMotion(name.c_str(), true);
        return;
    }
    // The weapon is drawn first; the motion follows once the model stands.
    SetPreviewWeapon(m_iWeaponIndex);
    // The pose change plays first. Starting the motion here as well would cut it short, so only
    // its name is kept below.
    model->ChangeBattlePose(true, true);
    m_sPendingAnimation = name;
}

// Finishes what StartCustomMotion began: it waits for the camera, starts a pending motion once the
// model stands, and gives the buttons back when nothing is left to play.
void CharacterCustormizingPanel_cl::UpdatePanel() {
    CPlayer* model = PreviewPlayer();
    if (!model || !g_spMainCamera) return;
    const auto* animation = dynamic_cast<const MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    // Nothing happens while the camera animation runs. Without such a modifier on the camera, a
    // pending motion keeps waiting too.
    if (!animation || (animation->IsEnabled() && animation->IsPlaying())) return;
    // Motion class 1 is taken as standing; it marks both the end of the weapon draw and the end of
    // the played motion.
    const bool standing = model->GetMotionClass() == 1;
    if (!m_sPendingAnimation.empty() && standing) {
        model->ChangeMotion(m_sPendingAnimation.c_str(), true);
        // Cleared right after the start, or the motion would begin again each time the model
        // stands.
        m_sPendingAnimation.clear();
        if (!m_bButtonsDisabled) InvokeRoot("SetEnableAllBtn", {false});
        m_bButtonsDisabled = true;
        // Leaves before the check below. That check uses the standing value read before the motion
        // began, and would enable the buttons in the same update.
        return;
    }
    // All conditions are needed: a motion waiting for the camera or for the weapon draw also finds
    // the model standing, yet the buttons have to stay off.
    if (!m_DeferredMotion && m_bButtonsDisabled && m_sPendingAnimation.empty() && standing) {
        InvokeRoot("SetEnableAllBtn", {true});
        m_bButtonsDisabled = false;
    }
}

void CharacterCustormizingPanel_cl::StopVoice() {
    if (m_sVoiceEvent.empty()) return;
    // The event is looked up by name each time instead of keeping a pointer. If it is gone or has
    // already ended, just the stored name is cleared.
    if (VFmodEvent* event = GameSoundSystem::GetInstance().FindEventByKey(m_sVoiceEvent.c_str()))
        if (event->IsPlaying()) event->Stop(true);
    m_sVoiceEvent.clear();
}

void CharacterCustormizingPanel_cl::PlayChosenVoice() {
    if (!m_pCustomizeInfo || !PreviewPlayer()) return;
    const TB_CUSTOMIZE_VIEW_SOUND* row = CTableManager::FindCustomizeViewSound(m_pCustomizeInfo->viewSoundKey);
    // The voice index shares its limit of five with the motions and is tested before it is used on
    // eventNames.
    if (!row || m_iVoiceIndex < 0 || m_iVoiceIndex >= kMotions) return;
    const std::string name = UIManager::WideToString(row->eventNames[static_cast<std::size_t>(m_iVoiceIndex)].c_str());
    if (name.empty()) return;
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    if (!m_sVoiceEvent.empty()) {
        if (VFmodEvent* held = sound.FindEventByKey(m_sVoiceEvent.c_str())) {
            // A different voice stops the one being played. The same voice is left running, and
            // the next line then returns, so repeated clicks do not restart it.
            if (m_sVoiceEvent != name && held->IsPlaying()) held->Stop(true);
            // The state is read again after the stop, so a voice that still reports playing keeps
            // the new one from starting.
            if (held->IsPlaying()) return;
        }
    }
    sound.PlaySound(kVoiceProject, name.c_str(), nullptr, 0.0f, -1.0f, true, false);
    // Stored after the start so that StopVoice and the next call can find the event.
    m_sVoiceEvent = name;
}

// ---- Lists --------------------------------------------------------------------------

void CharacterCustormizingPanel_cl::SendChoiceLists() {
    if (!m_pCustomizeInfo) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    VScaleformMovieInstance* instance = GetMovieInstance();
    // Without a movie instance the name lists can still be sent through the root value, but the
    // image lists further down are skipped, since their arrays are created by the movie.
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    const TB_CUSTOMIZE_INFO& info = *m_pCustomizeInfo;
    // Sends each name as an argument of its own, while addList below sends one array. An empty
    // list is not sent at all.
    auto sendNames = [&root](const char* function, const std::vector<std::wstring>& names) {
        if (!root || names.empty()) return;
        VScaleformValueArg args;
        for (const std::wstring& name : names) args.Add(name);
        root->Invoke(function, &args);
    };
    if (const TB_CUSTOMIZE_VIEW_ANI* motions = CTableManager::FindCustomizeViewAni(info.viewAniKey)) {
        sendNames("SetMotionList", ListedNames(*motions));
        // The movie's new list starts at its first entry, so the stored index goes back to 0 with
        // it. This happens even when no name had text.
        m_iMotionIndex = 0;
    }
    const TB_CUSTOMIZE_HAIR* hair = CTableManager::FindCustomizeHair(info.hairKey);
    if (hair) {
        std::vector<std::wstring> names;
        for (std::uint32_t part : {hair->parts[0], hair->parts[1], hair->parts[2], hair->parts[3], hair->parts[4], hair->parts[5], hair->parts[6], hair->parts[7],
                                   hair->parts[8], hair->parts[9]}) {
            // Skipping empty columns here is what makes the list packed; HairColumnOfPosition has
            // to skip the same ones to turn a clicked position back into a column.
            if (part == 0) continue;
            const TB_CHARACTER_PARTS* row = CTableManager::FindCharacterParts(static_cast<std::uint16_t>(part));
            // The code uses subPartCount as the text id of the hair's name. A part without a row
            // adds no name.
            if (row) names.push_back(GetUITextW(row->subPartCount));
        }
        sendNames("SetHairList", names);
    }
    if (const TB_CUSTOMIZE_VIEW_SOUND* voices = CTableManager::FindCustomizeViewSound(info.viewSoundKey)) {
        sendNames("SetVoiceList", ListedNames(*voices));
        m_iVoiceIndex = 0;
    }
    if (!movie) return;
    // Calls AddCustomList with the kind number and an array of image names. Unlike sendNames it
    // also sends an empty array.
    auto addList = [&](int kind, const std::vector<std::wstring>& images) {
        Scaleform::GFx::Value list;
        movie->CreateArray(&list);
        for (const std::wstring& image : images) list.PushBack(Scaleform::GFx::Value(UIManager::WideToString(image.c_str())));
        InvokeRoot("AddCustomList", {kind, list});
    };
    // Kind 0: the view costumes.
    {
        std::vector<std::wstring> images;
        // Set once at least one costume row is found; a class without any gets no list of kind 0.
        bool any = false;
        for (std::uint8_t key : {info.viewCostumeKeys[0], info.viewCostumeKeys[1], info.viewCostumeKeys[2], info.viewCostumeKeys[3], info.viewCostumeKeys[4]})
            if (const TB_CUSTOMIZE_VIEW_COSTUME* row = CTableManager::FindCustomizeViewCostume(key)) {
                any = true;
                images.push_back(PngName(row->imageName));
            }
        if (any) addList(0, images);
    }
    // Kind 1: the view weapons' icons.
    if (const TB_CUSTOMIZE_VIEW_WEAPON* weapons = CTableManager::FindCustomizeViewWeapon(info.viewWeaponKey)) {
        std::vector<std::wstring> images;
        for (std::uint32_t id : WeaponItems(*weapons)) {
            // The icon is reached from item id to item row to script row. A break at any step
            // leaves that weapon out of the list.
            const TB_ITEM* item = id != 0 ? CTableManager::FindItem(id) : nullptr;
            const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
            if (script) images.push_back(PngName(script->iconName));
        }
        addList(1, images);
    }
    // Kinds 2 to 4: hair styles, eyes and skin colours.
    // The first five image names of a ten-name column group.
    auto imageColumns = [](const auto& names) {
        std::vector<std::wstring> images;
        // Takes at most five columns and fewer if the group is shorter. Empty names are dropped,
        // so the images are packed from the left.
        for (std::size_t i = 0; i < kMotions && i < std::size(names); ++i)
            if (!names[i].empty()) images.push_back(PngName(names[i]));
        return images;
    };
    if (hair) addList(2, imageColumns(hair->images));
    if (const TB_CUSTOMIZE_EYES* eyes = CTableManager::FindCustomizeEyes(info.eyesKey)) addList(3, imageColumns(eyes->images));
    if (const TB_CUSTOMIZE_SKIN* skin = CTableManager::FindCustomizeSkin(info.skinKey)) addList(4, imageColumns(skin->images));
    // Kind 5: the starting clothes.
    if (const TB_CHARACTER_INFO* row = DressingOutGameRow(m_iCharacterClass)) {
        std::vector<std::wstring> images;
        // Uses the same sets and row lookup as ApplyBasicCloth. A set without a row adds no image.
        for (std::uint32_t set : ClothSets(*row))
            if (const TB_CREATE_CLOTH* cloth = ClothRow(set)) images.push_back(PngName(cloth->imageName));
        addList(5, images);
    }
}

// ---- Landscapes ---------------------------------------------------------------------

void CharacterCustormizingPanel_cl::ShowLandscapeImages() {
    CLoginBackgroundManager& backgrounds = CLoginBackgroundManager::GetInstance();
    const LoginBackgroundEntry* first = backgrounds.GetEntry(CLoginBackgroundManager::kDefaultBackground);
    const LoginBackgroundEntry* second = backgrounds.GetEntry(CLoginBackgroundManager::kSecondBackground);
    // Both images go out in one call, so they are sent just when both entries have a row.
    if (first && first->row && second && second->row)
        InvokeRoot("SetLandscapeImage", {PngName(first->row->sceneName), PngName(second->row->sceneName)});
    // If the applied background differs from the manager's current one, the default background is
    // applied.
    if (backgrounds.GetAppliedBackground() != backgrounds.GetCurrentBackground())
        backgrounds.Apply(CLoginBackgroundManager::kDefaultBackground);
}

// Index 0 selects the default background, any other value the second one. The model is then
// created again and given back its clothes, hair and skin colour.
void CharacterCustormizingPanel_cl::ChangeLandscape(int index) {
    CLoginBackgroundManager::GetInstance().Apply(index == 0 ? CLoginBackgroundManager::kDefaultBackground
                                                            : CLoginBackgroundManager::kSecondBackground);
    CreatePreviewCharacter();
    // Goes by the recorded set, so the new model wears starting clothes even if a costume view was
    // worn before the change.
    ApplyBasicCloth(m_iClothIndex);
    // The model is looked up after CreatePreviewCharacter because a pointer taken earlier could
    // refer to the former one.
    if (CPlayer* model = PreviewPlayer()) {
        model->ChangeCustomizePart(static_cast<int>(m_Choices.hairColour), 1, false);
        model->ChangeCustomizePart(static_cast<int>(m_Choices.hairStyle), 0, false);
        // Kind 3 is the skin colour, as in the table of part choices.
        model->ChangeCustomizePart(static_cast<int>(m_Choices.skinColour), 3, false);
    }
}

// ---- Movie callbacks ----------------------------------------------------------------

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickVoiceActionBtn(VOnExternalInterfaceCall*) {
    // The click carries no index; the voice is the one stored by onChangeVoice, or 0 after the
    // lists were sent.
    PlayChosenVoice();
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickActionMotionBtn(VOnExternalInterfaceCall*) {
    StartCustomMotion();
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeBasicCustom(VOnExternalInterfaceCall* call) {
    // The movie's index is passed on unchecked; ChooseBasicCloth tests its range.
    ChooseBasicCloth(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeCustom(VOnExternalInterfaceCall* call) {
    // The movie sends -1 to take the costume off.
    ChooseCostume(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeWeapon(VOnExternalInterfaceCall* call) {
    // The movie sends -1 to put the weapon away.
    ChooseWeapon(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeCustomizingLandscape(VOnExternalInterfaceCall* call) {
    ChangeLandscape(UIArgInt(call, 0));
    return nullptr;
}

// The other player's information window: the turnable 3-D preview. The
// model is a hidden player object of the shown class, made once per class
// in the object registry and reused; it is dressed with the shown costume
// and appearance items (an appearance item hides the costume of its
// position and of the positions its part codes cover) and the record's
// looks, and stands in a backdrop far outside the world.
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VPrefab.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Framework/EngineInputCallbacks.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformValue.h"

namespace AnotherInfoPreview {

// The same name as narrow and wide text: RegisterPreviewBitmap announces the wide one with its
// size to the movie, and OpenPreview renders to the narrow one with the same size. Both spellings
// and the two size constants have to change together, or the picture no longer lands in the
// registered bitmap.
constexpr const char* kBitmap = "anotherinfo_preview";
constexpr const wchar_t* kBitmapW = L"anotherinfo_preview";
constexpr int kBitmapWidth = 438;
constexpr int kBitmapHeight = 424;
constexpr const char* kPrefabs[] = {"World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab",
                                    "World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab"};
// The backdrop prefabs and a newly created model both use this point, so the model stands inside
// the backdrop.
const hkvVec3 kFarAway(-10000.0f, -10000.0f, -10000.0f);
constexpr std::uint32_t kHiddenStatus = MoverPreviewComponent::kPreviewHiddenStatus;
// Undressing runs over slots 0 to 17, dressing over 2 to 17 only. Slots 0 and 1 are therefore
// emptied by a refresh and never filled from m_PreviewSet.
constexpr int kFirstSlot = 0, kLastSlot = 17, kFirstDressedSlot = 2;
constexpr int kNoSlot = 255;
constexpr int kPartCodes = 5;
constexpr int kStandMotion = 1;
constexpr int kLeftButton = 0;

// tb_item_script: the part codes the item covers.
inline std::uint8_t PartCode(const TB_ITEM_SCRIPT& r, int i) {
    // An index outside 0..4 yields 0, the same value callers read as "no part".
    const std::uint8_t codes[kPartCodes] = {r.coveredParts[0], r.coveredParts[1], r.coveredParts[2], r.coveredParts[3], r.coveredParts[4]};
    return i >= 0 && i < kPartCodes ? codes[i] : 0;
}

// Hides the model in two ways, by visibility and by status, and leaves it in the registry for
// reuse. Showing it again takes both steps: OpenPreview sets it visible, and
// RefreshPreviewEquipment clears the status.
void HideModel(CPlayer* model) {
    if (!model) return;
    model->SetVisible(false);
    model->SetStatus(kHiddenStatus);
}

}  // namespace AnotherInfoPreview

// ---- Lifecycle -----------------------------------------------------------------------

void AnotherInfoDialog_cl::Create() {
    InGameWindow_cl::Create();
    // The registration lasts from Create to Destroy, not just while the window is open, which is
    // why OnHandleCallback checks IsOpen itself.
    EngineInputCallbacks::Register(this, EngineInputCallbacks::kMouseButtons, m_bMouseRegistered);
}

void AnotherInfoDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    // Pairs with the registration in Create, which handed out this object's pointer; a
    // registration left behind would outlive the dialog.
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons, m_bMouseRegistered);
}

void AnotherInfoDialog_cl::RegisterPreviewBitmap() {
    namespace P = AnotherInfoPreview;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    panel->InvokeRoot("RegisterBitmapResToDialog", {static_cast<double>(kWindowIndex), std::wstring(P::kBitmapW),
                                                    static_cast<double>(P::kBitmapWidth),
                                                    static_cast<double>(P::kBitmapHeight)});
}

// Looks the model up by its registry id on every call instead of keeping a pointer, so an object
// that has left the registry shows up as null. The result is also null until OpenPreview has
// chosen a class; callers test for it each time.
CPlayer* AnotherInfoDialog_cl::GetPreviewPlayer() const {
    if (!g_pObjectMng || m_iPreviewClass == kNoPreviewClass) return nullptr;
    const auto id = m_PreviewObjectIds.find(m_iPreviewClass);
    return id != m_PreviewObjectIds.end() ? g_pObjectMng->GetPlayer(id->second) : nullptr;
}

CPlayer* AnotherInfoDialog_cl::_CreatePreviewPlayer() {
    namespace P = AnotherInfoPreview;
    // m_iPreviewClass must already be set, and a class without an id in m_PreviewObjectIds gets no
    // model.
    const auto id = m_PreviewObjectIds.find(m_iPreviewClass);
    if (!g_pObjectMng || !GetMyPlayer() || id == m_PreviewObjectIds.end()) return nullptr;
    // The hair style the record shows: the current one, else the base one.
    const std::uint32_t current = m_Record.currentAppearance[0] & 0xFFFFu;
    // Only the low 16 bits count here. A current word of 0x00030000 has a low half of 0, so the
    // base word's low half is used even though the upper half is set; 0x00030005 gives 5.
    const std::uint32_t look = current != 0 ? current : (m_Record.baseAppearance[0] & 0xFFFFu);
    return MoverPreviewComponent::CreatePreviewPlayer(P::kFarAway, m_iPreviewClass, id->second, look);
}

// Builds the render component if there is none, finds or creates the model of the shown class,
// then dresses it. Calling it while the preview is already open keeps the component and only sets
// up the model again.
void AnotherInfoDialog_cl::OpenPreview() {
    namespace P = AnotherInfoPreview;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || m_iClassId == kNoClass) return;
    if (!m_pPreview) {
        m_pPreview = std::make_unique<MoverPreviewComponent>(nullptr, 0);
        float fovX = 0.0f, fovY = 0.0f;
        MoverPreviewComponent::GetMainFieldOfView(fovX, fovY);
        m_pPreview->InitWithTargetSize(panel->GetMovieInstance(), P::kBitmap, P::kBitmapWidth, P::kBitmapHeight,
                                       Vision::Video::GetXRes(), Vision::Video::GetYRes(), fovX, fovY, true);
        for (const char* prefab : P::kPrefabs) m_pPreview->SpawnPrefab(prefab, P::kFarAway);
        m_pPreview->SelectEntry(0);
    }
    // Has to come before the lookup and the creation below, since both pick the object id by
    // m_iPreviewClass.
    m_iPreviewClass = m_iClassId;
    CPlayer* model = GetPreviewPlayer();
    if (!model) model = _CreatePreviewPlayer();
    // Having no model does not end the opening: the dressing steps below look the model up again
    // and do nothing to it when it is null.
    if (model) {
        model->SetOrientation(0.0f, 0.0f, 0.0f);
        m_pPreview->SetPreviewMover(model, nullptr, -1.0f);
        if (const TB_CHARACTER_INFO* row = model->GetCharacterInfoRow())
            m_pPreview->FitCamera(static_cast<float>(row->previewHeight), 0, nullptr, -1.0f);
        // Resets a reused model to its default items before the refresh further down strips the
        // slots and puts on the shown set.
        model->LoadDefaultItems();
        model->SetVisible(true);
        m_pPreview->BeginLightGrid();
        model->SetMotion(P::kStandMotion, true);
    }
    // The order matters: the build fills m_PreviewSet, the refresh reads it to dress the model,
    // and the looks are applied to the dressed model last.
    BuildPreviewEquipment();
    RefreshPreviewEquipment();
    ApplyPreviewCustomization();
    // Drops keys and skill input still queued from before the opening, so they do not take effect
    // afterwards.
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
}

// Detaches the model before the component is destroyed. The model belongs to the object registry
// and stays there for the next opening.
void AnotherInfoDialog_cl::_DropPreviewComponent() {
    if (!m_pPreview) return;
    m_pPreview->EndLightGrid();
    m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pPreview.reset();
}

void AnotherInfoDialog_cl::ClosePreview() {
    // Runs before the component goes. The lookup still works because m_iPreviewClass keeps its
    // value through closing.
    AnotherInfoPreview::HideModel(GetPreviewPlayer());
    _DropPreviewComponent();
    LocalPlayer::SetUIInputLock(true, this);
    m_PreviewSet.clear();
    // A button still held at closing would otherwise leave the next opening turning with the
    // pointer.
    m_bDragging = false;
}

// Lets go of the rendering side while remembering whether to bring it back. Unlike ClosePreview it
// keeps m_PreviewSet and leaves the input lock alone.
void AnotherInfoDialog_cl::ReleasePreview() {
    CPlayer* model = GetPreviewPlayer();
    // Must be read before _DropPreviewComponent, which resets m_pPreview. Both a model and a
    // component are needed for the preview to count as open.
    m_bPreviewWasOpen = model && m_pPreview;
    AnotherInfoPreview::HideModel(model);
    _DropPreviewComponent();
}

void AnotherInfoDialog_cl::RestorePreview() {
    // ReleasePreview destroyed the component, so OpenPreview creates a new one and dresses the
    // model again from the slot arrays.
    if (m_bPreviewWasOpen) OpenPreview();
}

// ---- Dressing ------------------------------------------------------------------------

void AnotherInfoDialog_cl::BuildPreviewEquipment() {
    namespace P = AnotherInfoPreview;
    namespace S = EquipMovieSlot;
    // Emptied before the early return, so without the panel or the equipment dialog the set stays
    // empty and the refresh merely strips the model.
    m_PreviewSet.clear();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex)) return;
    SlotArray& costume = m_Slots[S::kCostumeList];
    SlotArray& appearance = m_Slots[S::kAppearanceList];
    // The marks live in the widgets and survive from one build to the next; stale ones would hide
    // costumes that nothing covers any more.
    for (VUserInterfaceItem& w : costume) w.SetPreviewUsed(0);
    for (VUserInterfaceItem& w : appearance) w.SetPreviewUsed(0);
    // The code below dereferences the script and classify rows without further tests, so an item
    // must pass this check before its part codes are read or itemOf is called.
    const auto usable = [](const VUserInterfaceItem& w) {
        return !w.IsSlotEmpty() && w.GetShown() != 0 && w.GetItemRow() && w.GetScriptRow() && w.GetClassifyRow();
    };
    const auto itemOf = [](const VUserInterfaceItem& w) {
        return PreviewItem{VGamePlugInSceneManager::GenerateCItemType(w.GetClassifyRow()->equipSlot), w.GetItemId(), w.GetItemData().dyeId};
    };
    // Appearance items go first because the costume pass depends on their marks. An item at
    // position 4 whose part code maps to position 6 marks both 4 and 6, so a costume at 6 stays
    // hidden even when appearance position 6 is empty.
    for (int position = 0; position < static_cast<int>(appearance.size()); ++position) {
        VUserInterfaceItem& w = appearance[static_cast<std::size_t>(position)];
        if (!usable(w)) continue;
        w.SetPreviewUsed(1);
        for (int i = 0; i < P::kPartCodes; ++i) {
            const int code = P::PartCode(*w.GetScriptRow(), i);
            const int covered = code ? EquipmentDialog_cl::GetCostumeIndexByPart(code, false) : -1;
            if (covered >= 0 && covered < static_cast<int>(appearance.size()))
                appearance[static_cast<std::size_t>(covered)].SetPreviewUsed(1);
        }
        m_PreviewSet[GetEquipSlotIndex(S::kAppearanceList, position)] = itemOf(w);
    }
    for (int position = 0; position < static_cast<int>(costume.size()); ++position) {
        const VUserInterfaceItem& w = costume[static_cast<std::size_t>(position)];
        if (w.IsSlotEmpty() || w.GetShown() == 0) continue;
        // Uses the costume position as an index into the appearance array without a range check,
        // so that array must be at least as long as the costume one.
        bool covered = appearance[static_cast<std::size_t>(position)].GetPreviewUsed() != 0;
        if (!usable(w)) continue;
        // The reverse case: a costume is also left out when one of the parts it covers is already
        // marked by an appearance item, even if its own position is free.
        for (int i = 0; i < P::kPartCodes && !covered; ++i) {
            const int code = P::PartCode(*w.GetScriptRow(), i);
            const int part = code ? EquipmentDialog_cl::GetCostumeIndexByPart(code, false) : -1;
            if (part >= 0 && part < static_cast<int>(appearance.size()) &&
                appearance[static_cast<std::size_t>(part)].GetPreviewUsed())
                covered = true;
        }
        if (!covered) m_PreviewSet[GetEquipSlotIndex(S::kCostumeList, position)] = itemOf(w);
    }
}

void AnotherInfoDialog_cl::_SetPreviewEquipSlot(const PreviewItem* item, int slot) {
    namespace P = AnotherInfoPreview;
    CPlayer* model = GetPreviewPlayer();
    if (!model || slot == P::kNoSlot) return;
    // A null item and an id without a table row end the same way: the slot is emptied.
    const TB_ITEM* row = item ? CTableManager::FindItem(item->itemId) : nullptr;
    if (!row) {
        model->GetDynamicLoadingSet().UnequipItem(slot);
        return;
    }
    auto equipped = std::make_unique<CItem>(row->key, slot);
    equipped->SetTblItem(row);
    equipped->SetDyeID(item->dyeId);
    // Ownership passes to the model here and the local pointer is null afterwards, so the dye is
    // set before this call and the code below reads the table row instead.
    model->EquipChange(std::move(equipped), 0, slot);
    if (const std::uint32_t companion = row->subModelId; companion != 0)
        model->ApplyEquipSetCompanions(static_cast<int>(companion), row->key, 0, 0);
    model->SetMotion(P::kStandMotion, true);
}

void AnotherInfoDialog_cl::RefreshPreviewEquipment() {
    namespace P = AnotherInfoPreview;
    CPlayer* model = GetPreviewPlayer();
    if (!model || !m_pPreview) return;
    // Must be matched by ResumePostEffects at the end. The early return stands before it, so no
    // path leaves the effects suspended.
    model->SuspendPostEffects();
    // Everything comes off first, so slots missing from the new set do not keep items of the
    // previously shown player.
    for (int slot = P::kFirstSlot; slot <= P::kLastSlot; ++slot) _SetPreviewEquipSlot(nullptr, slot);
    if (!m_PreviewSet.empty()) {
        model->ClearStatus(P::kHiddenStatus);
        for (int slot = P::kFirstDressedSlot; slot <= P::kLastSlot; ++slot) {
            // Uses find rather than indexing, which would insert blank entries into m_PreviewSet
            // for slots with nothing to wear.
            const auto it = m_PreviewSet.find(slot);
            if (it != m_PreviewSet.end() && CTableManager::FindItem(it->second.itemId))
                _SetPreviewEquipSlot(&it->second, slot);
        }
    }
    model->ResumePostEffects();
}

void AnotherInfoDialog_cl::ApplyPreviewCustomization() {
    CPlayer* model = GetPreviewPlayer();
    if (!model || !m_pPreview) return;
    // The model keeps the record's looks: keys 0..3 the base words, 4..7 the
    // current ones (low and high halves), 8 the face.
    for (int word = 0; word < 2; ++word) {
        // With a base word 1 of 0x000A0002, half 0 stores 2 under key 2 and half 1 stores 10 under
        // key 3. The current word 1 goes to keys 6 and 7 in the same way.
        for (int half = 0; half < 2; ++half) {
            const int shift = half * 16;
            model->SetAppearanceKey(word * 2 + half, static_cast<std::uint16_t>(m_Record.baseAppearance[word] >> shift));
            model->SetAppearanceKey(4 + word * 2 + half,
                                    static_cast<std::uint16_t>(m_Record.currentAppearance[word] >> shift));
        }
    }
    model->SetAppearanceKey(8, static_cast<std::uint16_t>(m_Record.faceId));
    // The visible parts come from the current words and the face: hair low and high halves are
    // parts 0 and 1, body halves parts 2 and 3, the face part 4. The base words are only stored as
    // keys above.
    const std::uint32_t hair = m_Record.currentAppearance[0];
    const std::uint32_t body = m_Record.currentAppearance[1];
    model->ChangeCustomizePart(static_cast<int>(hair & 0xFFFF), 0, false);
    model->ChangeCustomizePart(static_cast<std::uint16_t>(m_Record.faceId), 4, false);
    model->ChangeCustomizePart(static_cast<int>(hair >> 16), 1, false);
    model->ChangeCustomizePart(static_cast<int>(body & 0xFFFF), 2, false);
    model->ChangeCustomizePart(static_cast<int>(body >> 16), 3, false);
}

void AnotherInfoDialog_cl::SetCostumeGestureIcon() {
    CPlayer* model = GetPreviewPlayer();
    if (!GetRootValue() || !model) return;
    std::vector<std::uint32_t> sets;
    model->GetActiveCostumeSets(sets);
    std::wstring names[2], texts[2];
    for (const std::uint32_t id : sets) {
        const TB_GESTURE* row = CTableManager::FindGesture(id);
        if (!row) continue;
        // A non-empty icon name marks a slot as taken, so the third named gesture ends the loop. A
        // row without an icon name leaves its slot free and the next row overwrites its text.
        const int slot = names[0].empty() ? 0 : (names[1].empty() ? 1 : 2);
        if (slot == 2) break;
        names[slot] = row->iconName;
        texts[slot] = GetUITextW(row->nameTextId);
    }
    // Both texts are sent even when empty, so the movie receives a value for each place.
    InvokeRoot("SetCostumeGestureIcon", {texts[0], texts[1]});
}

// ---- The drag ------------------------------------------------------------------------

void AnotherInfoDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    namespace P = AnotherInfoPreview;
    if (!IsOpen() || !data) return;
    // The cast relies on the registration in Create, which asks for mouse button callbacks only.
    const auto* button = static_cast<VInputMouseButtonDataObject*>(data);
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        // A release ends the drag wherever the pointer is, while a press starts one only over the
        // preview.
        if (button->m_iButton == P::kLeftButton) m_bDragging = false;
    } else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown && m_bPointerOverPreview) {
        if (button->m_iButton == P::kLeftButton) m_bDragging = true;
        // Without the position of the press, the first Update of a drag would measure from where
        // an earlier drag ended and make the model jump.
        m_fLastPointerX = VInputManagerPC::GetMouse().GetX();
        m_fLastPointerY = VInputManagerPC::GetMouse().GetY();
    }
}

void AnotherInfoDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!m_pPreview) return;
    if (m_bDragging) {
        const float x = VInputManagerPC::GetMouse().GetX();
        // One update turns the model by at most kDragStep either way. The last position still
        // takes the full pointer value, so the excess of a fast move is dropped and not caught up
        // later.
        const float delta = std::clamp(x - m_fLastPointerX, -kDragStep, kDragStep);
        m_fLastPointerX = x;
        if (delta != 0.0f) m_pPreview->Rotate(delta);
    }
    // Keeps the current entry at the model's position, raised by kAnchorHeight. This is done
    // before the component's own update so that it works with this frame's position.
    if (CPlayer* model = GetPreviewPlayer()) {
        hkvVec3 at = model->GetPosition();
        at.y += kAnchorHeight;
        if (MoverPreviewComponent::Entry* entry = m_pPreview->GetCurrentEntry()) entry->m_vInstancePos = at;
    }
    m_pPreview->Update(seconds);
}

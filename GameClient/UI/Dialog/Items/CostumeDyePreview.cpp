// The dye window's 3-D preview: a hidden player object per character class
// (object id 11271680 + class), dressed like the local player, that wears the
// chosen costume piece and the dye tried on it, turned and zoomed with the
// mouse. Nothing here sends a request.
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VPrefab.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace CostumeDyePreviewParts {

// Builds, dresses and moves the preview model of the dye window. OpenPreview finds or creates the
// model for m_nCharacterClass, binds it to the preview component, then captures the local player's
// worn items into m_mapWornItems and dresses the model from that map. SetPreviewPart is the common
// step for putting a piece on or taking it off, used both by the dressing and by PreviewCostume.
// The model is looked up by object id on each use instead of being held as a pointer, so these
// methods do nothing to it when it is absent. Mouse events merely set flags and positions, which
// Update turns into rotation and camera movement.
constexpr const char* kBitmap = "dye_preview";
constexpr int kBitmapWidth = 340, kBitmapHeight = 532;
const hkvVec3 kAway(-10000.0f, -10000.0f, -10000.0f);
constexpr std::uint32_t kHiddenStatus = MoverPreviewComponent::kPreviewHiddenStatus;
// Clearing covers slots 0 to 17, while capture and dressing start at 2, so slots 0 and 1 are
// emptied but not refilled from the worn items.
constexpr int kFirstSlot = 0, kFirstDressedSlot = 2, kLastSlot = 17;
constexpr int kFirstMaskPart = 11;
constexpr int kLeftButton = 0, kRightButton = 1;
// The look of a piece in slot 8 or 15 can depend on the piece in slot 11, whichever of them is put
// on first.
constexpr int kLinkedSlotA = 8, kLinkedSlotB = 15, kLinkSlot = 11;

// tb_Character_Info: the preview height (the 16-bit column after the key).
// tb_Item: the costume-set companion (0: none) and the slot mask.
// The character slot of an equip part code.
constexpr int SlotOfPart(int part) { return VGamePlugInSceneManager::GenerateCItemType(part); }

// Returns the row's name as it stands, even when empty, in which case ApplyPartDye does nothing.
// Dye 0 or an id without a row gives "materials".
std::string RealMaterialOf(std::uint32_t dyeId) {
    const TB_DYE* row = dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(dyeId)) : nullptr;
    return row ? TextConvert::WideToUtf8(row->materialName) : std::string("materials");
}

// Unlike RealMaterialOf, this treats an empty name and "0" as no name, so the result is never
// empty and ApplyPartDye does not drop it for that reason.
std::string ShownMaterialOf(std::uint32_t dyeId) {
    const TB_DYE* row = dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(dyeId)) : nullptr;
    if (row) {
        const std::wstring& name = row->materialName;
        if (!name.empty() && name != L"0") return TextConvert::WideToUtf8(name);
    }
    return "materials";
}

}  // namespace CostumeDyePreviewParts

void CostumeDyeDialog_cl::RegisterPreviewBitmap() {
    namespace P = CostumeDyePreviewParts;
    // The bitmap name and size are the same constants OpenPreview passes to SetUpStage, so both
    // sides change together.
    if (VSmartPtr<VScaleformValue> root = GetInGamePanelValue())
        root->Invoke("RegisterBitmapResToDialog", {static_cast<double>(kWindowIndex), P::kBitmap,
                                                   static_cast<double>(P::kBitmapWidth),
                                                   static_cast<double>(P::kBitmapHeight)});
}

// The answer depends on the current class: after m_nCharacterClass changes, the model of the
// former class can no longer be reached through here.
CPlayer* CostumeDyeDialog_cl::GetPreviewCharacter() const {
    if (!g_pObjectMng || m_nCharacterClass == kNoClass) return nullptr;
    const auto id = m_mapPreviewObjectID.find(m_nCharacterClass);
    return g_pObjectMng->GetPlayer(id == m_mapPreviewObjectID.end() ? 0u : id->second);
}

// Needs an entry for the class in m_mapPreviewObjectID and adds none itself; a class without one
// gets no model.
CPlayer* CostumeDyeDialog_cl::CreatePreviewCharacter(int characterClass) {
    namespace P = CostumeDyePreviewParts;
    const CMyPlayer* me = GetMyPlayer();
    const auto entry = m_mapPreviewObjectID.find(characterClass);
    if (!me || !g_pObjectMng || entry == m_mapPreviewObjectID.end()) return nullptr;
    return MoverPreviewComponent::CreateOwnPreviewPlayer(*me, P::kAway, characterClass, entry->second);
}

// Can be called again while a preview exists: the component and the model are reused, and the
// model is dressed afresh from the current equipment.
void CostumeDyeDialog_cl::OpenPreview() {
    namespace P = CostumeDyePreviewParts;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || m_nCharacterClass == kNoClass) return;
    if (!m_pPreview) {
        m_pPreview = std::make_unique<MoverPreviewComponent>(nullptr, 0);
        m_pPreview->SetUpStage(panel->GetMovieInstance(), P::kBitmap, P::kBitmapWidth, P::kBitmapHeight, P::kAway,
                               P::kAway);
    }
    CPlayer* model = GetPreviewCharacter();
    if (!model) model = CreatePreviewCharacter(m_nCharacterClass);
    if (model) {
        model->SetOrientation(0.0f, 0.0f, 0.0f);
        m_pPreview->SetPreviewMover(model, nullptr, -1.0f);
        if (const TB_CHARACTER_INFO* row = model->GetCharacterInfoRow())
            m_pPreview->FitCamera(static_cast<float>(row->previewHeight), 0, nullptr, -1.0f);
        model->LoadDefaultItems();
        // Capture must come before dressing, because DressPreviewCharacter reads only
        // m_mapWornItems and would otherwise show the previous capture.
        CaptureWornItems();
        DressPreviewCharacter();
        // Needed here too, since DressPreviewCharacter returns before its own SetVisible when
        // nothing was captured.
        model->SetVisible(true);
        m_pPreview->BeginLightGrid();
        model->SetMotion(1, true, 1);
    }
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
}

// The light grid is ended and the model detached while the component still exists. The flags are
// reset because OnHandleCallback ignores a button release once the window is closed, which would
// leave a drag running at the next opening.
void CostumeDyeDialog_cl::_DropPreview() {
    if (!m_pPreview) return;
    m_pPreview->EndLightGrid();
    m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pPreview.reset();
    m_bMouseOverPreview = false;
    m_bRotateDrag = false;
    m_bTiltDrag = false;
}

// Hides the model without removing it from the object registry, so the next OpenPreview can find
// it again. Call it before m_nCharacterClass is changed, or the lookup misses the model that is
// showing.
void CostumeDyeDialog_cl::ReleasePreview() {
    if (CPlayer* model = GetPreviewCharacter()) {
        model->SetVisible(false);
        model->SetStatus(CostumeDyePreviewParts::kHiddenStatus);
    }
    _DropPreview();
}

void CostumeDyeDialog_cl::ClosePreview() {
    ReleasePreview();
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true, this);
    m_mapWornItems.clear();
}

// Takes the full opening path, since ReleasePreview has destroyed the component. The worn items
// are captured again and all slots cleared, so a costume being tried is not brought back.
void CostumeDyeDialog_cl::RestorePreview() { OpenPreview(); }

void CostumeDyeDialog_cl::_ClearPreviewParts() {
    if (!GetPreviewCharacter()) return;
    for (int slot = CostumeDyePreviewParts::kFirstSlot; slot <= CostumeDyePreviewParts::kLastSlot; ++slot)
        SetPreviewPart(slot, nullptr, 0, 0, 0);
}

// Rebuilds the map from nothing; without a local player it stays empty and the model is left
// undressed.
void CostumeDyeDialog_cl::CaptureWornItems() {
    namespace P = CostumeDyePreviewParts;
    m_mapWornItems.clear();
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    for (int slot = P::kFirstDressedSlot; slot <= P::kLastSlot; ++slot) {
        const CItem* worn = me->FindEquipItem(slot);
        if (!worn || !worn->IsValid() || worn->HasFakeID() || worn->IsSetItem()) continue;
        const TB_ITEM* row = CTableManager::FindItem(worn->GetID());
        if (!row) continue;
        const int required = row->itemClass;
        // Class 0 on the row fits everyone; another value must equal the player's class, so a row
        // with class 3 is skipped for a player of class 2.
        if (required != 0 && required != me->GetClass()) continue;
        const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(row->classifyId);
        if (!classify) continue;
        // The map key is the slot the piece was found in, while type is derived from its part
        // code. Both dye fields start with the real dye, so nothing counts as tried yet.
        m_mapWornItems[slot] = {P::SlotOfPart(classify->equipSlot), row->key, worn->GetServerID(),
                                worn->GetDyeID(), worn->GetDyeID()};
    }
}

void CostumeDyeDialog_cl::DressPreviewCharacter() {
    namespace P = CostumeDyePreviewParts;
    const CMyPlayer* me = GetMyPlayer();
    CPlayer* model = GetPreviewCharacter();
    if (!me || !model) return;
    // Post effects stay suspended while the slots change one by one; both ways out below must
    // resume them.
    model->SuspendPostEffects();
    for (int slot = P::kFirstSlot; slot <= P::kLastSlot; ++slot) SetPreviewPart(slot, nullptr, 0, 0, 0);
    if (m_mapWornItems.empty()) {
        model->ResumePostEffects();
        return;
    }
    model->ClearStatus(P::kHiddenStatus);
    // Ascending order matters for the linked slots: 8 goes on with its own look, 11 then re-equips
    // 8 with the linked look, and 15 finds 11 already worn and picks its look itself.
    for (int slot = P::kFirstDressedSlot; slot <= P::kLastSlot; ++slot) {
        const auto worn = m_mapWornItems.find(slot);
        if (worn == m_mapWornItems.end()) continue;
        if (const TB_ITEM* row = CTableManager::FindItem(worn->second.id))
            SetPreviewPart(slot, row, worn->second.serverId, worn->second.dyeId, worn->second.dyeId);
    }
    model->ResumePostEffects();
    MoverPreviewComponent::ApplyOwnLooks(*model, *me);
    model->SetVisible(true);
    model->SetPreviewModel(true);
}

// A null itemRow takes the piece off; otherwise a new CItem is put on. Slots outside 0 to 17,
// kNoPart among them, are ignored.
void CostumeDyeDialog_cl::SetPreviewPart(int slot, const TB_ITEM* itemRow, std::uint64_t serverId,
                                         std::uint32_t dyeId, std::uint32_t previewDyeId) {
    namespace P = CostumeDyePreviewParts;
    CPlayer* model = GetPreviewCharacter();
    if (!model || slot == kNoPart || slot < 0 || slot > P::kLastSlot) return;
    if (!itemRow) {
        // A piece showing a tried dye gets its real dye's material back before it is taken off.
        if (CItem* worn = model->FindEquipItem(slot); worn && worn->GetPreviewDyeID() != worn->GetDyeID()) {
            ApplyPartDye(slot, P::RealMaterialOf(worn->GetDyeID()), worn->GetDyeID(), false);
            worn->SetPreviewDyeID(0);
        }
        model->GetDynamicLoadingSet().UnequipItem(slot);
        return;
    }
    std::uint32_t id = itemRow->key;
    // If the table links this item with the one in slot 11, the linked id replaces the item's own
    // id for the model.
    if (slot == P::kLinkedSlotA || slot == P::kLinkedSlotB) {
        std::uint32_t shown = 0;
        if (const CItem* link = model->FindEquipItem(P::kLinkSlot);
            link && CTableManager::FindItemAppearanceLink(id, link->GetID(), shown) && shown != 0)
            id = shown;
    } else if (slot == P::kLinkSlot) {
        // The reverse case: the slot 11 piece arrives after its partner. The partner is equipped
        // again under the linked id with its serial, upgrade and dye kept, and the search ends at
        // the first match.
        for (const int linked : {P::kLinkedSlotA, P::kLinkedSlotB}) {
            const CItem* worn = model->FindEquipItem(linked);
            std::uint32_t shown = 0;
            if (worn && CTableManager::FindItemAppearanceLink(worn->GetID(), id, shown) && shown != 0) {
                model->GetDynamicLoadingSet().EquipItem(linked, shown, worn->GetServerID(),
                                                        static_cast<std::uint8_t>(worn->GetUpgrade()),
                                                        worn->GetDyeID());
                break;
            }
        }
    }
    auto item = std::make_unique<CItem>(id, slot);
    // The row stays that of the original item even when id was replaced by a linked look, so the
    // two can differ.
    item->SetTblItem(itemRow);
    item->SetServerID(serverId);
    item->SetDyeID(dyeId);
    item->SetPreviewDyeID(previewDyeId);
    // Ownership of the item passes on here; item is empty afterwards.
    model->EquipChange(std::move(item), 0, slot);
    if (const std::uint32_t companion = itemRow->subModelId; companion != 0)
        model->ApplyEquipSetCompanions(static_cast<int>(companion), id, 0, 0);
    model->SetMotion(1, true, 1);
}

void CostumeDyeDialog_cl::PreviewCostume(std::uint32_t itemId, std::uint64_t serverId, std::uint32_t dyeId,
                                         std::uint32_t previewDyeId) {
    namespace P = CostumeDyePreviewParts;
    CPlayer* model = GetPreviewCharacter();
    if (!model || itemId == 0) return;
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!classify) return;
    const int slot = P::SlotOfPart(classify->equipSlot);
    const CItem* old = model->FindEquipItem(slot);
    const std::uint64_t oldServerId = old ? old->GetServerID() : 0;
    // The same serial in the slot means the piece is already on: nothing is loaded again, and the
    // dye ids passed in are not applied.
    if (old && oldServerId == serverId) return;
    model->SuspendPostEffects();
    if (old) {
        // The id is copied before the slot is emptied, because the companion removal below still
        // needs it and old should not be read after that point.
        const std::uint32_t oldId = old->GetID();
        const TB_ITEM* oldRow = CTableManager::FindItem(oldId);
        if (oldRow && CTableManager::FindItemClassify(oldRow->classifyId)) {
            SetPreviewPart(slot, nullptr, 0, 0, 0);
            if (const std::uint32_t companion = oldRow->subModelId; companion != 0) {
                model->ApplyEquipSetCompanions(static_cast<int>(companion), 0, 0, oldId);
                model->SetMotion(1, true, 1);
            }
        }
    }
    const std::wstring& mask = row->slotMask;
    // Character i other than '0' empties the slot of part 11 + i: in "0010", i = 2 clears part 13.
    // This runs before the new piece goes on, so a mask naming the piece's own slot does not
    // remove it.
    for (std::size_t i = 0; i < mask.size() && i < static_cast<std::size_t>(P::kLastSlot); ++i) {
        if (mask[i] == L'0') continue;
        SetPreviewPart(P::SlotOfPart(P::kFirstMaskPart + static_cast<int>(i)), nullptr, 0, 0, 0);
    }
    SetPreviewPart(slot, row, serverId, dyeId, previewDyeId);
    model->ResumePostEffects();
}

void CostumeDyeDialog_cl::ApplyPartDye(int slot, const std::string& materialName, std::uint32_t dyeId, bool preview) {
    CPlayer* model = GetPreviewCharacter();
    if (!model || slot == kNoPart || materialName.empty()) return;
    model->ApplyDye(slot, materialName.c_str(), dyeId, preview);
}

// Acts only if the slot still holds the piece with this serial and the dye really differs; an
// answer for a piece no longer shown changes nothing.
void CostumeDyeDialog_cl::ApplyDyeResult(int slot, std::uint64_t serverId, std::uint32_t dyeId) {
    CPlayer* model = GetPreviewCharacter();
    if (!model || serverId == 0 || slot == kNoPart) return;
    CItem* worn = model->FindEquipItem(slot);
    if (!worn || worn->GetServerID() != serverId || worn->GetDyeID() == dyeId) return;
    worn->SetDyeID(dyeId);
    // With both dyes equal, SetPreviewPart sees no tried dye when the piece is taken off later and
    // restores nothing.
    worn->SetPreviewDyeID(dyeId);
    ApplyPartDye(slot, CostumeDyePreviewParts::ShownMaterialOf(dyeId), dyeId, true);
    // The captured record follows, so dressing the model again from the map shows the new dye.
    if (const auto kept = m_mapWornItems.find(slot); kept != m_mapWornItems.end() && kept->second.serverId == serverId)
        kept->second.dyeId = kept->second.previewDyeId = dyeId;
}

void CostumeDyeDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    namespace P = CostumeDyePreviewParts;
    if (!IsOpen() || !data) return;
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        // A release counts wherever the pointer is, so a drag that leaves the preview area still
        // ends.
        const int button = static_cast<const VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button == P::kLeftButton) m_bRotateDrag = false;
        if (button == P::kRightButton) m_bTiltDrag = false;
    } else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown && m_bMouseOverPreview) {
        const int button = static_cast<const VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button == P::kLeftButton) m_bRotateDrag = true;
        if (button == P::kRightButton) m_bTiltDrag = true;
        // The press position is the starting point; without it the first step in Update would be
        // measured from where the last drag ended.
        m_fLastMouseX = VInputManagerPC::GetMouse().GetX();
        m_fLastMouseY = VInputManagerPC::GetMouse().GetY();
    } else if (data->m_pSender == &VInputCallbacks::OnMouseWheel && m_bMouseOverPreview && m_pPreview) {
        m_pPreview->MoveCamera(0.0f, static_cast<const VInputMouseWheelDataObject*>(data)->m_fDelta * kWheelFactor);
    }
}

void CostumeDyeDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!m_pPreview) return;
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    if (m_bRotateDrag) {
        const float step = MoverPreviewComponent::ClampDragStep(mouse.GetX() - m_fLastMouseX, kDragStep);
        // The raw mouse position is stored, not the clamped step, so movement cut off by
        // ClampDragStep is dropped instead of being made up in the next frame.
        m_fLastMouseX = mouse.GetX();
        m_pPreview->Rotate(step);
    }
    if (m_bTiltDrag) {
        const float step = MoverPreviewComponent::ClampDragStep(mouse.GetY() - m_fLastMouseY, kDragStep);
        m_fLastMouseY = mouse.GetY();
        m_pPreview->MoveCamera(step, 0.0f);
    }
    if (CPlayer* model = GetPreviewCharacter()) {
        hkvVec3 at = model->GetPosition();
        // Raises a copy of the position, not the model: a model at y = -10000 gives an entry at
        // -9820. Set each frame so the entry follows the model.
        at.y += kEntryRise;
        if (MoverPreviewComponent::Entry* entry = m_pPreview->GetCurrentEntry()) entry->m_vInstancePos = at;
    }
    m_pPreview->Update(seconds);
}

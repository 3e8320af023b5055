// NetCafeBenefitDialog_cl: the try-on list and the preview character (its
// stage, looks, equipment, input and frame).
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "GamePlugin/GamePlugin.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PC_AKASHIC.h"
#include "Table/Rows/TB_PC_COSTUME.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM_MONTH.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VPrefab.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CGameServerTimeManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PC_AKASHIC.h"
#include "Table/Rows/TB_PC_COSTUME.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM_MONTH.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {
// The equip slot comes from the item's classify row, not from the item itself. A missing row gives
// -1, which TryOnItem and RefreshPreviewEquipment take to mean the item cannot be worn.
int EquipSlotOf(const TB_ITEM& item) {
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item.classifyId);
    return classify ? VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot) : -1;
}
}  // namespace

// ---- Try-on list -----------------------------------------------------------------

std::uint32_t NetCafeBenefitDialog_cl::GetShownItemOfSlot(int slot) const {
    if (slot < 0 || slot > 17) return 0;
    for (std::uint32_t id : m_TryOnList) {
        const TB_ITEM* item = CTableManager::FindItem(id);
        if (item && EquipSlotOf(*item) == slot) return id;
    }
    return m_BaseEquipment[slot].itemId;
}

// Works as a toggle: an item not in the list is put on, one already in it is taken off, and both
// return true. A false return (no item row, another class's item, no slot) leaves the list and the
// preview as they were.
bool NetCafeBenefitDialog_cl::TryOnItem(std::uint32_t itemId) {
    const TB_ITEM* item = itemId ? CTableManager::FindItem(itemId) : nullptr;
    if (!item) return false;
    const std::uint8_t cls = item->itemClass;
    if (cls != 0 && cls != m_iCharacterClass) return false;
    const int t = EquipSlotOf(*item);
    if (t < 0) return false;
    if (auto at = std::find(m_TryOnList.begin(), m_TryOnList.end(), itemId); at != m_TryOnList.end()) {
        m_TryOnList.erase(at);
        // Putting on a slot 7 piece hides the costumes (see below), so taking it off brings them
        // back and keeps the movie's button in step with the flag.
        if (t == 7 && !m_bShowCostumes) {
            m_bShowCostumes = true;
            InvokeMovieValue(kCostumeValue, "SetViewCostumeBtn", {true});
        }
    } else {
        // Slots 0 and 14 are checked against each other: an item for 14 gives r = 0, so the piece
        // worn in slot 0 is dropped from the list, and the reverse. An item for slot 5 gives r =
        // 5.
        const int r = t == 0 ? 14 : t == 14 ? 0 : t;
        // What the preview wears in r while costumes show, else what it
        // would show there.
        std::uint32_t c = 0;
        if (r != 255) {
            const CPlayer* model = m_bShowCostumes ? GetPreviewCharacter() : nullptr;
            const CItem* worn = model ? model->FindEquipItem(r) : nullptr;
            c = model ? (worn && worn->IsValid() ? worn->GetID() : 0) : GetShownItemOfSlot(r);
        }
        // Erasing finds nothing when c comes from the base equipment alone. The new item goes to
        // the back because RefreshPreviewEquipment dresses in list order and later pieces win.
        if (c != 0) std::erase(m_TryOnList, c);
        m_TryOnList.push_back(itemId);
        const bool show = t != 7;
        if (show != m_bShowCostumes) {
            m_bShowCostumes = show;
            InvokeMovieValue(kCostumeValue, "SetViewCostumeBtn", {m_bShowCostumes});
        }
    }
    RefreshPreviewEquipment();
    RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
    return true;
}

// ---- Preview ---------------------------------------------------------------------

namespace {
constexpr const char* kNetCafeBitmap = "netcafe_preview";
constexpr int kNetCafeBitmapWidth = 372, kNetCafeBitmapHeight = 614;
constexpr const char* kNetCafeStagePrefab = "World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab";
constexpr const char* kNetCafeBackdropPrefab = "World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab";
constexpr std::uint32_t kNetCafeHiddenStatus = MoverPreviewComponent::kPreviewHiddenStatus;
constexpr int kNetCafeCostumeBodySlot = 7;
// Added to a slotMask position before the conversion to a slot: position 2 is looked up as 13.
constexpr int kNetCafeCoveredSlotBase = 11;
const hkvVec3 kNetCafeStage(-10000.0f, -10000.0f, -10000.0f);
}  // namespace

// The character is looked up by id on each call and no pointer is kept. Callers must handle null:
// it may not be created yet, or the class may be outside 1 to kNoClass - 1.
CPlayer* NetCafeBenefitDialog_cl::GetPreviewCharacter() const {
    if (!g_pObjectMng || m_iCharacterClass < 1 || m_iCharacterClass >= kNoClass) return nullptr;
    return g_pObjectMng->GetPlayer(kPreviewObjectBase + static_cast<std::uint32_t>(m_iCharacterClass));
}

CPlayer* NetCafeBenefitDialog_cl::CreatePreviewCharacter(int characterClass) {
    const CMyPlayer* me = GetMyPlayer();
    if (!me || !g_pObjectMng || characterClass < 1 || characterClass >= kNoClass) return nullptr;
    const std::uint32_t id = kPreviewObjectBase + static_cast<std::uint32_t>(characterClass);
    return MoverPreviewComponent::CreateOwnPreviewPlayer(*me, kNetCafeStage, characterClass, id);
}

void NetCafeBenefitDialog_cl::CaptureBaseEquipment() {
    MoverPreviewComponent::WornPiece worn[MoverPreviewComponent::kPreviewSlots];
    const CMyPlayer* me = GetMyPlayer();
    // The flag is true only when there is a player and its capture succeeded. Without a player the
    // slots are overwritten with empty pieces, so nothing of an earlier capture stays.
    m_bHasBaseEquipment = me && MoverPreviewComponent::CaptureWornEquipment(*me, worn);
    for (int slot = 0; slot < kPreviewSlots; ++slot)
        m_BaseEquipment[slot] = me ? BasePiece{worn[slot].itemId, worn[slot].dyeId} : BasePiece{};
}

// A null row empties the slot; a row puts the item in it. Slots below 0 and kNoSlot are ignored,
// so callers can pass a converted slot without checking it first.
void NetCafeBenefitDialog_cl::SetPreviewSlot(const TB_ITEM* row, int slot, std::uint32_t dyeId) {
    CPlayer* model = GetPreviewCharacter();
    if (!model || slot < 0 || slot == MoverPreviewComponent::kNoSlot) return;
    MoverPreviewComponent::DressPreviewSlot(*model, row, slot, dyeId);
    // Emptying a slot ends here, which keeps the clearing loop in RefreshPreviewEquipment from
    // restarting the motion for each slot.
    if (!row) return;
    const auto holds = [model](int at) {
        const CItem* item = model->FindEquipItem(at);
        return item && item->IsValid();
    };
    model->SetWeaponShown(holds(0) || holds(14));
    model->SetMotion(1, true, 1);
}

// Rebuilds the whole look rather than changing one piece: body parts, then all slots emptied, then
// the base equipment, then the try-on list on top. The order matters, as a later step overwrites
// what an earlier one put in the same slot.
void NetCafeBenefitDialog_cl::RefreshPreviewEquipment() {
    CPlayer* model = GetPreviewCharacter();
    if (!GetMyPlayer() || !model) return;
    // Post effects stay suspended while the pieces change, so both ways out below have to resume
    // them.
    model->SuspendPostEffects();
    if (const TB_CHARACTER_INFO* classRow = model->GetCharacterInfoRow()) {
        // The underwear parts are used only when costumes are hidden and a slot 7 piece is shown;
        // without such a piece the plain parts stay. A part id of 0 in the class row leaves the
        // current part alone.
        const bool plain = m_bShowCostumes || GetShownItemOfSlot(kNetCafeCostumeBodySlot) == 0;
        const std::uint16_t upper = plain ? classRow->upperPart : classRow->underwearUpperPart;
        const std::uint16_t lower = plain ? classRow->lowerPart : classRow->underwearLowerPart;
        if (upper != 0) model->ChangePartsBaseEquip(upper, 3, 8);
        if (lower != 0) model->ChangePartsBaseEquip(lower, 6, 15);
    }
    for (int slot = 0; slot < kPreviewSlots; ++slot) SetPreviewSlot(nullptr, slot, 0);
    if (!m_bHasBaseEquipment && m_TryOnList.empty()) {
        model->ResumePostEffects();
        return;
    }
    model->ClearStatus(kNetCafeHiddenStatus);
    // The weapon slots 0 and 1 keep the base equipment off the stage.
    for (int slot = 2; slot < kPreviewSlots; ++slot) {
        const TB_ITEM* row = m_BaseEquipment[slot].itemId ? CTableManager::FindItem(m_BaseEquipment[slot].itemId) : nullptr;
        if (row && (m_bShowCostumes || slot == kNetCafeCostumeBodySlot))
            SetPreviewSlot(row, slot, m_BaseEquipment[slot].dyeId);
    }
    for (const std::uint32_t id : m_TryOnList) {
        const TB_ITEM* row = CTableManager::FindItem(id);
        const int t = row ? EquipSlotOf(*row) : -1;
        if (t < 0 || (!m_bShowCostumes && t != kNetCafeCostumeBodySlot)) continue;
        const CItem* worn = model->FindEquipItem(t);
        // Read before the slot is emptied: the old dye goes on to the new piece below, so an item
        // tried over one dyed with 12 also gets 12, and over an empty slot 0.
        const std::uint32_t oldId = worn && worn->IsValid() ? worn->GetID() : 0;
        const std::uint32_t oldDye = worn && worn->IsValid() ? worn->GetDyeID() : 0;
        if (const TB_ITEM* old = oldId ? CTableManager::FindItem(oldId) : nullptr; old && EquipSlotOf(*old) >= 0) {
            SetPreviewSlot(nullptr, EquipSlotOf(*old), 0);
            if (const std::uint32_t companions = old->subModelId; companions != 0) {
                model->ApplyEquipSetCompanions(static_cast<int>(companions), 0, 0, oldId);
                model->SetMotion(1, true, 1);
            }
        }
        // Trying on what the slot already wears takes it off: with 900 worn in slot 5 and 900 in
        // the list, slot 5 ends up empty.
        if (oldId == id) {
            SetPreviewSlot(nullptr, t, 0);
            continue;
        }
        // The positions the piece covers are emptied before it is put on. Done afterwards, this
        // could remove the piece itself if its own slot is among them.
        for (int p = 0; p < static_cast<int>(row->slotMask.size()); ++p)
            if (ItemRules::CoversPosition(*row, p)) SetPreviewSlot(nullptr, VGamePlugInSceneManager::GenerateCItemType(p + kNetCafeCoveredSlotBase), 0);
        SetPreviewSlot(row, t, oldDye);
    }
    model->ResumePostEffects();
    if (const CMyPlayer* me = GetMyPlayer()) MoverPreviewComponent::ApplyOwnLooks(*model, *me);
    model->SetVisible(true);
    model->SetPreviewModel(true);
}

void NetCafeBenefitDialog_cl::OpenPreview() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || m_iCharacterClass == kNoClass) return;
    // Built once and kept until ReleasePreview; a second call skips this block, so the prefabs are
    // not spawned twice.
    if (!m_pPreview) {
        m_pPreview = std::make_unique<MoverPreviewComponent>(nullptr, 0);
        float fovX = 0.0f, fovY = 0.0f;
        MoverPreviewComponent::GetMainFieldOfView(fovX, fovY);
        m_pPreview->InitWithTargetSize(panel->GetMovieInstance(), kNetCafeBitmap, kNetCafeBitmapWidth,
                                       kNetCafeBitmapHeight, Vision::Video::GetXRes(), Vision::Video::GetYRes(), fovX,
                                       fovY, true);
        m_pPreview->SpawnPrefab(kNetCafeStagePrefab, kNetCafeStage);
        m_pPreview->SpawnPrefab(kNetCafeBackdropPrefab, kNetCafeStage);
        m_pPreview->SelectEntry(0);
    }
    // ReleasePreview hides the character without removing it, so one from an earlier opening is
    // used again and has its hidden status cleared here.
    CPlayer* model = GetPreviewCharacter();
    if (!model) model = CreatePreviewCharacter(m_iCharacterClass);
    if (model) {
        model->ClearStatus(kNetCafeHiddenStatus);
        m_pPreview->StageCharacter(*model);
    }
    CaptureBaseEquipment();
    RefreshPreviewEquipment();
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
}

// Finds the character through m_iCharacterClass, so it must run before that member changes;
// otherwise the old model would stay visible.
void NetCafeBenefitDialog_cl::ReleasePreview() {
    if (CPlayer* model = GetPreviewCharacter()) {
        model->SetVisible(false);
        model->SetStatus(kNetCafeHiddenStatus);
    }
    if (m_pPreview) {
        m_pPreview->EndLightGrid();
        m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
        m_pPreview.reset();
    }
}

void NetCafeBenefitDialog_cl::ClosePreview() {
    ReleasePreview();
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true, this);
    for (BasePiece& piece : m_BaseEquipment) piece = BasePiece{};
    m_bHasBaseEquipment = false;
}

void NetCafeBenefitDialog_cl::OnPreviewButton(int button, bool down, float x, float y) {
    if (!IsOpen()) return;
    // A release ends the drag wherever the pointer is, while a press counts only over the preview.
    // Otherwise letting go outside would leave the model turning.
    if (!down) {
        if (button == 0) m_bTurning = false;
        if (button == 1) m_bLifting = false;
        return;
    }
    if (!m_bPointerOverPreview) return;
    if (button == 0) m_bTurning = true;
    if (button == 1) m_bLifting = true;
    // Last and current position start out equal, so the first step of a drag is 0 and not the
    // distance from the previous drag.
    m_fLastPointerX = x;
    m_fLastPointerY = y;
    m_fPointerX = x;
    m_fPointerY = y;
}

void NetCafeBenefitDialog_cl::OnPreviewWheel(float delta) {
    // The sign is turned and the step scaled down: a delta of 3 moves the camera by -0.3.
    if (IsOpen() && m_bPointerOverPreview && m_pPreview) m_pPreview->MoveCamera(0.0f, delta * -0.1f);
}

void NetCafeBenefitDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!IsOpen() || !data) return;
    const float x = VInputManagerPC::GetMouse().GetX(), y = VInputManagerPC::GetMouse().GetY();
    if (data->m_pSender == &VInputCallbacks::OnMouseWheel) {
        OnPreviewWheel(static_cast<const VInputMouseWheelDataObject*>(data)->m_fDelta);
        return;
    }
    const auto* button = static_cast<VInputMouseButtonDataObject*>(data);
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) OnPreviewButton(button->m_iButton, false, x, y);
    else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown) OnPreviewButton(button->m_iButton, true, x, y);
}

void NetCafeBenefitDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!m_pPreview || m_iTab != kCostumeTab) return;
    if (IsOpen() && (m_bTurning || m_bLifting)) {
        m_fPointerX = VInputManagerPC::GetMouse().GetX();
        m_fPointerY = VInputManagerPC::GetMouse().GetY();
    }
    if (m_bTurning) {
        // One frame turns by at most kPreviewStep. The last position then takes the full pointer
        // position, so the excess of a fast move is dropped and not made up in later frames.
        const float dx = std::clamp(m_fPointerX - m_fLastPointerX, -kPreviewStep, kPreviewStep);
        m_fLastPointerX = m_fPointerX;
        m_pPreview->Rotate(dx);
    }
    if (m_bLifting) {
        const float dy = std::clamp(m_fPointerY - m_fLastPointerY, -kPreviewStep, kPreviewStep);
        m_fLastPointerY = m_fPointerY;
        m_pPreview->MoveCamera(dy, 0.0f);
    }
    if (const CPlayer* model = GetPreviewCharacter()) {
        hkvVec3 at = model->GetPosition();
        // Keeps the entry 180 units further along y than the model: with the model at -10000, the
        // entry is at -9820.
        at.y += 180.0f;
        if (MoverPreviewComponent::Entry* entry = m_pPreview->GetCurrentEntry()) entry->m_vInstancePos = at;
    }
    m_pPreview->Update(seconds);
}

// The premium shop's browsing and try-on: the search, the page buttons, the
// class filter, products and owned items tried on, the appearance picks,
// the tooltips, and the try-on lists of the preview character.
#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/ItemPreviewStage.h"
#include "UI/Dialog/Shop/ShopItemTooltip.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"

namespace CashShopBrowsingParts {

constexpr std::size_t kSearchBufferUnits = 256;
constexpr int kOneCharacterBox = 45114;
constexpr int kFurnitureTryOn = 4;
// A product of this try-on kind shows its tooltip as a preview.
constexpr int kPreviewTooltipKind = 2;
constexpr int kLookKinds = 5, kFaceKind = 4;
constexpr int kFirstItemKind = 11, kLastItemKind = 23;
constexpr std::size_t kIdChars = 24;
constexpr std::uint32_t kHiddenStatus = MoverPreviewComponent::kPreviewHiddenStatus;
constexpr float kCharacterDistance = 1.4f;
// A furniture model: framed as an object, the camera fitted to 1.5 times
// its height, on the second backdrop.
constexpr int kObjectFraming = 2;
constexpr float kFurnitureHeightFit = 1.5f;
constexpr int kCharacterBackdrop = 0, kFurnitureBackdrop = 1;
constexpr int kNoSlot = 255, kLastSlot = 17, kCostumeWeaponSlot = 14;
constexpr int kPackageKindA = 53, kPackageKindB = 54, kPartCategory = 22;
constexpr int kCostumeBodySlot = 7;
constexpr int kUpperBasePart = 3, kUpperSlot = 8, kLowerBasePart = 6, kLowerSlot = 15;
// Keys of a player's looks: 0..3 the created, 4..7 the view look, 8 the face.
constexpr int kViewLookKey = 4, kFaceKey = 8;
constexpr int kIdleMotion = 1;
constexpr int kLinkedGearSlot = 11;

template <class T>
bool ParseNumber(const std::wstring& text, T& out) {
    char narrow[kIdChars + 1] = {};
    std::size_t n = 0;
    for (const wchar_t c : text) {
        if (n == kIdChars || c < 0 || c > 0x7F) return false;
        narrow[n++] = static_cast<char>(c);
    }
    const auto [end, error] = std::from_chars(narrow, narrow + n, out);
    return n != 0 && error == std::errc() && end == narrow + n;
}

}  // namespace CashShopBrowsingParts

// ---- Search and pages

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnSearch(VOnExternalInterfaceCall* call) {
    namespace P = CashShopBrowsingParts;
    if (!m_bSearchArmed) {
        m_bSearchArmed = true;
        return nullptr;
    }
    const std::wstring text = UIArgText(call, 0, P::kSearchBufferUnits - 1);
    if (text.size() == 1) {
        _ShowBox(P::kOneCharacterBox);
        return nullptr;
    }
    m_iPageIndex = 0;
    if (text.empty()) {
        m_bSearchActive = false;
        const CashShopTab* tab = _CurrentTab();
        if (!tab) return nullptr;
        const bool special = tab->special == 1;
        if (special)
            SetSubCategoryString(m_iMainCategoryIndex);
        else
            m_Catalog.FilterProducts(m_iClassFilter, tab->mainCategoryId, _CurrentSubId(), {});
        ClearNormalItemList();
        MakeNormalItemPageBtn(special);
        SetNormalItemPage(0, special);
        return nullptr;
    }
    m_bSearchActive = true;
    m_Catalog.FilterProducts(m_iClassFilter, 0, 0, text);
    ClearNormalItemList();
    MakeNormalItemPageBtn(false);
    SetNormalItemPage(0, false);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickNormalItemPage(VOnExternalInterfaceCall* call) {
    const int page = UIArgInt(call, 0);
    const CashShopTab* tab = _CurrentTab();
    const bool special = tab && tab->special == 1;
    if ((!special || m_bSearchActive) && page >= m_Catalog.GetPageCount()) return nullptr;
    if (special && !m_bSearchActive && page >= m_Catalog.GetSpecialPageCount()) return nullptr;
    m_iPageIndex = page;
    AddNormalItems(page, special);
    RefreshItemSelected();
    return nullptr;
}

// ---- Class filter

ScaleformListenerResult_t* CashShopUI_cl::OnClassDropdownMenuChange(VOnExternalInterfaceCall* call) {
    namespace P = CashShopBrowsingParts;
    if (!m_bRequestedVisible || m_ClassFilterEntries.empty()) return nullptr;
    const int last = static_cast<int>(m_ClassFilterEntries.size()) - 1;
    const int entry = std::clamp(UIArgInt(call, 0), 0, last);
    m_iClassFilter = m_ClassFilterEntries[static_cast<std::size_t>(entry)];
    if (CPlayer* shown = GetPreviewCharacter()) {
        shown->SetVisible(false);
        shown->SetStatus(P::kHiddenStatus);
    }
    const int oldClass = m_iPreviewClass;
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return nullptr;
    m_iPreviewClass = m_iClassFilter >= 1 && m_iClassFilter <= 9 ? m_iClassFilter : me->GetClass();
    const bool existed = g_pObjectMng && g_pObjectMng->GetPlayer(kPreviewObjectBase + static_cast<std::uint32_t>(m_iPreviewClass));
    CPlayer* model = GetPreviewCharacter();
    if (!model) model = CreatePreviewCharacter(static_cast<std::uint8_t>(m_iPreviewClass));
    m_Catalog.SetPreviewClass(m_iPreviewClass);
    if (model) {
        if (!m_Catalog.GetTryOnState(m_iPreviewClass).built) m_Catalog.BuildPreviewBody(m_iPreviewClass);
        if (!existed) model->LoadDefaultItems();
        const std::uint32_t furniture = m_Catalog.GetTryOnState(oldClass).furnitureProductId;
        if (furniture == 0) {
            _ShowCharacterAgain(P::kCharacterDistance);
            model->SetOrientation(0.0f, 0.0f, 0.0f);
        } else {
            if (oldClass != m_iPreviewClass) {
                m_Catalog.PutOn(m_iPreviewClass, furniture);
                m_Catalog.TakeOff(oldClass, furniture);
            }
            if (m_pPreviewFurniture) m_pPreviewFurniture->SetVisible(true);
            // The furniture keeps the stage: the new class's character waits hidden.
            model->SetVisible(false);
            model->SetStatus(P::kHiddenStatus);
        }
        MakeFashionList();
        MakeCostumeList();
        RefreshItemSelected();
        RefreshPreviewEquipment();
        if (m_Catalog.GetTryOnState(m_iPreviewClass).furnitureProductId == 0) MakeGestureBtnList(m_iPreviewClass);
    }
    const CashShopTab* tab = _CurrentTab();
    const bool special = tab && tab->special == 1;
    if (special)
        m_Catalog.FilterSpecialList(m_iClassFilter);
    else if (tab)
        m_Catalog.FilterProducts(m_iClassFilter, tab->mainCategoryId, _CurrentSubId(), {});
    m_iPageIndex = 0;
    ClearNormalItemList();
    MakeNormalItemPageBtn(special);
    SetNormalItemPage(0, special);
    return nullptr;
}

// ---- Try-on

void CashShopUI_cl::_HideFurniture() {
    if (m_pPreviewFurniture) m_pPreviewFurniture->SetVisible(false);
}

void CashShopUI_cl::_ShowCharacterAgain(float distance) {
    namespace P = CashShopBrowsingParts;
    _HideFurniture();
    if (CPlayer* model = GetPreviewCharacter()) {
        model->SetVisible(true);
        model->ClearStatus(P::kHiddenStatus);
        if (MoverPreviewComponent* component = m_pStage ? m_pStage->Component() : nullptr) {
            // Off the furniture's framing first, so the character is framed anew.
            if (component->GetPreviewObject()) component->SetPreviewMover(nullptr, nullptr, -1.0f);
            component->SetPreviewObject(nullptr, 0);
            component->SetPreviewMover(model, nullptr, distance);
        }
    }
    if (const std::uint32_t furniture = m_Catalog.GetTryOnState(m_iPreviewClass).furnitureProductId)
        m_Catalog.TakeOff(m_iPreviewClass, furniture);
    SetPreviewBtnEnable(true, true, true, true);
    if (MoverPreviewComponent* component = m_pStage ? m_pStage->Component() : nullptr)
        component->SelectEntry(P::kCharacterBackdrop);
}

void CashShopUI_cl::_ShowFurniture(const CashShopItem& product) {
    namespace P = CashShopBrowsingParts;
    MoverPreviewComponent* component = m_pStage ? m_pStage->Component() : nullptr;
    const TB_MYROOM_FURNITURE* row =
        product.itemRow ? CTableManager::FindMyroomFurniture(product.itemRow->furnitureId) : nullptr;
    if (m_pPreviewFurniture && component && row) {
        const std::string name = UIManager::WideToString(row->modelName.c_str());
        component->SetPreviewMover(nullptr, nullptr, -1.0f);
        m_pPreviewFurniture->Release();
        m_pPreviewFurniture->Load(static_cast<int>(row->modelKind), name.c_str());
        m_pPreviewFurniture->SetPosition(ItemPreviewStage::FarAway());
        m_pPreviewFurniture->SetVisible(true);
        component->SetPreviewMover(nullptr, nullptr, -1.0f);
        component->SetPreviewObject(m_pPreviewFurniture.get(), P::kObjectFraming);
        m_pPreviewFurniture->SetWaterDepthTexture(false);
        // Framed by the furniture row's preview distances.
        component->FitCamera(m_pPreviewFurniture->GetHeight() * P::kFurnitureHeightFit, P::kObjectFraming, row,
                             -1.0f);
        component->BeginLightGrid();
    }
    if (CPlayer* model = GetPreviewCharacter()) {
        model->SetVisible(false);
        model->SetStatus(P::kHiddenStatus);
    }
    SetPreviewBtnEnable(false, true, false, false);
    if (component) component->SelectEntry(P::kFurnitureBackdrop);
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickPreviewItem(VOnExternalInterfaceCall* call) {
    namespace P = CashShopBrowsingParts;
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    const bool worn = std::any_of(state.triedOnProducts.begin(), state.triedOnProducts.end(),
                                  [&](const CashShopItem* p) { return p->productId == id; });
    if (worn)
        m_Catalog.TakeOff(m_iPreviewClass, id);
    else
        m_Catalog.PutOn(m_iPreviewClass, id);
    const CashShopItem* product = m_Catalog.FindProduct(id);
    const bool furniture =
        product && product->classifyRow && product->classifyRow->useType == P::kFurnitureTryOn;
    if (furniture)
        _ShowFurniture(*product);
    else
        _ShowCharacterAgain(P::kCharacterDistance);
    RefreshPreviewEquipment();
    RefreshItemSelected();
    MakeGestureBtnList(m_iPreviewClass);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickFashionItemSelect(VOnExternalInterfaceCall* call) {
    namespace P = CashShopBrowsingParts;
    // Only with the stage, its character and the local player.
    const CMyPlayer* me = GetMyPlayer();
    if (!me || !m_pStage || !m_pStage->IsUp() || !GetPreviewCharacter()) return nullptr;
    const int kind = UIArgInt(call, 0);
    const std::wstring text = UIArgText(call, 1, P::kIdChars + 1);
    if (kind >= 0 && kind < P::kLookKinds) {
        std::uint32_t id = 0;
        if (!P::ParseNumber(text, id)) return nullptr;
        if (m_iPreviewClass == me->GetClass()) {
            const ICashShopWorld& world = m_Catalog.World();
            std::uint16_t values[P::kLookKinds];
            for (int k = 0; k < 4; ++k) values[k] = world.CurrentLook(k);
            values[P::kFaceKind] = world.FaceId();
            if (kind == P::kFaceKind) {
                values[kind] = static_cast<std::uint16_t>(id);
            } else {
                for (const CashShopAppearanceEntry& entry : m_Catalog.GetOwnedAppearances(kind))
                    if (entry.id == id) {
                        values[kind] = entry.isDefault ? 0 : static_cast<std::uint16_t>(id);
                        break;
                    }
            }
            const auto low = static_cast<std::uint32_t>(values[0] | (values[1] << 16));
            const auto high = static_cast<std::uint32_t>(values[2] | (values[3] << 16));
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_APPEARANCE_EQUIP(
                low, high, static_cast<std::int16_t>(values[P::kFaceKind]));
        } else {
            m_Catalog.SetPreviewAppearance(m_iPreviewClass, kind, id);
        }
    } else if (kind >= P::kFirstItemKind && kind <= P::kLastItemKind) {
        std::int64_t serial = 0;
        if (!P::ParseNumber(text, serial)) return nullptr;
        // The owned item by its serial: in the bag, else worn; an item the
        // player no longer holds changes nothing.
        const VUserInterfaceItem* slot = nullptr;
        if (auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) slot = inventory->FindSlotItemBySerial(serial);
        if (!slot)
            if (auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>()) slot = equipment->FindSlotByServerID(serial);
        if (!slot || !slot->HasItemData()) return nullptr;
        const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
        const bool chosen = std::any_of(state.costumes.begin(), state.costumes.end(),
                                        [&](const CashShopPreviewCostume& c) { return c.serial == serial; });
        if (chosen)
            m_Catalog.TakeOffInventoryItem(m_iPreviewClass, serial);
        else
            m_Catalog.PutOnInventoryItem(m_iPreviewClass,
                                         {kind, serial, static_cast<std::uint32_t>(slot->GetItemData().itemId)});
    } else {
        return nullptr;
    }
    RefreshPreviewEquipment();
    RefreshItemSelected();
    MakeGestureBtnList(m_iPreviewClass);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickShopGestureBtn(VOnExternalInterfaceCall* call) {
    CPlayer* model = GetPreviewCharacter();
    const int index = UIArgInt(call, 0);
    if (!model || index < 0 || index >= static_cast<int>(m_GestureRows.size()) || !m_GestureRows[static_cast<std::size_t>(index)])
        return nullptr;
    // From the idle pose, the button's gesture (one motion, or start, loop
    // and end) on the preview character.
    _StopToIdle(*model);
    model->PlayGesture(static_cast<int>(m_GestureRows[static_cast<std::size_t>(index)]->key));
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnPreviewReset(VOnExternalInterfaceCall*) {
    if (m_iPreviewClass < kNoClass) m_Catalog.BuildPreviewBody(m_iPreviewClass);
    RefreshItemSelected();
    RefreshPreviewEquipment();
    if (CPlayer* model = GetPreviewCharacter()) model->SetMotion(CashShopBrowsingParts::kIdleMotion, true, 1);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnShowCostume(VOnExternalInterfaceCall*) {
    if (!m_bShowCostume) SetShowCostume(true);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnHideCostume(VOnExternalInterfaceCall*) {
    if (m_bShowCostume) SetShowCostume(false);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickShowWeaponCostume(VOnExternalInterfaceCall* call) {
    CPlayer* model = GetPreviewCharacter();
    if (!model || !call || call->m_iArgCount != 1) return nullptr;
    m_bShowWeapon = UIArgBool(call, 0);
    model->SetWeaponShown(m_bShowWeapon);
    _SettlePreviewPose(*model);
    return nullptr;
}

// ---- Tooltips

ScaleformListenerResult_t* CashShopUI_cl::OnShopIconMouseOver(VOnExternalInterfaceCall* call) {
    ToolTip_cl* tooltip = InGameWindows::Dialog<ToolTip_cl>();
    const CashShopItem* product = m_Catalog.FindProduct(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!tooltip || !product || !product->itemRow) return nullptr;
    const TB_ITEM_CLASSIFY* classify = product->classifyRow;
    const bool preview = classify && classify->useType == CashShopBrowsingParts::kPreviewTooltipKind;
    const int mode = ToolTip_cl::eMode_Base | (preview ? ToolTip_cl::eMode_Preview : 0);
    ShopItemTooltip::ShowRow(*tooltip, *product->itemRow, nullptr, mode);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnShopFashionIconMouseOver(VOnExternalInterfaceCall* call) {
    namespace P = CashShopBrowsingParts;
    ToolTip_cl* tooltip = InGameWindows::Dialog<ToolTip_cl>();
    const int kind = UIArgInt(call, 0);
    if (!tooltip || kind < 0) return nullptr;
    if (kind >= P::kLookKinds) {
        // An owned item by its serial: the equipment window's, else the bag's.
        std::int64_t serial = 0;
        if (!P::ParseNumber(UIArgText(call, 1, P::kIdChars + 1), serial)) return nullptr;
        VUserInterfaceItem* slot = nullptr;
        if (auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>()) slot = equipment->FindSlotByServerID(serial);
        if (!slot)
            if (auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) slot = inventory->FindSlotItemBySerial(serial);
        if (slot) tooltip->ShowItemTooltip(*slot, nullptr, nullptr);
        return nullptr;
    }
    std::uint32_t id = 0;
    if (!P::ParseNumber(UIArgText(call, 1, P::kIdChars + 1), id)) return nullptr;
    const CashShopAppearanceEntry* entry = m_Catalog.FindOwnedAppearance(id);
    if (!entry || entry->itemId == 0) return nullptr;
    if (const TB_ITEM* row = CTableManager::FindItem(entry->itemId))
        ShopItemTooltip::ShowRow(*tooltip, *row, nullptr, ToolTip_cl::eMode_Preview);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnShopIconMouseOut(VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tooltip = InGameWindows::Dialog<ToolTip_cl>()) tooltip->RemoveTooltip(false);
    return nullptr;
}

// ---- The preview character's lists (the stage draws them)

void CashShopUI_cl::OpenPreview() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    if (!m_pStage) m_pStage = std::make_unique<ItemPreviewStage>();
    m_pStage->Open(panel->GetMovieInstance(), Vision::Video::GetXRes(), Vision::Video::GetYRes());
    const bool existed = m_iPreviewClass >= 1 && m_iPreviewClass < kNoClass && g_pObjectMng &&
                         g_pObjectMng->GetPlayer(kPreviewObjectBase + static_cast<std::uint32_t>(m_iPreviewClass));
    CPlayer* model = GetPreviewCharacter();
    if (!model && m_iPreviewClass >= 1 && m_iPreviewClass < kNoClass)
        model = CreatePreviewCharacter(static_cast<std::uint8_t>(m_iPreviewClass));
    if (m_iPreviewClass < kNoClass) m_Catalog.SetPreviewClass(m_iPreviewClass);
    if (model) {
        model->SetPreview(true);
        model->SetOrientation(0.0f, 0.0f, 0.0f);
        MoverPreviewComponent* component = m_pStage->Component();
        if (component) {
            component->SetPreviewMover(model, nullptr, CashShopBrowsingParts::kCharacterDistance);
            component->BeginLightGrid();
        }
        if (!m_Catalog.GetTryOnState(m_iPreviewClass).built) m_Catalog.BuildPreviewBody(m_iPreviewClass);
        if (!existed) model->LoadDefaultItems();
    }
    if (m_pPreviewFurniture) m_pPreviewFurniture->SetVisible(false);
    m_pPreviewFurniture = std::make_unique<CBatchObject>();
    RebuildCurrentList();
    MakeFashionList();
    MakeCostumeList();
    RefreshItemSelected();
    // The movie's costume button follows the kept view, then the character is dressed.
    SetShowCostume(m_bShowCostume);
}

CPlayer* CashShopUI_cl::CreatePreviewCharacter(std::uint8_t characterClass) {
    if (!GetMyPlayer() || !g_pObjectMng || characterClass < 1 || characterClass >= kNoClass) return nullptr;
    const std::uint32_t id = kPreviewObjectBase + characterClass;
    return MoverPreviewComponent::CreatePreviewPlayer(ItemPreviewStage::FarAway(), characterClass, id, 0, 1);
}

CPlayer* CashShopUI_cl::GetPreviewCharacter() const {
    if (m_iPreviewClass < 1 || m_iPreviewClass >= kNoClass || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetPlayer(kPreviewObjectBase + static_cast<std::uint32_t>(m_iPreviewClass));
}

void CashShopUI_cl::ReleasePreview() {
    if (CPlayer* model = GetPreviewCharacter()) {
        model->SetVisible(false);
        model->SetStatus(CashShopBrowsingParts::kHiddenStatus);
        // A gesture still playing ends: the next open starts from the idle pose.
        _StopToIdle(*model);
    }
    if (m_pStage) m_pStage->Close();
}

void CashShopUI_cl::RestorePreview() {
    OpenPreview();
    // The open makes a new, empty furniture model: a furniture product still
    // tried on goes back on the stage.
    const CashShopItem* furniture = m_Catalog.FindProduct(m_Catalog.GetTryOnState(m_iPreviewClass).furnitureProductId);
    if (furniture && m_pStage && m_pStage->IsUp()) _ShowFurniture(*furniture);
}

void CashShopUI_cl::UpdatePreview(float seconds) {
    if (!m_pStage || !m_pStage->IsUp()) return;
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    CPlayer* model = GetPreviewCharacter();
    hkvVec3 at;
    if (model) at = model->GetPosition();
    m_pStage->Frame(seconds, mouse.GetX(), mouse.GetY(), model ? &at : nullptr);
}

void CashShopUI_cl::SetPreviewSlot(const TB_ITEM* row, int slot, int dyeId) {
    if (CPlayer* model = GetPreviewCharacter())
        MoverPreviewComponent::DressPreviewSlot(*model, row, slot, static_cast<std::uint32_t>(dyeId));
}

void CashShopUI_cl::RefreshPreviewEquipment() {
    namespace P = CashShopBrowsingParts;
    ++m_iPreviewRefreshes;
    CPlayer* model = GetPreviewCharacter();
    if (!model || !m_pStage || !m_pStage->IsUp()) return;
    model->SuspendPostEffects();
    model->ClearStatus(P::kHiddenStatus);
    for (int slot = 0; slot <= P::kLastSlot; ++slot) SetPreviewSlot(nullptr, slot, 0);
    // The base parts: the alternative pair under a costume body worn with
    // the costume view off. After the take-off, which puts the class's
    // normal pair back when slot 7 comes off.
    const TB_CHARACTER_INFO* classRow = CTableManager::FindCharacterInfo(model->GetClass() * 1000);
    if (classRow) {
        const bool alternative = !m_bShowCostume && m_Catalog.HasTriedOnKind(P::kCostumeBodySlot);
        const std::uint16_t upper = alternative ? classRow->underwearUpperPart : classRow->upperPart;
        const std::uint16_t lower = alternative ? classRow->underwearLowerPart : classRow->lowerPart;
        if (upper != 0) model->ChangePartsBaseEquip(upper, P::kUpperBasePart, P::kUpperSlot);
        if (lower != 0) model->ChangePartsBaseEquip(lower, P::kLowerBasePart, P::kLowerSlot);
    }
    // The weapon: the player's own for its class, else the class's default.
    if (const CMyPlayer* me = GetMyPlayer()) {
        const CItem* weapon = me->GetClass() == model->GetClass() ? me->FindEquipItem(0) : nullptr;
        const TB_ITEM* row = nullptr;
        if (weapon && weapon->IsValid()) {
            row = weapon->GetTblItem() ? weapon->GetTblItem() : CTableManager::FindItem(weapon->GetID());
        } else if (classRow && classRow->defaultWeapon != 0) {
            row = CTableManager::FindItem(classRow->defaultWeapon);
        }
        if (row) SetPreviewSlot(row, 0, 0);
    }
    _PutOnOwnedCostumes(m_bShowCostume);
    // With the costume view off only the weapon, the costume body and the
    // costume weapon are shown.
    const auto shown = [this](int slot) {
        return m_bShowCostume || slot == 0 || slot == P::kCostumeBodySlot || slot == P::kCostumeWeaponSlot;
    };
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    for (const CashShopItem* product : state.triedOnProducts) {
        if (!product || !product->itemRow || !product->classifyRow) continue;
        const int kind = product->classifyRow->useType;
        if (kind == P::kPackageKindA || kind == P::kPackageKindB) {
            const TB_ITEM_PACKAGE* package = CTableManager::FindItemPackage(product->itemRow->key);
            if (!package) continue;
            for (const std::uint32_t id : package->itemIds) {
                const TB_ITEM* row = id ? CTableManager::FindItem(id) : nullptr;
                const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
                if (!classify || classify->itemKind != P::kPartCategory) continue;
                const int slot = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
                if (shown(slot)) SetPreviewSlot(row, slot, 0);
            }
            continue;
        }
        const int slot = VGamePlugInSceneManager::GenerateCItemType(product->classifyRow->equipSlot);
        if (shown(slot)) SetPreviewSlot(product->itemRow, slot, 0);
    }
    model->ResumePostEffects();
    _ApplyPreviewLook(*model, state);
    // A furniture model holds the stage: the character stays hidden.
    if (state.furnitureProductId == 0) {
        model->SetVisible(true);
    } else {
        model->SetVisible(false);
        model->SetStatus(P::kHiddenStatus);
    }
    model->SetPreviewModel(true);
    const CItem* weapon = model->GetEquip()->GetEquipItem(P::kCostumeWeaponSlot);
    const bool withWeapon = weapon && weapon->IsValid();
    m_bShowWeapon = withWeapon;
    model->SetWeaponShown(withWeapon);
    InvokeRoot("SetShowWeaponBtn", {withWeapon});
    _SettlePreviewPose(*model);
}

void CashShopUI_cl::_ApplyPreviewLook(CPlayer& model, const CashShopTryOnState& state) {
    namespace P = CashShopBrowsingParts;
    const auto look = [](const std::map<int, std::uint32_t>& map, int kind) -> std::uint16_t {
        const auto found = map.find(kind);
        return found == map.end() ? 0 : static_cast<std::uint16_t>(found->second & 0xFFFFu);
    };
    for (int kind = 0; kind < P::kFaceKind; ++kind) model.SetAppearanceKey(kind, look(state.wornLook, kind));
    model.SetAppearanceKey(P::kFaceKey, look(state.wornLook, P::kFaceKind));
    std::uint16_t tried[P::kLookKinds] = {};
    bool any = false;
    for (int kind = 0; kind < P::kLookKinds; ++kind) {
        tried[kind] = look(state.triedOnLook, kind);
        any = any || (kind < P::kFaceKind && tried[kind] != 0);
    }
    const CMyPlayer* me = GetMyPlayer();
    for (int kind = 0; kind < P::kFaceKind; ++kind) {
        std::uint16_t view = tried[kind];
        // Nothing tried on: the player's view look whole; kind 0 missing:
        // the player's hair style.
        if (me && (!any || (kind == 0 && view == 0))) view = me->GetAppearanceKey(P::kViewLookKey + kind);
        tried[kind] = view;
        model.SetAppearanceKey(P::kViewLookKey + kind, view);
    }
    if (tried[P::kFaceKind] != 0) model.SetAppearanceKey(P::kFaceKey, tried[P::kFaceKind]);
    for (const int kind : {0, P::kFaceKind, 1, 2, 3}) model.ChangeCustomizePart(tried[kind], kind, false);
}

void CashShopUI_cl::_SettlePreviewPose(CPlayer& model) {
    model.RefreshWeaponVisibility();
    model.DestroyAllSummons();
    MakeGestureBtnList(m_iPreviewClass);
    _StopToIdle(model);
}

void CashShopUI_cl::_StopToIdle(CPlayer& model) {
    // The social action (a social item's pose or a gesture's loop) ends,
    // then the idle pose and its motion.
    model.ClearSocialItemPose();
    model.ResetToIdlePose();
    model.SetMotion(CashShopBrowsingParts::kIdleMotion, true, 1);
}

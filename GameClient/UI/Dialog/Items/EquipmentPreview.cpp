// The equipment window's 3-D preview and appearance list: a hidden player
// object of the previewed class (object id 11263232 + class), dressed with
// the worn costumes and the local player's looks, turned with the mouse;
// beside it the owned looks of five categories and the costume items tried
// on, kept per class by the window's catalogue.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VPrefab.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Requests/RequestValues.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/CashShopGameWorld.h"
#include "UI/Framework/EngineInputCallbacks.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"

namespace EquipmentPreviewParts {

constexpr const char* kBitmap = "equip_preview";
constexpr int kBitmapWidth = 438, kBitmapHeight = 424;
// Both points share x and z; the floor lies 250 units below the stage on y. The model is created
// at kStage, and SetUpStage gets both points.
const hkvVec3 kStage(-10000.0f, -10000.0f, -10000.0f);
const hkvVec3 kFloor(-10000.0f, -10250.0f, -10000.0f);
constexpr std::uint32_t kHiddenStatus = MoverPreviewComponent::kPreviewHiddenStatus;
// DressPreviewMover strips slots 0 to 17 but dresses 2 to 17 only. 255 means "no slot", and
// EquipPreviewPart returns on it without touching the model.
constexpr int kLastCharacterSlot = 17, kFirstDressedSlot = 2, kNoSlot = 255;
constexpr int kLeftButton = 0;
// Keys of the local player's looks: 0..3 the bases, 4..7 the appearances,
// 8 the face.
constexpr int kAppearanceKey = 4, kFaceKey = 8, kFaceCategory = 4;
// The appearance list's categories in list order (the face third; the
// premium shop's fashion list has an order of its own).
constexpr int kListOrder[5] = {0, 1, 4, 2, 3};
// These numbers do not overlap the appearance categories 0 to 4, so one click callback can take
// both kinds and tell them apart by its first argument.
constexpr int kFirstCostumePart = 11, kLastCostumePart = 23;
// Index 0 is a filler that OnClickEquipPreviewTurn never reaches. Codes are the button number
// minus one except for the last two: button 4 gives 3, button 5 gives 5 and button 6 gives 4.
constexpr int kControlCodes[7] = {-1, 0, 1, 2, 3, 5, 4};  // by button 1..6
// Enough for any signed 64-bit number, whose longest decimal form has 20 characters including the
// minus sign.
constexpr std::size_t kIdChars = 24;

// tb_Appearance: the class byte after the id and the icon path.
// tb_Character_Info: the preview height (the 16-bit column after the key).
// tb_Item: the costume-set companion (0: none).

std::uint16_t LookOf(const CPlayer& player, int category, bool base) {
    // The face has a single key, so base and worn look are the same value and the flag is ignored.
    if (category == kFaceCategory) return player.GetAppearanceKey(kFaceKey);
    // Category 2 is read from key 2 as a base and from key 6 as an appearance.
    return player.GetAppearanceKey(base ? category : kAppearanceKey + category);
}

// The decimal value of a movie's id text; false when it is none.
template <class T>
bool ParseId(const std::wstring& text, T& out) {
    // from_chars takes narrow characters only, so the text is copied first. Anything outside ASCII
    // or longer than 24 characters is refused, not cut, since a shortened id would name something
    // else.
    char narrow[kIdChars + 1] = {};
    std::size_t n = 0;
    for (wchar_t c : text) {
        if (n == kIdChars || c < 0 || c > 0x7F) return false;
        narrow[n++] = static_cast<char>(c);
    }
    const auto [end, error] = std::from_chars(narrow, narrow + n, out);
    // The whole text has to be used up: "12a" stops at the letter and fails, though out then
    // already holds 12. Callers must not use out after a false result. Empty text, leading blanks,
    // a plus sign and values too large for T fail as well.
    return n != 0 && error == std::errc() && end == narrow + n;
}

std::wstring Number(long long v) { return std::to_wstring(v); }

}  // namespace EquipmentPreviewParts

// Defined here, where MoverPreviewComponent is a complete type, because destroying m_pPreview
// needs its destructor.
EquipmentDialog_cl::~EquipmentDialog_cl() = default;

// ---- Life ----------------------------------------------------------------------------

void EquipmentDialog_cl::Create() {
    Base::Create();
    m_Catalog.SetWorld(&CashShopGameWorld::Instance());
    // Register and Deregister are handed the same m_bMouseRegistered flag, so it has to stay
    // untouched between Create and Destroy.
    EngineInputCallbacks::Register(this, EngineInputCallbacks::kMouseButtons, m_bMouseRegistered);
}

void EquipmentDialog_cl::Destroy() {
    // Teardown runs opposite to Create: mouse callbacks go first, then the preview component, and
    // the base last.
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons, m_bMouseRegistered);
    _DropPreviewComponent();
    Base::Destroy();
}

void EquipmentDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    namespace P = EquipmentPreviewParts;
    if (!IsOpen() || !data) return;
    // The cast relies on this object being registered for mouse button callbacks only; another
    // kind of callback would need its sender tested before the cast.
    const auto* button = static_cast<VInputMouseButtonDataObject*>(data);
    // A release ends the turn wherever the cursor is, while a press starts one only over the
    // preview. A drag may therefore leave the area and still end properly.
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        if (button->m_iButton == P::kLeftButton) m_bTurning = false;
    } else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown && m_bOverPreview) {
        if (button->m_iButton == P::kLeftButton) m_bTurning = true;
        // The starting point has to be taken at the press. Otherwise the first step in
        // UpdatePreview would be measured from where the previous drag ended, and the model would
        // jump.
        m_fLastMouseX = VInputManagerPC::GetMouse().GetX();
    }
}

void EquipmentDialog_cl::Update(float seconds) {
    Base::Update(seconds);
    if (IsOpen()) {
        SceneManager& scenes = SceneManager::GetInstance();
        SceneInterface* scene = scenes.GetCurrentScene();
        const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // ExpireAppearances stands last in the condition, so looks are expired only in an active
        // play scene with a valid server clock. The list is rebuilt only when it returns true.
        if (scene && scene->IsActive() && scenes.IsCurrentScene("PlayScene") && clock.IsValid() &&
            m_Catalog.ExpireAppearances()) {
            RefreshAppearanceList();
            RefreshAppearanceSelection();
        }
    }
    // Runs whether or not the window is open; without a component it returns at once.
    UpdatePreview(seconds);
}

// ---- The preview character -----------------------------------------------------------

void EquipmentDialog_cl::SetupPreview() {
    namespace P = EquipmentPreviewParts;
    InGamePanel_cl* panel = GetInGamePanel();
    const CMyPlayer* me = GetMyPlayer();
    if (!panel || !me) return;
    // The component is built once and kept across repeated calls; after ClosePreview or
    // ReleasePreview it is null and gets built again here.
    if (!m_pPreview) {
        m_pPreview = std::make_unique<MoverPreviewComponent>(nullptr, 0);
        m_pPreview->SetUpStage(panel->GetMovieInstance(), P::kBitmap, P::kBitmapWidth, P::kBitmapHeight, P::kFloor,
                               P::kStage);
    }
    // Has to be set before GetPreviewMover, which derives the object id from it. With class 3 the
    // id is 11263232 + 3 = 11263235.
    m_iPreviewClass = me->GetClass();
    CPlayer* model = GetPreviewMover();
    // ClosePreview and ReleasePreview only hide the player object, so one from an earlier opening
    // may still be found under its id and is reused.
    if (!model) model = CreatePreviewMover(m_iPreviewClass);
    if (model) {
        model->SetOrientation(0.0f, 0.0f, 0.0f);
        m_pPreview->SetPreviewMover(model, nullptr, -1.0f);
        if (const TB_CHARACTER_INFO* row = model->GetCharacterInfoRow())
            m_pPreview->FitCamera(static_cast<float>(row->previewHeight), 0, nullptr, -1.0f);
        // The default items are loaded before DressPreviewMover, which then empties every
        // character slot and puts on the copied outfit.
        model->LoadDefaultItems();
        model->SetVisible(true);
        m_pPreview->BeginLightGrid();
        model->SetMotion(1, true, 1);
    }
    // Copy before dressing: DressPreviewMover reads m_Outfit, not the player's equipment.
    CopyWornOutfit();
    DressPreviewMover();
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
    m_Catalog.SetPreviewClass(m_iPreviewClass);
    // The built flag is kept per class, so reopening the window does not build the same body
    // again. Without a model the build is left for a later call.
    if (model && !m_Catalog.GetTryOnState(m_iPreviewClass).built) m_Catalog.BuildPreviewBody(m_iPreviewClass);
    // List first, marks second: the list is cleared and refilled, and the selection refers to
    // entries in it. The answer handlers further down keep the same order.
    RefreshAppearanceList();
    RefreshAppearanceSelection();
}

void EquipmentDialog_cl::_ApplyLooks(CPlayer& model, const CPlayer& me) {
    namespace P = EquipmentPreviewParts;
    // All nine keys are copied before any part changes, so the model's keys agree with the
    // player's while the parts are swapped. The parts then follow in the order 0, 4, 1, 2, 3, read
    // from the worn keys rather than the bases.
    for (int key = 0; key <= P::kFaceKey; ++key) model.SetAppearanceKey(key, me.GetAppearanceKey(key));
    model.ChangeCustomizePart(P::LookOf(me, 0, false), 0, false);
    model.ChangeCustomizePart(P::LookOf(me, P::kFaceCategory, false), P::kFaceCategory, false);
    for (int category = 1; category <= 3; ++category)
        model.ChangeCustomizePart(P::LookOf(me, category, false), category, false);
}

CPlayer* EquipmentDialog_cl::CreatePreviewMover(int characterClass) {
    namespace P = EquipmentPreviewParts;
    const CMyPlayer* me = GetMyPlayer();
    // Classes run from 1 up to, but not including, kNoPreviewClass, which marks "no class" and
    // must never become part of an object id.
    if (!me || !g_pObjectMng || characterClass < 1 || characterClass >= kNoPreviewClass) return nullptr;
    const std::uint32_t id = kPreviewObjectBase + static_cast<std::uint32_t>(characterClass);
    const std::uint16_t hair = P::LookOf(*me, 0, false);
    // A worn hair look of 0 means none is set, so the base counts: key 4 = 0 and key 0 = 57 gives
    // 57.
    const std::uint32_t look = hair != 0 ? hair : P::LookOf(*me, 0, true);
    CPlayer* model = MoverPreviewComponent::CreatePreviewPlayer(P::kStage, characterClass, id, look);
    if (model) _ApplyLooks(*model, *me);
    return model;
}

CPlayer* EquipmentDialog_cl::GetPreviewMover() const {
    if (!g_pObjectMng || m_iPreviewClass == kNoPreviewClass) return nullptr;
    // Looked up anew on each call and not kept as a member, so callers have to test for null every
    // time.
    return g_pObjectMng->GetPlayer(kPreviewObjectBase + static_cast<std::uint32_t>(m_iPreviewClass));
}

void EquipmentDialog_cl::CopyWornOutfit() {
    m_Outfit.clear();
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // Keeps what the preview may show: valid items with a real id that are not set items, have
    // table and classify rows, and fit the player's class. A required class of 0 fits everyone.
    for (int slot = 0; slot <= EquipmentPreviewParts::kLastCharacterSlot; ++slot) {
        const CItem* worn = me->FindEquipItem(slot);
        if (!worn || !worn->IsValid() || worn->HasFakeID() || worn->IsSetItem()) continue;
        const TB_ITEM* row = CTableManager::FindItem(worn->GetID());
        if (!row) continue;
        const int required = row->itemClass;
        if (required != 0 && required != me->GetClass()) continue;
        const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(row->classifyId);
        if (!classify) continue;
        // Stored as plain values under the worn slot, so the outfit holds no pointer to a CItem
        // that could be unequipped or replaced meanwhile.
        m_Outfit[slot] = {VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot), worn->GetID(), worn->GetDyeID()};
    }
}

void EquipmentDialog_cl::EquipPreviewPart(const TB_ITEM* row, int slot, std::uint32_t dyeId) {
    CPlayer* model = GetPreviewMover();
    if (!model || slot == EquipmentPreviewParts::kNoSlot) return;
    // A null row is the request to empty the slot; DressPreviewMover uses it to strip the model.
    if (!row) {
        model->GetDynamicLoadingSet().UnequipItem(slot);
        return;
    }
    auto item = std::make_unique<CItem>(row->key, slot);
    item->SetTblItem(row);
    item->SetDyeID(dyeId);
    // Ownership of the new item passes to the model here, so row, id and dye have to be set before
    // this call.
    model->EquipChange(std::move(item), 0, slot);
    if (const std::uint32_t companion = row->subModelId; companion != 0)
        model->ApplyEquipSetCompanions(static_cast<int>(companion), row->key, 0, 0);
    model->SetMotion(1, true, 1);
}

void EquipmentDialog_cl::DressPreviewMover() {
    namespace P = EquipmentPreviewParts;
    const CMyPlayer* me = GetMyPlayer();
    CPlayer* model = GetPreviewMover();
    if (!me || !model) return;
    model->SuspendPostEffects();
    // Everything comes off first, otherwise a costume the player has since taken off would stay on
    // the reused model.
    for (int slot = 0; slot <= P::kLastCharacterSlot; ++slot) EquipPreviewPart(nullptr, slot, 0);
    if (m_Outfit.empty()) {
        // Each way out after SuspendPostEffects has to resume them, this early one included.
        model->ResumePostEffects();
        return;
    }
    // Takes back the status that ClosePreview and ReleasePreview put on the kept model.
    model->ClearStatus(P::kHiddenStatus);
    // CopyWornOutfit also collects slots 0 and 1, but they are left off the model; only 2 to 17
    // are dressed.
    for (int slot = P::kFirstDressedSlot; slot <= P::kLastCharacterSlot; ++slot) {
        const auto part = m_Outfit.find(slot);
        if (part == m_Outfit.end()) continue;
        if (const TB_ITEM* row = CTableManager::FindItem(part->second.itemId))
            EquipPreviewPart(row, slot, part->second.dyeId);
    }
    model->ResumePostEffects();
    // The looks go on after the equipment, so they are set against the final outfit.
    _ApplyLooks(*model, *me);
    model->SetVisible(true);
    model->SetPreviewModel(true);
}

void EquipmentDialog_cl::_DropPreviewComponent() {
    if (!m_pPreview) return;
    // The light grid is ended and the mover detached while the component still exists. The player
    // object itself is not destroyed, and a second call does nothing.
    m_pPreview->EndLightGrid();
    m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pPreview.reset();
}

void EquipmentDialog_cl::ClosePreview() {
    if (CPlayer* model = GetPreviewMover()) {
        model->SetVisible(false);
        model->SetStatus(EquipmentPreviewParts::kHiddenStatus);
    }
    _DropPreviewComponent();
    m_Outfit.clear();
    // OnHandleCallback ignores a button release once the window is closed, so a drag still running
    // has to be ended here or it would resume at the next opening.
    m_bTurning = false;
}

void EquipmentDialog_cl::ReleasePreview() {
    CPlayer* model = GetPreviewMover();
    // Has to be read before the component is dropped, which empties m_pPreview. RestorePreview
    // uses the flag to set up again only what was there.
    m_bPreviewAlive = model && m_pPreview;
    if (model) {
        model->SetVisible(false);
        model->SetStatus(EquipmentPreviewParts::kHiddenStatus);
    }
    _DropPreviewComponent();
}

void EquipmentDialog_cl::RestorePreview() {
    if (m_bPreviewAlive) SetupPreview();
}

void EquipmentDialog_cl::UpdatePreview(float seconds) {
    if (!m_pPreview) return;
    if (m_bTurning) {
        const float x = VInputManagerPC::GetMouse().GetX();
        // The step is limited, but the mouse position is stored unclamped. Going from x 300 to 340
        // asks for a step of 40, and the next frame measures from 340 whatever the limit left, so
        // a cut-off remainder is not made up later.
        const float dx = MoverPreviewComponent::ClampDragStep(x - m_fLastMouseX, static_cast<float>(kTurnStep));
        m_fLastMouseX = x;
        m_pPreview->Rotate(dx);
    }
    m_pPreview->Update(seconds);
    if (CPlayer* model = GetPreviewMover()) {
        hkvVec3 at = model->GetPosition();
        at.y += kEntryRise;
        // The entry is moved after the component's update in every frame, so it follows the model,
        // raised by kEntryRise on y.
        if (MoverPreviewComponent::Entry* entry = m_pPreview->GetCurrentEntry()) entry->m_vInstancePos = at;
    }
}

// ---- The appearance list -------------------------------------------------------------

void EquipmentDialog_cl::RefreshAppearanceList() {
    namespace P = EquipmentPreviewParts;
    const CMyPlayer* me = GetMyPlayer();
    // Without a preview model the movie's list stays as it was, not even cleared.
    if (!me || !GetPreviewMover()) return;
    InvokeMovieValue(kValueName, "ClearFashionList");
    const bool ownClass = m_iPreviewClass == me->GetClass();
    const CashShopTryOnState& record = m_Catalog.GetTryOnState(m_iPreviewClass);
    const auto add = [&](int category, const TB_APPEARANCE& row) {
        // A path of fewer than two characters counts as no icon, and the movie then gets an empty
        // string instead of a bare ".png".
        const std::wstring& path = row.icon;
        InvokeMovieValue(kValueName, "AddFashionItem",
                         {static_cast<double>(category), P::Number(row.key),
                          path.size() > 1 ? path + L".png" : std::wstring()});
    };
    for (const int category : P::kListOrder) {
        InvokeMovieValue(kValueName, "AddFashionCategory",
                         {static_cast<double>(category), GetUITextW(CCashShopCatalog::kAppearanceCategoryTitles[category])});
        // Each category opens with one special look: the player's base for the own class, or the
        // look picked in the catalogue for another class. An id of 0 means there is none, and the
        // owned looks start the category.
        std::uint32_t firstId = 0;
        if (ownClass) {
            firstId = P::LookOf(*me, category, true);
        } else if (const auto it = record.pickedLook.find(category); it != record.pickedLook.end()) {
            firstId = it->second;
        }
        const TB_APPEARANCE* first = firstId != 0 ? CTableManager::FindAppearance(firstId) : nullptr;
        if (first) add(category, *first);
        for (const CashShopAppearanceEntry& entry : m_Catalog.GetOwnedAppearances(category)) {
            // The look already put at the head is skipped, so it does not appear twice. Rows are
            // compared by address, which works as long as both come from the same table.
            if (!entry.row || static_cast<int>(entry.row->classNumber) != m_iPreviewClass || entry.row == first) continue;
            add(category, *entry.row);
        }
    }
}

void EquipmentDialog_cl::RefreshAppearanceSelection() {
    // The movie keeps its marks between calls, so old ones are cleared before the current state is
    // sent in full.
    InvokeMovieValue(kValueName, "ResetItemSelected");
    const CashShopTryOnState& record = m_Catalog.GetTryOnState(m_iPreviewClass);
    for (const std::uint32_t id : record.selectedIds)
        InvokeMovieValue(kValueName, "SetItemSelected", {static_cast<double>(id), true});
    if (record.extraId != 0)
        InvokeMovieValue(kValueName, "SetItemSelected", {static_cast<double>(record.extraId), true});
    for (const CashShopPreviewCostume& costume : record.costumes) {
        // Serial 0 means no real item stands behind the costume, so there is nothing in the list
        // to mark.
        if (costume.serial == 0) continue;
        // The serial travels as text because a double is exact only up to 2^53: 9007199254740993
        // would arrive as 9007199254740992. The 32-bit ids above fit a double exactly. 24 bytes
        // hold the longest value, 20 characters and the terminator.
        char serial[24];
        std::snprintf(serial, sizeof(serial), "%lld", static_cast<long long>(costume.serial));
        InvokeMovieValue(kValueName, "SetSelectCostumeItem", {static_cast<double>(costume.part), std::string(serial)});
    }
    for (const auto& [category, id] : record.pickedLook)
        InvokeMovieValue(kValueName, "SetSelectFashionItem",
                         {static_cast<double>(category), EquipmentPreviewParts::Number(id)});
}

// ---- The picks and the controls ------------------------------------------------------

ScaleformListenerResult_t* EquipmentDialog_cl::OnClickEquipFashionItemSelect(VOnExternalInterfaceCall* call) {
    namespace P = EquipmentPreviewParts;
    const CMyPlayer* me = GetMyPlayer();
    if (!m_pPreview || !GetPreviewMover() || !me) return nullptr;
    // 0 to 4 picks a look and the text is an appearance id; 11 to 23 picks a costume and the text
    // is an item serial.
    const int category = UIArgInt(call, 0);
    const std::wstring text = UIArgText(call, 1, P::kIdChars + 1);
    if (category >= 0 && category < CCashShopCatalog::kAppearanceCategories) {
        std::uint32_t id = 0;
        if (!P::ParseId(text, id)) return nullptr;
        // A look for another class is only tried on in the catalogue. For the player's own class a
        // request goes to the server, and nothing is changed locally here.
        if (m_iPreviewClass != me->GetClass()) {
            m_Catalog.SetPreviewAppearance(m_iPreviewClass, category, id);
            return nullptr;
        }
        // The request carries all five categories at once, so it starts from the looks now worn
        // and replaces only the picked one.
        std::uint16_t values[CCashShopCatalog::kAppearanceCategories];
        for (int c = 0; c < CCashShopCatalog::kAppearanceCategories; ++c) values[c] = P::LookOf(*me, c, false);
        if (category == P::kFaceCategory) {
            // The face is taken as given, without a search through the owned looks.
            values[category] = static_cast<std::uint16_t>(id);
        } else {
            for (const CashShopAppearanceEntry& entry : m_Catalog.GetOwnedAppearances(category))
                if (entry.id == id) {
                    // A default look is sent as 0, meaning no appearance over the base. An id that
                    // is not among the owned looks leaves the current value in place.
                    values[category] = entry.isDefault ? 0 : static_cast<std::uint16_t>(id);
                    break;
                }
        }
        // Two 16-bit looks share each word, the lower category in the low half: 0x0102 for
        // category 0 and 0x0304 for category 1 give 0x03040102. The face travels alone.
        const auto low = static_cast<std::uint32_t>(values[0] | (values[1] << 16));
        const auto high = static_cast<std::uint32_t>(values[2] | (values[3] << 16));
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_APPEARANCE_EQUIP(low, high,
                                                                     static_cast<std::int16_t>(values[4]));
        return nullptr;
    }
    // Numbers 5 to 10 and those above 23 belong to neither kind and are ignored.
    if (category < P::kFirstCostumePart || category > P::kLastCostumePart) return nullptr;
    std::int64_t serial = 0;
    if (!P::ParseId(text, serial)) return nullptr;
    VUserInterfaceItem* slot = nullptr;
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) slot = inventory->FindSlotItemBySerial(serial);
    if (!slot) slot = FindSlotByServerID(serial);
    // A serial found neither in the inventory nor in this window's slots is refused, so only items
    // at hand can be tried on.
    if (!slot) return nullptr;
    const CashShopTryOnState& record = m_Catalog.GetTryOnState(m_iPreviewClass);
    // A click toggles: a costume already on comes off, another goes on. The test is finished
    // before the catalogue changes, since record refers to the catalogue's own state.
    const bool held = std::any_of(record.costumes.begin(), record.costumes.end(),
                                  [&](const CashShopPreviewCostume& c) { return c.serial == serial; });
    if (held)
        m_Catalog.RemovePreviewCostume(m_iPreviewClass, serial);
    else
        m_Catalog.AddPreviewCostume(m_iPreviewClass, {category, serial});
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnEquipFashionIconMouseOver(VOnExternalInterfaceCall* call) {
    namespace P = EquipmentPreviewParts;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    const int category = UIArgInt(call, 0);
    const std::wstring text = UIArgText(call, 1, P::kIdChars + 1);
    if (category >= 0 && category < CCashShopCatalog::kAppearanceCategories) {
        std::uint32_t id = 0;
        if (!P::ParseId(text, id)) return nullptr;
        const CashShopAppearanceEntry* entry = m_Catalog.FindOwnedAppearance(id);
        // The tooltip describes the item belonging to the look, so a look without an item id shows
        // none.
        if (!entry || entry->itemId == 0) return nullptr;
        if (const TB_ITEM* row = CTableManager::FindItem(entry->itemId)) tooltip->ShowItemTooltipByData(*row);
        return nullptr;
    }
    // Any category outside 0 to 4 is treated as a costume serial here; unlike the click, the part
    // range is not checked.
    std::int64_t serial = 0;
    if (!P::ParseId(text, serial)) return nullptr;
    // This window's slots are searched before the inventory, the reverse of the click handler.
    VUserInterfaceItem* slot = FindSlotByServerID(serial);
    if (!slot)
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) slot = inventory->FindSlotItemBySerial(serial);
    if (slot) tooltip->ShowItemTooltip(*slot, nullptr, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnEquipFashionIconMouseOut(VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tooltip = GetToolTip()) tooltip->RemoveTooltip(false);
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnClickEquipPreviewTurn(VOnExternalInterfaceCall* call) {
    namespace P = EquipmentPreviewParts;
    if (!m_pPreview) return nullptr;
    const int button = UIArgInt(call, 0);
    // Keeps the index inside kControlCodes, whose usable entries are 1 to 6.
    if (button < 1 || button > 6) return nullptr;
    m_pPreview->SetControlState(P::kControlCodes[button], UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnOverEquipPreviewArea(VOnExternalInterfaceCall* call) {
    // OnHandleCallback reads this flag to decide whether a press may start a turn.
    if (m_pPreview) m_bOverPreview = UIArgBool(call, 0);
    return nullptr;
}

// ---- The answers ---------------------------------------------------------------------

void EquipmentDialog_cl::OnAppearanceLoad(std::span<const CashShopAppearance> list) {
    m_Catalog.LoadAppearances(list);
    RefreshAppearanceList();
    RefreshAppearanceSelection();
}

void EquipmentDialog_cl::OnAppearanceBought(std::span<const CashShopAppearance> list) {
    // An empty list changes nothing, so the movie's list is not rebuilt for it.
    if (list.empty()) return;
    m_Catalog.AddAppearances(list);
    RefreshAppearanceList();
    RefreshAppearanceSelection();
}

void EquipmentDialog_cl::OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value) {
    m_Catalog.UpdateAppearance(appearanceId, value);
    RefreshAppearanceList();
    RefreshAppearanceSelection();
}

void EquipmentDialog_cl::OnAppearanceEquip(const FashionChange& values) {
    const CMyPlayer* me = GetMyPlayer();
    // An answer that arrives while the window is closed is dropped; SetupPreview reads the looks
    // from the player again.
    if (!IsOpen() || !me) return;
    const int own = me->GetClass();
    // The order has to match the category numbers, as the index is passed on as the category: hair
    // style 0, hair colour 1, eyes 2, skin 3, face 4.
    const std::uint16_t byCategory[CCashShopCatalog::kAppearanceCategories] = {
        values.hairStyle, values.hairColour, values.eyeTexture, values.skinColour, values.face};
    // A value of 0 does not overwrite the catalogue, so the earlier pick for that category stays.
    for (int category = 0; category < CCashShopCatalog::kAppearanceCategories; ++category)
        if (byCategory[category] != 0) m_Catalog.SetPreviewAppearance(own, category, byCategory[category]);
    for (const auto& [category, id] : m_Catalog.GetTryOnState(own).pickedLook)
        InvokeMovieValue(kValueName, "SetSelectFashionItem",
                         {static_cast<double>(category), EquipmentPreviewParts::Number(id)});
    // Uses the outfit as last copied by SetupPreview. The looks are read afresh from the player
    // through _ApplyLooks, which is reached only when that outfit has entries.
    DressPreviewMover();
}

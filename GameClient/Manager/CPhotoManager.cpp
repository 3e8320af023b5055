/*
 * Keeps the player's photos in a map by photo id and turns table rows into portrait frames, image
 * paths and question boxes. A full list replaces the map, and later single updates add, change or
 * erase one entry and then refresh the status window. Between those updates a scene callback reads
 * the stored expiries against the server clock and pushes the last minute's seconds to the same
 * window. The callback never erases an entry: an expired photo stays until an update or a new list
 * removes it.
 */
#include "Manager/CPhotoManager.h"

#include <cstdint>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_PHOTO_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

namespace {
// Row fields: 2 the name text, 4-13 the file name of each slot, 14 the
// character code (1 = "PC_A" ... 9 = "PC_I"), 15 the fixed-portrait mark (1).
constexpr int kSlotCount = 10;
constexpr int kFolderCount = 9;
constexpr std::uint8_t kFixedPortrait = 1;
constexpr int kStatusWindow = 16;
constexpr int kCountdownSeconds = 60;

void PhotoRefreshStatus() {
    if (StatusDialog_cl* status = InGameWindows::Dialog<StatusDialog_cl>(kStatusWindow)) status->RefreshPhotoListIfOpen();
}

std::wstring PhotoName(const TB_PHOTO_ITEM* row) { return row ? GetUITextW(row->f2) : std::wstring(); }

// The wire record's valueByte becomes stateA, the last member here but the second field on the
// wire. The initializer is positional, so its order must follow PhotoListEntry; GetProfilePhotos
// does the reverse mapping.
CPhotoManager::PhotoListEntry PhotoEntryOf(const STPhotoInfo& photo, std::uint8_t newFlag) {
    return {photo.photoId, photo.favorite, photo.equipped, static_cast<std::int64_t>(photo.value64), newFlag,
            photo.valueByte};
}

// A photo item's row: the photo it gives and its use kind.
std::uint32_t PhotoItemPhotoId(const TB_ITEM& row) { return row.f58; }
// Only the low byte of the field is the use kind, so 0x0102 gives kind 2.
std::uint8_t PhotoItemUseKind(const TB_ITEM& row) { return static_cast<std::uint8_t>(row.f57 & 0xFF); }

}  // namespace

// The instance is built on the first call, and the scene callback is registered only then.
CPhotoManager& CPhotoManager::GetInstance() {
    static CPhotoManager instance;
    return instance;
}

// The engine's callback lists are reached first here, so they outlive this
// static object.
CPhotoManager::CPhotoManager() { Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this); }

CPhotoManager::~CPhotoManager() { Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this); }

int CPhotoManager::GetPhotoFrameIndex(int characterNumber, int portraitSet, int photoItemId) {
    const TB_PHOTO_ITEM* row = CTableManager::FindPhotoItem(static_cast<std::uint32_t>(photoItemId));
    if (row && row->f15 == kFixedPortrait) return static_cast<std::uint8_t>(characterNumber);
    // Character 4 with portrait set 2 gives 4 + 60 = 64; a fixed portrait ignores the set and
    // gives 4.
    return static_cast<std::uint8_t>(characterNumber + 30 * portraitSet);
}

std::wstring CPhotoManager::GetPhotoImagePath(int photoItemId, int slot) {
    const TB_PHOTO_ITEM* row = CTableManager::FindPhotoItem(static_cast<std::uint32_t>(photoItemId));
    if (!row || slot < 0 || slot >= kSlotCount) return {};
    // The slot indexes the array directly, so the range check above has to come first.
    const std::wstring file(row->f4_13[slot]);
    if (file.empty() || file == L"0") return {};
    std::wstring path = L"Photoitem/";
    if (row->f14 >= 1 && row->f14 <= kFolderCount) {
        path += L"PC_";
        // Code 3 gives 'A' + 2, so the folder is "PC_C/".
        path += static_cast<wchar_t>(L'A' + (row->f14 - 1));
        path += L'/';
    }
    path += file;
    path += L".png";
    return path;
}

// ---- The own profile photos ----

void CPhotoManager::LoadProfilePhotos(const STPhotoList& list) {
    m_Photos.clear();
    m_dwListHead = list.value;
    for (const STPhotoInfo& photo : list.photos) m_Photos.emplace(photo.photoId, PhotoEntryOf(photo, 0));
}

// An unknown id is added, a known id with a non-zero valueByte is removed, and any other update
// overwrites the held entry.
void CPhotoManager::OnPhotoAdded(const STPhotoUpdate& update) {
    const STPhotoInfo& photo = update.photo;
    const TB_PHOTO_ITEM* row = CTableManager::FindPhotoItem(photo.photoId);
    auto held = m_Photos.find(photo.photoId);
    InGamePanel_cl* panel = GetInGamePanel();
    if (held == m_Photos.end()) {
        // A photo without a table row is still stored, but not marked new.
        m_Photos.emplace(photo.photoId, PhotoEntryOf(photo, row ? 1 : 0));
        PhotoRefreshStatus();
        const CMyPlayer* me = GetMyPlayer();
        if (panel && me) {
            const STCharInfoEx& info = me->GetCharInfo();
            panel->ShowGetPhotoSignal(
                GetPhotoImagePath(static_cast<int>(photo.photoId), 0), PhotoName(row), GetUITextW(kNewPhotoCaption),
                GetPhotoFrameIndex(me->GetClass(), info.base.classVariant, static_cast<int>(photo.photoId)));
        }
        return;
    }
    if (update.valueByte != 0) {
        if (row)
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
                chat->AddMessage(FormatUITextW(kRemovedText, {PhotoName(row).c_str()}), 0, nullptr,
                                 ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr,
                                 std::wstring(), 0, std::wstring());
        // The erase invalidates held, so this branch must return before the code below uses it.
        m_Photos.erase(held);
        PhotoRefreshStatus();
        return;
    }
    const std::int64_t expiry = static_cast<std::int64_t>(photo.value64);
    // Compared before the entry is overwritten. Moving from 1000 to 4600 opens the box; an equal
    // or earlier expiry, such as a mere favourite change, does not.
    if (expiry > held->second.expiry)
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kExtendedBox, kExtendedBox, nullptr);
    // The new flag is local and not part of the record, so it is carried over.
    held->second = PhotoEntryOf(photo, held->second.newFlag);
    PhotoRefreshStatus();
}

std::vector<STPhotoInfo> CPhotoManager::GetProfilePhotos() const {
    std::vector<STPhotoInfo> out;
    for (const auto& [id, e] : m_Photos)
        out.push_back({e.photoId, e.stateA, e.favorite, e.inUse, static_cast<std::uint64_t>(e.expiry)});
    return out;
}

// The pointer refers into the map and dangles once that photo is erased or the list is reloaded.
const CPhotoManager::PhotoListEntry* CPhotoManager::FindPhoto(std::uint32_t photoId) const {
    const auto it = m_Photos.find(photoId);
    return it == m_Photos.end() ? nullptr : &it->second;
}

// ===== photo list block =====
void CPhotoManager::GetPhotoList(std::vector<PhotoListEntry>& out) const {
    for (const auto& [id, entry] : m_Photos) out.push_back(entry);
}

// Changes the entry only; the status window is not refreshed from here.
void CPhotoManager::SetPhotoNewFlag(std::uint32_t photoId, std::uint8_t flag) {
    const auto it = m_Photos.find(photoId);
    if (it != m_Photos.end()) it->second.newFlag = flag;
}
// ===== end of photo list block =====

void CPhotoManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) return;
    StatusDialog_cl* status = nullptr;
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // Without a valid clock, now is 0 and remaining equals the whole expiry, so a real server time
    // stays far above the limit and is skipped.
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    for (const auto& [id, photo] : m_Photos) {
        if (photo.expiry <= 0) continue;
        const std::int64_t remaining = photo.expiry > now ? photo.expiry - now : 0;
        if (remaining >= kCountdownSeconds) continue;
        // The window is looked up only once a photo is in its last minute, and then reused for the
        // rest of the pass.
        if (!status) status = InGameWindows::Dialog<StatusDialog_cl>(kStatusWindow);
        if (!status) return;
        status->UpdatePhotoRemainTime(id, static_cast<int>(remaining));
    }
}

int CPhotoManager::GetPhotoUseBox(const TB_ITEM& row) const {
    const PhotoListEntry* owned = FindPhoto(PhotoItemPhotoId(row));
    if (!owned) return kPhotoUseBox;
    const std::uint8_t kind = PhotoItemUseKind(row);
    // Kinds other than 0 and 2 get the same general question as a photo not yet owned.
    if (kind != 0 && kind != 2) return kPhotoUseBox;
    if (owned->stateA == 1) return kind == 2 ? 65032 : 65034;
    return kind == 2 ? 65033 : 65035;
}

void CPhotoManager::ConfirmPhotoItemUse(int bag, const VUserInterfaceItem& item) {
    const TB_ITEM* row = item.GetItemRow();
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    // Also stops when the given bag is not the one the item reports as its container.
    if (!row || !inventory || bag != item.GetContainerKind()) return;
    // The box names the item by its serial and uses it from its own bag.
    inventory->ShowUseBox(GetPhotoUseBox(*row), item, false);
}

#include "Manager/CPhotoManager.h"

#include <algorithm>

#include <cstdint>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_PHOTO_ITEM.h"

namespace {
// Row fields: 4-13 the file name of each slot, 14 the character folder
// (0 = "PC_A" ... 8 = "PC_I"), 15 the fixed-portrait mark (1).
constexpr int kSlotCount = 10;
constexpr int kFolderCount = 9;
constexpr std::uint8_t kFixedPortrait = 1;
}  // namespace

int CPhotoManager::GetPhotoFrameIndex(int characterNumber, int portraitSet, int photoItemId) {
    const TB_PHOTO_ITEM* row = CTableManager::FindPhotoItem(static_cast<std::uint32_t>(photoItemId));
    if (row && row->f15 == kFixedPortrait) return static_cast<std::uint8_t>(characterNumber);
    return static_cast<std::uint8_t>(characterNumber + 30 * portraitSet);
}

std::wstring CPhotoManager::GetPhotoImagePath(int photoItemId, int slot) {
    const TB_PHOTO_ITEM* row = CTableManager::FindPhotoItem(static_cast<std::uint32_t>(photoItemId));
    if (!row || slot < 0 || slot >= kSlotCount || row->f14 >= kFolderCount) return {};
    const std::wstring file(row->f4_13[slot]);
    if (file.empty()) return {};
    std::wstring path = L"Photoitem/PC_";
    path += static_cast<wchar_t>(L'A' + row->f14);
    path += L'/';
    path += file;
    path += L".png";
    return path;
}

// ---- The own profile photos ----

void CPhotoManager::LoadProfilePhotos(const STPhotoList& list) {
    m_dwCurrentPhoto = list.value;
    m_Photos = list.photos;
}

void CPhotoManager::UpdateProfilePhoto(const STPhotoInfo& photo) {
    for (STPhotoInfo& kept : m_Photos)
        if (kept.photoId == photo.photoId) {
            kept = photo;
            return;
        }
    m_Photos.push_back(photo);
}

// ===== photo list block =====
void CPhotoManager::GetPhotoList(std::vector<PhotoListEntry>& out) const {
    const std::size_t first = out.size();
    for (const STPhotoInfo& photo : m_Photos)
        out.push_back({photo.photoId, photo.favorite, photo.equipped, static_cast<std::int64_t>(photo.value64),
                       photo.valueByte});
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const PhotoListEntry& a, const PhotoListEntry& b) { return a.photoId < b.photoId; });
}

void CPhotoManager::SetPhotoNewFlag(std::uint32_t photoId, std::uint8_t flag) {
    for (STPhotoInfo& photo : m_Photos)
        if (photo.photoId == photoId) photo.valueByte = flag;
}
// ===== end of photo list block =====

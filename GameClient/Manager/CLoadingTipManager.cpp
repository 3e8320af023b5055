/*
 * Joins the loading tables once into lists of text ids and image ids per screen key, then draws a
 * random tip and picture from them on request. Init must run before the getters, which find
 * nothing in an empty map and hand back empty strings. Only ids are kept, so the text and image
 * rows are looked up again at each draw.
 */
#include "Manager/CLoadingTipManager.h"

#include <cstdlib>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_LOADING.h"
#include "Table/Rows/TB_LOADING_IMG.h"
#include "Table/Rows/TB_LOADING_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UIManager.h"
#include "Win32/CrtRandom.h"

namespace {

template <class T>
const T* PickFrom(const std::vector<T>& list) {
    // An empty list must leave here, as the modulo below would divide by zero.
    if (list.empty()) return nullptr;
    // The remainder keeps the index in range: a draw of 7 on 3 entries gives index 1. The pointer
    // refers into the caller's list and holds only while that list is unchanged.
    return &list[static_cast<std::size_t>(QmRand()) % list.size()];
}

// An image path as the movie takes it: narrow, ".png" added when it holds no dot.
std::string ImagePath(const std::wstring& path) {
    std::string narrow = UIManager::WideToString(path.c_str());
    // An empty path stays empty instead of turning into a bare ".png".
    if (narrow.empty()) return narrow;
    if (narrow.find('.') == std::string::npos) narrow += ".png";
    return narrow;
}

std::string PickImage(const std::vector<std::uint16_t>& ids, bool cover) {
    const std::uint16_t* id = PickFrom(ids);
    if (!id) return {};
    const TB_LOADING_IMG* row = CTableManager::FindLoadingImg(*id);
    if (!row) return {};
    return ImagePath(cover ? row->coverImage : row->image);
}

std::wstring PickText(const std::vector<std::uint32_t>& ids) {
    const std::uint32_t* id = PickFrom(ids);
    if (!id) return {};
    const TB_UI_STRING* row = CTableManager::FindUIString(*id);
    return row ? std::wstring(row->text) : std::wstring();
}

}  // namespace

void CLoadingTipManager::Init() {
    m_Entries.clear();
    const auto& loadings = CTableManager::GetTable<TB_LOADING>();
    const auto& strings = CTableManager::GetTable<TB_LOADING_STRING>();
    const auto& images = CTableManager::GetTable<TB_LOADING_IMG>();
    for (const TB_LOADING& loading : loadings) {
        const int key = loading.screenKey;
        // The first row of a screen key wins; later rows with the same key are skipped, their
        // groups not merged in.
        if (m_Entries.count(key)) continue;
        Entry& entry = m_Entries[key];
        for (const TB_LOADING_STRING& s : strings)
            if (s.groupId == loading.tipGroup) entry.tipTextIds.push_back(s.textId);
        for (const TB_LOADING_IMG& img : images)
            if (img.groupId == loading.imageGroup) entry.imageIds.push_back(img.key);
    }
}

const CLoadingTipManager::Entry* CLoadingTipManager::_Find(int key) const {
    auto it = m_Entries.find(key);
    return it == m_Entries.end() ? nullptr : &it->second;
}

void CLoadingTipManager::GetTip(std::wstring& tip, std::string& image) const {
    tip.clear();
    image.clear();
    // The outputs are already cleared, so an unknown target leaves no earlier tip behind.
    const Entry* entry = _Find(m_iTarget);
    if (!entry) return;
    tip = PickText(entry->tipTextIds);
    image = PickImage(entry->imageIds, false);
}

void CLoadingTipManager::GetTipFor(int key, std::wstring& tip, std::string& image, std::string& cover) const {
    tip.clear();
    image.clear();
    cover.clear();
    const Entry* entry = _Find(key);
    if (!entry) return;
    tip = PickText(entry->tipTextIds);
    image = PickImage(entry->imageIds, false);
    // This is a draw of its own, so with several ids the cover may come from another row than the
    // image.
    cover = PickImage(entry->imageIds, true);
}

#pragma once
// The item texts and paths the upgrade window hands its movie: an item's
// rows by id, its script name, its icon path (narrow or wide) and its grade
// frame path.
#include <cstdint>
#include <string>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Framework/UIManager.h"

class InventoryDialog_cl;
namespace Scaleform::GFx {
class Movie;
class Value;
}  // namespace Scaleform::GFx

namespace UpgradeText {

inline const TB_ITEM* Item(std::uint32_t itemId) { return itemId ? CTableManager::FindItem(itemId) : nullptr; }
inline const TB_ITEM* Item(std::int64_t itemId) {
    return itemId > 0 && itemId <= 0xFFFFFFFFll ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
}
inline const TB_ITEM_SCRIPT* Script(const TB_ITEM* row) {
    return row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
}
inline std::wstring IconW(const TB_ITEM_SCRIPT& script) { return script.iconName + L".png"; }
inline std::string Icon(const TB_ITEM_SCRIPT& script) { return UIManager::WideToUTF8String(script.iconName) + ".png"; }
inline std::wstring GradeFrame(const TB_ITEM& row) { return UIManager::GetSlotMaskIconPathW(row.grade); }

// The similar items of an item, as the craft windows' "SetSimilarItemList"
// takes them: icon, grade frame, name and the count held, one object each
// (items without a script row are left out).
Scaleform::GFx::Value SimilarItemList(Scaleform::GFx::Movie& movie, InventoryDialog_cl& inventory, std::uint32_t itemId);

}  // namespace UpgradeText

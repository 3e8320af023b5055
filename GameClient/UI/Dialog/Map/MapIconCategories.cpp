/*
 * Keeps one list of event box ids per map icon category in a function-local store, and passes adds
 * and category clears on to the object registry's icon service when one is set. A category given
 * by a caller is range-checked first, because it is used directly as the index into the store.
 */
#include "UI/Dialog/Map/MapIconCategories.h"

#include <algorithm>
#include <array>

#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/VEventObject.h"

namespace {

// Sized kLast + 1 so that category 23 sits at index 23; index 0 stays empty because categories
// start at 1.
std::array<std::vector<int>, MapIconCategory::kLast + 1>& MapIconStore() {
    static std::array<std::vector<int>, MapIconCategory::kLast + 1> store;
    return store;
}

bool IsMapIconCategory(int category) {
    return category >= MapIconCategory::kFirst && category <= MapIconCategory::kLast;
}

}  // namespace

void AddEventBoxMapIcon(VEventObject* box, int category) {
    if (!box || !IsMapIconCategory(category)) return;
    std::vector<int>& boxes = MapIconStore()[static_cast<std::size_t>(category)];
    const int id = box->GetID();
    // A repeated box is not listed twice, but the service below is still told about it again.
    if (std::find(boxes.begin(), boxes.end(), id) == boxes.end()) boxes.push_back(id);
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddObjectMapIcon(box);
}

void ClearMapIconCategory(int category) {
    if (!IsMapIconCategory(category)) return;
    MapIconStore()[static_cast<std::size_t>(category)].clear();
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->ClearMapIconCategory(category);
}

const std::vector<int>& GetMapIconCategoryBoxes(int category) {
    static const std::vector<int> kNone;
    return IsMapIconCategory(category) ? MapIconStore()[static_cast<std::size_t>(category)] : kNone;
}

void ClearAllMapIconCategories() {
    for (std::vector<int>& boxes : MapIconStore()) boxes.clear();
}

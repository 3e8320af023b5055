#pragma once
// The map icons of event boxes by category, as the quest alarm entries mark
// their navigation targets (category 14). Until the minimap and the world
// map draw them, the icons are kept here per category (by event box id, in
// the order they were added; a box is listed once per category) and handed
// on to the object registry's map-icon service when one is installed.
#include <cstdint>
#include <vector>

class VEventObject;

namespace MapIconCategory {
constexpr int kFirst = 1;
constexpr int kLast = 23;
constexpr int kQuestNavigation = 14;
}  // namespace MapIconCategory

// Adds the box's icon under the category; nothing for a null box or a
// category outside 1..23.
void AddEventBoxMapIcon(VEventObject* box, int category);
// Removes every icon of the category (1..23; others are ignored).
void ClearMapIconCategory(int category);
// The event box ids shown under the category (empty outside 1..23).
const std::vector<int>& GetMapIconCategoryBoxes(int category);
// Every category emptied (a new world, the tests).
void ClearAllMapIconCategories();

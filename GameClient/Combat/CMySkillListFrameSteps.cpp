#include "Combat/CMySkillList.h"

// The card charges and the quick-slot display are not kept yet: both steps
// do nothing until the cool-down and quick-slot code fills them.
void CMySkillList::UpdateCardTimers(float) {}

void CMySkillList::UpdateQuickSlotDisplay() {}

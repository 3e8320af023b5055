// The monster's ability recalculation: it keeps no ability blocks of its own,
// so only the once-a-second stale check starts over.
#include "GameObject/Monster/CMonster.h"

void CMonster::CalcAbility() { m_fZombieCheckTimer = 1.0f; }

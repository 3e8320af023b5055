// The local player's attacks and skills.
#include "GameObject/CMyPlayer.h"

void CMyPlayer::ActionAttack(int key, int combo, int forced) { Record("ActionAttack", key, combo, forced); }

void CMyPlayer::ActionSkill(int slot) { Record("ActionSkill", slot); }

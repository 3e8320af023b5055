#pragma once
// The answer of a party member's maze-entry consent box.
#include <cstdint>

// Button 0 consents when the local player has a weapon on (the gacha result
// window closes first); without one a member sees line 55016 and the answer
// is a refusal. Button 1 refuses; other buttons send nothing. Always true.
bool MazeConsentAnswer(std::uint32_t mazeId, int button);

// The local player about to enter: the look of the social item it uses goes
// (its own equipment back on); true with a weapon in slot 0, else false with
// line 55016 shown when asked for.
bool TakeUpWeaponForEntry(bool tellWithoutWeapon);

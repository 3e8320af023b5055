#pragma once
// The players' overhead displays as the HUD's registry keeps them: the
// player neighbour installed with the in-game ports.
class IPlayerHeadUpDisplay;

IPlayerHeadUpDisplay& GetHudPlayerHeadUpDisplay();

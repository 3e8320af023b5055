#include "UI/InGame/InGameInputState.h"

#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/CBattleArenaManager.h"

int InGameInputState::GetBattleArenaState() const { return CBattleArenaManager::GetInstance().GetMatchingState(); }

int InGameInputState::GetCurrentMapType() const { return MyPlayerWorld().GetMapType(); }

bool InGameInputState::IsWorldEntered() const { return MyPlayerWorld().IsWorldEntered(); }

int InGameInputState::GetLocalPlayerCharacterInfo() const {
    return g_pObjectMng && g_pObjectMng->GetMyPlayer() ? 1 : 0;
}

int InGameInputState::GetMainCameraMode() const { return MyPlayerWorld().GetCameraMode(); }

InGameInputState& InGameInputState::GetInstance() {
    static InGameInputState instance;
    return instance;
}

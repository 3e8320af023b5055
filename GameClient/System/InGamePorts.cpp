#include "System/InGamePorts.h"

#include "GameObject/CMyPlayer.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "System/CKeyboardBuffer.h"
#include "UI/HeadUpDisplay_cl.h"
#include "UI/UIPanelLookup.h"

bool InGamePlayerPort::Exists() { return GetMyPlayer() != nullptr; }

bool InGamePlayerPort::InputProcess(int keyCode, int state) {
    CMyPlayer* player = GetMyPlayer();
    return player && player->InputProcess(keyCode, state) != 0;
}

std::uint32_t InGamePlayerPort::GetObjectId() {
    CMyPlayer* player = GetMyPlayer();
    return player ? player->GetID() : 0;
}

bool InGamePlayerPort::IsPersonalShopMode() {
    CMyPlayer* player = GetMyPlayer();
    return !player || player->GetPersonalShopState() != 0;
}

bool InGameKeyBindingPort::IsKeyBoundToAction(int actionId, int keyCode) {
    const CKeyOption& keys = COptionManager::GetInstance().m_Key;
    const int key = keys.GetKey(actionId);
    if (key == CKeyOption::kNoKey || key != keyCode) return false;
    const int modifier = keys.GetModifier(actionId);
    return modifier == CKeyOption::kNoKey || (g_pKeyboardBuffer && g_pKeyboardBuffer->IsKeyHeld(modifier));
}

int InGameKeyBindingPort::GetActionKey(int actionId) { return COptionManager::GetInstance().m_Key.GetKey(actionId); }

bool InGameHudPort::HasHeadUpDisplay() { return FindInGameDialog<HeadUpDisplay_cl>() != nullptr; }

void InGameHudPort::SetCrossHairType(int type) {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairType(type);
}

namespace {
InGamePlayerPort g_PlayerPort;
InGameHudPort g_HudPort;
InGameKeyBindingPort g_KeyBindingPort;
}  // namespace

void InstallInGamePorts() {
    SetPlayerPort(&g_PlayerPort);
    SetKeyBindingPort(&g_KeyBindingPort);
    SetHudPort(&g_HudPort);
}

void RemoveInGamePorts() {
    if (&PlayerPort() == &g_PlayerPort) SetPlayerPort(nullptr);
    if (&KeyBindingPort() == &g_KeyBindingPort) SetKeyBindingPort(nullptr);
    if (&HudPort() == &g_HudPort) SetHudPort(nullptr);
}

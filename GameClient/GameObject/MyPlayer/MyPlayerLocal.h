#pragma once
// Shortcuts the local player's sources share: the key and control options,
// the game socket, held keys and a closed range test.
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CKeyboardBuffer.h"

namespace MyPlayerLocal {
inline const CKeyOption& Keys() { return COptionManager::GetInstance().m_Key; }
inline const CControlOption& Control() { return COptionManager::GetInstance().m_Control; }
inline CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
// A key of the keyboard buffer held down (no key: not held).
inline bool HeldKey(int key) { return g_pKeyboardBuffer && key != CKeyOption::kNoKey && g_pKeyboardBuffer->IsKeyHeld(key); }
// The key bound to an action held down.
inline bool HeldAction(int action) { return HeldKey(Keys().GetKey(action)); }
inline bool InRange(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace MyPlayerLocal

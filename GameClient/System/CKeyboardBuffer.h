#pragma once
// Turns engine input into unified key events.

class CKeyboardBuffer {
public:
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CKeyboardBuffer* g_pKeyboardBuffer = nullptr;

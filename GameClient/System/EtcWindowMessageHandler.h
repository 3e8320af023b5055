#pragma once
// Answers requests that other programs send by window message.

class EtcWindowMessageHandler {
public:
    void RegisterCallbacks() {}
    void DeregisterCallbacks() {}
};

// Created by start-up, deleted by shutdown; null outside that time.
inline EtcWindowMessageHandler* g_pEtcWindowMessageHandler = nullptr;

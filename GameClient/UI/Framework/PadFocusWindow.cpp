/*
 * Keeps the installed port as an unowned pointer and hands out a static default object while that
 * is null.
 */
#include "UI/Framework/PadFocusWindow.h"

namespace {
IPadFocusPort g_AbsentPadFocusPort;
IPadFocusPort* g_pPadFocusPort = nullptr;
}  // namespace

IPadFocusPort& PadFocusPort() { return g_pPadFocusPort ? *g_pPadFocusPort : g_AbsentPadFocusPort; }
void SetPadFocusPort(IPadFocusPort* port) { g_pPadFocusPort = port; }
bool IsPadFocusPortInstalled() { return g_pPadFocusPort != nullptr; }

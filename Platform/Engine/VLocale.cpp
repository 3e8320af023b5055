/*
 * Keeps one process-wide code page number and stores whatever value it is given.
 */
#include "Engine/VLocale.h"

namespace {
unsigned g_codePage = 0;
}

void VLocale::SetCurrentCodepage(unsigned codePage) { g_codePage = codePage; }
unsigned VLocale::GetCurrentCodepage() { return g_codePage; }

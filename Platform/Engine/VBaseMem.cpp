/*
 * Keeps one process-wide statistics record that is copied in and out whole.
 */
#include "Engine/VBaseMem.h"

namespace {
VBaseMemStats g_stats;
}  // namespace

void VBaseMem_GetStats(VBaseMemStats& out) { out = g_stats; }
void VBaseMem_SetStatsForTest(const VBaseMemStats& stats) { g_stats = stats; }

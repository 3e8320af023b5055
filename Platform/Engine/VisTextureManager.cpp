#include "Engine/VisTextureManager.h"

namespace {
int g_downScale = 0;
}

void VisTextureManager_cl::SetDownScale(int steps) { g_downScale = steps < 0 ? 0 : steps; }
int VisTextureManager_cl::GetDownScale() { return g_downScale; }

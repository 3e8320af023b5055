#pragma once
// A cut that plays on a cutscene manager for a test: started by name as a
// cutscene box starts one (no cut file needed), with its description given
// as text, until the test skips or clears it.
#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "GamePlugin/CutScene.h"

namespace qmtest {

inline CutScene* StartTestCut(CutSceneManager_cl& manager, const char* name = "TestCut",
                              const char* description = "<cutscene duration=\"3600\"/>") {
    manager.ProcessCut(CutSceneManager_cl::eProcess_Start, name);
    CutScene* cut = manager.GetCurrentCut();
    if (cut && description) (void)cut->ParseText(description, std::strlen(description));
    return cut;
}

}  // namespace qmtest

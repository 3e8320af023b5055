// Process entry: hands the command line to the client's entry point.
#include <string>

#include "Engine/VisionApp.h"
#include "System/ClientLifecycle.h"
#include "System/LoadTimeObjects.h"
#include "Win32/Process.h"

int main(int argc, char** argv) {
    RunLoadTimeList();
    std::string commandLine;
    for (int i = 0; i < argc; ++i) {
        if (i) commandLine += ' ';
        commandLine += argv[i];
    }
    Win32Process::SetCommandLine(commandLine);
    Win32Process::SetOwnImageName(kClientProgramName);
    VisionApp_cl::InstallQuitSignalHandlers();
    return WinMain(nullptr, nullptr, GetCommandLineA(), 1);
}

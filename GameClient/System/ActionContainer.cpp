#include "System/ActionContainer.h"

#include <strings.h>

#include "Engine/Vision.h"

bool ActionContainer::Do(const std::vector<std::string>& arguments) {
    const VActionManager& manager = Vision::GetActionManager();
    if (!arguments.empty()) {
        const std::string& name = arguments[0];
        for (const VModule* module : manager.GetModules()) {
            if (strcasecmp(module->GetName().c_str(), name.c_str()) != 0) continue;
            Print("Module %s (%s)", module->GetName().c_str(), module->GetDescription().c_str());
            for (const VModule::ActionEntry& action : module->GetActions()) Print("  %s", action.name.c_str());
            return true;
        }
        PrintWarning("Module %s not found!", name.c_str());
    }
    for (const VModule* module : manager.GetModules())
        Print("Module: %s (%s)", module->GetName().c_str(), module->GetDescription().c_str());
    Print("List <modulename> for list of actions in module.");
    return true;
}

void RegisterActionContainer() {
    VModule& module = GetEngineModule();
    if (!module.FindAction("list"))
        module.RegisterScriptAction("list", "[<modulename>]", [] { return std::make_unique<ActionContainer>(); });
}

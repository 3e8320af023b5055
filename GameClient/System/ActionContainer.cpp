/*
 * Prints the engine's console modules, or the actions of one module named by the first argument.
 */
#include "System/ActionContainer.h"

#include "Engine/Vision.h"

V_IMPLEMENT_DYNCREATE(ActionContainer, VAction, &GetEngineModule())

bool ActionContainer::Do(const std::vector<std::string>& arguments) {
    const VActionManager& manager = Vision::GetActionManager();
    if (!arguments.empty()) {
        if (const VModule* module = manager.FindModule(arguments[0])) {
            Print("Module %s (%s)", module->GetName().c_str(), module->GetDescription().c_str());
            for (const VModule::ActionEntry& action : module->GetActions()) Print("  %s", action.name.c_str());
            return true;
        }
        // There is no return here: an unknown name falls through to the full list, which shows the
        // names that would work, and the action still reports success.
        PrintWarning("Module %s not found!", arguments[0].c_str());
    }
    for (const VModule* module : manager.GetModules())
        Print("Module: %s (%s)", module->GetName().c_str(), module->GetDescription().c_str());
    Print("List <modulename> for list of actions in module.");
    return true;
}

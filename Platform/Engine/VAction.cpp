#include "Engine/VAction.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <sstream>
#include <strings.h>

#include "Engine/Vision.h"

V_IMPLEMENT_DYNAMIC(VAction, VTypedObject, &GetEngineModule())

namespace {
__attribute__((format(printf, 1, 0))) std::string FormatV(const char* format, va_list args) {
    char buffer[1024];
    if (!format) return {};
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    return buffer;
}
}  // namespace

void VAction::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Vision::GetActionManager().Print(false, FormatV(format, args));
    va_end(args);
}

void VAction::PrintWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Vision::GetActionManager().Print(true, FormatV(format, args));
    va_end(args);
}

void VModule::RegisterScriptAction(const char* actionName, const VType* actionType, const char* argumentHelp) {
    if (!actionName || !*actionName || FindAction(actionName)) return;
    m_actions.push_back({actionName, actionType, argumentHelp ? argumentHelp : ""});
}

const VModule::ActionEntry* VModule::FindAction(const std::string& name) const {
    for (const auto& a : m_actions)
        if (strcasecmp(a.name.c_str(), name.c_str()) == 0) return &a;
    return nullptr;
}

void VActionManager::RegisterModule(VModule* module) {
    if (module && !IsRegistered(module)) m_modules.push_back(module);
}

void VActionManager::UnregisterModule(VModule* module) { std::erase(m_modules, module); }

bool VActionManager::IsRegistered(const VModule* module) const {
    return std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end();
}

VModule* VActionManager::FindModule(const std::string& name) const {
    for (VModule* m : m_modules)
        if (strcasecmp(m->GetName().c_str(), name.c_str()) == 0) return m;
    return nullptr;
}

bool VActionManager::Execute(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> name)) return false;
    std::vector<std::string> args;
    for (std::string w; in >> w;) args.push_back(w);
    for (VModule* m : m_modules) {
        const VModule::ActionEntry* entry = m->FindAction(name);
        if (!entry) continue;
        if (!entry->type || !entry->type->IsDerivedFrom(V_RUNTIME_CLASS(VAction))) return false;
        std::unique_ptr<VTypedObject> object(entry->type->CreateInstance());
        auto* action = static_cast<VAction*>(object.get());
        return action && action->Do(args);
    }
    return false;
}

void VActionManager::Print(bool warning, std::string text) {
    m_output.push_back({warning, std::move(text)});
    while (m_output.size() > kOutputLines) m_output.pop_front();
}

VModule& GetEngineModule() {
    static VModule engine("Engine", 0x1000000, "", "Engine actions");
    return engine;
}

#include "Engine/VAction.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <sstream>
#include <strings.h>

#include "GamePlugin/CDebugLog.h"

V_IMPLEMENT_DYNAMIC(VAction, VTypedObject, &GetEngineModule())

namespace {
std::deque<std::string>& ConsoleOutput() {
    static std::deque<std::string> lines;
    return lines;
}

__attribute__((format(printf, 2, 0))) void AddConsoleLine(const char* prefix, const char* format, va_list args) {
    char text[512];
    if (!format) return;
    std::vsnprintf(text, sizeof(text), format, args);
    auto& lines = ConsoleOutput();
    if (lines.size() == VAction::kConsoleLines) lines.pop_front();
    lines.push_back(std::string(prefix) + text);
    CDebugLog::ShowLog(1, "Console>> %s", lines.back().c_str());
}
}  // namespace

const std::deque<std::string>& VAction::GetConsoleOutput() { return ConsoleOutput(); }
void VAction::ClearConsoleOutput() { ConsoleOutput().clear(); }

void VAction::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddConsoleLine("", format, args);
    va_end(args);
}

void VAction::PrintWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddConsoleLine("Warning: ", format, args);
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

VModule& GetEngineModule() {
    static VModule engine("Engine", 0x1000000, "", "Engine actions");
    return engine;
}

#include "Engine/VAction.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <strings.h>

namespace {
std::deque<std::string>& ConsoleOutput() {
    static std::deque<std::string> lines;
    return lines;
}

void AddConsoleLine(const char* prefix, const char* format, va_list args) {
    char text[512];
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

void VModule::RegisterScriptAction(const char* actionName, const char* argumentHelp, Factory factory) {
    m_actions.push_back({actionName ? actionName : "", argumentHelp ? argumentHelp : "", std::move(factory)});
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

bool VActionManager::Execute(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> name)) return false;
    std::vector<std::string> args;
    for (std::string w; in >> w;) args.push_back(w);
    for (VModule* m : m_modules) {
        if (const auto* a = m->FindAction(name)) {
            if (!a->factory) return false;
            auto action = a->factory();
            return action && action->Do(args);
        }
    }
    return false;
}

VModule& GetEngineModule() {
    static VModule engine("Engine", 0x1000000, "", "Engine actions");
    return engine;
}

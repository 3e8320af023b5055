#pragma once
// Console modules and actions. A module groups named actions; the action
// manager runs a console line ("name arg arg ...") by finding the action in
// its registered modules.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

class VAction {
public:
    virtual ~VAction() = default;
    // Runs the action with the words after its name; false when it failed.
    virtual bool Do(const std::vector<std::string>& arguments) = 0;

    // The console's output: each printed line, the latest kConsoleLines.
    static constexpr std::size_t kConsoleLines = 256;
    static const std::deque<std::string>& GetConsoleOutput();
    static void ClearConsoleOutput();

protected:
    void Print(const char* format, ...) QM_PRINTF_FORMAT(2, 3);
    void PrintWarning(const char* format, ...) QM_PRINTF_FORMAT(2, 3);
};

class VModule {
public:
    VModule(const char* name, unsigned version, const char* author, const char* description)
        : m_name(name), m_version(version), m_author(author), m_description(description) {}

    using Factory = std::function<std::unique_ptr<VAction>()>;
    void RegisterScriptAction(const char* actionName, const char* argumentHelp, Factory factory);

    struct ActionEntry {
        std::string name;
        std::string help;
        Factory factory;
    };
    const std::string& GetName() const { return m_name; }
    unsigned GetVersion() const { return m_version; }
    const std::string& GetAuthor() const { return m_author; }
    const std::string& GetDescription() const { return m_description; }
    const std::vector<ActionEntry>& GetActions() const { return m_actions; }
    const ActionEntry* FindAction(const std::string& name) const;

private:
    std::string m_name;
    unsigned m_version;
    std::string m_author;
    std::string m_description;
    std::vector<ActionEntry> m_actions;
};

class VActionManager {
public:
    void RegisterModule(VModule* module);
    void UnregisterModule(VModule* module);
    bool IsRegistered(const VModule* module) const;
    const std::vector<VModule*>& GetModules() const { return m_modules; }
    // Runs one console line; false for an unknown action or a failed one.
    bool Execute(const std::string& line);

private:
    std::vector<VModule*> m_modules;
};

// The engine's own module, which holds the engine's console actions.
VModule& GetEngineModule();

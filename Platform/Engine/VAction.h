#pragma once
// Console modules and actions. An action is an engine type derived from
// VAction; a module groups actions by name, each with its type and argument
// help; the action manager runs a console line ("name arg arg ...") by
// creating the named action from its type in its registered modules. What
// actions print goes to the console's output (the latest lines are kept, and
// each is logged).
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "Engine/VType.h"

class VAction : public VTypedObject {
    V_DECLARE_DYNAMIC(VAction)

public:
    // Runs the action with the words after its name; false when it failed.
    virtual bool Do(const std::vector<std::string>& arguments) = 0;

    // The console's output: each printed line, the latest kConsoleLines;
    // warnings start with "Warning: ".
    static constexpr std::size_t kConsoleLines = 256;
    static const std::deque<std::string>& GetConsoleOutput();
    static void ClearConsoleOutput();

protected:
    // Text from outside goes in as an argument of "%s".
    static void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void PrintWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

class VModule {
public:
    VModule(const char* name, unsigned version, const char* author, const char* description)
        : m_name(name), m_version(version), m_author(author), m_description(description) {}

    // Adds the action `actionName` made from `actionType` (a VAction type that
    // is created by name); an action already registered under the name stays.
    void RegisterScriptAction(const char* actionName, const VType* actionType, const char* argumentHelp);

    struct ActionEntry {
        std::string name;
        const VType* type;
        std::string help;
    };
    const std::string& GetName() const { return m_name; }
    unsigned GetVersion() const { return m_version; }
    const std::string& GetAuthor() const { return m_author; }
    const std::string& GetDescription() const { return m_description; }
    const std::vector<ActionEntry>& GetActions() const { return m_actions; }
    // Case-insensitive.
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
    // Case-insensitive.
    VModule* FindModule(const std::string& name) const;
    // Runs one console line; false for an unknown action or a failed one.
    bool Execute(const std::string& line);

private:
    std::vector<VModule*> m_modules;
};

// The engine's own module, which holds the engine's console actions; the
// action manager has it from the start.
VModule& GetEngineModule();

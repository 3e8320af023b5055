#pragma once
// Hooks the script manager into the engine, and holds the game script
// instance that game code calls script functions on by name.
#include <cstdint>
#include <span>

class VTypedObject;

// One argument of a script call: a number ("i") or an engine object ("o").
struct ScriptArg {
    enum class Kind : std::uint8_t { Int, Object };
    ScriptArg(int value) : kind(Kind::Int), number(value) {}
    ScriptArg(unsigned value) : kind(Kind::Int), number(value) {}
    ScriptArg(VTypedObject* value) : kind(Kind::Object), object(value) {}
    Kind kind;
    std::int64_t number = 0;
    VTypedObject* object = nullptr;
};

// A script instance, as game code sees it: functions called by name.
class IGameScriptInstance {
public:
    virtual ~IGameScriptInstance() = default;
    // Calls the function with the arguments the signature describes, one
    // letter each; false when it was not called (no such function).
    virtual bool ExecuteFunctionArg(const char* function, const char* signature, std::span<const ScriptArg> args) = 0;
};

class GameScriptManager {
public:
    static GameScriptManager& GetInstance() {
        static GameScriptManager instance;
        return instance;
    }
    void RegisterCallbacks() {}
    void Release() { m_pGameScript = nullptr; }

    // The game script instance, or null while none is loaded. Not owned.
    IGameScriptInstance* GetGameScript() const { return m_pGameScript; }
    void SetGameScript(IGameScriptInstance* instance) { m_pGameScript = instance; }

private:
    IGameScriptInstance* m_pGameScript = nullptr;
};

// Calls a script function by name on an instance; false without an instance.
template <class... Args>
bool ScriptExecuteFunctionArg(IGameScriptInstance* instance, const char* function, const char* signature,
                              Args... args) {
    if (!instance) return false;
    if constexpr (sizeof...(Args) == 0) {
        return instance->ExecuteFunctionArg(function, signature, {});
    } else {
        const ScriptArg list[] = {ScriptArg(args)...};
        return instance->ExecuteFunctionArg(function, signature, list);
    }
}

#pragma once
// The engine's script manager, as far as the client calls it: the game
// script instance (the main script), on which global functions are called.
// No script runs until a game script instance is set.

class VTypedObject;

class IVScriptInstance {
public:
    virtual ~IVScriptInstance() = default;
    // Calls a global function of the script with one object argument
    // (argument format "o"); false when the function does not exist or fails.
    virtual bool ExecuteFunctionArg(const char* function, const char* argumentFormat, VTypedObject* object) = 0;
};

class VScriptResourceManager {
public:
    static VScriptResourceManager& GlobalManager();
    // The game script instance, or null.
    IVScriptInstance* GetGameScript() const { return m_pGameScript; }
    void SetGameScript(IVScriptInstance* script) { m_pGameScript = script; }

private:
    IVScriptInstance* m_pGameScript = nullptr;
};

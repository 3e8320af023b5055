#pragma once
// Every error and log text of the script bindings and the script manager.
// The named constants are what the code uses (so the compiler checks each
// format); kScriptTexts lists them all with the conversions each expects.

// The method call convention.
inline constexpr char kTextArgCount[] = "Error in %s expected %d..%d args, got %d";
inline constexpr char kTextArgType[] = "Error in %s (arg %d), expected '%s' got '%s'";
inline constexpr char kTextNotNegative[] = "number must not be negative";
inline constexpr char kTextOverload[] = "Wrong arguments for overloaded function '%s'\n";
inline constexpr char kTextOverloadIntro[] = "  Possible C/C++ prototypes are:\n";
inline constexpr char kTextImmutable[] = "This variable is immutable";
// Checks the convention leaves to the implementer (a nil or gone object,
// numbers the parameter cannot hold).
inline constexpr char kTextNilObject[] = "Error in %s (arg %d), the object is nil";
inline constexpr char kTextGoneObject[] = "Error in %s (arg %d), the object no longer exists";
inline constexpr char kTextNumberRange[] = "Error in %s (arg %d), number out of range for '%s'";

// Engine warnings and debug-log lines.
inline constexpr char kTextCannotCast[] = "[Lua] Cannot cast to %s!";
inline constexpr char kTextNoLuaState[] = "Unable to create Lua Quillmarch Module, lua_State is NULL!";
inline constexpr char kTextModuleOpenFailed[] = "Lua>> the script module could not be opened: %s";
inline constexpr char kTextInitScriptFailed[] = "GameScript : InitScript function is failed.";
inline constexpr char kTextSceneScriptFailed[] = "Lua Error : Scene Script has failed... (%s)";
inline constexpr char kTextStartSceneFailed[] = "Lua Error : 'OnStartSceneScript' Function failed... (%s) ";
inline constexpr char kTextEventBoxReport[] = "Lua Reporting : ExecuteEventBoxTrigger( %d, %d, %d, %d )";
inline constexpr char kTextEventBoxFailed[] = "Lua Error : ExecuteEventBoxTrigger( %d, %d, %d, %d )";
inline constexpr char kTextFunctionMissing[] = "Lua Function '%s' have't exist.";

struct ScriptTextEntry {
    const char* id;
    const char* text;
    const char* conversions;  // the printf conversions in order, e.g. "sddd"
};

inline constexpr ScriptTextEntry kScriptTexts[] = {
    {"ArgCount", kTextArgCount, "sddd"},
    {"ArgType", kTextArgType, "sdss"},
    {"NotNegative", kTextNotNegative, ""},
    {"Overload", kTextOverload, "s"},
    {"OverloadIntro", kTextOverloadIntro, ""},
    {"Immutable", kTextImmutable, ""},
    {"NilObject", kTextNilObject, "sd"},
    {"GoneObject", kTextGoneObject, "sd"},
    {"NumberRange", kTextNumberRange, "sds"},
    {"CannotCast", kTextCannotCast, "s"},
    {"NoLuaState", kTextNoLuaState, ""},
    {"ModuleOpenFailed", kTextModuleOpenFailed, "s"},
    {"InitScriptFailed", kTextInitScriptFailed, ""},
    {"SceneScriptFailed", kTextSceneScriptFailed, "s"},
    {"StartSceneFailed", kTextStartSceneFailed, "s"},
    {"EventBoxReport", kTextEventBoxReport, "dddd"},
    {"EventBoxFailed", kTextEventBoxFailed, "dddd"},
    {"FunctionMissing", kTextFunctionMissing, "s"},
};

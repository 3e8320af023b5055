#pragma once
// The engine plug-in's wrappers around the UI kit's values:
// - VScaleformValueConst: a read-only view of a value (the arguments of a
//   movie's ExternalInterface call arrive as these);
// - VScaleformValue: a reference-counted wrapper through which a client reads
//   and changes a value of a movie and calls its script functions;
// - VScaleformValueArg: a reference-counted argument list.
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "UiMovie/ScaleformValue.h"

class VScaleformValueConst {
public:
    VScaleformValueConst() = default;
    VScaleformValueConst(const Scaleform::GFx::Value& value) : m_value(value) {}

    const Scaleform::GFx::Value& GetGFxValue() const { return m_value; }
    Scaleform::GFx::Value::ValueType GetType() const { return m_value.GetType(); }
    bool IsUndefined() const { return m_value.IsUndefined(); }
    bool IsDefined() const { return m_value.IsDefined(); }
    bool IsBool() const { return m_value.IsBool(); }
    bool IsInt() const { return m_value.IsInt(); }
    bool IsNumeric() const { return m_value.IsNumeric(); }
    bool IsString() const { return m_value.IsString(); }
    bool IsStringW() const { return m_value.IsStringW(); }
    bool IsAnyString() const { return m_value.IsAnyString(); }
    bool IsObject() const { return m_value.IsObject(); }
    bool IsArray() const { return m_value.IsArray(); }
    bool IsDisplayObject() const { return m_value.IsDisplayObject(); }

    bool GetBool() const { return m_value.GetBool(); }
    int GetInt() const { return m_value.GetInt(); }
    unsigned GetUInt() const { return m_value.GetUInt(); }
    double GetNumber() const { return m_value.GetNumber(); }
    float GetFloat() const { return static_cast<float>(m_value.GetNumber()); }
    const std::string& GetString() const { return m_value.GetString(); }
    const std::wstring& GetStringW() const { return m_value.GetStringW(); }

    VScaleformValueConst GetMember(const char* name) const;
    unsigned GetArraySize() const { return m_value.GetArraySize(); }
    VScaleformValueConst GetElement(unsigned index) const;

protected:
    Scaleform::GFx::Value m_value;
};

class VScaleformValueArg : public VRefCounter {
public:
    VScaleformValueArg() = default;
    VScaleformValueArg(std::initializer_list<Scaleform::GFx::Value> values) : m_values(values) {}

    void Add(const Scaleform::GFx::Value& value) { m_values.push_back(value); }
    void AddUndefined() { m_values.emplace_back(); }
    int GetCount() const { return static_cast<int>(m_values.size()); }
    const Scaleform::GFx::Value* GetValues() const { return m_values.data(); }
    const Scaleform::GFx::Value& operator[](int index) const { return m_values[static_cast<size_t>(index)]; }

private:
    std::vector<Scaleform::GFx::Value> m_values;
};

class VScaleformValue : public VRefCounter, public VScaleformValueConst {
public:
    VScaleformValue() = default;
    explicit VScaleformValue(const Scaleform::GFx::Value& value) : VScaleformValueConst(value) {}

    Scaleform::GFx::Value& GetGFxValue() { return m_value; }
    using VScaleformValueConst::GetGFxValue;

    // Calls the named script function with the argument list (none when
    // null); false when the value is not an object, its movie is gone or the
    // function failed. The result is written on success when asked for.
    bool Invoke(const char* function, const VScaleformValueArg* args = nullptr,
                Scaleform::GFx::Value* result = nullptr);
    bool Invoke(const char* function, std::initializer_list<Scaleform::GFx::Value> args,
                Scaleform::GFx::Value* result = nullptr);
    // The same call with an array of `count` arguments.
    bool Apply(const char* function, Scaleform::GFx::Value* result, const VScaleformValueConst* args, int count);

    bool HasMember(const char* name) const { return m_value.HasMember(name); }
    // A new wrapper of the member; null when the member does not exist.
    VSmartPtr<VScaleformValue> GetMemberValue(const char* name) const;
    bool SetMember(const char* name, const Scaleform::GFx::Value& value) { return m_value.SetMember(name, value); }
    bool SetElement(unsigned index, const Scaleform::GFx::Value& value) { return m_value.SetElement(index, value); }
    // Empties the array the value holds (false when it holds none).
    bool ClearElements() { return m_value.ClearElements(); }

    bool GetDisplayInfo(VScaleformDisplayInfo& info) const { return m_value.GetDisplayInfo(&info); }
    bool SetDisplayInfo(const VScaleformDisplayInfo& info) { return m_value.SetDisplayInfo(info); }
    // Display shortcuts; false when the value is not a display object.
    bool SetDisplayVisible(bool visible);
    bool GetDisplayVisible() const;
    bool SetDisplayPosition(double x, double y);
};

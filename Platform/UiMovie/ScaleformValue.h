#pragma once
// The UI kit's script values. A value is undefined, a bool, an integer, a
// number, a narrow (UTF-8) or wide text, or a managed script object: a plain
// object, an array or a display object (a movie clip with x, y, rotation,
// alpha and visibility). Scalars and texts are held by value; managed objects
// are shared and reference-counted, so copying a value takes a reference and
// destroying it drops one.
//
// Nothing is drawn: every change a client makes to a managed object (member
// and element sets, display changes, function calls) is appended to the movie
// journal (UiMovie/UiMovieJournal.h) with the object's readable path.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <new>

#include "UiMovie/ScaleformMatrix.h"

class VScaleformDisplayInfo;

namespace Scaleform::GFx {

class Movie;
struct ValueNode;

class Value {
public:
    enum ValueType {
        VT_Undefined,
        VT_Boolean,
        VT_Int,
        VT_Number,
        VT_String,
        VT_StringW,
        VT_Object,
        VT_Array,
        VT_DisplayObject,
    };

    Value() noexcept {}
    Value(const Value& other) : m_type(other.m_type), m_scalar(other.m_scalar) { _CopyHeld(other); }
    Value(Value&& other) noexcept : m_type(other.m_type), m_scalar(other.m_scalar) { _MoveHeld(other); }
    Value& operator=(const Value& other) {
        if (this != &other) _Assign(other);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            _Release();
            m_type = other.m_type;
            m_scalar = other.m_scalar;
            _MoveHeld(other);
        }
        return *this;
    }
    ~Value() { _Release(); }
    Value(bool b) : m_type(VT_Boolean) { m_scalar.b = b; }
    // Integers that fit in 32 bits are integers; wider ones become numbers.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t>)
    Value(T v) {
        if (static_cast<long double>(v) >= -2147483648.0L && static_cast<long double>(v) <= 2147483647.0L) {
            m_type = VT_Int;
            m_scalar.i = static_cast<std::int32_t>(v);
        } else {
            m_type = VT_Number;
            m_scalar.d = static_cast<double>(v);
        }
    }
    Value(double d) : m_type(VT_Number) { m_scalar.d = d; }
    Value(float f) : m_type(VT_Number) { m_scalar.d = f; }
    // A null text is undefined.
    Value(const char* s);
    Value(const std::string& s) : m_type(VT_String), m_held(Held::Text) { new (&m_u.text) std::string(s); }
    Value(std::string&& s) : m_type(VT_String), m_held(Held::Text) { new (&m_u.text) std::string(std::move(s)); }
    Value(const wchar_t* s);
    Value(const std::wstring& s) : m_type(VT_StringW), m_held(Held::WideText) { new (&m_u.wtext) std::wstring(s); }
    Value(std::wstring&& s) : m_type(VT_StringW), m_held(Held::WideText) {
        new (&m_u.wtext) std::wstring(std::move(s));
    }

    // Makes the value this wide text (null: undefined). The room of the
    // text it held is kept, so a value reused for repeated calls allocates
    // nothing once it has held its longest text.
    void SetStringW(const wchar_t* s);
    // The same for a text of any content (nulls inside it included).
    void SetStringW(std::wstring_view s);
    // Makes the value an empty wide text with room for `units` units, so
    // that the texts it is set to later allocate nothing up to that length.
    void ReserveStringW(std::size_t units);

    ValueType GetType() const { return m_type; }
    bool IsUndefined() const { return m_type == VT_Undefined; }
    bool IsDefined() const { return m_type != VT_Undefined; }
    bool IsBool() const { return m_type == VT_Boolean; }
    bool IsInt() const { return m_type == VT_Int; }
    bool IsNumber() const { return m_type == VT_Number; }
    bool IsNumeric() const { return m_type == VT_Int || m_type == VT_Number; }
    bool IsString() const { return m_type == VT_String; }
    bool IsStringW() const { return m_type == VT_StringW; }
    bool IsAnyString() const { return m_type == VT_String || m_type == VT_StringW; }
    // True for plain objects, arrays and display objects.
    bool IsObject() const { return m_type == VT_Object || m_type == VT_Array || m_type == VT_DisplayObject; }
    bool IsArray() const { return m_type == VT_Array; }
    bool IsDisplayObject() const { return m_type == VT_DisplayObject; }

    // Scalar reads never fail: a value of another type reads as false, 0 or
    // an empty text. Numbers are truncated toward zero and saturated to the
    // integer range; NaN reads as 0.
    bool GetBool() const { return m_type == VT_Boolean && m_scalar.b; }
    std::int32_t GetInt() const;
    std::uint32_t GetUInt() const;
    double GetNumber() const;
    const std::string& GetString() const;
    const std::wstring& GetStringW() const;

    // Managed objects. Every operation answers false (or an undefined value,
    // or 0) on a value that is not a managed object or whose movie is gone.
    bool HasMember(const char* name) const;
    bool GetMember(const char* name, Value* out) const;
    bool SetMember(const char* name, const Value& value);
    // The same, taking over a temporary value (its text is not copied).
    bool SetMember(const char* name, Value&& value);
    std::uint32_t GetArraySize() const;
    bool GetElement(std::uint32_t index, Value* out) const;
    // Setting past the end grows the array (new elements are undefined).
    bool SetElement(std::uint32_t index, const Value& value);
    bool PushBack(const Value& value);
    // Empties an array (false for anything else).
    bool ClearElements();
    // Removes `count` elements from `index` on (-1: all to the end); the
    // later elements move down. False for anything but an array or an index
    // past the end.
    bool RemoveElements(std::uint32_t index, int count = -1);
    bool RemoveElement(std::uint32_t index) { return RemoveElements(index, 1); }
    // Calls the named script function of the object; the result is written
    // when the call succeeded and `result` is not null.
    bool Invoke(const char* name, Value* result, const Value* args, unsigned count) const;
    bool GetDisplayInfo(VScaleformDisplayInfo* out) const;
    bool SetDisplayInfo(const VScaleformDisplayInfo& info);
    // The display matrix of a display object (identity until set).
    bool GetDisplayMatrix(Render::Matrix2F* out) const;
    bool SetDisplayMatrix(const Render::Matrix2F& matrix);
    // Attaches a new instance of the movie's library symbol as the child
    // clip `instanceName` of this display object (at `depth`; -1 above the
    // others), with the initial member values of `init` when it is an
    // object. The new clip is written to `out`; false (and an undefined
    // `out`) when this is not a live display object, a name is empty or the
    // attach is made to fail (UiMovie::FailAttachMovie). A name attached
    // again makes a new clip that the name then refers to.
    bool AttachMovie(Value* out, const char* symbol, const char* instanceName, int depth = -1,
                     const Value* init = nullptr);
    // The movie that owns the object; null for scalars and after unloading.
    Movie* GetMovie() const;
    // True when both values are the same managed object.
    bool IsSameObject(const Value& other) const {
        return m_held == Held::Node && other.m_held == Held::Node && m_u.node && m_u.node == other.m_u.node;
    }

    // The readable form used by the journal: scalars as literals, objects of
    // the movie tree by their path, objects made by the client by their label
    // and contents.
    std::string ToJournalText() const;
    // The readable path of a managed object (empty for scalars).
    std::string GetPath() const;

private:
    friend struct ValueAccess;
    // One of: nothing, a flag, a whole number or a number (m_scalar, read
    // by m_type), a text, a wide text or an object (m_u, which m_held
    // names). Kept small, and copied and moved without a library dispatch:
    // list rows hold a value per member, and a long list holds thousands.
    union Scalar {
        bool b;
        std::int32_t i;
        double d;
    };
    enum class Held : std::uint8_t { None, Text, WideText, Node };
    union Storage {
        Storage() noexcept {}
        ~Storage() {}
        std::string text;
        std::wstring wtext;
        std::shared_ptr<ValueNode> node;
    };
    ValueType m_type = VT_Undefined;
    Held m_held = Held::None;
    Scalar m_scalar{.d = 0.0};
    Storage m_u;

    void _Release() noexcept {
        switch (m_held) {
        case Held::None: return;
        case Held::Text: m_u.text.~basic_string(); break;
        case Held::WideText: m_u.wtext.~basic_string(); break;
        case Held::Node: m_u.node.~shared_ptr(); break;
        }
        m_held = Held::None;
    }
    // Into a value that holds nothing.
    void _CopyHeld(const Value& other) {
        switch (other.m_held) {
        case Held::None: return;
        case Held::Text: new (&m_u.text) std::string(other.m_u.text); break;
        case Held::WideText: new (&m_u.wtext) std::wstring(other.m_u.wtext); break;
        case Held::Node: new (&m_u.node) std::shared_ptr<ValueNode>(other.m_u.node); break;
        }
        m_held = other.m_held;
    }
    // Into a value that holds nothing; the other keeps an emptied holding.
    void _MoveHeld(Value& other) noexcept {
        switch (other.m_held) {
        case Held::None: return;
        case Held::Text: new (&m_u.text) std::string(std::move(other.m_u.text)); break;
        case Held::WideText: new (&m_u.wtext) std::wstring(std::move(other.m_u.wtext)); break;
        case Held::Node: new (&m_u.node) std::shared_ptr<ValueNode>(std::move(other.m_u.node)); break;
        }
        m_held = other.m_held;
    }
    // A text held on both sides keeps its room.
    void _Assign(const Value& other) {
        if (m_held == other.m_held) {
            switch (m_held) {
            case Held::None: break;
            case Held::Text: m_u.text = other.m_u.text; break;
            case Held::WideText: m_u.wtext = other.m_u.wtext; break;
            case Held::Node: m_u.node = other.m_u.node; break;
            }
        } else {
            _Release();
            _CopyHeld(other);
        }
        m_type = other.m_type;
        m_scalar = other.m_scalar;
    }
};

}  // namespace Scaleform::GFx

// The display properties of a display object. A setter marks its field; only
// marked fields are applied by SetDisplayInfo.
class VScaleformDisplayInfo {
public:
    enum Field : unsigned { kX = 0x1, kY = 0x2, kRotation = 0x4, kAlpha = 0x8, kVisible = 0x10 };

    void SetX(double x) { m_fX = x, m_uFields |= kX; }
    void SetY(double y) { m_fY = y, m_uFields |= kY; }
    void SetPosition(double x, double y) { SetX(x), SetY(y); }
    void SetRotation(double degrees) { m_fRotation = degrees, m_uFields |= kRotation; }
    void SetAlpha(double percent) { m_fAlpha = percent, m_uFields |= kAlpha; }
    void SetVisible(bool visible) { m_bVisible = visible, m_uFields |= kVisible; }
    bool IsFieldSet(Field field) const { return (m_uFields & field) != 0; }
    unsigned GetFields() const { return m_uFields; }

    double GetX() const { return m_fX; }
    double GetY() const { return m_fY; }
    double GetRotation() const { return m_fRotation; }
    double GetAlpha() const { return m_fAlpha; }
    bool GetVisible() const { return m_bVisible; }

private:
    unsigned m_uFields = 0;
    double m_fX = 0.0;
    double m_fY = 0.0;
    double m_fRotation = 0.0;
    double m_fAlpha = 100.0;
    bool m_bVisible = true;
};

// Script classes of the engine's value types: hkvVec3, hkvMat3,
// hkvAlignedBBox, VColorRef, VBitmask. Each value a script holds is its own
// copy inside the userdata.
#include <cstdio>

#include "Engine/VBitmask.h"
#include "Engine/VColorRef.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMat3.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"

using namespace ScriptBind;

namespace {

// Text of a value (what __tostring answers).
struct Text {
    // Fixed buffer shared by the formatters below. The longest fixed layout is the matrix: nine %g
    // numbers of at most about 13 characters plus 24 for brackets and separators, some 141 in all,
    // so it fits in 160 with the terminator.
    char s[160];
};
// Lua copies the text when it is pushed, so the Text may die afterwards. The returned pointer is
// into the caller's Text, not into Lua's copy, and is valid just as long as that Text is.
const char* Push(lua_State* L, const Text& t) {
    lua_pushstring(L, t.s);
    return t.s;
}

// Format is a template argument rather than a runtime one, so each instance is a plain
// lua_CFunction that fits into a method row without needing an upvalue.
template <class C, void (*Format)(const C&, char*, std::size_t)>
int ToString(lua_State* L) {
    VScriptObjectRecord* rec = VScript::ToRecord(L, 1);
    void* p = nullptr;
    // The order of the tests matters: ConvertPtr runs only once there is exactly one argument and
    // it has a record. Any miss leads to the type name instead of a Lua error, so printing an odd
    // value does not stop a script.
    if (lua_gettop(L) != 1 || !rec ||
        VScript::ConvertPtr(L, 1, ScriptTypeOf<C>::Get(), &p) != VScript::ConvertResult::Ok) {
        lua_pushstring(L, VScript::TypeName(L, 1));
        return 1;
    }
    // The buffer starts uninitialised. Format has to leave it terminated within the given size,
    // because Push reads it as a C string.
    Text t;
    Format(*static_cast<C*>(p), t.s, sizeof(t.s));
    Push(L, t);
    return 1;
}

// ---- hkvVec3 ----

void FormatVec3(const hkvVec3& v, char* buf, std::size_t n) { std::snprintf(buf, n, "(%g, %g, %g)", v.x, v.y, v.z); }
// Free functions that take the value as their first parameter act as its methods. Both setters
// call an overloaded set(), and an overloaded name has no single address to hand to Method, so
// each signature gets a function of its own.
void Vec3Set(hkvVec3& v, float x, float y, float z) { v.set(x, y, z); }
void Vec3SetAll(hkvVec3& v, float all) { v.set(all); }
bool Vec3IsZero(const hkvVec3& v, float epsilon) { return v.isZero(epsilon); }
// The form without an epsilon needs its own function: a C++ function pointer carries no default
// arguments, so the choice made by isZero() has to be made in a direct call.
bool Vec3IsZeroExact(const hkvVec3& v) { return v.isZero(); }
bool Vec3IsNormalized(const hkvVec3& v, float epsilon) { return v.isNormalized(epsilon); }
bool Vec3IsNormalizedDefault(const hkvVec3& v) { return v.isNormalized(); }
hkvVec3 Vec3Neg(const hkvVec3& v) { return -v; }
// Returning by value gives the script a second, independent vector. A plain Lua assignment such as
// b = a only shares the same userdata, so a later b.x = 1 would show in a as well.
hkvVec3 Vec3Clone(const hkvVec3& v) { return v; }
float Vec3Len(const hkvVec3& v) { return v.getLength(); }
bool Vec3Eq(const hkvVec3& a, const hkvVec3& b) { return a == b; }
hkvVec3 Vec3Add(const hkvVec3& a, const hkvVec3& b) { return a + b; }
hkvVec3 Vec3Sub(const hkvVec3& a, const hkvVec3& b) { return a - b; }
hkvVec3 Vec3MulF(const hkvVec3& a, float f) { return a * f; }
// Vector times vector goes through compMul, component by component: (1,2,3) * (4,5,6) gives
// (4,10,18). For scalar and vector products scripts call dot and cross by name.
hkvVec3 Vec3MulV(const hkvVec3& a, const hkvVec3& b) { return a.compMul(b); }
hkvVec3 Vec3DivF(const hkvVec3& a, float f) { return a / f; }
hkvVec3 Vec3DivV(const hkvVec3& a, const hkvVec3& b) { return a.compDiv(b); }
// Components by index 0..2 (others read 0 and write nothing).
float Vec3GetItem(const hkvVec3& v, int i) { return i >= 0 && i < 3 ? v[i] : 0.0f; }
// Indices start at 0, unlike Lua's own arrays: z is index 2, and a write to index 3 is dropped
// without an error.
void Vec3SetItem(hkvVec3& v, int i, float value) {
    if (i >= 0 && i < 3) v[i] = value;
}
bool Vec3SetLength(hkvVec3& v, float len) { return v.setLength(len); }
// Changes the vector in place and passes on the float that normalize() returns; getNormalized is
// bound separately.
float Vec3Normalize(hkvVec3& v) { return v.normalize(); }

// A number on the left of an operator: swap it to the right.
template <lua_CFunction F>
int Commuting(lua_State* L) {
    // Lua hands the operands over in source order, so 2 * v arrives as (2, v). lua_insert moves
    // the top element to slot 1, giving (v, 2), which is why the count must be exactly two.
    // lua_type is used instead of lua_isnumber so that numeric strings such as "2" are not
    // swapped. Wrap only operators whose order does not matter: __div stays unwrapped, since 2 / v
    // is not v / 2.
    if (lua_gettop(L) == 2 && lua_type(L, 1) == LUA_TNUMBER && lua_isuserdata(L, 2)) lua_insert(L, 1);
    return F(L);
}

// Lua passes the operand twice to __len.
template <lua_CFunction F>
int Unary(lua_State* L) {
    // Cuts the stack to the single operand that a one-parameter function takes. Lua also passes a
    // dummy second operand to __unm, so that row needs this as well. Called with nothing, it pads
    // the slot with nil.
    lua_settop(L, 1);
    return F(L);
}

// Each row ties a script name to a lua_CFunction. The name appears again as the template argument
// of Method, so keep the two in step when renaming. __getitem and __setitem are not metamethods of
// Lua itself; the binding has to route indexing to them. Lua consults __eq only for two operands
// that are not already the same object.
const ScriptMethodRow kVec3Methods[] = {
    {"__tostring", ToString<hkvVec3, FormatVec3>},
    {"setZero", Method<"setZero", &hkvVec3::setZero>::Thunk},
    {"set", Overload<Method<"set", &Vec3SetAll>, Method<"set", &Vec3Set>>::Thunk},
    {"isZero", Overload<Method<"isZero", &Vec3IsZeroExact>, Method<"isZero", &Vec3IsZero>>::Thunk},
    {"isIdentical", Method<"isIdentical", &hkvVec3::isIdentical>::Thunk},
    {"isEqual", Method<"isEqual", &hkvVec3::isEqual>::Thunk},
    {"isValid", Method<"isValid", &hkvVec3::isValid>::Thunk},
    {"isNormalized",
     Overload<Method<"isNormalized", &Vec3IsNormalizedDefault>, Method<"isNormalized", &Vec3IsNormalized>>::Thunk},
    {"dot", Method<"dot", &hkvVec3::dot>::Thunk},
    {"getLength", Method<"getLength", &hkvVec3::getLength>::Thunk},
    {"getLengthSquared", Method<"getLengthSquared", &hkvVec3::getLengthSquared>::Thunk},
    {"getLengthInverse", Method<"getLengthInverse", &hkvVec3::getLengthInverse>::Thunk},
    {"normalize", Method<"normalize", &Vec3Normalize>::Thunk},
    {"getNormalized", Method<"getNormalized", &hkvVec3::getNormalized>::Thunk},
    {"normalizeIfNotZero", Method<"normalizeIfNotZero", &hkvVec3::normalizeIfNotZero>::Thunk},
    {"normalizedEnsureUnitLength", Method<"normalizedEnsureUnitLength", &hkvVec3::normalizedEnsureUnitLength>::Thunk},
    {"getDistanceTo", Method<"getDistanceTo", &hkvVec3::getDistanceTo>::Thunk},
    {"getDistanceToSquared", Method<"getDistanceToSquared", &hkvVec3::getDistanceToSquared>::Thunk},
    {"setLength", Method<"setLength", &Vec3SetLength>::Thunk},
    {"negate", Method<"negate", &hkvVec3::negate>::Thunk},
    {"setMin", Method<"setMin", &hkvVec3::setMin>::Thunk},
    {"setMax", Method<"setMax", &hkvVec3::setMax>::Thunk},
    {"clampTo", Method<"clampTo", &hkvVec3::clampTo>::Thunk},
    {"setAbs", Method<"setAbs", &hkvVec3::setAbs>::Thunk},
    {"__unm", Unary<Method<"__unm", &Vec3Neg>::Thunk>},
    {"cross", Method<"cross", &hkvVec3::cross>::Thunk},
    {"setInterpolate", Method<"setInterpolate", &hkvVec3::setInterpolate>::Thunk},
    {"getOrthogonalVector", Method<"getOrthogonalVector", &hkvVec3::getOrthogonalVector>::Thunk},
    {"reflect", Method<"reflect", &hkvVec3::reflect>::Thunk},
    {"getReflected", Method<"getReflected", &hkvVec3::getReflected>::Thunk},
    {"makeOrthogonalTo", Method<"makeOrthogonalTo", &hkvVec3::makeOrthogonalTo>::Thunk},
    {"clone", Method<"clone", &Vec3Clone>::Thunk},
    {"compMul", Method<"compMul", &hkvVec3::compMul>::Thunk},
    {"compDiv", Method<"compDiv", &hkvVec3::compDiv>::Thunk},
    {"__len", Unary<Method<"__len", &Vec3Len>::Thunk>},
    {"__eq", Method<"__eq", &Vec3Eq>::Thunk},
    {"__add", Method<"__add", &Vec3Add>::Thunk},
    {"__sub", Method<"__sub", &Vec3Sub>::Thunk},
    {"__mul", Commuting<Overload<Method<"__mul", &Vec3MulF>, Method<"__mul", &Vec3MulV>>::Thunk>},
    {"__div", Overload<Method<"__div", &Vec3DivF>, Method<"__div", &Vec3DivV>>::Thunk},
    {"__getitem", Method<"__getitem", &Vec3GetItem>::Thunk},
    {"__setitem", Method<"__setitem", &Vec3SetItem>::Thunk},
};
// Each component is bound through a pointer to member, with both a getter and a setter, so v.x can
// be read and written.
const ScriptAttributeRow kVec3Attributes[] = {
    {"x", Attribute<"x", &hkvVec3::x>::Get, Attribute<"x", &hkvVec3::x>::Set},
    {"y", Attribute<"y", &hkvVec3::y>::Get, Attribute<"y", &hkvVec3::y>::Set},
    {"z", Attribute<"z", &hkvVec3::z>::Get, Attribute<"z", &hkvVec3::z>::Set},
};

// ---- hkvMat3 ----

void FormatMat3(const hkvMat3& m, char* buf, std::size_t n) {
    // The text is grouped by the first index of getElement: the elements (0,0), (0,1), (0,2) form
    // the first bracket.
    std::snprintf(buf, n, "((%g, %g, %g), (%g, %g, %g), (%g, %g, %g))", m.getElement(0, 0), m.getElement(0, 1),
                  m.getElement(0, 2), m.getElement(1, 0), m.getElement(1, 1), m.getElement(1, 2), m.getElement(2, 0),
                  m.getElement(2, 1), m.getElement(2, 2));
}
// Supplies the call without arguments. The method table pairs it with hkvMat3::isZero itself,
// whose parameter the script then has to give; isIdentity is handled in the same way.
bool Mat3IsZero(const hkvMat3& m) { return m.isZero(); }
bool Mat3IsIdentity(const hkvMat3& m) { return m.isIdentity(); }
// The bool goes back to the script, as it does for the other setters here that return one, so a
// script can test whether the call succeeded.
bool Mat3Invert(hkvMat3& m) { return m.invert(); }
bool Mat3SetScalingFactors(hkvMat3& m, const hkvVec3& f) { return m.setScalingFactors(f); }
bool Mat3SetRotation(hkvMat3& m, const hkvVec3& axis, float degrees) { return m.setRotationMatrix(axis, degrees); }
bool Mat3LookIn(hkvMat3& m, const hkvVec3& dir, const hkvVec3& up) { return m.setLookInDirectionMatrix(dir, up); }
// The form without an up vector calls the engine with the direction alone, leaving the choice of
// up to the engine. Mat3LookIn takes it from the script.
bool Mat3LookInDefault(hkvMat3& m, const hkvVec3& dir) { return m.setLookInDirectionMatrix(dir); }
void Mat3Set(hkvMat3& m, float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    m.set(a, b, c, d, e, f, g, h, i);
}
hkvMat3 Mat3Clone(const hkvMat3& m) { return m; }
bool Mat3Eq(const hkvMat3& a, const hkvMat3& b) { return a == b; }
hkvMat3 Mat3Add(const hkvMat3& a, const hkvMat3& b) { return a + b; }
hkvMat3 Mat3Sub(const hkvMat3& a, const hkvMat3& b) { return a - b; }
hkvMat3 Mat3MulM(const hkvMat3& a, const hkvMat3& b) { return a * b; }
hkvMat3 Mat3MulF(const hkvMat3& a, float f) { return a * f; }
// The one product here that yields a vector. It serves m * v only: for v * m Lua asks the left
// operand first, and hkvVec3's __mul has just a float and a vector form, while Commuting swaps
// nothing but numbers.
hkvVec3 Mat3MulV(const hkvMat3& a, const hkvVec3& v) { return a * v; }
hkvMat3 Mat3Div(const hkvMat3& a, float f) { return a / f; }
// A single running index instead of row and column. It is passed on unchanged, so getFlat and
// setFlat decide which values count, not this layer.
float Mat3GetItem(const hkvMat3& m, int i) { return m.getFlat(i); }
void Mat3SetItem(hkvMat3& m, int i, float v) { m.setFlat(i, v); }

// __mul tells three right-hand types apart: float, vector and matrix. Commuting sits outside the
// Overload, so a number on the left is already moved to the right when the forms are tried.
const ScriptMethodRow kMat3Methods[] = {
    {"__tostring", ToString<hkvMat3, FormatMat3>},
    {"setIdentity", Method<"setIdentity", &hkvMat3::setIdentity>::Thunk},
    {"setZero", Method<"setZero", &hkvMat3::setZero>::Thunk},
    {"isZero", Overload<Method<"isZero", &Mat3IsZero>, Method<"isZero", &hkvMat3::isZero>>::Thunk},
    {"isIdentity", Overload<Method<"isIdentity", &Mat3IsIdentity>, Method<"isIdentity", &hkvMat3::isIdentity>>::Thunk},
    {"getRow", Method<"getRow", &hkvMat3::getRow>::Thunk},
    {"getColumn", Method<"getColumn", &hkvMat3::getColumn>::Thunk},
    {"getScalingFactors", Method<"getScalingFactors", &hkvMat3::getScalingFactors>::Thunk},
    {"transpose", Method<"transpose", &hkvMat3::transpose>::Thunk},
    {"getTransposed", Method<"getTransposed", &hkvMat3::getTransposed>::Thunk},
    {"invert", Method<"invert", &Mat3Invert>::Thunk},
    {"setScalingFactors", Method<"setScalingFactors", &Mat3SetScalingFactors>::Thunk},
    {"getElement", Method<"getElement", &hkvMat3::getElement>::Thunk},
    {"setElement", Method<"setElement", &hkvMat3::setElement>::Thunk},
    {"setRow", Method<"setRow", &hkvMat3::setRow>::Thunk},
    {"setColumn", Method<"setColumn", &hkvMat3::setColumn>::Thunk},
    {"setRotationMatrix", Method<"setRotationMatrix", &Mat3SetRotation>::Thunk},
    {"setLookInDirectionMatrix",
     Overload<Method<"setLookInDirectionMatrix", &Mat3LookInDefault>, Method<"setLookInDirectionMatrix", &Mat3LookIn>>::Thunk},
    {"getAxis", Method<"getAxis", &hkvMat3::getAxis>::Thunk},
    {"setAxis", Method<"setAxis", &hkvMat3::setAxis>::Thunk},
    {"setScalingMatrix", Method<"setScalingMatrix", &hkvMat3::setScalingMatrix>::Thunk},
    {"setRotationMatrixX", Method<"setRotationMatrixX", &hkvMat3::setRotationMatrixX>::Thunk},
    {"setRotationMatrixY", Method<"setRotationMatrixY", &hkvMat3::setRotationMatrixY>::Thunk},
    {"setRotationMatrixZ", Method<"setRotationMatrixZ", &hkvMat3::setRotationMatrixZ>::Thunk},
    {"isIdentical", Method<"isIdentical", &hkvMat3::isIdentical>::Thunk},
    {"isEqual", Method<"isEqual", &hkvMat3::isEqual>::Thunk},
    {"transformDirection", Method<"transformDirection", &hkvMat3::transformDirection>::Thunk},
    {"multiply", Method<"multiply", &hkvMat3::multiply>::Thunk},
    {"multiplyReverse", Method<"multiplyReverse", &hkvMat3::multiplyReverse>::Thunk},
    {"set", Method<"set", &Mat3Set>::Thunk},
    {"clone", Method<"clone", &Mat3Clone>::Thunk},
    {"__eq", Method<"__eq", &Mat3Eq>::Thunk},
    {"__add", Method<"__add", &Mat3Add>::Thunk},
    {"__sub", Method<"__sub", &Mat3Sub>::Thunk},
    {"__mul", Commuting<Overload<Method<"__mul", &Mat3MulF>, Method<"__mul", &Mat3MulV>,
                                 Method<"__mul", &Mat3MulM>>::Thunk>},
    {"__div", Method<"__div", &Mat3Div>::Thunk},
    {"__getitem", Method<"__getitem", &Mat3GetItem>::Thunk},
    {"__setitem", Method<"__setitem", &Mat3SetItem>::Thunk},
};

// ---- hkvAlignedBBox ----

void FormatBox(const hkvAlignedBBox& b, char* buf, std::size_t n) {
    // Prints the minimum corner first, then the maximum.
    std::snprintf(buf, n, "((%g, %g, %g), (%g, %g, %g))", b.m_vMin.x, b.m_vMin.y, b.m_vMin.z, b.m_vMax.x, b.m_vMax.y,
                  b.m_vMax.z);
}
// The eight corners as eight results.
int BoxGetCorners(lua_State* L) {
    // Written by hand against the Lua API because the engine fills an array, which has to become
    // several Lua results.
    void* p = nullptr;
    // lua_error does not return; it jumps out with the value on top of the stack as the error. The
    // return in front of it just keeps the compiler content.
    if (!CheckCount(L, "getCorners", 1, 1)) return lua_error(L);
    const VScript::ConvertResult r = VScript::ConvertPtr(L, 1, ScriptTypeOf<hkvAlignedBBox>::Get(), &p);
    if (r != VScript::ConvertResult::Ok) {
        // Two kinds of report: a number, string, table or other value that is neither userdata nor
        // nil gets the plain type message, while nil and userdata are reported by their conversion
        // result.
        if (!lua_isuserdata(L, 1) && !lua_isnil(L, 1)) FailType(L, "getCorners", 1, "hkvAlignedBBox *");
        else FailConversionResult(L, r, "hkvAlignedBBox_getCorners", 1, ScriptTypeOf<hkvAlignedBBox>::Get());
        return lua_error(L);
    }
    hkvVec3 corners[8];
    static_cast<hkvAlignedBBox*>(p)->getCorners(corners);
    // Each corner is copy-constructed by placement new into storage that Lua owns, so the results
    // outlive the local array. Pushing in array order makes corners[0] the first result.
    for (const hkvVec3& c : corners) new (PushValueSlot<hkvVec3>(L)->address) hkvVec3(c);
    // Must equal the number of values pushed. Lua takes the top eight and discards the box
    // argument beneath them.
    return 8;
}
bool BoxIsZero(const hkvAlignedBBox& b) { return b.isZero(); }
// expandToInclude and contains each accept a point or a box. These pairs of functions separate the
// C++ overloads, and the table joins them again under one script name.
void BoxIncludePoint(hkvAlignedBBox& b, const hkvVec3& p) { b.expandToInclude(p); }
void BoxIncludeBox(hkvAlignedBBox& b, const hkvAlignedBBox& o) { b.expandToInclude(o); }
bool BoxContainsPoint(const hkvAlignedBBox& b, const hkvVec3& p) { return b.contains(p); }
bool BoxContainsBox(const hkvAlignedBBox& b, const hkvAlignedBBox& o) { return b.contains(o); }
hkvAlignedBBox BoxClone(const hkvAlignedBBox& b) { return b; }
bool BoxEq(const hkvAlignedBBox& a, const hkvAlignedBBox& b) { return a == b; }

// getCorners is entered as a raw lua_CFunction and so does its own argument checks. The class has
// no arithmetic operators; moving and scaling go through named methods that change the box in
// place.
const ScriptMethodRow kBoxMethods[] = {
    {"getCorners", BoxGetCorners},
    {"__tostring", ToString<hkvAlignedBBox, FormatBox>},
    {"setZero", Method<"setZero", &hkvAlignedBBox::setZero>::Thunk},
    {"isZero", Overload<Method<"isZero", &BoxIsZero>, Method<"isZero", &hkvAlignedBBox::isZero>>::Thunk},
    {"setCenterAndSize", Method<"setCenterAndSize", &hkvAlignedBBox::setCenterAndSize>::Thunk},
    {"setInvalid", Method<"setInvalid", &hkvAlignedBBox::setInvalid>::Thunk},
    {"isValid", Method<"isValid", &hkvAlignedBBox::isValid>::Thunk},
    {"expandToInclude", Overload<Method<"expandToInclude", &BoxIncludePoint>, Method<"expandToInclude", &BoxIncludeBox>>::Thunk},
    {"translate", Method<"translate", &hkvAlignedBBox::translate>::Thunk},
    {"scaleFromCenter", Method<"scaleFromCenter", &hkvAlignedBBox::scaleFromCenter>::Thunk},
    {"scaleFromOrigin", Method<"scaleFromOrigin", &hkvAlignedBBox::scaleFromOrigin>::Thunk},
    {"addBoundary", Method<"addBoundary", &hkvAlignedBBox::addBoundary>::Thunk},
    {"expandToCube", Method<"expandToCube", &hkvAlignedBBox::expandToCube>::Thunk},
    {"isIdentical", Method<"isIdentical", &hkvAlignedBBox::isIdentical>::Thunk},
    {"isEqual", Method<"isEqual", &hkvAlignedBBox::isEqual>::Thunk},
    {"getCenter", Method<"getCenter", &hkvAlignedBBox::getCenter>::Thunk},
    {"getSizeX", Method<"getSizeX", &hkvAlignedBBox::getSizeX>::Thunk},
    {"getSizeY", Method<"getSizeY", &hkvAlignedBBox::getSizeY>::Thunk},
    {"getSizeZ", Method<"getSizeZ", &hkvAlignedBBox::getSizeZ>::Thunk},
    {"contains", Overload<Method<"contains", &BoxContainsPoint>, Method<"contains", &BoxContainsBox>>::Thunk},
    {"overlaps", Method<"overlaps", &hkvAlignedBBox::overlaps>::Thunk},
    {"getDistanceToSquared", Method<"getDistanceToSquared", &hkvAlignedBBox::getDistanceToSquared>::Thunk},
    {"getDistanceTo", Method<"getDistanceTo", &hkvAlignedBBox::getDistanceTo>::Thunk},
    {"getClampedPosition", Method<"getClampedPosition", &hkvAlignedBBox::getClampedPosition>::Thunk},
    {"set", Method<"set", &hkvAlignedBBox::set>::Thunk},
    {"clone", Method<"clone", &BoxClone>::Thunk},
    {"__eq", Method<"__eq", &BoxEq>::Thunk},
};
// The two corners are bound separately, so a script that sets one leaves the other as it was.
const ScriptAttributeRow kBoxAttributes[] = {
    {"m_vMin", Attribute<"m_vMin", &hkvAlignedBBox::m_vMin>::Get, Attribute<"m_vMin", &hkvAlignedBBox::m_vMin>::Set},
    {"m_vMax", Attribute<"m_vMax", &hkvAlignedBBox::m_vMax>::Get, Attribute<"m_vMax", &hkvAlignedBBox::m_vMax>::Set},
};

// ---- VColorRef ----

void FormatColor(const VColorRef& c, char* buf, std::size_t n) { std::snprintf(buf, n, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a); }
bool ColorEq(const VColorRef& a, const VColorRef& b) { return a == b; }
VColorRef ColorAdd(const VColorRef& a, const VColorRef& b) { return a + b; }
VColorRef ColorSub(const VColorRef& a, const VColorRef& b) { return a - b; }
// Colour times colour. The table tries it after ColorMulF, and through Commuting both c * 0.5 and
// 0.5 * c reach the float form.
VColorRef ColorMulC(const VColorRef& a, const VColorRef& b) { return a * b; }
VColorRef ColorMulF(const VColorRef& a, float f) { return a * f; }
VColorRef ColorClone(const VColorRef& c) { return c; }
void ColorClear(VColorRef& c) { c.Clear(); }

// Script names are case-sensitive and follow the engine class: Clone here and in VBitmask, but
// clone in the vector, matrix and box classes.
const ScriptMethodRow kColorMethods[] = {
    {"__tostring", ToString<VColorRef, FormatColor>},
    {"Clear", Method<"Clear", &ColorClear>::Thunk},
    {"SetRGBA", Method<"SetRGBA", &VColorRef::SetRGBA>::Thunk},
    {"SetRGB", Method<"SetRGB", &VColorRef::SetRGB>::Thunk},
    {"__eq", Method<"__eq", &ColorEq>::Thunk},
    {"__add", Method<"__add", &ColorAdd>::Thunk},
    {"__sub", Method<"__sub", &ColorSub>::Thunk},
    {"__mul", Commuting<Overload<Method<"__mul", &ColorMulF>, Method<"__mul", &ColorMulC>>::Thunk>},
    {"IsZero", Method<"IsZero", &VColorRef::IsZero>::Thunk},
    {"IsBlack", Method<"IsBlack", &VColorRef::IsBlack>::Thunk},
    {"GetIntensity", Method<"GetIntensity", &VColorRef::GetIntensity>::Thunk},
    {"Lerp", Method<"Lerp", &VColorRef::Lerp>::Thunk},
    {"Clone", Method<"Clone", &ColorClone>::Thunk},
};
const ScriptAttributeRow kColorAttributes[] = {
    {"r", Attribute<"r", &VColorRef::r>::Get, Attribute<"r", &VColorRef::r>::Set},
    {"g", Attribute<"g", &VColorRef::g>::Get, Attribute<"g", &VColorRef::g>::Set},
    {"b", Attribute<"b", &VColorRef::b>::Get, Attribute<"b", &VColorRef::b>::Set},
    {"a", Attribute<"a", &VColorRef::a>::Get, Attribute<"a", &VColorRef::a>::Set},
};

// ---- VBitmask ----

void FormatBitmask(const VBitmask& b, char* buf, std::size_t n) {
    // snprintf returns the length of the text, which is the position where the next piece is
    // appended. A negative result signals failure and stops all further appending through the len
    // > 0 tests.
    int len = std::snprintf(buf, n, "VBitmask(%d:", b.GetSize());
    // The word count rounds up: 33 bits give (33 + 31) / 32 = 2 words, and 0 bits give none. Each
    // word adds 9 characters, a space and eight hex digits, and the tenth is for the terminator.
    // With the 160-byte buffer, 16 words fit after a three-digit size, so a longer mask shows its
    // first words only, though the size in front is still the full one.
    for (int w = 0; w < (b.GetSize() + 31) / 32 && len > 0 && static_cast<std::size_t>(len) + 10 < n; ++w)
        len += std::snprintf(buf + len, n - static_cast<std::size_t>(len), " %08x", b.Get(w));
    // Needs room for the bracket and the terminator. With 512 bits the text is 13 + 16 * 9 = 157
    // long, and 157 + 2 < 160 still admits the bracket.
    if (len > 0 && static_cast<std::size_t>(len) + 2 < n) std::snprintf(buf + len, n - static_cast<std::size_t>(len), ")");
}
// Clear without an argument empties the whole mask, with one it clears a single bit. A script that
// leaves out the index therefore gets the wider effect, not an error.
void BitmaskClearAll(VBitmask& b) { b.Clear(); }
void BitmaskClearBit(VBitmask& b, int bit) { b.Clear(bit); }
bool BitmaskEq(const VBitmask& a, const VBitmask& b) { return a == b; }
VBitmask BitmaskClone(const VBitmask& b) { return b; }
// Bits by index: a bitmask[i] reads as a boolean and is set from one.
bool BitmaskGetItem(const VBitmask& b, int bit) { return b.IsSet(bit); }
// Both branches are run for their effect only; the result of the conditional expression is unused.
void BitmaskSetItem(VBitmask& b, int bit, bool on) { on ? b.Set(bit) : b.Clear(bit); }

// Mind the two kinds of index: IsSet, Set and Clear count bits, while Get counts 32-bit words, as
// FormatBitmask uses it. Bit 40 lies in the word Get(1).
const ScriptMethodRow kBitmaskMethods[] = {
    {"__tostring", ToString<VBitmask, FormatBitmask>},
    {"Set", Method<"Set", &VBitmask::Set>::Thunk},
    {"Clear", Overload<Method<"Clear", &BitmaskClearAll>, Method<"Clear", &BitmaskClearBit>>::Thunk},
    {"IsSet", Method<"IsSet", &VBitmask::IsSet>::Thunk},
    {"Get", Method<"Get", &VBitmask::Get>::Thunk},
    {"__setitem", Method<"__setitem", &BitmaskSetItem>::Thunk},
    {"__getitem", Method<"__getitem", &BitmaskGetItem>::Thunk},
    {"__eq", Method<"__eq", &BitmaskEq>::Thunk},
    {"Clone", Method<"Clone", &BitmaskClone>::Thunk},
};

}  // namespace

// Expands to two initialisers, the table and its row count, so the count follows when rows are
// added. It has to be given the array itself: on a pointer the sizeof division would yield a wrong
// number.
#define QM_ROWS(ROWS) ROWS, sizeof(ROWS) / sizeof(ROWS[0])

// The fields are filled by position, so each table must be followed by its own count, and an
// absent one by nullptr, 0. The object has external linkage, unlike the tables, which are private
// to this file but live as long as the program. Scripts build a vector from no arguments or from
// three floats.
ScriptClass g_scriptClass_hkvVec3{
    "hkvVec3", nullptr,
    Overload<Constructor<hkvVec3>, Constructor<hkvVec3, float, float, float>>::Thunk,
    nullptr, QM_ROWS(kVec3Methods), QM_ROWS(kVec3Attributes), nullptr, 0};
// Has no attributes, hence the nullptr, 0 pair after the methods. The constructor takes no
// arguments; a script fills the matrix afterwards, for example with set and its nine floats.
ScriptClass g_scriptClass_hkvMat3{"hkvMat3", nullptr, Constructor<hkvMat3>::Thunk, nullptr, QM_ROWS(kMat3Methods),
                                  nullptr, 0, nullptr, 0};
ScriptClass g_scriptClass_hkvAlignedBBox{
    "hkvAlignedBBox", nullptr,
    Overload<Constructor<hkvAlignedBBox>, Constructor<hkvAlignedBBox, const hkvVec3&, const hkvVec3&>>::Thunk, nullptr,
    QM_ROWS(kBoxMethods), QM_ROWS(kBoxAttributes), nullptr, 0};
// Channels are unsigned char, so each ranges from 0 to 255. A colour is built from no channels,
// from three, or from four with a as the last.
ScriptClass g_scriptClass_VColorRef{
    "VColorRef", nullptr,
    Overload<Constructor<VColorRef>, Constructor<VColorRef, unsigned char, unsigned char, unsigned char>,
             Constructor<VColorRef, unsigned char, unsigned char, unsigned char, unsigned char>>::Thunk,
    nullptr, QM_ROWS(kColorMethods), QM_ROWS(kColorAttributes), nullptr, 0};
// The forms differ in argument count alone: none, an int, or an int and a bool. There are no
// attributes; bits are reached through methods and indexing.
ScriptClass g_scriptClass_VBitmask{
    "VBitmask", nullptr, Overload<Constructor<VBitmask>, Constructor<VBitmask, int>, Constructor<VBitmask, int, bool>>::Thunk,
    nullptr, QM_ROWS(kBitmaskMethods), nullptr, 0, nullptr, 0};

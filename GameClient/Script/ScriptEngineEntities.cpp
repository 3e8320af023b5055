// Script classes of the engine's object hierarchy: VTypedObject,
// VisTypedEngineObject_cl, VisObjectKey_cl, VisObject3D_cl and
// VisBaseEntity_cl. Scripts never own these objects; every wrapper is
// resolved against the live object on each use.
#include <cmath>
#include <cstdio>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisObjectComponent.h"
#include "Engine/hkvMat3.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"

using namespace ScriptBind;

namespace {

// Builds the method tables and class records through which Lua scripts reach typed engine objects,
// their components, keys, placement and entity settings. A script call enters through a table row,
// usually a Method thunk, and lands either in a small adapter function or directly on an engine
// member. The adapters keep no state of their own: results are read or computed from the engine
// object on each call. The placement adapters share one rotation convention, set by RotationOf,
// which SetRotationMatrix and SetDirection invert. The class records at the end tie each table to
// its base classes, so they need the tables defined first.
constexpr float kDegrees = 57.29577951308232f;

// "<engine class>: <object key>" for 3-D objects, the engine class alone
// otherwise; a gone object reads as its type name.
int TypedToString(lua_State* L) {
    void* p = nullptr;
    // Three cases end here: no argument at all, an argument that does not convert, and a
    // conversion that succeeds but yields a null pointer. They return a text instead of raising an
    // error, so printing a stale wrapper does not stop the script.
    if (lua_gettop(L) < 1 ||
        VScript::ConvertPtr(L, 1, ScriptTypeOf<VTypedObject>::Get(), &p) != VScript::ConvertResult::Ok || !p) {
        lua_pushstring(L, VScript::TypeName(L, 1));
        return 1;
    }
    // The cast from void* must name the same type that ConvertPtr was asked for above; casting
    // straight to a derived class here could give a wrong address.
    const auto* object = static_cast<const VTypedObject*>(p);
    // A null class name is replaced because "%s" must not receive a null pointer, and
    // lua_pushstring would push nil for it instead of a string.
    const char* cls = object->GetTypeId()->m_lpszClassName ? object->GetTypeId()->m_lpszClassName : "?";
    // static_cast does not check the type at run time, so IsOfType has to confirm it first. The
    // test looks at the live object, not at the type of the wrapper, so an entity held as a plain
    // VTypedObject still prints its key.
    const auto* object3D = object->IsOfType(V_RUNTIME_CLASS(VisObject3D_cl)) ? static_cast<const VisObject3D_cl*>(object) : nullptr;
    // An empty key falls through to the class name alone, so no text ends in a bare colon.
    if (object3D && object3D->GetObjectKey()[0]) {
        char text[160];
        // The key is cut to 120 characters. With the separator and the terminating zero that
        // leaves 37 of the 160 bytes for the class name; snprintf cuts off whatever still does not
        // fit.
        std::snprintf(text, sizeof(text), "%s: %.120s", cls, object3D->GetObjectKey());
        lua_pushstring(L, text);
    } else {
        lua_pushstring(L, cls);
    }
    return 1;
}

// ---- VTypedObject ----

const char* TypedGetType(const VTypedObject& o) { return o.GetTypeId()->m_lpszClassName; }
// Equality is identity of the engine object, compared by address, so two separate wrappers of one
// object are equal, while two objects with the same class and key are not.
bool TypedEq(const VTypedObject* a, const VTypedObject* b) { return a == b; }
// Typed objects of this engine carry no property lists: nothing to read or set.
int TypedGetNumProperties(const VTypedObject&) { return 0; }
const char* TypedGetProperty(const VTypedObject&, const char*) { return nullptr; }
const char* TypedGetPropertyType(const VTypedObject&, const char*) { return nullptr; }
// The false result tells the caller that nothing was stored, whatever name and value were given.
bool TypedSetProperty(VTypedObject&, const char*, const char*) { return false; }
// Written as a plain Lua C function because it returns a table, so it checks its argument count
// and type by hand. The pointer serves only that check and is not read afterwards.
int TypedGetProperties(lua_State* L) {
    void* p = nullptr;
    // lua_error does not return, so the conversion below runs only once the count check has
    // passed.
    if (!CheckCount(L, "GetProperties", 1, 1)) return lua_error(L);
    const VScript::ConvertResult r = VScript::ConvertPtr(L, 1, ScriptTypeOf<VTypedObject>::Get(), &p);
    if (r != VScript::ConvertResult::Ok) {
        // An argument that is neither userdata nor nil gets a plain wrong-type message naming the
        // expected type. For userdata or nil the message depends on the conversion result, so r
        // has to be passed along.
        if (!IsUserdataOrNil(L, 1)) FailType(L, "GetProperties", 1, "VTypedObject *");
        else FailConversionResult(L, r, "VTypedObject_GetProperties", 1, ScriptTypeOf<VTypedObject>::Get());
        return lua_error(L);
    }
    // Each call creates a new empty table, so a script may fill or change it without affecting
    // later calls.
    lua_newtable(L);
    return 1;
}

// The first string of a row is the name bound for scripts. TypedToString and TypedGetProperties
// work on the Lua stack themselves and stand in their rows directly; the other functions take C++
// arguments and need a Method thunk around them.
const ScriptMethodRow kTypedMethods[] = {
    {"__tostring", TypedToString},
    {"SetProperty", Method<"SetProperty", &TypedSetProperty>::Thunk},
    {"GetProperty", Method<"GetProperty", &TypedGetProperty>::Thunk},
    {"GetProperties", TypedGetProperties},
    {"GetType", Method<"GetType", &TypedGetType>::Thunk},
    {"GetPropertyType", Method<"GetPropertyType", &TypedGetPropertyType>::Thunk},
    {"__eq", Method<"__eq", &TypedEq>::Thunk},
    {"GetNumProperties", Method<"GetNumProperties", &TypedGetNumProperties>::Thunk},
};

// ---- VisTypedEngineObject_cl ----

// Components by engine class name: the exact class, or the class and every
// class derived from it.
IVObjectComponent* ComponentOfType(const VisTypedEngineObject_cl& o, const char* className) {
    // The null test comes before the lookup, and an unknown class gives a null type. Both end in a
    // null result, so a misspelt name looks the same to the caller as a missing component.
    const VType* type = className ? VTypeManager::FindType(className) : nullptr;
    if (!type) return nullptr;
    // Type pointers are compared directly, so a component of a derived class does not match. With
    // several components of the class, the first in the order of Components() is returned.
    for (IVObjectComponent* c : o.Components())
        if (c->GetTypeId() == type) return c;
    return nullptr;
}
IVObjectComponent* ComponentOfBaseType(const VisTypedEngineObject_cl& o, const char* className) {
    const VType* type = className ? VTypeManager::FindType(className) : nullptr;
    // The names cross over here: the engine's GetComponentOfType serves the script's
    // GetComponentOfBaseType, while the script method named GetComponentOfType uses the exact
    // search above.
    return type ? o.GetComponentOfType(type) : nullptr;
}
// A new component of the named class, attached; nil when the class is
// unknown, cannot be created by name or is no component.
IVObjectComponent* AddComponentOfType(VisTypedEngineObject_cl& o, const char* className) {
    VTypedObject* made = className ? VTypeManager::CreateObject(className) : nullptr;
    if (!made) return nullptr;
    // CreateObject can build typed objects of other kinds too, so the type is tested before the
    // cast. Naming an entity class, for example, creates the object, fails this test, deletes it
    // and returns null.
    if (!made->IsOfType(V_RUNTIME_CLASS(IVObjectComponent))) {
        delete made;
        return nullptr;
    }
    auto* component = static_cast<IVObjectComponent*>(made);
    // Until the attach succeeds the new component belongs to this function, so a refusal must
    // delete it or it would leak. After success it must not be deleted here, since the object now
    // holds it.
    if (!o.AddComponent(component)) {
        delete component;
        return nullptr;
    }
    return component;
}
bool AddComponent(VisTypedEngineObject_cl& o, IVObjectComponent* c) { return o.AddComponent(c); }
bool RemoveComponent(VisTypedEngineObject_cl& o, IVObjectComponent* c) { return o.RemoveComponent(c); }
// Removes at most one component per call: the first whose class matches exactly. With two
// components of the same class, a second call is needed for the other one. False means that none
// was found or that the engine refused.
bool RemoveComponentOfType(VisTypedEngineObject_cl& o, const char* className) {
    IVObjectComponent* c = ComponentOfType(o, className);
    // The short circuit keeps a null component from reaching RemoveComponent.
    return c && o.RemoveComponent(c);
}

// Rows that name an engine member directly need no adapter; the local functions are there where a
// class name must first be resolved or a call is forwarded. The row AddComponentOfType creates a
// component, while AddComponent attaches one the script already holds.
const ScriptMethodRow kEngineObjectMethods[] = {
    {"__tostring", TypedToString},
    {"GetComponentOfType", Method<"GetComponentOfType", &ComponentOfType>::Thunk},
    {"GetComponentOfBaseType", Method<"GetComponentOfBaseType", &ComponentOfBaseType>::Thunk},
    {"AddTriggerTarget", Method<"AddTriggerTarget", &VisTypedEngineObject_cl::AddTriggerTarget>::Thunk},
    {"AddTriggerSource", Method<"AddTriggerSource", &VisTypedEngineObject_cl::AddTriggerSource>::Thunk},
    {"AddTransitionStateMachine",
     Method<"AddTransitionStateMachine", &VisTypedEngineObject_cl::AddTransitionStateMachine>::Thunk},
    {"AddAnimation", Method<"AddAnimation", &VisTypedEngineObject_cl::AddAnimation>::Thunk},
    {"AddComponentOfType", Method<"AddComponentOfType", &AddComponentOfType>::Thunk},
    {"AddComponent", Method<"AddComponent", &AddComponent>::Thunk},
    {"RemoveComponent", Method<"RemoveComponent", &RemoveComponent>::Thunk},
    {"RemoveComponentOfType", Method<"RemoveComponentOfType", &RemoveComponentOfType>::Thunk},
    {"RemoveAllComponents", Method<"RemoveAllComponents", &VisTypedEngineObject_cl::RemoveAllComponents>::Thunk},
};

// ---- VisObjectKey_cl ----

void KeySet(VisObjectKey_cl& k, const char* key) { k.SetObjectKey(key); }
const char* KeyGet(const VisObjectKey_cl& k) { return k.GetObjectKey(); }
bool KeyHas(const VisObjectKey_cl& k, const char* key) { return k.HasObjectKey(key); }

// There is no TypedToString row here: that function converts its argument to VTypedObject, and
// this class is registered without any base.
const ScriptMethodRow kKeyMethods[] = {
    {"SetKey", Method<"SetKey", &KeySet>::Thunk},
    {"GetKey", Method<"GetKey", &KeyGet>::Thunk},
    {"HasKey", Method<"HasKey", &KeyHas>::Thunk},
};

// ---- VisObject3D_cl ----
// Orientation is (yaw, pitch, roll) in degrees: yaw about the up axis (z),
// pitch about y, roll about x; the object looks along its x axis.

hkvMat3 RotationOf(const hkvVec3& ypr) {
    // The vector's members do not match the axes by letter: x holds the turn about z, y the turn
    // about y, and z the turn about x.
    hkvMat3 yaw, pitch, roll;
    yaw.setRotationMatrixZ(ypr.x);
    pitch.setRotationMatrixY(ypr.y);
    roll.setRotationMatrixX(ypr.z);
    // Applied to a vector, the product rolls first, then pitches, then yaws. SetRotationMatrix
    // reads its angles from exactly this order; changing it here without changing the formulas
    // there would break the round trip.
    return yaw * pitch * roll;
}
// The angles of a rotation matrix built as RotationOf builds it; a matrix
// with invalid numbers changes nothing.
void SetRotationMatrix(VisObject3D_cl& o, const hkvMat3& m) {
    // In the product yaw * pitch * roll, element (2, 0) is minus the sine of the pitch.
    const float s = -m.getElement(2, 0);
    // Rounding can push the sine slightly past 1, such as 1.0000001, for which asin gives NaN; the
    // clamp turns that into 90 degrees. A NaN input fails both comparisons, passes through and is
    // caught by the validity test below.
    const float pitch = std::asin(s < -1.0f ? -1.0f : s > 1.0f ? 1.0f : s);
    // Both elements carry the cosine of the pitch as a common factor, which cancels in atan2; the
    // roll below works the same way. Since asin keeps the pitch within -90 to 90 degrees, that
    // factor is not negative and the quadrants come out right.
    const float yaw = std::atan2(m.getElement(1, 0), m.getElement(0, 0));
    const float roll = std::atan2(m.getElement(2, 1), m.getElement(2, 2));
    // The angles can differ from those that built the matrix while the rotation is the same: (0,
    // 120, 0) comes back with pitch 60 and with yaw and roll at half a turn each.
    const hkvVec3 ypr(yaw * kDegrees, pitch * kDegrees, roll * kDegrees);
    // This test stands before both setters, so a bad matrix leaves the Euler flag as well as the
    // orientation untouched.
    if (!ypr.isValid()) return;
    o.SetOrientation(ypr);
    o.SetUseEulerAngles(false);
}
hkvMat3 GetRotationMatrix(const VisObject3D_cl& o) { return RotationOf(o.GetOrientation()); }
// For a rotation the transpose is the inverse, so this matrix takes world directions into the
// object's frame.
hkvMat3 GetTransposedRotationMatrix(const VisObject3D_cl& o) { return RotationOf(o.GetOrientation()).getTransposed(); }
hkvVec3 GetObjDir(const VisObject3D_cl& o) { return RotationOf(o.GetOrientation()) * hkvVec3(1, 0, 0); }
// With x ahead and z up, y points to the left, so right is minus y. At yaw 90 the object looks
// along (0, 1, 0) and its right is (1, 0, 0).
hkvVec3 GetObjDirRight(const VisObject3D_cl& o) { return RotationOf(o.GetOrientation()) * hkvVec3(0, -1, 0); }
hkvVec3 GetObjDirUp(const VisObject3D_cl& o) { return RotationOf(o.GetOrientation()) * hkvVec3(0, 0, 1); }
// Turns the object to look along the direction (roll kept); a zero or
// invalid direction changes nothing.
void SetDirection(VisObject3D_cl& o, const hkvVec3& d) {
    // Without the zero test, atan2(0, 0) would give 0 for both angles and quietly turn the object
    // to face along x.
    if (!d.isValid() || d.isZero()) return;
    const float yaw = std::atan2(d.y, d.x) * kDegrees;
    // Only the ratio of the components counts, so the direction need not be normalised. Looking up
    // is a negative pitch: (1, 0, 1) gives yaw 0 and pitch -45. For a straight vertical direction
    // both yaw inputs are zero, so the yaw becomes 0 rather than keeping its old value.
    const float pitch = std::atan2(-d.z, std::sqrt(d.x * d.x + d.y * d.y)) * kDegrees;
    // The Euler flag is left as it was; of the local functions only SetOrientationV and
    // SetRotationMatrix write it.
    o.SetOrientation(yaw, pitch, o.GetOrientation().z);
}
// A world point in the object's own frame.
hkvVec3 TransformToObjectSpace(const VisObject3D_cl& o, const hkvVec3& world) {
    // The position is subtracted before the inverse rotation, since the object turns about its own
    // position. For an object at (10, 0, 0) with yaw 90, the world point (10, 5, 0) becomes (5, 0,
    // 0): five units straight ahead.
    return RotationOf(o.GetOrientation()).getTransposed() * (world - o.GetPosition());
}
hkvVec3 GetPosition(const VisObject3D_cl& o) { return o.GetPosition(); }
// The V form takes one vector and the F form separate floats. They are separate functions so that
// Overload can join both under a single script name.
void SetPositionV(VisObject3D_cl& o, const hkvVec3& p) { o.SetPosition(p); }
void SetPositionF(VisObject3D_cl& o, float x, float y, float z) { o.SetPosition(x, y, z); }
void IncPositionV(VisObject3D_cl& o, const hkvVec3& d) { o.IncPosition(d); }
void IncPositionF(VisObject3D_cl& o, float x, float y, float z) { o.IncPosition(hkvVec3(x, y, z)); }
hkvVec3 GetOrientation(const VisObject3D_cl& o) { return o.GetOrientation(); }
// Shared by both script forms of SetOrientation, so the angles and the Euler flag are set together
// whichever form is called.
void SetOrientationV(VisObject3D_cl& o, const hkvVec3& ypr) {
    o.SetOrientation(ypr);
    o.SetUseEulerAngles(true);
}
void SetOrientationF(VisObject3D_cl& o, float yaw, float pitch, float roll) {
    SetOrientationV(o, hkvVec3(yaw, pitch, roll));
}
// Angles are added component by component; the rotations are not multiplied together. No wrapping
// is done here, so yaw 350 plus 20 is passed on as 370.
void IncOrientationV(VisObject3D_cl& o, const hkvVec3& d) { o.SetOrientation(o.GetOrientation() + d); }
void IncOrientationF(VisObject3D_cl& o, float yaw, float pitch, float roll) {
    o.SetOrientation(o.GetOrientation() + hkvVec3(yaw, pitch, roll));
}
// The offset to the parent (the world position without one).
hkvVec3 GetLocalPosition(const VisObject3D_cl& o) {
    // The offset is a plain difference along the world axes; the parent's rotation does not enter
    // it. With the parent at (10, 0, 0) and the object at (12, 3, 0) the result is (2, 3, 0).
    return o.GetParent() ? o.GetPosition() - o.GetParent()->GetPosition() : o.GetPosition();
}
void SetLocalPosition(VisObject3D_cl& o, const hkvVec3& p) {
    // The exact inverse of GetLocalPosition, and the two must stay so: writing back a value just
    // read leaves the object where it was, apart from rounding.
    o.SetPosition(o.GetParent() ? o.GetParent()->GetPosition() + p : p);
}
void AttachToParent(VisObject3D_cl& o, VisObject3D_cl* parent) { o.AttachToParent(parent); }
VisObject3D_cl* GetParent(const VisObject3D_cl& o) { return o.GetParent(); }
hkvVec3 GetLocalOrientation(const VisObject3D_cl& o) { return o.GetLocalOrientation(); }
hkvVec3 GetRotationDelta(const VisObject3D_cl& o) { return o.GetRotationDelta(); }
bool HasRotationDelta(const VisObject3D_cl& o) { return !o.GetRotationDelta().isZero(); }
VisObject3D_cl* GetChild(const VisObject3D_cl& o, int index) { return o.GetChild(index); }

// GetDirection and GetObjDir are bound to the same function and return a direction of length one.
// After SetDirection with (0, 3, 0) they give (0, 1, 0), up to rounding.
const ScriptMethodRow kObject3DMethods[] = {
    {"__tostring", TypedToString},
    {"GetParent", Method<"GetParent", &GetParent>::Thunk},
    {"GetChild", Method<"GetChild", &GetChild>::Thunk},
    {"GetPosition", Method<"GetPosition", &GetPosition>::Thunk},
    {"SetPosition", Overload<Method<"SetPosition", &SetPositionV>, Method<"SetPosition", &SetPositionF>>::Thunk},
    {"IncPosition", Overload<Method<"IncPosition", &IncPositionV>, Method<"IncPosition", &IncPositionF>>::Thunk},
    {"TransformToObjectSpace", Method<"TransformToObjectSpace", &TransformToObjectSpace>::Thunk},
    {"SetOrientation",
     Overload<Method<"SetOrientation", &SetOrientationV>, Method<"SetOrientation", &SetOrientationF>>::Thunk},
    {"IncOrientation",
     Overload<Method<"IncOrientation", &IncOrientationV>, Method<"IncOrientation", &IncOrientationF>>::Thunk},
    {"GetOrientation", Method<"GetOrientation", &GetOrientation>::Thunk},
    {"GetRotationMatrix", Method<"GetRotationMatrix", &GetRotationMatrix>::Thunk},
    {"GetTransposedRotationMatrix", Method<"GetTransposedRotationMatrix", &GetTransposedRotationMatrix>::Thunk},
    {"GetDirection", Method<"GetDirection", &GetObjDir>::Thunk},
    {"SetDirection", Method<"SetDirection", &SetDirection>::Thunk},
    {"AttachToParent", Method<"AttachToParent", &AttachToParent>::Thunk},
    {"DetachFromParent", Method<"DetachFromParent", &VisObject3D_cl::DetachFromParent>::Thunk},
    {"GetNumChildren", Method<"GetNumChildren", &VisObject3D_cl::GetNumChildren>::Thunk},
    {"SetLocalPosition", Method<"SetLocalPosition", &SetLocalPosition>::Thunk},
    {"GetLocalPosition", Method<"GetLocalPosition", &GetLocalPosition>::Thunk},
    {"SetUseEulerAngles", Method<"SetUseEulerAngles", &VisObject3D_cl::SetUseEulerAngles>::Thunk},
    {"GetUseEulerAngles", Method<"GetUseEulerAngles", &VisObject3D_cl::GetUseEulerAngles>::Thunk},
    {"SetRotationMatrix", Method<"SetRotationMatrix", &SetRotationMatrix>::Thunk},
    {"SetLocalOrientation", Method<"SetLocalOrientation", &VisObject3D_cl::SetLocalOrientation>::Thunk},
    {"GetLocalOrientation", Method<"GetLocalOrientation", &GetLocalOrientation>::Thunk},
    {"ResetLocalTransformation",
     Method<"ResetLocalTransformation", &VisObject3D_cl::ResetLocalTransformation>::Thunk},
    {"HasRotationDelta", Method<"HasRotationDelta", &HasRotationDelta>::Thunk},
    {"GetRotationDelta", Method<"GetRotationDelta", &GetRotationDelta>::Thunk},
    {"SetRotationDelta", Method<"SetRotationDelta", &VisObject3D_cl::SetRotationDelta>::Thunk},
    {"IncRotationDelta", Method<"IncRotationDelta", &VisObject3D_cl::IncRotationDelta>::Thunk},
    {"ResetRotationDelta", Method<"ResetRotationDelta", &VisObject3D_cl::ResetRotationDelta>::Thunk},
    {"GetObjDir", Method<"GetObjDir", &GetObjDir>::Thunk},
    {"GetObjDir_Right", Method<"GetObjDir_Right", &GetObjDirRight>::Thunk},
    {"GetObjDir_Up", Method<"GetObjDir_Up", &GetObjDirUp>::Thunk},
};

// ---- VisBaseEntity_cl ----

// Takes the entity out of the engine; the engine frees it at the end of the
// frame, after which wrappers of it no longer resolve.
void EntityRemove(VisBaseEntity_cl* e) {
    // The object still exists between its removal and the end of the frame, so a script can call
    // Remove on it twice; the IsRemoved test turns the second call into a no-op.
    if (e && !e->IsRemoved()) VisGame_cl::RemoveEntity(e);
}
VDynamicMesh* EntityGetMesh(const VisBaseEntity_cl& e) { return e.GetMesh(); }
bool EntityHasMesh(const VisBaseEntity_cl& e) { return e.GetMesh() != nullptr; }
// The whole mask is overwritten and the earlier one is not remembered. A mask of 0x3 that is
// hidden and then shown again comes back with all 32 bits set.
void EntitySetVisible(VisBaseEntity_cl& e, bool on) { e.SetVisibleBitmask(on ? 0xFFFFFFFFu : 0u); }
// One set bit is enough, so a mask of 0x4 counts as visible even though SetVisible itself writes
// only all bits or none.
bool EntityIsVisible(const VisBaseEntity_cl& e) { return e.GetVisibleBitmask() != 0; }
void EntitySetScaling(VisBaseEntity_cl& e, const hkvVec3& s) { e.SetScaling(s); }
// Scales all three axes alike: 2 becomes (2, 2, 2). Scripts reach both forms as SetScaling.
void EntitySetScalingF(VisBaseEntity_cl& e, float s) { e.SetScaling(hkvVec3(s, s, s)); }
hkvVec3 EntityGetScaling(const VisBaseEntity_cl& e) { return e.GetScaling(); }
// The movement asked for this frame (world space): the part asked for
// ("User") and the animation's part; the whole delta is their sum.
void EntitySetMotionDelta(VisBaseEntity_cl& e, const hkvVec3& d) { e.SetMotionDeltaWorldSpace(d); }
void EntityIncMotionDelta(VisBaseEntity_cl& e, const hkvVec3& d) { e.IncMotionDeltaWorldSpace(d); }
void EntitySetMotionDeltaAnim(VisBaseEntity_cl& e, const hkvVec3& d) { e.SetMotionDeltaAnim(d); }
// A user part of (1, 0, 0) and an animation part of (0, 0.5, 0) give (1, 0.5, 0). SetMotionDelta
// writes only the user part, so passing this sum back to it would count the animation part twice.
hkvVec3 EntityGetMotionDelta(const VisBaseEntity_cl& e) { return e.GetMotionDeltaWorldSpace() + e.GetMotionDeltaAnim(); }
hkvVec3 EntityGetMotionDeltaUser(const VisBaseEntity_cl& e) { return e.GetMotionDeltaWorldSpace(); }
hkvVec3 EntityGetMotionDeltaAnim(const VisBaseEntity_cl& e) { return e.GetMotionDeltaAnim(); }
// Tests the sum, so opposite parts cancel: with (1, 0, 0) and (-1, 0, 0) this is false while the
// two tests below are both true.
bool EntityHasMotionDelta(const VisBaseEntity_cl& e) { return !EntityGetMotionDelta(e).isZero(); }
bool EntityHasMotionDeltaUser(const VisBaseEntity_cl& e) { return !e.GetMotionDeltaWorldSpace().isZero(); }
bool EntityHasMotionDeltaAnim(const VisBaseEntity_cl& e) { return !e.GetMotionDeltaAnim().isZero(); }
// This box is relative to the entity; EntityGetBoundingBox adds the position to get the world box.
hkvAlignedBBox EntityGetCustomTraceBBox(const VisBaseEntity_cl& e) { return e.GetCustomTraceBBox(); }
// Nothing is drawn here, so no frame showed the entity.
bool EntityWasVisible(const VisBaseEntity_cl&) { return false; }
// The model has no extent here: the box is the custom trace box placed at
// the entity (invalid without one).
hkvAlignedBBox EntityGetBoundingBox(const VisBaseEntity_cl& e) {
    hkvAlignedBBox box = e.GetCustomTraceBBox();
    // Only the local copy is moved, so the stored trace box stays relative. The shift adds the
    // position alone, without rotation or scaling: (-1, -1, 0) to (1, 1, 2) at (10, 0, 0) becomes
    // (9, -1, 0) to (11, 1, 2). An invalid box is returned unshifted so that callers can still
    // recognise it.
    if (box.isValid()) box.set(box.m_vMin + e.GetPosition(), box.m_vMax + e.GetPosition());
    return box;
}

// Some names share one function, so a change to it affects both: SetMotionDelta with
// SetMotionDeltaUser, IncMotionDelta with IncMotionDeltaUser, GetBoundingBox with
// GetCollisionBoundingBox, and the two WasVisible queries.
const ScriptMethodRow kEntityMethods[] = {
    {"__tostring", TypedToString},
    {"Remove", Method<"Remove", &EntityRemove>::Thunk},
    {"GetMesh", Method<"GetMesh", &EntityGetMesh>::Thunk},
    {"HasMesh", Method<"HasMesh", &EntityHasMesh>::Thunk},
    {"SetCastShadows", Method<"SetCastShadows", &VisBaseEntity_cl::SetCastShadows>::Thunk},
    {"GetCastShadows", Method<"GetCastShadows", &VisBaseEntity_cl::GetCastShadows>::Thunk},
    {"SetScaling", Overload<Method<"SetScaling", &EntitySetScalingF>, Method<"SetScaling", &EntitySetScaling>>::Thunk},
    {"GetScaling", Method<"GetScaling", &EntityGetScaling>::Thunk},
    {"SetAlwaysInForeGround", Method<"SetAlwaysInForeGround", &VisBaseEntity_cl::SetAlwaysInForeGround>::Thunk},
    {"IsObjectAlwaysInForegroundEnabled",
     Method<"IsObjectAlwaysInForegroundEnabled", &VisBaseEntity_cl::IsObjectAlwaysInForegroundEnabled>::Thunk},
    {"SetCastStaticShadows", Method<"SetCastStaticShadows", &VisBaseEntity_cl::SetCastStaticShadows>::Thunk},
    {"GetCastStaticShadows", Method<"GetCastStaticShadows", &VisBaseEntity_cl::GetCastStaticShadows>::Thunk},
    {"SetVisible", Method<"SetVisible", &EntitySetVisible>::Thunk},
    {"IsVisible", Method<"IsVisible", &EntityIsVisible>::Thunk},
    {"SetVisibleBitmask", Method<"SetVisibleBitmask", &VisBaseEntity_cl::SetVisibleBitmask>::Thunk},
    {"GetVisibleBitmask", Method<"GetVisibleBitmask", &VisBaseEntity_cl::GetVisibleBitmask>::Thunk},
    {"SetPrimarySortingKey", Method<"SetPrimarySortingKey", &VisBaseEntity_cl::SetPrimarySortingKey>::Thunk},
    {"GetPrimarySortingKey", Method<"GetPrimarySortingKey", &VisBaseEntity_cl::GetPrimarySortingKey>::Thunk},
    {"SetFarClipDistance", Method<"SetFarClipDistance", &VisBaseEntity_cl::SetFarClipDistance>::Thunk},
    {"GetFarClipDistance", Method<"GetFarClipDistance", &VisBaseEntity_cl::GetFarClipDistance>::Thunk},
    {"SetMotionDelta", Method<"SetMotionDelta", &EntitySetMotionDelta>::Thunk},
    {"IncMotionDelta", Method<"IncMotionDelta", &EntityIncMotionDelta>::Thunk},
    {"GetMotionDelta", Method<"GetMotionDelta", &EntityGetMotionDelta>::Thunk},
    {"HasMotionDelta", Method<"HasMotionDelta", &EntityHasMotionDelta>::Thunk},
    {"ResetMotionDelta", Method<"ResetMotionDelta", &VisBaseEntity_cl::ResetMotionDelta>::Thunk},
    {"SetMotionDeltaUser", Method<"SetMotionDeltaUser", &EntitySetMotionDelta>::Thunk},
    {"SetMotionDeltaAnim", Method<"SetMotionDeltaAnim", &EntitySetMotionDeltaAnim>::Thunk},
    {"IncMotionDeltaUser", Method<"IncMotionDeltaUser", &EntityIncMotionDelta>::Thunk},
    {"GetMotionDeltaUser", Method<"GetMotionDeltaUser", &EntityGetMotionDeltaUser>::Thunk},
    {"GetMotionDeltaAnim", Method<"GetMotionDeltaAnim", &EntityGetMotionDeltaAnim>::Thunk},
    {"HasMotionDeltaUser", Method<"HasMotionDeltaUser", &EntityHasMotionDeltaUser>::Thunk},
    {"HasMotionDeltaAnim", Method<"HasMotionDeltaAnim", &EntityHasMotionDeltaAnim>::Thunk},
    {"ResetMotionDeltaUser", Method<"ResetMotionDeltaUser", &VisBaseEntity_cl::ResetMotionDeltaUser>::Thunk},
    {"SetThinkFunctionStatus", Method<"SetThinkFunctionStatus", &VisBaseEntity_cl::SetThinkFunctionStatus>::Thunk},
    {"GetThinkFunctionStatus", Method<"GetThinkFunctionStatus", &VisBaseEntity_cl::GetThinkFunctionStatus>::Thunk},
    {"SetCustomTraceBBox", Method<"SetCustomTraceBBox", &VisBaseEntity_cl::SetCustomTraceBBox>::Thunk},
    {"GetCustomTraceBBox", Method<"GetCustomTraceBBox", &EntityGetCustomTraceBBox>::Thunk},
    {"SetTraceAccuracy", Method<"SetTraceAccuracy", &VisBaseEntity_cl::SetTraceAccuracy>::Thunk},
    {"WasVisibleInLastFrame", Method<"WasVisibleInLastFrame", &EntityWasVisible>::Thunk},
    {"WasVisibleInAnyLastFrame", Method<"WasVisibleInAnyLastFrame", &EntityWasVisible>::Thunk},
    {"GetBoundingBox", Method<"GetBoundingBox", &EntityGetBoundingBox>::Thunk},
    {"GetCollisionBoundingBox", Method<"GetCollisionBoundingBox", &EntityGetBoundingBox>::Thunk},
    {"SetLightInfluenceBitmask",
     Method<"SetLightInfluenceBitmask", &VisBaseEntity_cl::SetLightInfluenceBitmask>::Thunk},
    {"GetLightInfluenceBitmask",
     Method<"GetLightInfluenceBitmask", &VisBaseEntity_cl::GetLightInfluenceBitmask>::Thunk},
    {"SetTechnique", Method<"SetTechnique", &VisBaseEntity_cl::SetTechnique>::Thunk},
    {"AddTechnique", Method<"AddTechnique", &VisBaseEntity_cl::AddTechnique>::Thunk},
    {"SetEffect", Method<"SetEffect", &VisBaseEntity_cl::SetEffect>::Thunk},
    {"AddEffect", Method<"AddEffect", &VisBaseEntity_cl::AddEffect>::Thunk},
    {"SetTextureForSurface", Method<"SetTextureForSurface", &VisBaseEntity_cl::SetTextureForSurface>::Thunk},
    {"ClearShaderSet", Method<"ClearShaderSet", &VisBaseEntity_cl::ClearShaderSet>::Thunk},
};

// Bases are listed by pointer type name, and each list holds direct bases only. An entity reaches
// VTypedObject in steps, through VisObject3D_cl and then VisTypedEngineObject_cl.
const char* const kTypedObjectBases[] = {"VTypedObject *"};
// The one class here with two bases: components and triggers come from the first, the key methods
// from the second.
const char* const kObject3DBases[] = {"VisTypedEngineObject_cl *", "VisObjectKey_cl *"};
const char* const kEntityBases[] = {"VisObject3D_cl *"};

}  // namespace

// Expands to two initialisers, the array and its element count, so kObject3DBases gives the array
// and 2. The argument must be a real array; with a pointer, sizeof would yield a wrong count.
#define QM_ROWS(ROWS) ROWS, sizeof(ROWS) / sizeof(ROWS[0])

// The initialisers are positional, so their order must follow the members of ScriptClass. A null
// pointer with a count of 0 marks an empty list, as with the bases of this root class.
ScriptClass g_scriptClass_VTypedObject{"VTypedObject", nullptr, nullptr, nullptr, QM_ROWS(kTypedMethods),
                                       nullptr, 0, nullptr, 0};
ScriptClass g_scriptClass_VisTypedEngineObject_cl{"VisTypedEngineObject_cl", nullptr, nullptr, nullptr,
                                                  QM_ROWS(kEngineObjectMethods), nullptr, 0,
                                                  QM_ROWS(kTypedObjectBases)};
ScriptClass g_scriptClass_VisObjectKey_cl{"VisObjectKey_cl", nullptr, nullptr, nullptr, QM_ROWS(kKeyMethods),
                                          nullptr, 0, nullptr, 0};
ScriptClass g_scriptClass_VisObject3D_cl{"VisObject3D_cl", nullptr, nullptr, nullptr, QM_ROWS(kObject3DMethods),
                                         nullptr, 0, QM_ROWS(kObject3DBases)};
// The records stand outside the unnamed namespace and so can be linked from other source files,
// while the tables they point to stay private to this one. Those tables are static, so the
// pointers hold for the whole run.
ScriptClass g_scriptClass_VisBaseEntity_cl{"VisBaseEntity_cl", nullptr, nullptr, nullptr, QM_ROWS(kEntityMethods),
                                           nullptr, 0, QM_ROWS(kEntityBases)};

// The engine's object classes as scripts see them on game objects: keys,
// positions, orientation, children, display settings, and the conversions
// that move to the game-object and key parts of a mover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VLiveObjects.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisError.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/QuillmarchModule.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "ScriptTestSupport.h"

namespace {
using namespace ScriptBind;

// A test-only module whose methods take the game-object and key parts, so
// that a script passing a monster shows which address arrived.
struct PartProbe {
    // Returns 0 for a null object, so a nil passed by a script shows up as "0" and a monster as
    // its ID. A wrongly moved address would not read back the ID set in the fixture.
    static std::uint32_t IdOf(PartProbe&, CGameObject* o) { return o ? o->GetID() : 0; }
    static const char* KeyOf(PartProbe&, VisObjectKey_cl* k) { return k ? k->GetObjectKey() : "none"; }
};
}  // namespace

VScriptTypeInfo g_probeRecord{"_p_PartProbe", "PartProbe *", nullptr};
// The module info, the type trait and the class record all reach the probe's type through this
// array slot, not through g_probeRecord directly, so they agree on one pointer.
VScriptTypeInfo* g_probeTypes[] = {&g_probeRecord};
VScriptModuleInfo g_probeModule{"QmProbe", g_probeTypes, 1, nullptr, 0};

// Ties the C++ type to its script type record. It has to stand before the method and constructor
// thunks below that are instantiated for PartProbe, and outside the unnamed namespace, because a
// specialization must be declared in a namespace that encloses its template.
template <>
struct ScriptBind::ScriptTypeOf<PartProbe> {
    static VScriptTypeInfo* Get() { return g_probeTypes[0]; }
    static constexpr const char* kName = "PartProbe";
    static constexpr bool kInline = false;
};

namespace {

// The probe comes first in the parameter list, so in a call such as probe:IdOf(monster) it is
// argument 1 and the monster argument 2. That is why the expected errors speak of "arg 2".
std::uint32_t ProbeId(PartProbe& p, CGameObject* o) { return PartProbe::IdOf(p, o); }
const char* ProbeKey(PartProbe& p, VisObjectKey_cl* k) { return PartProbe::KeyOf(p, k); }

// Each row pairs the name a script calls with a thunk for the function. The name is written twice,
// once in the row and once as template argument, and both must be kept alike.
const ScriptMethodRow kProbeMethods[] = {
    {"IdOf", Method<"IdOf", &ProbeId>::Thunk},
    {"KeyOf", Method<"KeyOf", &ProbeKey>::Thunk},
};
// The method count comes from the array itself, so a new row in kProbeMethods is picked up without
// a second edit. The null and zero pairs are empty tables.
ScriptClass g_probeClass{"PartProbe", &g_probeTypes[0], Constructor<PartProbe>::Thunk, DeleteObject<PartProbe>,
                         kProbeMethods, std::size(kProbeMethods), nullptr, 0, nullptr, 0};
ScriptClass* g_probeClasses[] = {&g_probeClass};
// The class count is written by hand here, unlike the method count, so it has to grow together
// with g_probeClasses.
const ScriptModuleDef kProbeModule{"QmProbe", &g_probeModule, g_probeClasses, 1, nullptr, 0, nullptr, 0, nullptr, 0};

// Gives every test a fresh script state with three globals: probe, monster and npc. The last two
// stand for the C++ members below, so a test can act from a script and check from C++, or the
// other way round.
class ScriptEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        // The journal is static and outlives a test. GameObjectCastTakesOnlyLiveGameObjects reads
        // its first entry, which must be that test's own message.
        VisError_cl::ClearJournal();
        ASSERT_TRUE(OpenScriptModuleProtected(env.L(), kProbeModule));
        // Run answers with "ok:" followed by the returned values joined by commas, or "error:" and
        // the message. A bare "ok:" therefore means that the snippet ran and returned nothing to
        // show.
        ASSERT_EQ(env.Run("probe = QmProbe.PartProbe()"), "ok:");
        // This ID and the key "boss" are what the expected texts below look for. The npc is given
        // neither.
        monster.SetID(800000001);
        monster.SetObjectKey("boss");
        Push("monster", &monster);
        Push("npc", &npc);
    }
    // Pushes one proxy and pops it again by storing it as a global, so the stack is level
    // afterwards. The C++ side keeps ownership: the objects are fixture members, or are deleted by
    // the test itself.
    void Push(const char* name, VTypedObject* object) {
        LUA_PushObjectProxy(env.L(), object);
        lua_setglobal(env.L(), name);
    }
    // Members are destroyed in reverse order, so npc goes first, then monster, and the script
    // state last. Reordering them would change which objects are still alive while the others are
    // torn down.
    qmtest::ScriptEnvironment env;
    CMonster monster;
    CNpc npc;
};

struct Case {
    const char* code;
    const char* expected;
};

// Each case runs on its own fixture instance, so a key, position or parent set by one snippet is
// not seen by the next. The cases can be reordered or run alone.
class EntityCases : public ScriptEntityTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EntityCases, SnippetGivesResultOrExactError) { EXPECT_EQ(env.Run(GetParam().code), GetParam().expected); }

// Argument counts include self, so SetPosition(1, 2) reports 3 of 4. Angles and turned vectors go
// through floor(x + 0.5) to hide float noise. Some results traced: a child at local x 1 under a
// parent moved to x 5 keeps world x 6 after it is detached; a parent turned by 90 with a child
// turned locally by 10 gives 100; a trace box from x -1 to 1 on a monster at x 10 becomes 9 to 11.
// For the object-space case the monster at (10,0,0) faces +y, so the point (10,5,0) lies 5 ahead
// of it.
INSTANTIATE_TEST_SUITE_P(
    Entities, EntityCases,
    ::testing::Values(
        // the conversions to the later bases move the address to that part
        Case{"return probe:IdOf(monster), probe:KeyOf(monster)", "ok:800000001,boss"},
        Case{"return probe:IdOf(nil), probe:KeyOf(nil)", "ok:0,none"},
        Case{"return probe:IdOf(Quillmarch.hkvVec3())",
             "error:Error in PartProbe_IdOf (arg 2), expected 'CGameObject *' got 'hkvVec3 *'"},
        // members of every base reach a monster
        Case{"monster:SetKey('gate') return monster:GetKey(), monster:HasKey('gate'), monster:HasKey('Gate')",
             "ok:gate,true,false"},
        // a mover's GetType is its game-object type byte; its text forms show key and position
        Case{"return monster:GetType(), tostring(monster), 'is ' .. monster",
             "ok:2,CMonster: 'boss' [0.00,0.00,0.00],is [0.00,0.00,0.00]"},
        Case{"return monster == monster, monster:GetNumProperties(), monster:GetProperty('x'), monster:SetProperty('x', '1')",
             "ok:true,0,nil,false"},
        Case{"monster:SetPosition(1, 2, 3) local p = monster:GetPosition() return p.x, p.y, p.z", "ok:1,2,3"},
        // a mover's own SetPosition takes three numbers only
        Case{"monster:SetPosition(4, 5, 6) monster:IncPosition(1, 1, 1) return tostring(monster:GetPosition())",
             "ok:(5, 6, 7)"},
        Case{"return monster:SetPosition(Quillmarch.hkvVec3(4, 5, 6))",
             "error:Error in SetPosition expected 4..4 args, got 2"},
        Case{"return monster:SetPosition(1, 2)", "error:Error in SetPosition expected 4..4 args, got 3"},
        Case{"return npc:SetPosition(1, 2, 'x')", "error:Error in SetPosition (arg 4), expected 'float' got 'string'"},
        Case{"monster:SetDirection(Quillmarch.hkvVec3(0, 2, 0)) local d = monster:GetDirection() "
             "return math.floor(monster:GetOrientation().x + 0.5), math.floor(d.y + 0.5), math.floor(math.abs(d.x) + 0.5)",
             "ok:90,1,0"},
        Case{"monster:SetOrientation(90, 0, 0) monster:SetPosition(10, 0, 0) local p = monster:TransformToObjectSpace(Quillmarch.hkvVec3(10, 5, 0)) "
             "return math.floor(p.x + 0.5), math.floor(p.y + 0.5)",
             "ok:5,0"},
        Case{"npc:AttachToParent(monster) return monster:GetNumChildren(), swig_equals(monster:GetChild(0), npc), "
             "monster:GetChild(1), swig_type(npc:GetParent())",
             "ok:1,true,nil,VisObject3D_cl *"},
        Case{"monster:SetPosition(0, 0, 0) npc:AttachToParent(monster) npc:SetLocalPosition(Quillmarch.hkvVec3(1, 0, 0)) "
             "monster:SetPosition(5, 0, 0) npc:DetachFromParent() return npc:GetPosition().x, monster:GetNumChildren()",
             "ok:6,0"},
        Case{"monster:SetVisible(false) local hidden = monster:GetVisibleBitmask() monster:SetVisibleBitmask(4) "
             "return hidden, monster:IsVisible(), monster:GetVisibleBitmask()",
             "ok:0,true,4"},
        Case{"monster:SetScaling(2) monster:SetCastShadows(false) monster:SetFarClipDistance(300) "
             "return monster:GetScaling().y, monster:GetCastShadows(), monster:GetFarClipDistance(), monster:HasMesh()",
             "ok:2,false,300,false"},
        Case{"monster:SetMotionDelta(Quillmarch.hkvVec3(1, 0, 0)) monster:IncMotionDelta(Quillmarch.hkvVec3(1, 0, 0)) "
             "local d = monster:GetMotionDelta().x monster:ResetMotionDelta() return d, monster:HasMotionDelta()",
             "ok:2,false"},
        Case{"return monster:GetComponentOfType('NoSuchClass'), monster:AddComponentOfType('NoSuchClass'), "
             "monster:RemoveComponentOfType('NoSuchClass')",
             "ok:nil,nil,false"},
        // orientation: angles, a rotation matrix, relative to the parent, the turn asked for
        Case{"monster:SetOrientation(30, 20, 10) local m = monster:GetRotationMatrix() monster:SetOrientation(0, 0, 0) "
             "monster:SetRotationMatrix(m) local o = monster:GetOrientation() "
             "return math.floor(o.x + 0.5), math.floor(o.y + 0.5), math.floor(o.z + 0.5), monster:GetUseEulerAngles()",
             "ok:30,20,10,false"},
        Case{"monster:SetUseEulerAngles(false) local before = monster:GetUseEulerAngles() monster:SetOrientation(1, 2, 3) "
             "return before, monster:GetUseEulerAngles()",
             "ok:false,true"},
        Case{"npc:AttachToParent(monster) monster:SetOrientation(90, 0, 0) npc:SetLocalOrientation(Quillmarch.hkvVec3(10, 0, 0)) "
             "local w, l = npc:GetOrientation().x, npc:GetLocalOrientation().x monster:SetPosition(5, 0, 0) "
             "npc:SetLocalPosition(Quillmarch.hkvVec3(3, 0, 0)) npc:ResetLocalTransformation() "
             "local p, o = npc:GetPosition().x, npc:GetOrientation().x npc:DetachFromParent() return w, l, p, o",
             "ok:100,10,5,90"},
        Case{"monster:SetRotationDelta(Quillmarch.hkvVec3(1, 0, 0)) monster:IncRotationDelta(Quillmarch.hkvVec3(0, 2, 0)) "
             "local d, had = monster:GetRotationDelta(), monster:HasRotationDelta() monster:ResetRotationDelta() "
             "return d.x, d.y, had, monster:HasRotationDelta()",
             "ok:1,2,true,false"},
        // the motion delta is the part asked for plus the animation's part
        Case{"monster:SetMotionDeltaUser(Quillmarch.hkvVec3(1, 0, 0)) monster:SetMotionDeltaAnim(Quillmarch.hkvVec3(0, 2, 0)) "
             "monster:IncMotionDeltaUser(Quillmarch.hkvVec3(1, 0, 0)) local d = monster:GetMotionDelta() "
             "local u, a = monster:GetMotionDeltaUser().x, monster:GetMotionDeltaAnim().y monster:ResetMotionDeltaUser() "
             "return d.x, d.y, u, a, monster:HasMotionDeltaUser(), monster:HasMotionDeltaAnim(), monster:HasMotionDelta()",
             "ok:2,2,2,2,false,true,true"},
        Case{"monster:SetMotionDeltaUser(Quillmarch.hkvVec3(1, 0, 0)) monster:SetMotionDeltaAnim(Quillmarch.hkvVec3(0, 2, 0)) "
             "monster:ResetMotionDelta() return monster:HasMotionDeltaUser(), monster:HasMotionDeltaAnim()",
             "ok:false,false"},
        // settings kept as set; nothing is drawn, so no frame showed the entity
        Case{"monster:SetThinkFunctionStatus(false) monster:SetTraceAccuracy(1) monster:SetLightInfluenceBitmask(6) "
             "return monster:GetThinkFunctionStatus(), monster:GetLightInfluenceBitmask(), "
             "monster:WasVisibleInLastFrame(), monster:WasVisibleInAnyLastFrame()",
             "ok:false,6,false,false"},
        Case{"local none = monster:GetBoundingBox():isValid() monster:SetPosition(10, 0, 0) "
             "monster:SetCustomTraceBBox(Quillmarch.hkvAlignedBBox(Quillmarch.hkvVec3(-1, -1, 0), Quillmarch.hkvVec3(1, 1, 2))) "
             "local b = monster:GetCollisionBoundingBox() "
             "return none, monster:GetCustomTraceBBox().m_vMin.x, b.m_vMin.x, b.m_vMax.x, monster:GetBoundingBox().m_vMax.z",
             "ok:false,-1,9,11,2"},
        Case{"return monster:AddTriggerTarget('OnOpen'), monster:AddTriggerSource('OnHit'), "
             "monster:AddTransitionStateMachine('Models/Boss.vTransition'), monster:AddAnimation('Walk'), "
             "monster:AddAnimation(''), monster:AddTriggerTarget(nil)",
             "ok:true,true,true,true,false,false"},
        Case{"return monster:SetTechnique('Glow'), monster:AddEffect('Outline', 'Width=2'), "
             "monster:SetTextureForSurface(-1, 'x.dds'), monster:SetTextureForSurface(0, 'skin.dds'), monster:SetTechnique('')",
             "ok:true,true,false,true,false"},
        Case{"return monster:SetTraceAccuracy()",
             "error:Error in SetTraceAccuracy expected 2..2 args, got 1"},
        // the monster AI is made and owned by the script
        Case{"local ai = Quillmarch.CAi() return swig_type(ai)", "ok:CAi *"},
        Case{"return Quillmarch.CAi(1)", "error:Error in new_CAi expected 0..0 args, got 1"},
        Case{"return monster:SetVisibleBitmask(-1)", "error:number must not be negative"},
        Case{"local f = monster.SetKey return f(nil, 'x')", "error:Error in VisObjectKey_cl_SetKey (arg 1), the object is nil"}));

// Reads the results through the C++ members instead of through the script, which shows that the
// proxies act on the objects themselves and not on copies.
TEST_F(ScriptEntityTest, ChangesFromScriptsReachTheObjects) {
    ASSERT_EQ(env.Run("monster:SetKey('gate') monster:SetPosition(1, 2, 3) npc:AttachToParent(monster)"), "ok:");
    EXPECT_STREQ(monster.GetObjectKey(), "gate");
    EXPECT_FLOAT_EQ(monster.GetPosition().z, 3.0f);
    EXPECT_EQ(npc.GetParent(), &monster);
    // Undoes the link made by the script, so that neither object is attached to the other when the
    // fixture destroys them.
    npc.DetachFromParent();
}

// The steps build on each other: the two animations added first are still in their list when the
// limit is tried at the end, while the shader set is emptied before its own limit is tried.
TEST_F(ScriptEntityTest, LinksAndShaderSetsAreKeptInOrderAndBounded) {
    ASSERT_EQ(env.Run("monster:AddTriggerTarget('OnOpen') monster:AddTriggerSource('OnHit') "
                      "monster:AddTransitionStateMachine('Boss.vTransition') monster:AddAnimation('Walk') "
                      "monster:AddAnimation('Run') monster:SetThinkFunctionStatus(false) monster:SetTraceAccuracy(2)"),
              "ok:");
    const auto& links = monster.GetLinks();
    EXPECT_EQ(links.triggerTargets, std::vector<std::string>{"OnOpen"});
    EXPECT_EQ(links.triggerSources, std::vector<std::string>{"OnHit"});
    EXPECT_EQ(links.stateMachines, std::vector<std::string>{"Boss.vTransition"});
    // Both names are kept in the order they were added. They also take up two places that the
    // limit check further down subtracts.
    EXPECT_EQ(links.animations, (std::vector<std::string>{"Walk", "Run"}));
    EXPECT_FALSE(monster.GetThinkFunctionStatus());
    EXPECT_EQ(monster.GetTraceAccuracy(), 2);

    ASSERT_EQ(env.Run("monster:AddTechnique('Glow') monster:SetEffect('Outline', 'Width=2') "
                      "monster:AddTechnique('Fade') monster:SetTextureForSurface(1, 'skin.dds')"),
              "ok:");
    using Entry = VisBaseEntity_cl::ShaderEntry;
    // 'Glow' is missing because SetEffect replaces what was there, while AddTechnique and
    // SetTextureForSurface append to it. The last field is the surface index: 1 for the texture,
    // and -1 for the entries that were given no surface.
    EXPECT_EQ(monster.GetShaderSet(), (std::vector<Entry>{{"effect", "Outline", "Width=2", -1},
                                                          {"technique", "Fade", "", -1},
                                                          {"texture", "skin.dds", "", 1}}));
    // Empties the set so that the loop of 100 techniques below starts from zero entries.
    ASSERT_EQ(env.Run("monster:ClearShaderSet()"), "ok:");
    EXPECT_TRUE(monster.GetShaderSet().empty());

    // a script cannot grow the lists without bound
    EXPECT_EQ(env.Run("local n = 0 for i = 1, 100 do if monster:AddAnimation('A' .. i) then n = n + 1 end end "
                      "for i = 1, 100 do monster:AddTechnique('T' .. i) end return n"),
              "ok:" + std::to_string(VisTypedEngineObject_cl::kMaxLinks - 2));
    // AddTechnique's results are ignored in the loop, so the size alone shows that the set stopped
    // at its limit. The animation count above shows that links are limited per list: only 'Walk'
    // and 'Run' are subtracted, not the three links in the other lists.
    EXPECT_EQ(monster.GetShaderSet().size(), VisBaseEntity_cl::kMaxShaderEntries);
}

TEST_F(ScriptEntityTest, AGoneMoverFailsEveryPartOfIt) {
    // Made on the heap, unlike the fixture's monster, so that it can be deleted while the script
    // still holds its proxy.
    auto* gone = new CMonster;
    Push("gone", gone);
    // Shows that the proxy works while the monster lives, so the errors below can only come from
    // the delete.
    ASSERT_EQ(env.Run("return gone:GetKey()"), "ok:");
    delete gone;
    EXPECT_EQ(env.Run("return gone:GetKey()"), "error:Error in VisObjectKey_cl_GetKey (arg 1), the object no longer exists");
    // The same proxy now goes in as an ordinary argument and has to be converted to the
    // game-object part. The liveness check covers that path too, and the error names the
    // argument's position instead of self.
    EXPECT_EQ(env.Run("return probe:IdOf(gone)"), "error:Error in PartProbe_IdOf (arg 2), the object no longer exists");
}

// CGameObject_Cast takes a plain address only while a game object lives there.
TEST_F(ScriptEntityTest, GameObjectCastTakesOnlyLiveGameObjects) {
    // Hands a script a bare address typed as a plain number type, with nothing to tell what lives
    // there. The cast has to find that out by itself.
    auto pushAddress = [&](const char* name, void* address) {
        VScript::PushObject(env.L(), QuillmarchType(QmType::UnsignedLong), address, false);
        lua_setglobal(env.L(), name);
    };
    // The conversion to CGameObject* moves the address to that base part of the monster. It has to
    // happen before the pointer becomes void*, since no adjustment is possible after that.
    CGameObject* part = &monster;
    pushAddress("part", part);
    // Same monster, but the address of its typed-object part. No game object starts there, so the
    // cast is expected to give nil.
    pushAddress("entity", static_cast<VTypedObject*>(&monster));
    // Reading the ID back through the probe shows that the cast result points at the real
    // game-object part, not merely that it has the right type name.
    EXPECT_EQ(env.Run("local o = Quillmarch.CGameObject_Cast(part) return swig_type(o), probe:IdOf(o)"),
              "ok:CGameObject *,800000001");
    EXPECT_EQ(env.Run("return Quillmarch.CGameObject_Cast(entity), Quillmarch.CGameObject_Cast(nil)"), "ok:nil,nil");
    // Stops the test here if nothing was logged, because calling front() on an empty journal would
    // be undefined.
    ASSERT_FALSE(VisError_cl::Journal().empty());
    EXPECT_EQ(VisError_cl::Journal().front().text, "[Lua] Cannot cast to CGameObject!");
}

// The objects are made by script constructors, so no C++ variable holds them. CParty_Cast is given
// nil and answers nil without raising an error.
TEST_F(ScriptEntityTest, ScriptsMakeGameObjectsAndPartyRecordsTheyOwn) {
    EXPECT_EQ(env.Run("local o = Quillmarch.CGameObject() local r = Quillmarch.SPartyInfo() "
                      "return swig_type(o), swig_type(r), Quillmarch.CParty_Cast(nil)"),
              "ok:CGameObject *,SPartyInfo *,nil");
    EXPECT_EQ(env.Run("return Quillmarch.SPartyInfo(1)"), "error:Error in SPartyInfo::SPartyInfo expected 0..0 args, got 1");
    // The records were locals of a snippet that has ended, so nothing reaches them any more and
    // one full collection is enough to pick them up.
    lua_gc(env.L(), LUA_GCCOLLECT, 0);  // the records go with their userdata (the leak check sees it)
}

}  // namespace

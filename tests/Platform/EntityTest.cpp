// Engine entities: creation by class name, the frame's entity pass, messages,
// removal and freeing, components with named variables, and the character
// controller's step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisObjectComponent.h"
#include "Physics/vHavokCharacterController.h"

namespace {

// Runs entities through the static calls of VisGame_cl and checks which hooks ran, in which order,
// by a journal shared by the whole program. JournalEntity appends to g_journal from its hooks and
// counts its destructions in g_destroyed; SetUp resets both. Creating an entity journals its init,
// so tests clear the journal again after their setup and before the pass they look at.
// RunEntityPass and FreeRemovedEntities are called by hand, which lets a test look at a removed
// entity between its removal and its freeing.
std::vector<std::string> g_journal;
int g_destroyed = 0;

// An entity whose think can spawn, remove or push another entity, so that a test can change the
// engine's list while the pass is walking it. The members below switch each of these on; by
// default a think is just journalled.
class JournalEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(JournalEntity)

public:
    // Counted, not journalled: a removed entity can outlive its deinit, and the tests need to tell
    // the two moments apart.
    ~JournalEntity() override { ++g_destroyed; }
    void InitFunction() override { Note("init"); }
    void PreThinkFunction() override { Note("prethink"); }
    void ThinkFunction() override {
        Note("think");
        if (m_bSpawnOnThink) {
            // Cleared before the spawn so that one request gives one newcomer; the newcomer starts
            // with its own flag off and does not spawn in turn.
            m_bSpawnOnThink = false;
            VisGame_cl::CreateEntity("JournalEntity", hkvVec3());
        }
        // The pointer stays set after the removal, so a test that frees the target has to clear it
        // before the next pass.
        if (m_pRemoveOnThink) VisGame_cl::RemoveEntity(m_pRemoveOnThink);
        // Adds to the delta instead of setting it, so pushes that were not applied pile up: two
        // unapplied pushes move the target by 2 in z.
        if (m_pPushOnThink) m_pPushOnThink->IncMotionDeltaWorldSpace(hkvVec3(0, 0, 1));
    }
    void MessageFunction(int id, std::intptr_t a, std::intptr_t b) override {
        Note("msg " + std::to_string(id) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void DeInitFunction() override { Note("deinit"); }
    // Entries read "key:what". The key is empty until SetObjectKey is called, so the init of a new
    // entity appears as ":init".
    void Note(const std::string& what) { g_journal.push_back(std::string(GetObjectKey()) + ":" + what); }

    bool m_bSpawnOnThink = false;
    // Both pointers are plain ones and keep nothing alive.
    VisBaseEntity_cl* m_pRemoveOnThink = nullptr;
    VisBaseEntity_cl* m_pPushOnThink = nullptr;  // gets a motion delta of (0, 0, 1) in this one's think
};
V_IMPLEMENT_DYNCREATE(JournalEntity, VisBaseEntity_cl, &GetEngineModule())

class ReloadComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(ReloadComponent)

public:
    // Declares the variable with its default of "1". The default does not show up in changes; a
    // later SetVariable does.
    ReloadComponent() { DeclareVariable("Speed", "1"); }
    std::vector<std::string> changes;

protected:
    // Reached for declared names; setting an unknown one fails and adds nothing to changes.
    void OnVariableValueChanged(const std::string& name, const std::string& value) override {
        changes.push_back(name + "=" + value);
    }
};
V_IMPLEMENT_DYNAMIC(ReloadComponent, IVObjectComponent, &GetEngineModule())

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CreateEntity finds classes by name, so the class must be registered before Make is
        // called.
        V_REGISTER_CLASS(JournalEntity);
        g_journal.clear();
        // Reset here and not in TearDown, so that entities destroyed between two tests do not
        // count in the next one.
        g_destroyed = 0;
    }
    // The entity list is static and outlives the fixture; entities left in it would upset the
    // counts and passes of later tests.
    void TearDown() override { VisGame_cl::RemoveAllEntities(); }

    // The key is set after creation, when the init hook has already run. The cast is unchecked and
    // relies on the class name given one line up the call.
    static JournalEntity* Make(const char* key, hkvVec3 pos = {}) {
        auto* e = static_cast<JournalEntity*>(VisGame_cl::CreateEntity("JournalEntity", pos));
        e->SetObjectKey(key);
        return e;
    }
};

TEST_F(EntityTest, CreatedByNameOnlyForRegisteredEntityClasses) {
    VisBaseEntity_cl* e = VisGame_cl::CreateEntity("JournalEntity", hkvVec3(1, 2, 3));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsOfType("JournalEntity"));
    EXPECT_EQ(e->GetPosition(), hkvVec3(1, 2, 3));
    EXPECT_EQ(g_journal, std::vector<std::string>{":init"});
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 1);
    EXPECT_EQ(VisGame_cl::GetEntity(0), e);

    EXPECT_EQ(VisGame_cl::CreateEntity("NoSuchClass", hkvVec3()), nullptr);
    EXPECT_EQ(VisGame_cl::CreateEntity("VTypedObject", hkvVec3()), nullptr);  // no entity
    EXPECT_EQ(VisGame_cl::CreateEntity(nullptr, hkvVec3()), nullptr);
    // The three failed creations left nothing behind in the list.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 1);
}

TEST_F(EntityTest, PassRunsPreThinkThenThinkAndNewcomersWaitAFrame) {
    JournalEntity* a = Make("a");
    Make("b");
    a->m_bSpawnOnThink = true;
    g_journal.clear();
    VisGame_cl::RunEntityPass(0.1f);
    // All prethinks come before the first think. The entity a spawns is initialised at once,
    // inside a's think, but gets neither hook in the running pass.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a:prethink", "b:prethink", "a:think", ":init", "b:think"}));
    g_journal.clear();
    VisGame_cl::RunEntityPass(0.1f);
    // Three entities with two hooks each.
    EXPECT_EQ(g_journal.size(), 6u);  // the newcomer takes part now
}

TEST_F(EntityTest, PassSkipsTheThinkHooksOfEntitiesWithThemSwitchedOff) {
    JournalEntity* a = Make("a");
    Make("b");
    a->SetThinkFunctionStatus(false);
    g_journal.clear();
    VisGame_cl::RunEntityPass(0.1f);
    // The switch covers prethink as well as think, and b is not affected by its neighbour being
    // skipped.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"b:prethink", "b:think"}));
    a->SetThinkFunctionStatus(true);
    g_journal.clear();
    VisGame_cl::RunEntityPass(0.1f);
    EXPECT_EQ(g_journal.size(), 4u);
}

TEST_F(EntityTest, RemovedEntityDeInitsAtOnceAndIsFreedAtFrameEndOnceUnreferenced) {
    JournalEntity* a = Make("a");
    JournalEntity* b = Make("b");
    // This reference keeps b in memory after its removal, which is what lets the checks below
    // still read it.
    VSmartPtr<JournalEntity> held(b);
    a->m_pRemoveOnThink = b;
    g_journal.clear();
    VisGame_cl::RunEntityPass(0.1f);
    // b had its prethink, but a removed it before its turn to think, so the pass must skip it; its
    // deinit runs inside RemoveEntity, in the middle of a's think.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a:prethink", "b:prethink", "a:think", "b:deinit"}));
    EXPECT_TRUE(b->IsRemoved());
    // The count drops at the removal, not at the freeing.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 1);

    // No hooks and no messages any more; a second removal does nothing.
    g_journal.clear();
    VisGame_cl::SendMsg(b, 5, 0, 0);
    VisGame_cl::RemoveEntity(b);
    EXPECT_TRUE(g_journal.empty());

    // Cleared before b can be destroyed, since a holds it by a plain pointer.
    a->m_pRemoveOnThink = nullptr;
    VisGame_cl::FreeRemovedEntities();
    EXPECT_EQ(g_destroyed, 0);  // still referenced
    // The engine has already let go of b, so dropping the last reference destroys it right here
    // without another call to FreeRemovedEntities.
    held = nullptr;
    EXPECT_EQ(g_destroyed, 1);

    VisGame_cl::RemoveEntity(a);
    EXPECT_EQ(g_destroyed, 1);  // freed only at the frame's end
    VisGame_cl::FreeRemovedEntities();
    EXPECT_EQ(g_destroyed, 2);
}

TEST_F(EntityTest, MessagesAndSearchByKey) {
    JournalEntity* a = Make("alpha");
    g_journal.clear();
    VisGame_cl::SendMsg(a, 16, 7, -1);
    // A null target is ignored; the journal below holds the first message alone.
    VisGame_cl::SendMsg(nullptr, 16, 0, 0);
    EXPECT_EQ(g_journal, std::vector<std::string>{"alpha:msg 16 7 -1"});
    EXPECT_EQ(VisGame_cl::SearchEntity("alpha"), a);
    EXPECT_EQ(VisGame_cl::SearchEntity("beta"), nullptr);
    VisGame_cl::RemoveEntity(a);
    // The key search skips a removed entity even though it has not been freed yet.
    EXPECT_EQ(VisGame_cl::SearchEntity("alpha"), nullptr);
}

TEST_F(EntityTest, MotionDeltaMovesEntitiesThroughTheirControllerOrDirectly) {
    JournalEntity* plain = Make("plain", hkvVec3(0, 0, 0));
    JournalEntity* carried = Make("carried", hkvVec3(10, 0, 0));
    auto* controller = new vHavokCharacterController(30.0f, 180.0f);
    ASSERT_TRUE(carried->AddComponent(controller));
    EXPECT_EQ(carried->GetMotionController(), controller);
    // Attaching places the controller at its owner's position, so the first step starts from there
    // and not from the origin.
    EXPECT_EQ(controller->GetPosition(), hkvVec3(10, 0, 0));

    plain->SetMotionDeltaWorldSpace(hkvVec3(1, 2, 0));
    carried->SetMotionDeltaWorldSpace(hkvVec3(0, 5, 0));
    VisGame_cl::RunEntityPass(0.1f);
    EXPECT_EQ(plain->GetPosition(), hkvVec3(1, 2, 0));
    EXPECT_EQ(carried->GetPosition(), hkvVec3(10, 5, 0));
    EXPECT_EQ(controller->GetPosition(), hkvVec3(10, 5, 0));
    // The pass uses up the delta on both paths; left in place, it would move the entity again in
    // the next frame.
    EXPECT_TRUE(plain->GetMotionDeltaWorldSpace().isZero());
    EXPECT_TRUE(carried->GetMotionDeltaWorldSpace().isZero());

    // A disabled controller holds its entity; a teleport reaches the owner on UpdateOwner.
    controller->SetEnabled(false);
    carried->SetMotionDeltaWorldSpace(hkvVec3(0, 5, 0));
    VisGame_cl::RunEntityPass(0.1f);
    EXPECT_EQ(carried->GetPosition(), hkvVec3(10, 5, 0));
    controller->SetPosition(hkvVec3(3, 3, 3));
    controller->UpdateOwner();
    EXPECT_EQ(carried->GetPosition(), hkvVec3(3, 3, 3));

    ASSERT_TRUE(carried->RemoveComponent(controller));
    EXPECT_EQ(carried->GetMotionController(), nullptr);
}

// The pass keeps what it needs of each entity in its own list: the entity's
// think switch, controller and motion deltas reach that list whenever they
// are set, also after entities before it were freed and the list closed up,
// and an entity freed while still held writes nothing into it any more.
TEST_F(EntityTest, PassFollowsTheSwitchesControllersAndDeltasOfEntitiesAfterFreedOnes) {
    JournalEntity* a = Make("a");
    JournalEntity* b = Make("b", hkvVec3(0, 0, 0));
    JournalEntity* c = Make("c", hkvVec3(5, 0, 0));
    JournalEntity* d = Make("d", hkvVec3(9, 0, 0));
    // Keeps a valid so that its setters can be called after the engine has freed it.
    VSmartPtr<JournalEntity> heldA(a);
    VisGame_cl::RemoveEntity(a);
    VisGame_cl::FreeRemovedEntities();
    // Freed by the engine but still held: its setters reach no list entry.
    a->SetThinkFunctionStatus(true);
    a->SetMotionDeltaWorldSpace(hkvVec3(100, 0, 0));
    a->SetMotionDeltaAnim(hkvVec3(1, 1, 1));

    // One pass over b, c and d. The rows run in order on the same entities, so each row's
    // positions build on those of the row before and rows cannot be moved around.
    struct Case {
        const char* what;
        bool cThinks;
        // A zero delta means that b is left alone in this row.
        hkvVec3 bDelta;                        // set on b before the pass
        bool dController;                      // d has a controller during the pass
        std::vector<std::string> journal;      // the hooks the pass ran
        hkvVec3 b, c, d;                       // positions after the pass
    };
    // The z of d traced through the rows: c's push moves it to 1; with c off it stays 1; under the
    // disabled controller the push waits and it stays 1; with the controller gone the waiting push
    // and the new one add up to 2, giving 3.
    const Case cases[] = {
        {"b's delta and the push c gives d in its think", true, hkvVec3(1, 0, 0), false,
         {"b:prethink", "c:prethink", "d:prethink", "b:think", "c:think", "d:think"}, hkvVec3(1, 0, 0),
         hkvVec3(5, 0, 0), hkvVec3(9, 0, 1)},
        {"c switched off: its hooks stop, its push too", false, hkvVec3(0, 2, 0), false,
         {"b:prethink", "d:prethink", "b:think", "d:think"}, hkvVec3(1, 2, 0), hkvVec3(5, 0, 0),
         hkvVec3(9, 0, 1)},
        {"d under a held controller: its delta is left to the controller", true, hkvVec3(), true,
         {"b:prethink", "c:prethink", "d:prethink", "b:think", "c:think", "d:think"}, hkvVec3(1, 2, 0),
         hkvVec3(5, 0, 0), hkvVec3(9, 0, 1)},
        {"d's controller gone: the push left from its controller's frame applies", true, hkvVec3(), false,
         {"b:prethink", "c:prethink", "d:prethink", "b:think", "c:think", "d:think"}, hkvVec3(1, 2, 0),
         hkvVec3(5, 0, 0), hkvVec3(9, 0, 3)},
    };
    // Set once for all rows. The push reaches d in c's think and d has moved by the end of the
    // same pass, so deltas must be applied after that think.
    c->m_pPushOnThink = d;
    vHavokCharacterController* controller = nullptr;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        c->SetThinkFunctionStatus(t.cThinks);
        if (!t.bDelta.isZero()) b->SetMotionDeltaWorldSpace(t.bDelta);
        if (t.dController && !controller) {
            controller = new vHavokCharacterController(30.0f, 180.0f);
            ASSERT_TRUE(d->AddComponent(controller));
            controller->SetEnabled(false);  // holds d where it is
        } else if (!t.dController && controller) {
            // The push of the controller's last frame is still on d.
            ASSERT_TRUE(d->RemoveComponent(controller));
            // Forgotten so that a later row asking for a controller would make a new one.
            controller = nullptr;
        }
        g_journal.clear();
        VisGame_cl::RunEntityPass(0.1f);
        EXPECT_EQ(g_journal, t.journal);
        EXPECT_EQ(b->GetPosition(), t.b);
        EXPECT_EQ(c->GetPosition(), t.c);
        EXPECT_EQ(d->GetPosition(), t.d);
        EXPECT_TRUE(b->GetMotionDeltaWorldSpace().isZero());
        // Under the disabled controller the push is still waiting on d, so its delta is not zero
        // there.
        if (!t.dController) {
            EXPECT_TRUE(d->GetMotionDeltaWorldSpace().isZero());
        }
    }
    // The delta of 100 set on a after its freeing moved nobody, a included.
    EXPECT_EQ(a->GetPosition(), hkvVec3());
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 3);
}

TEST_F(EntityTest, ComponentsAreFoundByTypeAndReactToTheirDeclaredVariables) {
    JournalEntity* e = Make("e");
    auto* component = new ReloadComponent();
    // Keeps the component alive through RemoveAllComponents, so that its owner can still be read
    // afterwards.
    VSmartPtr<ReloadComponent> keep(component);
    ASSERT_TRUE(e->AddComponent(component));
    EXPECT_FALSE(e->AddComponent(component));  // attached already
    EXPECT_EQ(component->GetOwner(), e);
    EXPECT_EQ(e->GetComponentOfType(V_RUNTIME_CLASS(ReloadComponent)), component);
    EXPECT_EQ(e->GetComponentOfType(V_RUNTIME_CLASS(vHavokCharacterController)), nullptr);

    EXPECT_STREQ(component->GetVariable("Speed"), "1");
    EXPECT_TRUE(component->SetVariable("Speed", "2.5"));
    EXPECT_FALSE(component->SetVariable("Unknown", "x"));
    EXPECT_EQ(component->GetVariable("Unknown"), nullptr);
    // One entry: neither the default nor the failed set was reported.
    EXPECT_EQ(component->changes, std::vector<std::string>{"Speed=2.5"});

    e->RemoveAllComponents();
    EXPECT_EQ(component->GetOwner(), nullptr);
    EXPECT_TRUE(e->Components().empty());
}

}  // namespace

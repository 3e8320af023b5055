// Meshes attached to movers: both registries, placement by owner and bone,
// deletion (fake-HDR list, the keep flag), gone owners, end of animation.
#include <gtest/gtest.h>

#include "Combat/MeshAttachmentManager.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VType.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/AppearanceJournal.h"

namespace regtest {
namespace {

// Turning an offset by 90 degrees leaves small float errors, so positions and angles are compared
// within this margin.
constexpr float kEps = 1e-3f;

void ExpectNear(const hkvVec3& actual, const hkvVec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class MeshAttachments : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The journal records the fake-HDR deletions that the tests count. It is shared between
        // tests, so lines from an earlier one are cleared first.
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        MeshAttachmentManager::GetInstance().Clear();
        // Expected positions below build on this point, and the lookups by owner use id 20.
        m_owner = Add<CMoverEx>("CMonster", 20, hkvVec3(100.0f, 200.0f, 0.0f));
    }
    void TearDown() override {
        // The manager outlives the test, so its entries go while the owner and the meshes still
        // exist.
        MeshAttachmentManager::GetInstance().Clear();
        AppearanceJournal::Enable(false);
        RegistryTest::TearDown();
    }
    // The smart pointer in m_meshes keeps the entity alive after the manager deletes it, so a test
    // can still ask IsDisposed. The key is the name that shows up in the journal line.
    VisBaseEntity_cl* Mesh(const char* key) {
        m_meshes.emplace_back(new VisBaseEntity_cl);
        m_meshes.back()->SetObjectKey(key);
        return m_meshes.back().GetPtr();
    }
    MeshAttachmentManager& Manager() { return MeshAttachmentManager::GetInstance(); }
    CMoverEx* m_owner = nullptr;
    std::vector<VSmartPtr<VisBaseEntity_cl>> m_meshes;
};

TEST_F(MeshAttachments, KeyedAttachAddsUpdatesAndReplaces) {
    VisBaseEntity_cl* sword = Mesh("sword");
    // The result is true only when the key was new to the owner; both the update and the
    // replacement below return false.
    EXPECT_TRUE(Manager().AttachMesh(m_owner, 1, {1, 2, 3}, {}, "", sword));
    // The same entity again: only the values change.
    EXPECT_FALSE(Manager().AttachMesh(m_owner, 1, {4, 5, 6}, {0, 0, 90}, "Bip01", sword));
    EXPECT_FALSE(sword->IsDisposed());
    EXPECT_EQ(Manager().FindKeyed(20, 1)->offset, hkvVec3(4, 5, 6));
    EXPECT_EQ(Manager().FindKeyed(20, 1)->boneName, "Bip01");
    // Another entity: the old mesh is deleted first.
    VisBaseEntity_cl* axe = Mesh("axe");
    EXPECT_FALSE(Manager().AttachMesh(m_owner, 1, {}, {}, "", axe));
    EXPECT_TRUE(sword->IsDisposed());
    // A single line also shows that attaching the sword a second time under its own key did not
    // delete it.
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("DeleteFakeHDREntity"),
              std::vector<std::string>{"DeleteFakeHDREntity sword"});
    EXPECT_EQ(Manager().FindAttachedMesh(m_owner, 1), axe);
    EXPECT_EQ(Manager().FindAttachedMesh(m_owner, 2), nullptr);
}

// `handles` picks the registry to test, and `deleteMeshes` says whether the owner-wide detach also
// deletes the meshes or merely forgets them.
struct DetachCase {
    const char* name;
    bool handles;
    bool deleteMeshes;
};
class Detach : public MeshAttachments, public ::testing::WithParamInterface<DetachCase> {};

TEST_P(Detach, SingleDetachKeepsTheOwnerMapOwnerWideRemovesIt) {
    const DetachCase& c = GetParam();
    VisBaseEntity_cl* a = Mesh("a");
    VisBaseEntity_cl* b = Mesh("b");
    // Asks the registry under test only, since the keyed and the handle registry keep separate
    // owner maps.
    auto has = [&] { return c.handles ? Manager().HasHandleOwner(20) : Manager().HasKeyedOwner(20); };
    if (c.handles) {
        Manager().AttachHandleMesh(m_owner, 1, {}, 1, 0, 0, "", a);
        Manager().AttachHandleMesh(m_owner, 2, {}, 1, 0, 0, "", b);
        Manager().DetachHandleMesh(m_owner, 1);
    } else {
        Manager().AttachMesh(m_owner, 1, {}, {}, "", a);
        Manager().AttachMesh(m_owner, 2, {}, {}, "", b);
        Manager().DetachMesh(m_owner, 1);
    }
    EXPECT_TRUE(a->IsDisposed());
    // Mesh b is still attached, so the owner's entry has to survive the single detach.
    EXPECT_TRUE(has());
    // Unknown keys and owners are ignored.
    Manager().DetachMesh(m_owner, 99);
    // In the handle cases 2 is a live handle of the owner, so this checks that a null owner does
    // not reach it.
    Manager().DetachHandleMesh(nullptr, 2);
    if (c.handles)
        Manager().DetachAllHandleMeshes(m_owner, c.deleteMeshes);
    else
        Manager().DetachByKey(m_owner, c.deleteMeshes);
    // The owner's entry goes with either flag value. Mesh b is disposed only when deletion was
    // asked for; otherwise it merely loses its attachment.
    EXPECT_FALSE(has());
    EXPECT_EQ(b->IsDisposed(), c.deleteMeshes);
}

INSTANTIATE_TEST_SUITE_P(Registries, Detach,
                         ::testing::Values(DetachCase{"keyed_delete", false, true},
                                           DetachCase{"keyed_forget", false, false},
                                           DetachCase{"handles_delete", true, true},
                                           DetachCase{"handles_forget", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshAttachments, KeyedMeshesFollowTheOwnerAndItsBones) {
    // A yaw of 90 degrees turns the offset (10, 0, 0) used below into (0, 10, 0).
    m_owner->SetOrientation(90.0f, 0.0f, 0.0f);
    // Gives the owner a named bone 50 units above its origin. The point lies on the turning axis,
    // so the yaw does not move it.
    m_owner->RegisterHitCollision("Bip01 Head", 5.0f, 1, hkvVec3(0.0f, 0.0f, 50.0f));
    VisBaseEntity_cl* body = Mesh("body");
    VisBaseEntity_cl* hat = Mesh("hat");
    VisBaseEntity_cl* lost = Mesh("lost");
    // The 45 degrees are there to be ignored: had they been applied without a bone, the yaw would
    // read 135 instead of 90.
    Manager().AttachMesh(m_owner, 1, {10, 0, 0}, {0, 0, 45}, "", body);
    Manager().AttachMesh(m_owner, 2, {10, 0, 0}, {0, 0, 45}, "Bip01 Head", hat);
    Manager().AttachMesh(m_owner, 3, {10, 0, 0}, {0, 0, 0}, "NoSuchBone", lost);
    // Expected from here: the body at (100, 200, 0) + (0, 10, 0) = (100, 210, 0), the hat 50
    // higher, and its yaw 90 + 45 = 135.
    Manager().UpdateAttachments();
    // Without a bone: owner position plus the offset turned by the owner;
    // the owner's rotation, the orientation unused.
    ExpectNear(body->GetPosition(), {100.0f, 210.0f, 0.0f});
    EXPECT_NEAR(body->GetOrientation().x, 90.0f, kEps);
    // On a bone: the bone's position plus the turned offset; the local
    // rotation (z 45 degrees) after the bone's.
    ExpectNear(hat->GetPosition(), {100.0f, 210.0f, 50.0f});
    EXPECT_NEAR(hat->GetOrientation().x, 135.0f, kEps);
    // A bone the owner lacks: the owner's own position and rotation.
    ExpectNear(lost->GetPosition(), {100.0f, 210.0f, 0.0f});
    EXPECT_NEAR(lost->GetOrientation().x, 90.0f, kEps);
}

TEST_F(MeshAttachments, HandleMeshesFollowRotateAndEndWithTheirAnimation) {
    m_owner->SetOrientation(90.0f, 0.0f, 0.0f);
    VisBaseEntity_cl* still = Mesh("still");
    VisBaseEntity_cl* follower = Mesh("follower");
    VisBaseEntity_cl* turner = Mesh("turner");
    VisBaseEntity_cl* endless = Mesh("endless");
    VisBaseEntity_cl* ending = Mesh("ending");
    // Going by the results below, the three numbers after the offset switch following the owner,
    // turning with it, and ending with the animation. The call returns the handle it was given.
    EXPECT_EQ(Manager().AttachHandleMesh(m_owner, 7, {10, 0, 0}, 0, 1, 1, "", still), 7);
    ExpectNear(still->GetPosition(), {110.0f, 200.0f, 0.0f});  // placed at once, unrotated
    Manager().AttachHandleMesh(m_owner, 8, {10, 0, 0}, 1, 0, 0, "", follower);
    Manager().AttachHandleMesh(m_owner, 9, {0, 0, 0}, 1, 1, 0, "", turner);
    // An animation of length 0 has no end, so the mesh stays although its time of 5 is already
    // past 0.
    endless->SetSkeletalAnimation(5.0f, 0.0f);
    Manager().AttachHandleMesh(m_owner, 10, {}, 1, 0, 1, "", endless);
    // A time equal to the length, 2 of 2, already counts as finished.
    ending->SetSkeletalAnimation(2.0f, 2.0f);
    Manager().AttachHandleMesh(m_owner, 11, {}, 1, 0, 1, "", ending);
    // This animation is past its end, 9 of 1, and the mesh was attached with the ending switch on.
    // It must stay all the same, because a mesh that does not follow is left alone by the update.
    still->SetSkeletalAnimation(9.0f, 1.0f);

    m_owner->SetPosition(hkvVec3(300.0f, 0.0f, 0.0f));
    Manager().UpdateAttachments();
    ExpectNear(still->GetPosition(), {110.0f, 200.0f, 0.0f});
    EXPECT_FALSE(still->IsDisposed());
    // The offset is added without turning: 300 + 10 on x, although the owner has a yaw of 90
    // degrees. Turned, it would have given (300, 10, 0).
    ExpectNear(follower->GetPosition(), {310.0f, 0.0f, 0.0f});
    EXPECT_NEAR(follower->GetOrientation().x, 0.0f, kEps);
    EXPECT_NEAR(turner->GetOrientation().x, 90.0f, kEps);
    EXPECT_FALSE(endless->IsDisposed());
    EXPECT_TRUE(ending->IsDisposed());
    // Ending removes the handle's entry as well as disposing the mesh.
    EXPECT_EQ(Manager().FindHandle(20, 11), nullptr);
}

TEST_F(MeshAttachments, GoneOwnersLoseTheirMeshesAtTheNextUpdate) {
    VisBaseEntity_cl* keyed = Mesh("keyed");
    VisBaseEntity_cl* kept = Mesh("kept");
    kept->SetObjectFlags(MeshAttachmentManager::kKeepEntityFlag);
    Manager().AttachMesh(m_owner, 1, {}, {}, "", keyed);
    Manager().AttachHandleMesh(m_owner, 2, {}, 1, 0, 0, "", kept);
    // Nothing is checked until the update: that is where the manager notices that the owner no
    // longer exists.
    ASSERT_TRUE(m_registry->DestroyMonster(20));
    Manager().UpdateAttachments();
    EXPECT_TRUE(keyed->IsDisposed());
    // Flag 0x40: off the fake-HDR list but not disposed.
    EXPECT_FALSE(kept->IsDisposed());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("DeleteFakeHDREntity").size(), 2u);
    // The count spans both registries, so 0 means that the kept mesh lost its entry too, even
    // though it was not disposed.
    EXPECT_EQ(Manager().GetAttachmentCount(), 0);
    EXPECT_FALSE(Manager().HasKeyedOwner(20));
}

// Meshes the engine made, as the movers' attach events make them: nobody but
// the engine holds them.
class EngineMeshes : public MeshAttachments {
protected:
    void SetUp() override {
        MeshAttachments::SetUp();
        // CreateEntity finds the class by its name, so the type has to be registered before Made
        // is used.
        VTypeManager::RegisterType(V_RUNTIME_CLASS(VisBaseEntity_cl));
    }
    void TearDown() override {
        MeshAttachments::TearDown();
        // Removed entities stay allocated until this call. It runs after the base TearDown, which
        // clears the manager and so removes the meshes still attached.
        VisGame_cl::FreeRemovedEntities();
    }
    // Returns a pointer the engine owns, valid until the entity is removed and freed; null if the
    // entity could not be created.
    static VisBaseEntity_cl* Made(const char* key) {
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
        if (entity) entity->SetObjectKey(key);
        return entity;
    }
};

TEST_F(EngineMeshes, AMeshFreedElsewhereIsForgottenAndNeverTouched) {
    VisBaseEntity_cl* keyed = Made("keyed");
    VisBaseEntity_cl* handled = Made("handled");
    VisBaseEntity_cl* stays = Made("stays");
    ASSERT_TRUE(keyed && handled && stays);
    Manager().AttachMesh(m_owner, 1, {10, 0, 0}, {}, "", keyed);
    Manager().AttachHandleMesh(m_owner, 2, {}, 1, 0, 0, "", handled);
    Manager().AttachMesh(m_owner, 3, {0, 5, 0}, {}, "", stays);
    // Another system takes two of them out of the world; the engine frees
    // them at the end of the frame.
    VisGame_cl::RemoveEntity(keyed);
    VisGame_cl::RemoveEntity(handled);
    // From here on `keyed` and `handled` point to freed memory and must not be dereferenced, in
    // the test or in the manager.
    VisGame_cl::FreeRemovedEntities();
    // The lookup gives null before any update has dropped the entry, so a caller never receives
    // the freed entity.
    EXPECT_EQ(Manager().FindAttachedMesh(m_owner, 1), nullptr);

    m_owner->SetPosition(hkvVec3(300.0f, 0.0f, 0.0f));
    Manager().UpdateAttachments();  // under the sanitizer: no freed entity is read
    EXPECT_EQ(Manager().FindKeyed(20, 1), nullptr);
    EXPECT_EQ(Manager().FindHandle(20, 2), nullptr);
    // The remaining mesh still follows: 300 from the owner's new place plus its own offset of 5 on
    // y.
    ExpectNear(stays->GetPosition(), {300.0f, 5.0f, 0.0f});
    // Three were attached and two were freed elsewhere, so the update must leave exactly one.
    EXPECT_EQ(Manager().GetAttachmentCount(), 1);
    // Detaching what is gone changes nothing else.
    Manager().DetachMesh(m_owner, 1);
    EXPECT_EQ(Manager().FindAttachedMesh(m_owner, 3), stays);
}

TEST_F(EngineMeshes, ADetachedMeshLeavesTheWorldUnlessItIsKept) {
    // Other entities may already exist, so the test compares against this count and not against
    // fixed numbers.
    const int before = VisGame_cl::GetEntityCount();
    VisBaseEntity_cl* gone = Made("gone");
    VisBaseEntity_cl* kept = Made("kept");
    ASSERT_TRUE(gone && kept);
    kept->SetObjectFlags(MeshAttachmentManager::kKeepEntityFlag);
    Manager().AttachMesh(m_owner, 1, {}, {}, "", gone);
    Manager().AttachHandleMesh(m_owner, 2, {}, 1, 0, 0, "", kept);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 2);
    // Read now, because `gone` can no longer be used after the frame's free; the number can still
    // be looked up then.
    const std::uint32_t goneNumber = gone->GetEntityNumber();
    Manager().DetachMesh(m_owner, 1);
    Manager().DetachHandleMesh(m_owner, 2);
    // The deleted mesh is out of the world and freed with the frame; the
    // kept one (flag 0x40) stays where its owner put it.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 1);
    EXPECT_FALSE(kept->IsRemoved());
    VisGame_cl::FreeRemovedEntities();
    EXPECT_EQ(VisBaseEntity_cl::FindByNumber(goneNumber), nullptr);
    // After the detach nothing else would remove the kept mesh, so the test does it and TearDown
    // frees it.
    VisGame_cl::RemoveEntity(kept);
}

TEST_F(MeshAttachments, ClearDeletesEveryMesh) {
    VisBaseEntity_cl* a = Mesh("a");
    VisBaseEntity_cl* b = Mesh("b");
    Manager().AttachMesh(m_owner, 1, {}, {}, "", a);
    // The same number 1 is used in both registries on purpose: keys and handles do not collide,
    // and Clear must empty both.
    Manager().AttachHandleMesh(m_owner, 1, {}, 1, 0, 0, "", b);
    Manager().Clear();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_EQ(Manager().GetAttachmentCount(), 0);
    Manager().UpdateAttachments();  // both empty: nothing to do
}

}  // namespace
}  // namespace regtest

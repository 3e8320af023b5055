// Prefabs: the reader, loading through the manager, instantiation and
// clearing; the engine's last file error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VChunkFile.h"
#include "Engine/VPrefab.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VType.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Support/TestSupport.h"

namespace {

// Checks prefabs from the text up: VPrefab::Parse on strings in memory, then VPrefabManager
// loading files from a temporary data directory, and Instantiate making entities and effects from
// what was read. With m_bOutputInstances set, a VPrefabInstanceInfo lists what was made in the
// file's order, and its Clear removes it again; without the flag the record stays empty. Loaded
// prefabs, entities and data directories are shared by the process, so the fixture clears them
// after each test.
TEST(PrefabReader, ReadsOrRefusesWhole) {
    struct Case {
        const char* text;
        bool ok;
        // Size of the list after Parse, counting objects of whatever kind. It is 0 for each
        // refused text, since one bad element drops the whole prefab.
        std::size_t entities;
    };
    // The loop includes its upper bound, which gives kMaxEntities + 1 entities, one too many. The
    // string has to outlive the table, which keeps only its c_str() pointer.
    const std::string many = [] {
        std::string s = "<prefab>";
        for (int i = 0; i <= VPrefab::kMaxEntities; ++i) s += "<entity class=\"VisBaseEntity_cl\"/>";
        return s + "</prefab>";
    }();
    const Case cases[] = {
        {"<prefab><entity class=\"VisBaseEntity_cl\" pos=\"1 2 3\" key=\"Gate\"/><entity class=\"X\"/></prefab>", true, 2},
        {"<prefab/>", true, 0},
        {"<prefab><entity pos=\"1 2 3\"/></prefab>", false, 0},                          // no class
        {"<prefab><entity class=\"\"/></prefab>", false, 0},                             // empty class
        {"<prefab><entity class=\"X\" pos=\"1 2\"/></prefab>", false, 0},                // short position
        {"<prefab><entity class=\"X\" pos=\"1 nan 3\"/></prefab>", false, 0},            // not finite
        {"<prefab><entity class=\"X\" pos=\"1 2 3e9\"/></prefab>", false, 0},            // too far
        {"<scene><entity class=\"X\"/></scene>", false, 0},                              // wrong root
        {"<prefab><entity class=\"X\"", false, 0},                                      // cut off
        {many.c_str(), false, 0},
        // Effects are objects of the prefab too, in the file's order; other
        // elements are passed over.
        {"<prefab><effect file=\"FXs/Glitter.vpfx\" pos=\"0 0 5\"/><light/><entity class=\"X\"/></prefab>", true, 2},
        {"<prefab><effect pos=\"0 0 5\"/></prefab>", false, 0},                       // no file
        {"<prefab><effect file=\"\"/></prefab>", false, 0},                            // empty file
        {"<prefab><effect file=\"a.vpfx\" pos=\"0 inf 5\"/></prefab>", false, 0},     // not finite
        // Static meshes: a name, 1 to 64 sub-meshes (1 when not given).
        {"<prefab><staticmesh mesh=\"Floor\" submeshes=\"64\"/><staticmesh mesh=\"Rim\"/></prefab>", true, 2},
        {"<prefab><staticmesh submeshes=\"2\"/></prefab>", false, 0},                  // no mesh
        {"<prefab><staticmesh mesh=\"\"/></prefab>", false, 0},                         // empty mesh
        {"<prefab><staticmesh mesh=\"Floor\" submeshes=\"0\"/></prefab>", false, 0},   // no sub-mesh
        {"<prefab><staticmesh mesh=\"Floor\" submeshes=\"65\"/></prefab>", false, 0},  // too many
        {"<prefab><staticmesh mesh=\"Floor\" submeshes=\"2x\"/></prefab>", false, 0},  // not a number
        {"<prefab><staticmesh mesh=\"Floor\" pos=\"1 2\"/></prefab>", false, 0},       // short position
    };
    for (const Case& c : cases) {
        // The stale entry shows that Parse replaces the list instead of adding to it. It must be
        // gone after a refusal too; if it stayed, the count would be 1 and not 0.
        std::vector<VPrefab::Entry> entries{{"stale", {}, "", "", "", 0}};
        std::string error;
        EXPECT_EQ(VPrefab::Parse(c.text, std::char_traits<char>::length(c.text), entries, error), c.ok) << c.text;
        EXPECT_EQ(entries.size(), c.entities) << c.text;
    }
    std::vector<VPrefab::Entry> entries;
    std::string error;
    const std::string mixed =
        "<prefab><entity class=\"PlanarWater_cl\"/><effect file=\"FXs/Glitter.vpfx\" pos=\"1 2 3\"/></prefab>";
    ASSERT_TRUE(VPrefab::Parse(mixed.data(), mixed.size(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].className, "PlanarWater_cl");
    // The field that is filled tells the kind of an entry: className for an entity, effectFile for
    // an effect, meshName for a static mesh. The others stay empty.
    EXPECT_TRUE(entries[0].effectFile.empty());
    EXPECT_TRUE(entries[1].className.empty());
    EXPECT_EQ(entries[1].effectFile, "FXs/Glitter.vpfx");
    EXPECT_EQ(entries[1].offset, hkvVec3(1.0f, 2.0f, 3.0f));
    const std::string meshes = "<prefab><staticmesh mesh=\"Floor\" pos=\"0 0 -5\" submeshes=\"3\"/>"
                               "<staticmesh mesh=\"Rim\"/></prefab>";
    ASSERT_TRUE(VPrefab::Parse(meshes.data(), meshes.size(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].meshName, "Floor");
    EXPECT_EQ(entries[0].submeshCount, 3);
    EXPECT_EQ(entries[0].offset, hkvVec3(0.0f, 0.0f, -5.0f));
    EXPECT_TRUE(entries[0].className.empty() && entries[0].effectFile.empty());
    EXPECT_EQ(entries[1].submeshCount, 1);
}

// Each prefab file serves one outcome: Stage has two entities, Sparkle adds an effect, Broken
// fails in the reader, and NoEffect and Unknown read well but fail on their second object when
// instantiated.
class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A prefab names its entities' classes as text, so the class must be registered before
        // Instantiate can make one. NoSuchClass is not registered, which is what makes
        // Unknown.vprefab fail.
        V_REGISTER_CLASS(VisBaseEntity_cl);
        qmtest::WriteFile(m_dir / "Stage.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\" pos=\"0 100 0\" key=\"Stage_Gate\"/>"
                          "<entity class=\"VisBaseEntity_cl\" pos=\"-50 0 10\"/></prefab>");
        qmtest::WriteFile(m_dir / "Broken.vprefab", "<prefab><entity/></prefab>");
        qmtest::WriteFile(m_dir / "Glitter.vpfx", "<particleeffect name=\"Glitter\"/>");
        qmtest::WriteFile(m_dir / "Sparkle.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\"/><effect file=\"Glitter.vpfx\" pos=\"0 0 20\"/>"
                          "</prefab>");
        qmtest::WriteFile(m_dir / "NoEffect.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\"/><effect file=\"Nowhere.vpfx\"/></prefab>");
        qmtest::WriteFile(m_dir / "Unknown.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\"/><entity class=\"NoSuchClass\"/></prefab>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
    }
    void TearDown() override {
        // LoadPrefab gives back the prefab it already holds for a name, so without this a later
        // test could get the old one instead of reading its own file.
        VPrefabManager::GlobalManager().RemoveAll();
        VisGame_cl::RemoveAllEntities();
        VisFile_cl::RemoveAllDataDirectories();
    }
    qmtest::TempDir m_dir;
};

TEST_F(PrefabTest, InstantiatesAtThePositionAndClearsWhatItMade) {
    VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab("Stage.vprefab");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(VPrefabManager::GlobalManager().LoadPrefab("Stage.vprefab"), prefab);  // read once
    const int before = VisGame_cl::GetEntityCount();
    VPrefabInstanceInfo info;
    info.m_vInstancePos = hkvVec3(1000.0f, 0.0f, 5.0f);
    info.m_bOutputInstances = true;
    ASSERT_TRUE(prefab->Instantiate(info, true));
    ASSERT_EQ(info.GetCount(), 2);
    // An object's place is the instance position plus its offset in the file: (1000, 0, 5) + (0,
    // 100, 0) gives (1000, 100, 5), and with (-50, 0, 10) the second entity lands at (950, 0, 15).
    EXPECT_EQ(info.GetObject(0)->GetPosition(), hkvVec3(1000.0f, 100.0f, 5.0f));
    EXPECT_STREQ(info.GetObject(0)->GetObjectKey(), "Stage_Gate");
    EXPECT_EQ(info.GetObject(1)->GetPosition(), hkvVec3(950.0f, 0.0f, 15.0f));
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 2);
    info.Clear();
    EXPECT_EQ(info.GetCount(), 0);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before);
}

// An effect is made at its place and held by the record; Clear finishes it
// and lets it go. Without the output flag the engine's collection holds it.
TEST_F(PrefabTest, EffectsAreMadeInOrderAndFinishedByClear) {
    VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab("Sparkle.vprefab");
    ASSERT_NE(prefab, nullptr);
    VPrefabInstanceInfo info;
    info.m_vInstancePos = hkvVec3(10.0f, 0.0f, 0.0f);
    info.m_bOutputInstances = true;
    ASSERT_TRUE(prefab->Instantiate(info, true));
    ASSERT_EQ(info.GetCount(), 2);
    // Entities and effects share one index. Here one of the two getters answers and the other
    // gives null, so the caller has to test the pointer to learn the kind.
    EXPECT_NE(info.GetObject(0), nullptr);
    EXPECT_EQ(info.GetParticleEffect(0), nullptr);
    EXPECT_EQ(info.GetObject(1), nullptr);
    // This second reference keeps the effect alive past Clear; without it the checks of IsFinished
    // and the reference count could read an effect that is already gone.
    VSmartPtr<VisParticleEffect_cl> effect(info.GetParticleEffect(1));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetPosition(), hkvVec3(10.0f, 0.0f, 20.0f));
    EXPECT_EQ(effect->GetSourceFile(), "Glitter.vpfx");
    EXPECT_EQ(effect->GetRefCount(), 2);  // the record's and ours
    info.Clear();
    EXPECT_EQ(info.GetCount(), 0);
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_EQ(effect->GetRefCount(), 1);

    // Counted after the first part, so that the one added below is the loose effect alone.
    const int held = VisParticleGroupManager_cl::GlobalManager().GetEffectCount();
    VPrefabInstanceInfo loose;
    ASSERT_TRUE(prefab->Instantiate(loose, true));
    EXPECT_EQ(loose.GetCount(), 0);
    EXPECT_EQ(VisParticleGroupManager_cl::GlobalManager().GetEffectCount(), held + 1);
    // The record is empty and cannot clear these, so the effect and the entity are removed through
    // the engine's own collections.
    VisParticleGroupManager_cl::GlobalManager().PurgeEffects(true);
    VisGame_cl::RemoveAllEntities();

    // A missing effect file stops the instantiation like an unknown class.
    VPrefab* missing = VPrefabManager::GlobalManager().LoadPrefab("NoEffect.vprefab");
    ASSERT_NE(missing, nullptr);
    VPrefabInstanceInfo partial;
    partial.m_bOutputInstances = true;
    EXPECT_FALSE(missing->Instantiate(partial, true));
    // The entity comes first in the file and was made before the effect failed. Instantiate does
    // not take it back, so the caller has to clear the record even after a failure.
    EXPECT_EQ(partial.GetCount(), 1);
    partial.Clear();
}

TEST_F(PrefabTest, MissingDamagedAndUnknownPrefabs) {
    EXPECT_EQ(VPrefabManager::GlobalManager().LoadPrefab("Nowhere.vprefab"), nullptr);
    EXPECT_STREQ(VChunkFile::GetLastError(), "prefab not found: Nowhere.vprefab");
    EXPECT_EQ(VPrefabManager::GlobalManager().LoadPrefab("Broken.vprefab"), nullptr);
    // rfind with position 0 compares only the start of the text, which leaves open what follows
    // the file's name.
    EXPECT_EQ(std::string(VChunkFile::GetLastError()).rfind("damaged prefab Broken.vprefab", 0), 0u);
    // An entity class that cannot be made stops the instantiation; what was
    // made is listed, so Clear removes it.
    VPrefab* unknown = VPrefabManager::GlobalManager().LoadPrefab("Unknown.vprefab");
    ASSERT_NE(unknown, nullptr);
    VPrefabInstanceInfo info;
    info.m_bOutputInstances = true;
    EXPECT_FALSE(unknown->Instantiate(info, true));
    EXPECT_EQ(info.GetCount(), 1);
    info.Clear();
    VChunkFile chunks;
    // Prefabs and chunk files share one last error, and this failure replaces whatever the prefab
    // loads left there.
    EXPECT_FALSE(chunks.Open("Nowhere.chunk"));
    EXPECT_STREQ(VChunkFile::GetLastError(), "file not found or too large: Nowhere.chunk");
}

}  // namespace

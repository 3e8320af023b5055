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
#include "Support/TestSupport.h"

namespace {

TEST(PrefabReader, ReadsOrRefusesWhole) {
    struct Case {
        const char* text;
        bool ok;
        std::size_t entities;
    };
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
    };
    for (const Case& c : cases) {
        std::vector<VPrefab::Entry> entries{{"stale", {}, ""}};
        std::string error;
        EXPECT_EQ(VPrefab::Parse(c.text, std::char_traits<char>::length(c.text), entries, error), c.ok) << c.text;
        EXPECT_EQ(entries.size(), c.entities) << c.text;
    }
}

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        V_REGISTER_CLASS(VisBaseEntity_cl);
        qmtest::WriteFile(m_dir / "Stage.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\" pos=\"0 100 0\" key=\"Stage_Gate\"/>"
                          "<entity class=\"VisBaseEntity_cl\" pos=\"-50 0 10\"/></prefab>");
        qmtest::WriteFile(m_dir / "Broken.vprefab", "<prefab><entity/></prefab>");
        qmtest::WriteFile(m_dir / "Unknown.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\"/><entity class=\"NoSuchClass\"/></prefab>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
    }
    void TearDown() override {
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
    EXPECT_EQ(info.GetObject(0)->GetPosition(), hkvVec3(1000.0f, 100.0f, 5.0f));
    EXPECT_STREQ(info.GetObject(0)->GetObjectKey(), "Stage_Gate");
    EXPECT_EQ(info.GetObject(1)->GetPosition(), hkvVec3(950.0f, 0.0f, 15.0f));
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 2);
    info.Clear();
    EXPECT_EQ(info.GetCount(), 0);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before);
}

TEST_F(PrefabTest, MissingDamagedAndUnknownPrefabs) {
    EXPECT_EQ(VPrefabManager::GlobalManager().LoadPrefab("Nowhere.vprefab"), nullptr);
    EXPECT_STREQ(VChunkFile::GetLastError(), "prefab not found: Nowhere.vprefab");
    EXPECT_EQ(VPrefabManager::GlobalManager().LoadPrefab("Broken.vprefab"), nullptr);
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
    EXPECT_FALSE(chunks.Open("Nowhere.chunk"));
    EXPECT_STREQ(VChunkFile::GetLastError(), "file not found or too large: Nowhere.chunk");
}

}  // namespace

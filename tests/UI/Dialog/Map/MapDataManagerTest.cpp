// The map data files: areas read from XML, the area a position lies in, the
// world-to-map conversion, and the entry points reaching the minimap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"

namespace map_data_manager_test {

namespace {

// The texture size and the 2D corners are the same for every area built here: 256 by 128, from
// (0,0) to (256,128). The expected map coordinates in the conversion test follow from these
// numbers. The title also forms the texture path, so "Town" gives "Map/Town".
std::string Area(const char* title, const char* topology, int priority, const char* top, const char* bottom) {
    return std::string("<MapData><Title>") + title + "</Title><MapTopology>" + topology + "</MapTopology><Priority>" +
           std::to_string(priority) + "</Priority><TextureFile>Map/" + title +
           "</TextureFile><TextureSize>(256,128)</TextureSize><TopPosition>" + top +
           "</TopPosition><BottomPosition>" + bottom +
           "</BottomPosition><TopPosition2D>(0,0)</TopPosition2D><BottomPosition2D>(256,128)</BottomPosition2D>"
           "</MapData>";
}

// The count attribute stays at 9 whatever is passed in. The tests load one to three children under
// it, so the number of records must come from the children themselves and not from this attribute.
std::string Document(const std::string& children) {
    return "<?xml version=\"1.0\"?><MapContents MapContentsCount=\"9\">" + children + "</MapContents>";
}

class MapDataFiles : public ::testing::Test {
protected:
    // The manager is a singleton that outlives each test. Clearing it here and again in TearDown
    // keeps records, the loaded name and the current area of one test out of the next, where a
    // second Load("Zone") would otherwise count as already read.
    void SetUp() override {
        VisFile_cl::AddDataDirectory(dir.path().c_str());
        data().Clear();
    }
    void TearDown() override {
        data().Clear();
        VisFile_cl::RemoveDataDirectory(dir.path().c_str());
    }
    static CMapDataManager& data() { return CMapDataManager::GetInstance(); }
    void Write(const std::string& name, const std::string& text) { qmtest::WriteFile(dir.path() + "/" + name, text); }
    qmtest::TempDir dir;
};

struct FindCase {
    const char* name;
    std::string document;
    float x, y;
    // 0 asks for world-map areas and 1 for mini-map areas.
    int topology;
    const char* expectedTitle;  // null: none
};

class MapDataFind : public MapDataFiles, public ::testing::WithParamInterface<FindCase> {};

TEST_P(MapDataFind, SelectsTheArea) {
    const FindCase& c = GetParam();
    Write("Zone.xml", c.document);
    ASSERT_TRUE(data().Load("Zone"));
    const MapDataRecord* found = data().FindMapAt(hkvVec3(c.x, c.y, 0.0f), c.topology);
    // A case without a title ends here, because the title check below dereferences the record. The
    // ASSERT_NE further down guards that same dereference by leaving the test at once.
    if (!c.expectedTitle) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->title, c.expectedTitle);
}

// The areas overlap on purpose: the market spans 400 to 600 and the square 450 to 650 on both
// axes, both inside the town and the world. The point (500,500) therefore lies in all four, and
// only topology, priority and file order can decide between them.
const std::string kTown = Area("Town", "MiniMap", 1, "(0,0,0)", "(1000,1000,0)");
const std::string kMarket = Area("Market", "MiniMap", 5, "(400,400,0)", "(600,600,0)");
const std::string kSquare = Area("Square", "MiniMap", 5, "(450,450,0)", "(650,650,0)");
const std::string kWorld = Area("World", "WorldMap", 0, "(-5000,-5000,0)", "(5000,5000,0)");

// Points worth tracing: (600,400) has x on the market's bottom corner and y on its top corner, so
// both edges count as inside. At (9000,9000) nothing matches and the town is returned for being
// first, although the market has the higher priority. "Line" has priority 9, comes first and
// touches (0,50), yet its x range is 0 to 0, so the town wins.
INSTANTIATE_TEST_SUITE_P(
    Files, MapDataFind,
    ::testing::Values(
        FindCase{"HigherPriorityWinsInTheOverlap", Document(kTown + kMarket), 500, 500, 1, "Market"},
        FindCase{"EqualPrioritiesTakeTheEarlier", Document(kTown + kMarket + kSquare), 500, 500, 1, "Market"},
        FindCase{"OnlyTheWantedTopology", Document(kTown + kWorld), 500, 500, 0, "World"},
        FindCase{"OutsideEveryAreaTakesTheFirst", Document(kTown + kMarket), 9000, 9000, 1, "Town"},
        FindCase{"ABoundaryIsInside", Document(kTown + kMarket), 600, 400, 1, "Market"},
        // An unknown topology keeps MiniMap.
        FindCase{"UnknownTopologyIsMiniMap", Document(Area("Fort", "Town", 2, "(0,0,0)", "(10,10,0)")), 5, 5, 1,
                 "Fort"},
        // A child of another name is an all-default record: never an area,
        // not even as the fallback; the reader goes on after it.
        FindCase{"OtherChildrenAreSkippedAsAreas", Document("<Note>x</Note>" + kTown), 9000, 9000, 1, "Town"},
        FindCase{"NoUsableAreaGivesNone", Document("<Note/><Other/>"), 0, 0, 1, nullptr},
        FindCase{"AZeroWidthAreaIsNeverSelected",
                 Document(Area("Line", "MiniMap", 9, "(0,0,0)", "(0,100,0)") + kTown), 0, 50, 1, "Town"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapDataFiles, ReadsEveryChildInOrderWithItsFields) {
    Write("Zone.xml", Document("<Note/>" + kTown + "<MapData><TopPosition>(1,2)</TopPosition>"
                                                   "<Priority>x</Priority><TopPosition2D>(nan,7)</TopPosition2D>"
                                                   "</MapData>"));
    // The file on disk is Zone.xml, so Load must replace the extension it is given. The loaded
    // name checked at the end is still the one the caller passed.
    ASSERT_TRUE(data().Load("Zone.res"));
    const auto& records = data().GetRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->priority, -1);
    EXPECT_EQ(records[0]->topology, MapDataRecord::kTopologyMiniMap);
    EXPECT_FALSE(records[0]->HasWorldArea());
    EXPECT_EQ(records[1]->title, "Town");
    EXPECT_EQ(records[1]->textureFile, "Map/Town");
    EXPECT_EQ(records[1]->textureWidth, 256);
    EXPECT_EQ(records[1]->textureHeight, 128);
    EXPECT_EQ(records[1]->bottom.x, 1000.0f);
    // Partly matching coordinates store what matched; no number and NaN
    // leave the field.
    EXPECT_EQ(records[2]->top.x, 1.0f);
    // "(1,2)" has no third number, so z keeps its default of 0. In "(nan,7)" the rejected x does
    // not stop y from being read.
    EXPECT_EQ(records[2]->top.y, 2.0f);
    EXPECT_EQ(records[2]->top.z, 0.0f);
    EXPECT_EQ(records[2]->priority, -1);
    EXPECT_EQ(records[2]->top2D.x, 0.0f);
    EXPECT_EQ(records[2]->top2D.y, 7.0f);
    EXPECT_EQ(data().GetLoadedFileName(), "Zone.res");
}

TEST_F(MapDataFiles, TheSameNameReadsOnceAMissingFileKeepsTheDataABrokenOneLeavesNone) {
    Write("Zone.xml", Document(kTown));
    ASSERT_TRUE(data().Load("Zone"));
    // The counter is compared with its own earlier value, so the test does not depend on how many
    // reads came before.
    const int reads = data().GetReadCount();
    EXPECT_TRUE(data().Load("Zone"));
    EXPECT_EQ(data().GetReadCount(), reads);
    // The current area is a raw pointer into the manager's own records. It may survive the failed
    // "Missing" load only because the records do; once the broken file empties them it has to
    // become null, or it would dangle.
    data().SetCurrentMiniMap(data().GetRecords()[0].get());
    EXPECT_FALSE(data().Load("Missing"));
    ASSERT_EQ(data().GetRecords().size(), 1u);
    EXPECT_NE(data().GetCurrentMiniMap(), nullptr);
    EXPECT_EQ(data().GetLoadedFileName(), "Zone");
    Write("Broken.xml", "<MapContents><MapData>");
    EXPECT_FALSE(data().Load("Broken"));
    EXPECT_TRUE(data().GetRecords().empty());
    EXPECT_EQ(data().GetCurrentMiniMap(), nullptr);
}

TEST_F(MapDataFiles, WorldToMapIsTheLinearMapOfTheCurrentAreaAndZeroWithoutOne) {
    Write("Zone.xml", Document(kTown));
    ASSERT_TRUE(data().Load("Zone"));
    EXPECT_EQ(data().WorldToMap(hkvVec3(500, 500, 0), 1.0f, 1).x, 0.0f);  // no current area yet
    data().SetCurrentMiniMap(data().GetRecords()[0].get());
    // The y fraction is 250/1000 = 0.25, and the scaled height is 128 x 2 = 256, so the expected
    // sum comes to 64. The height of 77 has no influence on the result.
    const hkvVec2 p = data().WorldToMap(hkvVec3(500, 250, 77), 2.0f, 1);
    EXPECT_FLOAT_EQ(p.x, 256.0f);                 // 256 x 2 x 0.5
    EXPECT_FLOAT_EQ(p.y, -256.0f + 64.0f + 256.0f);  // y runs from the bottom corner
    EXPECT_EQ(data().WorldToMap(hkvVec3(500, 250, 0), 1.0f, 0).x, 0.0f);  // no world-map area
    // An area without world size maps nothing (no division by zero).
    MapDataRecord flat;
    // Only the width is zero here, since the y range still runs from 0 to 100. One missing extent
    // is enough to make both coordinates zero.
    flat.bottom = hkvVec3(0, 100, 0);
    data().SetCurrentMiniMap(&flat);
    const hkvVec2 none = data().WorldToMap(hkvVec3(0, 50, 0), 1.0f, 1);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    // The manager still points at the local record, so the pointer is dropped before that record
    // goes out of scope.
    data().SetCurrentMiniMap(nullptr);
}

// The sample district's row names its map data file: the square wins over
// the town where they overlap, and the region is the world-map area.
TEST(MapDataSample, TheDistrictRowNamesItsAreas) {
    // The next test finds the tables empty, as the program starts.
    struct ReleasedAtEnd {
        // A destructor does this because a failing ASSERT returns from the test early, and the
        // tables must be released on that path too.
        ~ReleasedAtEnd() { g_TableManager.Release(); }
    } released;
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    const TB_DISTRICT* row = CTableManager::FindDistrict(10001);
    ASSERT_NE(row, nullptr);
    // The string is built element by element, which keeps a plain ASCII path such as this one
    // intact.
    const std::string file(row->f11.begin(), row->f11.end());
    EXPECT_EQ(file, "World/Map/District_1");
    VisFile_cl::AddDataDirectory(qmtest::SampleRoot());
    CMapDataManager& data = CMapDataManager::GetInstance();
    data.Clear();
    ASSERT_TRUE(data.Load(file.c_str()));
    EXPECT_EQ(data.FindMapAt(hkvVec3(0, 0, 0), MapDataRecord::kTopologyMiniMap)->title, "Harbour Square");
    // At x = 9000 the position is outside the square, so the town is left. The next call asks for
    // the same position and changes only the topology.
    EXPECT_EQ(data.FindMapAt(hkvVec3(9000, 0, 0), MapDataRecord::kTopologyMiniMap)->title, "Harbour Town");
    EXPECT_EQ(data.FindMapAt(hkvVec3(9000, 0, 0), MapDataRecord::kTopologyWorldMap)->title, "Harbour Region");
    data.Clear();
    VisFile_cl::RemoveDataDirectory(qmtest::SampleRoot());
}

TEST(MapDataPath, SetsTheExtensionOfTheLastStep) {
    EXPECT_EQ(MapDataPath::WithExtension("World/Map/District_1", "xml"), "World/Map/District_1.xml");
    EXPECT_EQ(MapDataPath::WithExtension("World/Map/District_1.res", "xml"), "World/Map/District_1.xml");
    // Only a dot after the last slash starts an extension. Cutting at the last dot of the whole
    // path would give "World/v1.png" here.
    EXPECT_EQ(MapDataPath::WithExtension("World/v1.2/Map", "png"), "World/v1.2/Map.png");
    // The path is cut to 4096 characters before the extension is added, so 5000 characters come
    // out as 4096 plus the four of ".xml".
    EXPECT_EQ(MapDataPath::WithExtension(std::string(5000, 'a'), "xml").size(), 4096u + 4u);
}

}  // namespace

}  // namespace map_data_manager_test

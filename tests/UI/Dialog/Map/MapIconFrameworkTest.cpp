// The map-icon framework over the movie stand-in: pooled clips attached to a
// layer, handed to entities frame by frame, with only changes sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"
#include "UI/Dialog/Map/VUserInterfaceMapIcon.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace map_icon_framework_test {

namespace {

using Scaleform::GFx::Value;

// The icons of a list, walked as the map code walks it.
int Count(const MapIconList& list) {
    int count = 0;
    for (const VUserInterfaceMapIcon* icon = list.GetFirst(); icon; icon = list.GetNext(icon)) ++count;
    return count;
}
using UiMovie::EntryKind;

// The fields are public so that a test can change the view between two frames. With the default
// matrix a map position reaches the clip unchanged: the first test expects x=5 y=6 for an entity
// at (5,6).
class FixtureView : public VUserInterfaceMapViewBase {
public:
    float GetMapScale() const override { return 1.0f; }
    bool IsZoomed() const override { return false; }
    void SetZoomed(bool) override {}
    const Scaleform::Render::Matrix2F* GetMapToClipMatrix() const override { return &matrix; }
    const hkvVec2* GetPlayerMapPosition() const override { return &player; }
    float GetViewRange() const override { return range; }
    // Derived from the range so that the two can't disagree. The default of 10 gives 100, the
    // limit the flag test works against.
    float GetViewRangeSquared() const override { return range * range; }
    bool ShowsIconLabels() const override { return labels; }
    Scaleform::Render::Matrix2F matrix;
    hkvVec2 player;
    float range = 10.0f;
    bool labels = true;
};

// A fixed point with a settable map position.
class FixedEntity : public VUserInterfaceMapEntity {
public:
    // The base constructor looks up the event source with this id, so any event object an entity
    // should find has to be in the scene before the entity is built.
    FixedEntity(int id, float x, float y) : VUserInterfaceMapEntity(id), at(x, y) {}
    hkvVec2 GetMapPosition(float scale, int) override { return {at.x * scale, at.y * scale}; }
    float GetMapRotation() override { return rotation; }
    hkvVec2 at;
    float rotation = 0.0f;
};

class MapIconFramework : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        movie = MakeMovie("GUI\\minimap.gfx");
        // The layer has to exist before MakeCache, which passes it to the icon factory as the
        // parent for attached clips.
        layer = UiMovie::AddClip(UiMovie::Root(movie), "icons_layer");
    }
    template <class T>
    std::unique_ptr<VUserInterfaceMapIconCache> MakeCache(const char* symbol, int pool) {
        // The factory is handed to the cache as a raw pointer and no test deletes it. The pool
        // argument is the number of clips attached per batch, not an upper limit on the icons.
        return std::make_unique<VUserInterfaceMapIconCache>(new VUserInterfaceMapIconFactoryBase<T>(layer, symbol, pool),
                                                            false, 1.0f, 1.0f);
    }
    // One frame of one cache over the entities with their values.
    void Frame(VUserInterfaceMapIconCache& cache, const std::vector<std::pair<VUserInterfaceMapEntity*, float>>& pairs) {
        // The list is shared by all caches of a test, so it must be emptied first, or entities of
        // the previous frame would be assigned again.
        list.Clear();
        for (const auto& [entity, value] : pairs) list.Add(entity, value);
        // Each call gets a new, larger frame number, also when several caches take turns within
        // one test.
        cache.BeginFrame(++now);
        // With no entities the assignment is skipped altogether, and EndFrame alone has to hide
        // the icons nobody claimed.
        if (!list.IsEmpty()) cache.AssignIcons(view, list);
        cache.EndFrame();
    }
    // Reading also empties the whole journal, including entries of kinds that were not asked for.
    // Each call therefore covers only what happened since the previous one, and a second call for
    // another kind would find nothing.
    std::vector<std::string> Lines(std::initializer_list<EntryKind> kinds) {
        std::vector<std::string> lines = UiMovie::JournalLines(kinds);
        UiMovie::ClearJournal();
        return lines;
    }
    VScaleformMovieInstance* movie = nullptr;
    Value layer;
    FixtureView view;
    MapIconFrameList list;
    std::uint64_t now = 0;
};

constexpr const char* kLayer = "minimap/icons_layer";

TEST_F(MapIconFramework, AnEntityKeepsItsClipAndSendsItsLabelOnceALeftOverClipServesTheNext) {
    auto cache = MakeCache<VUserInterfaceMapIconNPC>("NPC_icon", 2);
    FixedEntity a(1, 5, 6), b(2, 7, 8);
    a.SetLabel(L"Smith");
    b.SetLabel(L"Baker");

    // Cleared after the cache is made, so the attach lines expected below show that clips are
    // created in the first frame and not when the cache is built.
    UiMovie::ClearJournal();
    Frame(*cache, {{&a, 0}});
    // The order is part of the check: the whole pool of two is attached, both clips are hidden,
    // and only then is the first one shown and given its frame, label and position.
    EXPECT_EQ(Lines({EntryKind::Attach, EntryKind::Invoke, EntryKind::SetDisplayInfo}),
              (std::vector<std::string>{
                  std::string("AttachMovie ") + kLayer + " NPC_icon as NPC_icon0",
                  std::string("AttachMovie ") + kLayer + " NPC_icon as NPC_icon1",
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 visible=false",
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon1 visible=false",
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 visible=true",
                  std::string("Invoke ") + kLayer + "/NPC_icon0.gotoAndStop(19)",
                  std::string("Invoke ") + kLayer + "/NPC_icon0.SetData(L\"Smith\", 0)",
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 x=5 y=6",
              }));
    VUserInterfaceMapIcon* first = a.m_pIcon;
    ASSERT_NE(first, nullptr);

    // The same entity again, unmoved: its clip stays, nothing is sent but
    // the visibility of the hand-back.
    Frame(*cache, {{&a, 0}});
    EXPECT_EQ(a.m_pIcon, first);
    EXPECT_EQ(Lines({EntryKind::Attach, EntryKind::Invoke, EntryKind::SetDisplayInfo}), std::vector<std::string>{});

    // a is left out: its clip is hidden at the frame's end, and b, next
    // frame, gets that clip (the first free one) with its own label.
    Frame(*cache, {});
    // EndFrame must cut the link from the entity as well as hide the clip, or the entity would go
    // on pointing at an icon that may soon serve another.
    EXPECT_EQ(a.m_pIcon, nullptr);
    EXPECT_EQ(Lines({EntryKind::SetDisplayInfo}),
              std::vector<std::string>{std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 visible=false"});
    Frame(*cache, {{&b, 0}});
    // NPC_icon1 serves b because it was never used and has waited in the free list since the first
    // frame, while NPC_icon0 was only just put back behind it.
    EXPECT_EQ(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}),
              (std::vector<std::string>{
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon1 visible=true",
                  std::string("Invoke ") + kLayer + "/NPC_icon1.gotoAndStop(19)",
                  std::string("Invoke ") + kLayer + "/NPC_icon1.SetData(L\"Baker\", 0)",
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon1 x=7 y=8",
              }));
    // The free list is first in, first out: a returning entity gets the
    // clip a left, which still shows frame 19, so only its label and place go.
    Frame(*cache, {{&b, 0}, {&a, 0}});
    EXPECT_EQ(a.m_pIcon, first);
    // No position is sent: NPC_icon0 still stands at (5,6) from its last use and a has not moved.
    // The label does go out again, although the text is the same as before. Nothing is sent for b,
    // which kept its clip.
    EXPECT_EQ(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}),
              (std::vector<std::string>{
                  std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 visible=true",
                  std::string("Invoke ") + kLayer + "/NPC_icon0.SetData(L\"Smith\", 0)",
              }));
    // A new label goes once at the next update.
    a.SetLabel(L"Cooper");
    Frame(*cache, {{&b, 0}, {&a, 0}});
    EXPECT_EQ(Lines({EntryKind::Invoke}),
              std::vector<std::string>{std::string("Invoke ") + kLayer + "/NPC_icon0.SetData(L\"Cooper\", 0)"});
    // An empty list hides every icon.
    Frame(*cache, {});
    // The clips are hidden in the order they were shown, b's before a's.
    EXPECT_EQ(Lines({EntryKind::SetDisplayInfo}),
              (std::vector<std::string>{std::string("SetDisplayInfo ") + kLayer + "/NPC_icon1 visible=false",
                                        std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 visible=false"}));
    EXPECT_EQ(Count(cache->GetFree()), 2);
    EXPECT_TRUE(cache->GetShown().IsEmpty());
}

TEST_F(MapIconFramework, ASixthEntityOfAPoolOfFiveMakesASecondBatchFromSymbol5) {
    auto cache = MakeCache<VUserInterfaceMapIconChangeObject>("spawn_icon", 5);
    std::vector<std::unique_ptr<FixedEntity>> entities;
    std::vector<std::pair<VUserInterfaceMapEntity*, float>> pairs;
    for (int i = 0; i < 6; ++i) {
        // The pairs hold raw pointers to the entities. They stay valid while the vector grows,
        // because only the unique_ptrs move and not the objects they own.
        entities.push_back(std::make_unique<FixedEntity>(100 + i, static_cast<float>(i), 0.0f));
        pairs.emplace_back(entities.back().get(), 0.0f);
    }
    Frame(*cache, pairs);
    const auto attaches = UiMovie::Find(EntryKind::Attach);
    // Six entities need two batches of five, so ten clips are attached, of which six are shown and
    // four stay free. The name at index 5 shows that numbering runs on across batches and does not
    // restart at 0.
    ASSERT_EQ(attaches.size(), 10u);
    EXPECT_EQ(attaches[5].text, std::string("AttachMovie ") + kLayer + " spawn_icon as spawn_icon5");
    EXPECT_EQ(Count(cache->GetShown()), 6);
    EXPECT_EQ(Count(cache->GetFree()), 4);
}

TEST_F(MapIconFramework, AFailedAttachUsesUpItsNumberAndTheNextFrameTriesAgain) {
    auto cache = MakeCache<VUserInterfaceMapIconPortalFlag>("potal_icon", 1);
    FixedEntity portal(7, 1, 1);
    UiMovie::FailAttachMovie("potal_icon");
    Frame(*cache, {{&portal, 0}});
    // With no clip to give, the entity stays unbound for this frame, and the frame still
    // completes.
    EXPECT_EQ(portal.m_pIcon, nullptr);
    UiMovie::FailAttachMovie("potal_icon", false);
    Frame(*cache, {{&portal, 0}});
    ASSERT_NE(portal.m_pIcon, nullptr);
    // The journal was not cleared between the two frames, so both attempts appear. The second is
    // named potal_icon1 because the failed one had already taken number 0.
    EXPECT_EQ(Lines({EntryKind::Attach}),
              (std::vector<std::string>{std::string("AttachMovie ") + kLayer + " potal_icon as potal_icon0 failed",
                                        std::string("AttachMovie ") + kLayer + " potal_icon as potal_icon1"}));
    EXPECT_TRUE(UiMovie::Root(movie).HasMember("icons_layer"));
}

TEST_F(MapIconFramework, PositionAndFrameGoOnlyWhenTheyChangeThroughTheViewMatrix) {
    auto cache = MakeCache<VUserInterfaceMapIconNPC>("NPC_icon", 1);
    // Without labels the NPC icon sends no SetData, which leaves only frame and position in the
    // journal.
    view.labels = false;
    // The last two values are the translation, so the entity at (4,5) lands at (4 - 10, 5 + 20) =
    // (-6,25). After its move to (5,5) it lands at (-5,25).
    view.matrix = Scaleform::Render::Matrix2F(1, 0, 0, 1, -10, 20);
    FixedEntity npc(3, 4, 5);
    npc.m_iFrame = 7;
    Frame(*cache, {{&npc, 0}});
    EXPECT_EQ(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}).back(),
              std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 x=-6 y=25");
    Frame(*cache, {{&npc, 0}});
    EXPECT_TRUE(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}).empty());
    npc.at = {5, 5};
    npc.m_iFrame = 8;
    Frame(*cache, {{&npc, 0}});
    EXPECT_EQ(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}),
              (std::vector<std::string>{std::string("Invoke ") + kLayer + "/NPC_icon0.gotoAndStop(8)",
                                        std::string("SetDisplayInfo ") + kLayer + "/NPC_icon0 x=-5 y=25"}));
}

TEST_F(MapIconFramework, AFlagBeyondTheRangePlaysOutOnceTurnsItsArrowEveryFrameAndInOnReturn) {
    // The arrow is a clip nested in the icon's symbol. It must be registered before the first
    // frame, because that is when the symbol is attached.
    UiMovie::AddSymbolClip("arrow_icon", "waypoint_arrow_mc");
    auto cache = MakeCache<VUserInterfaceMapIconFlag>("arrow_icon", 1);
    FixedEntity flag(9, 30, 0);
    flag.m_iFrame = 2;
    // The value paired with an entity is a squared distance. Here 900 exceeds 100 and puts the
    // flag out of range, while the 4.0 used later brings it back in.
    const float far = 30.0f * 30.0f;  // beyond the squared range of 100
    Frame(*cache, {{&flag, far}});
    const std::string arrow = std::string(kLayer) + "/arrow_icon0/waypoint_arrow_mc";
    // The arrow points from the flag at (30, 0) back toward the centre.
    const auto arrowTurns = [&] {
        // Picks out the arrow's own display changes by its path, so those of the icon around it
        // are not counted. The list covers everything since the journal was last cleared.
        std::vector<double> turns;
        for (const auto& e : UiMovie::Find(EntryKind::SetDisplayInfo, nullptr, "SetDisplayInfo", arrow))
            turns.push_back(e.Arg(2).GetNumber());
        return turns;
    };
    EXPECT_EQ(UiMovie::Calls(movie, "gotoAndPlay", arrow).size(), 1u);
    ASSERT_EQ(arrowTurns().size(), 1u);
    EXPECT_NEAR(arrowTurns()[0], 270.0, 1e-3);
    UiMovie::ClearJournal();
    Frame(*cache, {{&flag, far}});
    // The turn is sent again although the angle has not changed, while the play call belongs only
    // to the crossing of the range and must not repeat.
    EXPECT_EQ(arrowTurns().size(), 1u);
    EXPECT_TRUE(UiMovie::Calls(movie, "gotoAndPlay", arrow).empty());
    UiMovie::ClearJournal();
    Frame(*cache, {{&flag, 4.0f}});
    // Back in range, a single play call is expected and no further turn. The frame after it sends
    // nothing, since the flag has not crossed the limit again.
    EXPECT_EQ(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}),
              std::vector<std::string>{"Invoke " + arrow + ".gotoAndPlay(\"in\")"});
    Frame(*cache, {{&flag, 4.0f}});
    EXPECT_TRUE(Lines({EntryKind::Invoke, EntryKind::SetDisplayInfo}).empty());
}

struct QuestFlagCase {
    int frame;
    int number;
};

class WorldQuestFlagNumber : public MapIconFramework, public ::testing::WithParamInterface<QuestFlagCase> {};

TEST_P(WorldQuestFlagNumber, FollowsTheFrameValue) {
    view.labels = false;  // the quest flag sends its label whatever the view
    auto cache = MakeCache<VUserInterfaceMapIconWorldQuestFlag>("questMain_icon", 1);
    FixedEntity quest(11, 0, 0);
    // Set before the frame runs, because the number is worked out from the frame value when the
    // label is sent.
    quest.m_iFrame = GetParam().frame;
    quest.SetLabel(L"Q");
    Frame(*cache, {{&quest, 0}});
    const auto calls = UiMovie::Calls(movie, "SetData");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Arg(1).GetInt(), GetParam().number);
}

// Frame 3 gives 3, frames 5 and 1 both give 2, and frame 4 gives 0.
INSTANTIATE_TEST_SUITE_P(Frames, WorldQuestFlagNumber,
                         ::testing::Values(QuestFlagCase{3, 3}, QuestFlagCase{5, 2}, QuestFlagCase{1, 2},
                                           QuestFlagCase{4, 0}));

TEST_F(MapIconFramework, ButtonsAlwaysSendTheSourceIdAndTheCompassTurnsWithItsEntity) {
    view.labels = false;
    auto buttons = MakeCache<VUserInterfaceMapIconButton>("button_icon", 1);
    auto compass = MakeCache<VUserInterfaceMapIconCompassObject>("compass_icon", 1);
    FixedEntity button(-2, 1, 2), needle(12, 3, 4);
    button.SetLabel(L"Gate");
    needle.rotation = 45.0f;
    // The two caches run one after the other over the same list and frame counter, each with its
    // own pool.
    Frame(*buttons, {{&button, 0}});
    Frame(*compass, {{&needle, 0}});
    const auto data = UiMovie::Calls(movie, "SetData");
    // Exactly one call is expected from both caches together: the button sends its data even with
    // labels off, and the compass sends none.
    ASSERT_EQ(data.size(), 1u);
    // The id of -2 is sent as an unsigned 32-bit number: 4294967296 - 2 = 4294967294.
    EXPECT_EQ(data[0].Arg(2).GetNumber(), 4294967294.0);
    // The compass adds half a turn to the entity's rotation, 45 + 180 = 225, and sends it in the
    // same call as the position.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::SetDisplayInfo}).back(),
              std::string("SetDisplayInfo ") + kLayer + "/compass_icon0 x=3 y=4 rotation=225");
}

TEST_F(MapIconFramework, DestroyingAnEntityUnbindsItsIconWhichTheNextEndFrameHides) {
    auto cache = MakeCache<VUserInterfaceMapIconNPC>("NPC_icon", 1);
    MapEntityList entities;
    entities.Add(new FixedEntity(21, 0, 0));
    entities.Add(new FixedEntity(22, 0, 0));
    Frame(*cache, {{entities.FindById(21), 0}});
    // Fetched before the removal, since the entity that holds this pointer is destroyed by it. The
    // icon belongs to the cache and lives on.
    VUserInterfaceMapIcon* icon = entities.FindById(21)->m_pIcon;
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(entities.RemoveById(21));
    // Destroying the entity has to clear the icon's pointer back to it, or the next frame would
    // work with a deleted object.
    EXPECT_EQ(icon->GetEntity(), nullptr);
    EXPECT_FALSE(entities.RemoveById(21));
    Frame(*cache, {});
    // The pool holds one clip, so a count of 1 means the orphaned icon has returned to the free
    // list and can be handed out again.
    EXPECT_EQ(Count(cache->GetFree()), 1);
    // Unlike RemoveById, this takes the entity out without destroying it. The caller then owns it,
    // hence the unique_ptr.
    std::unique_ptr<VUserInterfaceMapEntity> taken(entities.TakeById(22));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(entities.GetCount(), 0);
}

TEST_F(MapIconFramework, AnEntityCapturesAnEventBoxAndMeasuresItsDirection) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    // The scene is a singleton, so event objects are cleared here and at the end to keep them from
    // being found by entities of other tests.
    scene.ClearEventObjects();
    // Added before the entity is built, because the entity captures its source and the box
    // position in its constructor. The second argument, 77, is the id they are matched by.
    scene.AddEventObject(std::make_unique<VEventBox>(5, 77, hkvVec3(10, 20, 30)));
    FixedEntity box(77, 0, 0);
    EXPECT_EQ(box.m_uSourceKind, VUserInterfaceMapEntity::kSourceEventBox);
    EXPECT_EQ(box.m_vBoxPosition.y, 20.0f);
    ASSERT_NE(box.GetSourceEventBox(), nullptr);
    EXPECT_EQ(box.GetSourceObject(), nullptr);
    FixedEntity nothing(78, 0, 0);
    EXPECT_EQ(nothing.m_uSourceKind, VUserInterfaceMapEntity::kSourceNone);
    // The angle is 0 along positive y and grows toward negative x, which makes positive x the
    // negative side.
    const std::pair<hkvVec3, float> cases[] = {
        {hkvVec3(0, 5, 0), 0.0f}, {hkvVec3(-3, 0, 0), 90.0f}, {hkvVec3(3, 0, 0), -90.0f}, {hkvVec3(0, -2, 0), 180.0f}};
    for (const auto& [position, angle] : cases) {
        nothing.m_vPosition = position;
        // The size and the sign are checked apart because 180 and -180 are the same direction. For
        // (0,-2) the size passes either way, but x is 0 and so the line below demands a result
        // that is not positive, -180.
        EXPECT_NEAR(std::fabs(nothing.GetDirectionAngle()), std::fabs(angle), 1e-3f);
        EXPECT_EQ(nothing.GetDirectionAngle() <= 0.0f, position.x >= 0.0f);
    }
    nothing.m_vPosition = hkvVec3();
    EXPECT_EQ(nothing.GetDirectionAngle(), 0.0f);  // one point: no direction, no NaN
    scene.ClearEventObjects();
}

}  // namespace

}  // namespace map_icon_framework_test

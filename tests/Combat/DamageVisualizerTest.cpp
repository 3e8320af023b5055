// Floating combat texts over the recorded overlay quads: glyph order and
// centring, reuse by the particle-quality limits, hiding, following, the
// seeded scatter, the render hook and flags, the XML configuration and the
// hit-effect pool.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/SystemOption.h"
#include "Support/ManualTimer.h"
#include "Support/TestSupport.h"
#include "Win32/CrtRandom.h"
#include "Support/TestPaths.h"

namespace {

// Every set gets its own stem "Font/<n>_", so quads name their set.
std::string Stem(int set) { return "Font/" + std::to_string(set) + "_"; }

// One texture element of the XML. With extra empty a blank remains before the closing slash; tests
// that search the finished XML for an element call this function again so that the text matches to
// the letter.
std::string TextureElement(int set, const std::string& extra = "") {
    return "<texture type=\"" + std::string(VDamageVisualizer::GetTextureSetName(set)) + "\" path=\"" + Stem(set) +
           "\" " + extra + "/>";
}

// Builds a full configuration in which particle files are named by kind number, fx/0.vpfx and up.
// skipSet leaves one texture set out, and the default of -1 matches none; whiteExtra adds
// attributes to the white set alone.
std::string ConfigXml(int skipSet = -1, const std::string& whiteExtra = "") {
    std::string xml = "<root><damagebehavior>";
    for (int kind = 0; kind < DS_MAX; ++kind)
        xml += "<particle type=\"" + std::string(VDamageVisualizer::GetKindName(kind)) + "\" path=\"fx/" +
               std::to_string(kind) + ".vpfx\"/>";
    // An entry named DS_MAX is no real kind. It is in the default XML so that a complete
    // configuration is also seen to load with it present.
    xml += "<particle type=\"DS_MAX\" path=\"fx/ignored.vpfx\"/></damagebehavior><damagetextures>";
    for (int set = 0; set < DTS_MAX; ++set)
        if (set != skipSet) xml += TextureElement(set, set == DTS_White ? whiteExtra : "");
    return xml + "</damagetextures></root>";
}

// Sets up a temporary data directory with small placeholder files and a valid configuration. Init
// is left to the tests, because several of them first rewrite the configuration or change the
// particle quality. Drawing is read back from the quad journal, so no image is needed.
class DamageTexts : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_root.path().c_str()));
        for (int kind = 0; kind < DS_MAX; ++kind) qmtest::WriteFile(m_root / ("fx/" + std::to_string(kind) + ".vpfx"), "fx");
        for (int set = 0; set < DTS_MAX; ++set) {
            // A set with one glyph is a label and has a single file named by the bare stem. The
            // others get ten digits and a sign, which makes the 11 glyphs that a later test
            // counts.
            if (VDamageVisualizer::GetGlyphCount(set) == 1) {
                qmtest::WriteFile(m_root / (Stem(set) + ".dds"), "DDS ");
                continue;
            }
            for (int digit = 0; digit < 10; ++digit)
                qmtest::WriteFile(m_root / (Stem(set) + "Num_" + std::to_string(digit) + ".dds"), "DDS ");
            // The green set's sign file is a plus and the other number sets have a minus, which
            // matches the glyph names the tests expect.
            qmtest::WriteFile(m_root / (Stem(set) + (set == DTS_Green ? "+" : "-") + ".dds"), "DDS ");
        }
        WriteConfig(ConfigXml());
        // Quality 2 allows 100 texts, well above what the ordinary tests show, so none is pushed
        // out unless a test lowers it.
        SystemOption::GetInstance().SetParticleVisibility(2);
        CMover::m_vMyPlayerPos = hkvVec3();
        // All bits are set, which includes the 0x80000 that drawing depends on.
        VisRenderContext_cl::GetMainRenderContext()->SetRenderFlags(0xFFFFFFFFu);
        VisRenderLoopHelper_cl::ClearQuadJournal();
        m_timer.SetStep(0.1f);
    }
    void TearDown() override {
        // The visualizer is global, so its texts and effects are dropped before the textures and
        // resource managers they came from are cleared. The hidden flag is put back by hand so
        // that it does not carry over into the next test.
        g_DamageVisualizer.DeInit();
        g_DamageVisualizer.m_bHidden = false;
        VisTextureManager_cl::ClearLoadedTextures();
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_root.path().c_str());
        SystemOption::GetInstance().SetParticleVisibility(1);
        CMover::m_vMyPlayerPos = hkvVec3();
    }
    // Replaces the file on disk. It takes effect at the next Init or LoadConfig, so call it before
    // them.
    void WriteConfig(const std::string& xml) {
        qmtest::WriteFile(m_root / VDamageVisualizer::kConfigPath, xml);
    }
    // One frame's overlay pass; the quads it drew.
    std::vector<OverlayQuad> Render(float dt = 0.1f) {
        // Sets the time the pass will see, then empties the journal before the hook runs, so the
        // result holds this pass alone. The pass ages the texts as well as drawing them, so a call
        // with a long step is a way to let them expire.
        m_timer.SetStep(dt);
        VisRenderLoopHelper_cl::ClearQuadJournal();
        VisRenderLoopHelper_cl::TriggerRenderHook(kRenderHookOverlayEntry);
        return VisRenderLoopHelper_cl::GetQuadJournal();
    }
    // Quads without a texture are listed as "(none)", so a missing glyph shows up as a mismatch
    // and not as a null access.
    static std::vector<std::string> Names(const std::vector<OverlayQuad>& quads) {
        std::vector<std::string> names;
        for (const auto& quad : quads) names.push_back(quad.texture ? quad.texture->GetFilename() : "(none)");
        return names;
    }
    // The position is taken by value because ShowDamageNumber may write a scattered position back
    // to its argument. Mind the order: this helper has follow before scatter, while the
    // visualizer's method has scatter before follow.
    void ShowNumber(std::int64_t value, int set = DTS_White, bool sign = false, hkvVec3 at = {}, bool follow = false,
                    bool scatter = false) {
        g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, set, at, value, sign, scatter, follow);
    }

    // Removed when the fixture object is destroyed, which is after TearDown, so the directory
    // still exists while it is being unregistered.
    qmtest::TempDir m_root;
    qmtest::ScopedManualTimer m_timer;
};

// The name becomes part of the gtest test name, so it may hold letters, digits and underscores but
// no spaces.
struct NumberCase {
    const char* name;
    std::int64_t value;
    int set;
    bool sign;
    std::vector<std::string> glyphs;
};

class Numbers : public DamageTexts, public ::testing::WithParamInterface<NumberCase> {};

// Checks that the glyphs come sign first and then from the highest digit down, and that the row is
// centred on the projected point.
TEST_P(Numbers, GlyphsSignFirstDigitsMostSignificantFirstCentred) {
    const NumberCase& c = GetParam();
    g_DamageVisualizer.Init();
    ShowNumber(c.value, c.set, c.sign);
    const std::vector<OverlayQuad> quads = Render();
    std::vector<std::string> expected;
    for (const std::string& glyph : c.glyphs) expected.push_back(Stem(c.set) + glyph + ".dds");
    ASSERT_EQ(Names(quads), expected);
    // The origin projects to the screen centre (960, 540); advance 22, the
    // particle's size 20, white.
    const float left = 960.0f - static_cast<float>(c.glyphs.size()) * 22.0f / 2.0f;
    // Heal 35 with its sign has three glyphs: the row is 66 wide, starts at 960 - 33 = 927 and
    // goes on at 949 and 971. The advance of 22 is more than the quad's width of 20, so neighbours
    // stand 2 apart.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_FLOAT_EQ(quads[i].p1.x, left + 22.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(quads[i].p1.y, 540.0f);
        EXPECT_FLOAT_EQ(quads[i].p2.x - quads[i].p1.x, 20.0f);
        EXPECT_EQ(quads[i].colour, VColorRef(255, 255, 255, 255));
        EXPECT_FLOAT_EQ(quads[i].depth, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DamageTexts, Numbers,
    ::testing::Values(NumberCase{"zero_with_sign", 0, DTS_White, true, {"-", "Num_0"}},
                      NumberCase{"seven_digits", 1234567, DTS_Red, false,
                                 {"Num_1", "Num_2", "Num_3", "Num_4", "Num_5", "Num_6", "Num_7"}},
                      NumberCase{"heal_plus_first", 35, DTS_Green, true, {"+", "Num_3", "Num_5"}},
                      NumberCase{"party_minus_first", 8, DTS_Party, true, {"-", "Num_8"}},
                      // A label set holds no digits or sign: nothing to draw.
                      NumberCase{"label_set_shows_nothing", 12, DTS_Miss, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale of 2 acts on the advance and on the particle: 44 for centring and 40 for the quad's
// width. The offsets are added unscaled, so the label starts at 960 - 22 + 5 = 943 across and at
// 540 - 30 = 510 down.
TEST_F(DamageTexts, LabelsAreOneGlyphWithTheSetsOffsetAndScale) {
    std::string xml = ConfigXml();
    // The element must be in the XML exactly as built here; if find missed it, replace would throw
    // for a position past the end.
    xml.replace(xml.find(TextureElement(DTS_Miss)), TextureElement(DTS_Miss).size(),
                TextureElement(DTS_Miss, "OffsetX=\"5\" OffsetY=\"-30\" Scale=\"2\""));
    WriteConfig(xml);
    g_DamageVisualizer.Init();
    g_DamageVisualizer.ShowDamageLabel(DS_NORMAL_CONTEXT, DTS_Miss, hkvVec3());
    const std::vector<OverlayQuad> quads = Render();
    ASSERT_EQ(Names(quads), std::vector<std::string>{Stem(DTS_Miss) + ".dds"});
    EXPECT_FLOAT_EQ(quads[0].p1.x, 960.0f - 44.0f / 2.0f + 5.0f);
    EXPECT_FLOAT_EQ(quads[0].p1.y, 510.0f);
    EXPECT_FLOAT_EQ(quads[0].p2.x - quads[0].p1.x, 40.0f);
}

// A mover's damage display: the number's set by side and kind, the heal in
// green with its sign, the text labels by kind (kind + 4), nothing for 0.
TEST_F(DamageTexts, AMoversNumbersAndLabelsFollowItsSideAndTheKind) {
    g_DamageVisualizer.Init();
    VSmartPtr<CMoverEx> monster = new CMoverEx();
    struct Case { std::int64_t amount; std::uint8_t kind; bool text; std::vector<std::string> quads; };
    // The expected file names for a number: "77" in the white set gives its Num_7 file twice.
    const auto digits = [](int set, const char* text) {
        std::vector<std::string> names;
        for (const char* c = text; *c; ++c) names.push_back(Stem(set) + "Num_" + *c + ".dds");
        return names;
    };
    std::vector<std::string> heal = {Stem(DTS_Green) + "+.dds"};
    for (const std::string& d : digits(DTS_Green, "50")) heal.push_back(d);
    // Number and label are separate texts shown by one call; the number's two digits are drawn
    // first and the label after them.
    std::vector<std::string> withLabel = digits(DTS_White, "77");
    withLabel.push_back(Stem(10) + ".dds");  // kind 6: label set 10
    const Case cases[] = {
        {1234, 0, true, digits(DTS_White, "1234")},  // other mover, c and m: (1, 0), no label for kind 0
        {-50, 0, false, heal},                        // heal: (1, 2) with its sign
        {0, 0, true, {}},                             // nothing
        {9, 1, false, digits(DTS_LargeRed, "9")},     // c and not m: (0, 4)
        {77, 6, true, withLabel},
    };
    for (const Case& c : cases) {
        // The kind picks the label while the text flag allows it: 77 with kind 6 adds the label of
        // set 10, and 9 with kind 1 stays bare because the flag is off. An amount of 0 shows
        // nothing even with the flag on.
        monster->ShowDamageNumber(c.amount, c.kind, c.text, 0);
        EXPECT_EQ(Names(Render()), c.quads) << c.amount << " kind " << int(c.kind);
        Render(10.0f);  // the texts run out
    }
}

// The limits that belong to a particle-quality setting. Values outside 0 to 2 give limits of 0,
// which turns both texts and hit effects off.
struct LimitCase {
    int visibility;
    int texts;
    int hitEffects;
};
class Limits : public DamageTexts, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, TextsAndHitEffectsReuseTheOldestAtTheLimit) {
    const LimitCase& c = GetParam();
    // Set before Init, so the visualizer starts with the limits of this quality.
    SystemOption::GetInstance().SetParticleVisibility(c.visibility);
    g_DamageVisualizer.Init();
    EXPECT_EQ(g_DamageVisualizer.GetMaxDamageTexts(), c.texts);
    EXPECT_EQ(g_DamageVisualizer.GetMaxHitEffects(), c.hitEffects);
    // Live effects are counted from a base, so effects that exist already do not disturb the
    // comparison.
    const int baseEffects = VisParticleEffect_cl::GetLiveCount();
    // One more number than fits: with a limit of 30 the values 0 to 30 are shown and the 0 is
    // pushed out. With a limit of 0 the loop runs once and nothing is kept.
    for (int i = 0; i <= c.texts; ++i) ShowNumber(i);
    EXPECT_EQ(g_DamageVisualizer.GetDamageTextCount(), c.texts);
    // The text pushed out finished its effect and let it go.
    EXPECT_EQ(VisParticleEffect_cl::GetLiveCount() - baseEffects, c.texts);
    // Values 1..limit are left, one glyph per digit.
    std::size_t glyphs = 0;
    // For a limit of 30 this is 9 single digits plus 21 numbers of two, 51 glyphs. The total would
    // differ if a value other than the 0 had gone, since a two-digit one takes two glyphs with it
    // or the count of entries would be off.
    for (int value = 1; value <= c.texts; ++value) glyphs += std::to_string(value).size();
    EXPECT_EQ(Render().size(), glyphs);

    VisParticleEffectFile_cl* hit = VisParticleGroupManager_cl::GlobalManager().LoadFromFile("fx/0.vpfx");
    // The smart pointers keep the effects alive after the pool lets go of them, so that IsFinished
    // can still be asked.
    std::vector<VSmartPtr<VisParticleEffect_cl>> hits;
    for (int i = 0; i <= c.hitEffects; ++i) {
        hits.emplace_back(hit->CreateParticleEffectInstance(hkvVec3(), hkvVec3(), 0, 0));
        // AddHitEffect returns the number now held. It grows to the limit and stays there when the
        // oldest effect makes room, or stays at 0 when the limit is 0.
        EXPECT_EQ(g_DamageVisualizer.AddHitEffect(hits.back().GetPtr()), std::min(i + 1, c.hitEffects));
    }
    // With a limit of 0 just one effect was created, so hits[1] would be out of range.
    if (c.hitEffects > 0) {
        EXPECT_TRUE(hits[0]->IsFinished());
        EXPECT_FALSE(hits[1]->IsFinished());
    }
}

INSTANTIATE_TEST_SUITE_P(DamageTexts, Limits,
                         ::testing::Values(LimitCase{0, 30, 10}, LimitCase{1, 50, 30}, LimitCase{2, 100, 50},
                                           LimitCase{3, 0, 0}, LimitCase{-1, 0, 0}));

// The first text follows the player, and 29 more fill the list of 30. The label then takes over
// the oldest entry, the following one. If the follow state stayed behind, the player's move from
// 10 to 50 would shift the label away from 949.
TEST_F(DamageTexts, ALabelOnAReusedFollowEntryStaysPut) {
    SystemOption::GetInstance().SetParticleVisibility(0);
    g_DamageVisualizer.Init();
    CMover::m_vMyPlayerPos = hkvVec3(10.0f, 0.0f, 0.0f);
    ShowNumber(1, DTS_White, false, hkvVec3(), true);
    for (int i = 1; i < 30; ++i) ShowNumber(2);
    g_DamageVisualizer.ShowDamageLabel(DS_NORMAL_NORMAL, DTS_Critical, hkvVec3());
    CMover::m_vMyPlayerPos = hkvVec3(50.0f, 0.0f, 0.0f);
    int labels = 0;
    for (const OverlayQuad& quad : Render()) {
        // The 29 remaining numbers are drawn as well, so quads that do not carry the label's
        // texture are passed over.
        if (!quad.texture || std::string(quad.texture->GetFilename()) != Stem(DTS_Critical) + ".dds") continue;
        ++labels;
        EXPECT_FLOAT_EQ(quad.p1.x, 960.0f - 11.0f);
    }
    // Without this count the position check above would pass even if no label had been drawn.
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(g_DamageVisualizer.GetDamageTextCount(), 30);
}

// A following text remembers where the player stood when it was shown and moves by the difference:
// shown at 10 and drawn with the player at 30, it shifts by 20 units. A remembered position of
// zero means no following, so the second text keeps its place.
TEST_F(DamageTexts, FollowTextsMoveWithTheLocalPlayerUnlessShownAtTheOrigin) {
    g_DamageVisualizer.Init();
    CMover::m_vMyPlayerPos = hkvVec3(10.0f, 0.0f, 0.0f);
    ShowNumber(1, DTS_White, false, hkvVec3(), true);
    CMover::m_vMyPlayerPos = hkvVec3();
    ShowNumber(2, DTS_Gray, false, hkvVec3(), true);
    CMover::m_vMyPlayerPos = hkvVec3(30.0f, 0.0f, 0.0f);
    const std::vector<OverlayQuad> quads = Render();
    ASSERT_EQ(quads.size(), 2u);
    // The player's 20 units across, 1000 units ahead, through the view's
    // focal length.
    float focalX = 0.0f, focalY = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetFocalLengths(focalX, focalY);
    EXPECT_FLOAT_EQ(quads[0].p1.x, 960.0f - 11.0f + 20.0f * focalX / 1000.0f);  // moved with the player
    EXPECT_FLOAT_EQ(quads[1].p1.x, 960.0f - 11.0f);          // anchor zero: stays
}

// A text lasts one second. The 2.0 s spent hidden do not count, so it is still there at 0.5 and
// 0.9 s of visible time and gone at 1.1.
TEST_F(DamageTexts, HiddenTextsAreNeitherDrawnNorAged) {
    g_DamageVisualizer.Init();
    g_DamageVisualizer.m_bHidden = true;
    ShowNumber(5);
    EXPECT_TRUE(Render(2.0f).empty());
    g_DamageVisualizer.m_bHidden = false;
    EXPECT_EQ(Render(0.5f).size(), 1u);
    EXPECT_EQ(Render(0.4f).size(), 1u);
    // Past its second: expired, but kept in the list for reuse.
    EXPECT_TRUE(Render(0.2f).empty());
    EXPECT_EQ(g_DamageVisualizer.GetDamageTextCount(), 1);
    EXPECT_EQ(g_DamageVisualizer.GetActiveDamageTextCount(), 0);
}

TEST_F(DamageTexts, OnlyTheOverlayEntryWithRenderFlag0x80000DrawsAndAges) {
    g_DamageVisualizer.Init();
    ShowNumber(5);
    VisRenderLoopHelper_cl::ClearQuadJournal();
    VisRenderLoopHelper_cl::TriggerRenderHook(0x10000);
    EXPECT_EQ(VisRenderLoopHelper_cl::GetQuadCount(), 0u);
    VisRenderContext_cl::GetMainRenderContext()->SetRenderFlags(0x7FFFFu);
    EXPECT_TRUE(Render(5.0f).empty());
    VisRenderContext_cl::GetMainRenderContext()->SetRenderFlags(0x80000u);
    EXPECT_EQ(Render(0.5f).size(), 1u);
}

TEST_F(DamageTexts, EveryGroupGetsOneParticleUntilAGroupHasNoneFree) {
    g_DamageVisualizer.Init();
    // ShowNumber uses DS_NORMAL_NORMAL, whose path is this file. The group changes below show in
    // the quads because the manager hands back the same file object that the visualizer works
    // with.
    VisParticleEffectFile_cl* file = VisParticleGroupManager_cl::GlobalManager().LoadFromFile("fx/1.vpfx");
    ASSERT_NE(file, nullptr);
    file->SetGroupDescs({VisParticleGroupDesc{4, 20.0f, VColorRef(255, 255, 255)},
                         VisParticleGroupDesc{4, 10.0f, VColorRef(255, 0, 0, 128)}});
    // One digit gives two quads, one particle from each group; the second has the second group's
    // size of 10 and its half-transparent red.
    ShowNumber(7);
    std::vector<OverlayQuad> quads = Render();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].p2.x - quads[1].p1.x, 10.0f);
    EXPECT_EQ(quads[1].colour, VColorRef(255, 0, 0, 128));
    // A first group without a free particle leaves the later groups empty;
    // the text is still listed.
    file->SetGroupDescs({VisParticleGroupDesc{0, 20.0f, VColorRef()}, VisParticleGroupDesc{4, 10.0f, VColorRef()}});
    ShowNumber(8);
    // The two quads are still those of the 7. The 8 found no particle in its first group and draws
    // nothing, yet it counts as listed and active.
    quads = Render();
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_EQ(g_DamageVisualizer.GetDamageTextCount(), 2);
    EXPECT_EQ(g_DamageVisualizer.GetActiveDamageTextCount(), 2);
}

// The position is passed by reference and comes back moved, so a caller can place something else
// at the scattered spot.
TEST_F(DamageTexts, ScatterDrawsTwoSeededNumbersAndWritesThePositionBack) {
    g_DamageVisualizer.Init();
    QmSrand(7);
    // The factor is 2 / 32767, so a draw from 0 to 32767 becomes a value from -1 to 1.
    const float r1 = static_cast<float>(QmRand()) * 6.1037019e-05f - 1.0f;
    const float r2 = static_cast<float>(QmRand()) * 6.1037019e-05f - 1.0f;
    // Seeding again makes the call below draw the same two values. The first draw moves z and the
    // second moves x, each by at most 3 * 22 = 66 units; the order of the draws is part of what is
    // checked.
    QmSrand(7);
    hkvVec3 at(100.0f, 50.0f, 20.0f);
    g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, DTS_White, at, 3, false, true, false);
    EXPECT_FLOAT_EQ(at.x, 100.0f + 3.0f * 22.0f * r2);
    EXPECT_FLOAT_EQ(at.y, 50.0f);
    EXPECT_FLOAT_EQ(at.z, 20.0f + 3.0f * 22.0f * r1);
    // Without scatter the position stays.
    hkvVec3 still(1.0f, 2.0f, 3.0f);
    g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, DTS_White, still, 3, false, false, false);
    EXPECT_EQ(still, hkvVec3(1.0f, 2.0f, 3.0f));
}

// A call before Init and a kind out of range add no entry. A texture set out of range does: the
// two calls with -3 and DTS_MAX are listed but have no glyphs to draw.
TEST_F(DamageTexts, NothingIsShownBeforeInitOrWithoutAnEffectFileOrForBadKinds) {
    hkvVec3 at;
    g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, DTS_White, at, 1, false, false, false);
    EXPECT_EQ(g_DamageVisualizer.GetDamageTextCount(), 0);
    g_DamageVisualizer.Init();
    for (int kind : {-1, int(DS_MAX), 99}) {
        g_DamageVisualizer.ShowDamageNumber(kind, DTS_White, at, 1, false, false, false);
        g_DamageVisualizer.ShowDamageLabel(kind, DTS_Miss, at);
    }
    g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, -3, at, 1, true, false, false);
    g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, DTS_MAX, at, 1, true, false, false);
    EXPECT_EQ(g_DamageVisualizer.GetDamageTextCount(), 2);
    EXPECT_TRUE(Render().empty());
}

// One configuration, whether LoadConfig should report it as complete, and a piece of text to look
// for in the log.
struct XmlCase {
    const char* name;
    std::string xml;
    bool complete;
    const char* log;  // expected message, or null
};

class Config : public DamageTexts, public ::testing::WithParamInterface<XmlCase> {};

TEST_P(Config, LoadConfigReportsWhatIsMissing) {
    const XmlCase& c = GetParam();
    WriteConfig(c.xml);
    // Emptied right before the load, so a message found afterwards was written by it.
    CDebugLog::ClearAll();
    VDamageVisualizer visualizer;  // a fresh one: paths read earlier stay with an instance
    EXPECT_EQ(visualizer.LoadConfig(VDamageVisualizer::kConfigPath), c.complete);
    bool logged = false;
    // A null log skips the search before find is reached, so logged stays false and such a case
    // rests on the return value.
    for (const std::string& line : CDebugLog::GetHistory()) logged |= c.log && line.find(c.log) != std::string::npos;
    EXPECT_EQ(logged, c.log != nullptr);
}

// The part has to occur in the text, since erase throws for a position that find did not come up
// with. The case that drops DS_NORMAL_SMALL thus relies on that kind being number 2 in ConfigXml.
std::string Without(const std::string& xml, const std::string& part) {
    std::string out = xml;
    out.erase(out.find(part), part.size());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    DamageTexts, Config,
    ::testing::Values(
        XmlCase{"complete", ConfigXml(), true, nullptr},
        XmlCase{"not_xml", "<root><damagebehavior>", false, nullptr},
        XmlCase{"no_behaviour", "<root/>", false, "VDamageVisualizer >> do not load damage particle files."},
        XmlCase{"kind_missing",
                Without(ConfigXml(), "<particle type=\"DS_NORMAL_SMALL\" path=\"fx/2.vpfx\"/>"), false,
                "VDamageVisualizer >> do not load damage particle file(DS_NORMAL_SMALL)."},
        XmlCase{"no_textures", "<root><damagebehavior>"
                               "<particle type=\"DS_NORMAL_CONTEXT\" path=\"a\"/><particle type=\"DS_NORMAL_NORMAL\" path=\"a\"/>"
                               "<particle type=\"DS_NORMAL_SMALL\" path=\"a\"/><particle type=\"DS_NORMAL_PLAYER\" path=\"a\"/>"
                               "</damagebehavior></root>",
                false, "VDamageVisualizer >> do not load damage texture files."},
        XmlCase{"set_missing", ConfigXml(DTS_Guard), false,
                "VDamageVisualizer >> do not load damage particle file(DTS_Guard)."}),
    [](const auto& info) { return std::string(info.param.name); });

// One missing set makes the configuration incomplete but does not stop the load: the white set
// before the gap has its ten digits and sign, and the DownHit label after it is there too.
TEST_F(DamageTexts, AnIncompleteConfigStillLoadsTheSetsBeforeAndAfterTheGap) {
    WriteConfig(ConfigXml(DTS_Guard, "OffsetY=\"4\""));
    g_DamageVisualizer.Init();
    EXPECT_EQ(g_DamageVisualizer.GetLoadedGlyphCount(DTS_White), 11);
    EXPECT_EQ(g_DamageVisualizer.GetLoadedGlyphCount(DTS_Guard), 0);
    EXPECT_EQ(g_DamageVisualizer.GetLoadedGlyphCount(DTS_DownHit), 1);
    // Attributes left out take 22, 1.0 and 0.
    const auto& white = g_DamageVisualizer.GetTextureSetConfig(DTS_White);
    EXPECT_EQ(white.fontSize, 22);
    EXPECT_FLOAT_EQ(white.scale, 1.0f);
    EXPECT_FLOAT_EQ(white.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(white.offsetY, 4.0f);
}

// Works on the sample data and not on the fixture's temporary files, so it registers the directory
// itself and afterwards cleans up in the same order as the fixture's TearDown. The glyph counts
// show that every texture named was found, and LoadConfig confirms that no entry is missing.
TEST(DamageTextsSample, TheSampleRootsConfigIsComplete) {
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
    CDebugLog::ClearAll();
    g_DamageVisualizer.Init();
    for (int set = 0; set < DTS_MAX; ++set)
        EXPECT_EQ(g_DamageVisualizer.GetLoadedGlyphCount(set), VDamageVisualizer::GetGlyphCount(set)) << set;
    for (int kind = 0; kind < DS_MAX; ++kind) EXPECT_FALSE(g_DamageVisualizer.GetParticlePath(kind).empty());
    EXPECT_TRUE(g_DamageVisualizer.LoadConfig(VDamageVisualizer::kConfigPath));
    g_DamageVisualizer.DeInit();
    VisTextureManager_cl::ClearLoadedTextures();
    ResetLoadableResourceManagers();
    VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
}

}  // namespace

// The world stand-in: the scene, batch and navigation-mesh readers (bounded,
// all-or-nothing), zone streaming with its notices, and the trace line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "Engine/VSceneLoader.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/VisWorldGeometry.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Physics/vHavokAiNavMesh.h"
#include "Physics/vHavokRigidBody.h"

namespace {

// One input and its expected verdict, shared by the four table-driven suites for scenes, batches,
// batch agreement and navigation meshes. Each suite hands the text to its parser with an explicit
// length, so a row needs no setup beyond these three values.
struct ReaderCase {
    // Becomes the test's suffix through the lambda at the end of each table, so it must be unique
    // within its table and hold just letters, digits or underscores, or GoogleTest rejects the
    // suite.
    const char* name;
    // A std::string rather than a C string because the length matters: one batch row carries a NUL
    // byte in its middle.
    std::string text;
    // The parser's expected return value. A false row also asserts that the output stayed empty,
    // so it checks more than the refusal itself.
    bool ok;
};

// Adds the root element, so a row shows just the part under test. Rows about the root itself, such
// as WrongRoot, write their whole text out.
std::string Scene(const std::string& body) { return "<vscene>" + body + "</vscene>"; }

class SceneReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// Covers the verdict for every row, and for refused rows the all-or-nothing rule too. The values
// read from accepted rows are not compared here, so a wrongly read number would pass as long as
// the parser returns true.
TEST_P(SceneReaderTest, ReadsOrRefusesWhole) {
    const ReaderCase& c = GetParam();
    VisSceneData data;
    std::string error;
    EXPECT_EQ(VSceneLoader::ParseScene(c.text.data(), c.text.size(), data, error), c.ok) << error;
    if (!c.ok) {
        // A refusal must give a reason, since the loader's callers have nothing else to tell one
        // failure from another.
        EXPECT_FALSE(error.empty());
        // The containers start empty, so this catches a parser that stores elements as it goes and
        // then stops at a bad one.
        EXPECT_TRUE(data.zones.empty() && data.entities.empty() && data.surfaces.empty());
    }
}

// Builds n identical, nameless zones with the two attributes a zone can't do without. Repeated
// zones are accepted, so the count alone decides the result: kMaxZones passes and one more is
// refused.
std::string ManyZones(int n) {
    std::string body;
    for (int i = 0; i < n; ++i) body += "<zone min='0 0 0' max='1 1 1'/>";
    return Scene(body);
}

// Limits are tested from both sides where they are counts: besides name and pos, the eight extra
// attributes a to h are accepted and a ninth, i, refuses the scene. Texts of 256 characters are
// refused, both for a surface's text and for an entity variable. Full shows that an element of
// unknown name is skipped rather than refused, and Empty that a scene needs no content.
// Coordinates must be finite and within a bound that 1e30 exceeds, and a triple needs exactly
// three numbers with nothing after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReaderTest,
    ::testing::Values(
        ReaderCase{"Empty", Scene(""), true},
        ReaderCase{"Full",
                   Scene("<zone name='A' min='-1 -1 -1' max='1 1 1' margin='5' frames='2'/>"
                         "<entity name='Camera_Position' pos='1 2 3'/><light name='L' pos='0 0 9' color='1 2 3'/>"
                         "<terrain min='-10 -10' max='10 10' height='1' sector='5' material='2'>"
                         "<material min='0 0' max='1 1' id='4'/></terrain>"
                         "<surface min='0 0 0' max='1 1 1' text='materialid(3)' ground='0'/><unknown/>"),
                   true},
        ReaderCase{"NotXml", "<vscene>", false},
        ReaderCase{"WrongRoot", "<scene/>", false},
        ReaderCase{"ZoneMinAboveMax", Scene("<zone min='2 0 0' max='1 1 1'/>"), false},
        ReaderCase{"ZoneMissingMax", Scene("<zone min='0 0 0'/>"), false},
        ReaderCase{"NotFinite", Scene("<entity pos='nan 0 0'/>"), false},
        ReaderCase{"TooFar", Scene("<entity pos='1e30 0 0'/>"), false},
        ReaderCase{"TwoNumbersForThree", Scene("<entity pos='1 2'/>"), false},
        ReaderCase{"TrailingWord", Scene("<entity pos='1 2 3 x'/>"), false},
        ReaderCase{"NegativeMargin", Scene("<zone min='0 0 0' max='1 1 1' margin='-1'/>"), false},
        ReaderCase{"ZeroFrames", Scene("<zone min='0 0 0' max='1 1 1' frames='0'/>"), false},
        ReaderCase{"LongText", Scene("<surface min='0 0 0' max='1 1 1' text='" + std::string(256, 'a') + "'/>"),
                   false},
        ReaderCase{"BadColor", Scene("<light pos='0 0 0' color='300 0 0'/>"), false},
        ReaderCase{"MaterialWithoutId", Scene("<terrain min='0 0' max='1 1'><material min='0 0' max='1 1'/></terrain>"),
                   false},
        ReaderCase{"EntityVariablesAtTheCap", Scene("<entity name='S' pos='0 0 0' a='1' b='2' c='3' d='4' e='5' f='6' g='7' h='8'/>"),
                   true},
        ReaderCase{"EntityVariablesOverTheCap",
                   Scene("<entity name='S' pos='0 0 0' a='1' b='2' c='3' d='4' e='5' f='6' g='7' h='8' i='9'/>"), false},
        ReaderCase{"LongEntityVariable", Scene("<entity name='S' pos='0 0 0' MovieName='" + std::string(256, 'a') + "'/>"),
                   false},
        ReaderCase{"ZonesAtTheCap", ManyZones(VSceneLoader::kMaxZones), true},
        ReaderCase{"ZonesOverTheCap", ManyZones(VSceneLoader::kMaxZones + 1), false}),
    [](const auto& info) { return info.param.name; });

// The batch counterpart of Scene. The text it makes has no XML declaration, comments or line
// breaks; rows that need those spell out the whole document.
std::string Batch(const std::string& body) { return "<batch>" + body + "</batch>"; }

class BatchReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// The verdict is checked for each row and, on refusal, that no box was handed over. A box read
// before the bad one must therefore be dropped again.
TEST_P(BatchReaderTest, ReadsOrRefusesWhole) {
    const ReaderCase& c = GetParam();
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    EXPECT_EQ(VGamePlugInSceneManager::ParseBatch(c.text.data(), c.text.size(), objects, error), c.ok) << error;
    if (!c.ok) EXPECT_TRUE(objects.empty());
}

// A box needs an id and a position. Ranges are tested just past their ends: type 256 and layer 28
// are refused, while layer 27 passes in EveryKind. A monster or interaction number can't be
// negative although a Lua argument can, as arg='-3' shows. Numbers must use up their whole text,
// so the id 1x is refused instead of being read as 1, and gui takes no value of 2 because it is a
// flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReaderTest,
    ::testing::Values(ReaderCase{"Empty", Batch(""), true},
                      ReaderCase{"EveryKind",
                                 Batch("<box type='0' id='1' pos='0 0 0' rot='90 0 0'/>"
                                       "<box type='1' id='2' pos='0 0 0' monster='5' monsterBoxType='1'/>"
                                       "<box type='5' id='3' pos='0 0 0' jump='2' map='7' target='9' gui='1'/>"
                                       "<box type='11' id='4' pos='0 0 0' mode='2' function='F' arg='-3'/>"
                                       "<box type='12' id='5' pos='0 0 0'/><box type='14' id='6' pos='0 0 0' cutscene='C'/>"
                                       "<box type='15' id='7' pos='0 0 0'/><box type='18' id='8' pos='0 0 0' layer='27'/>"),
                                 true},
                      ReaderCase{"WrongRoot", "<boxes/>", false},
                      ReaderCase{"NoId", Batch("<box type='0' pos='0 0 0'/>"), false},
                      ReaderCase{"NoPosition", Batch("<box type='0' id='1'/>"), false},
                      ReaderCase{"TypeAbove255", Batch("<box type='256' id='1' pos='0 0 0'/>"), false},
                      ReaderCase{"NegativeMonster", Batch("<box type='1' id='1' pos='0 0 0' monster='-1'/>"), false},
                      ReaderCase{"LayerAbove27", Batch("<box type='0' id='1' pos='0 0 0' layer='28'/>"), false},
                      ReaderCase{"NegativeSize", Batch("<box type='0' id='1' pos='0 0 0' size='-1 1 1'/>"), false},
                      ReaderCase{"IdNotANumber", Batch("<box type='0' id='1x' pos='0 0 0'/>"), false},
                      ReaderCase{"GuiNotAFlag", Batch("<box type='5' id='1' pos='0 0 0' gui='2'/>"), false},
                      ReaderCase{"InteractionRow", Batch("<box type='12' id='1' pos='0 0 0' interaction='30'/>"), true},
                      ReaderCase{"NegativeInteraction", Batch("<box type='12' id='1' pos='0 0 0' interaction='-1'/>"),
                                 false},
                      ReaderCase{"InteractionNotANumber",
                                 Batch("<box type='12' id='1' pos='0 0 0' interaction='crate'/>"), false}),
    [](const auto& info) { return info.param.name; });

// Texts in the plain form are read without an XML document; every other text
// goes through the XML reader. Both must give the same boxes.
std::string BoxLine(const VEventObject& object) {
    // Escort points have to be sorted out first: they are event objects but not boxes, and the
    // static_cast below would be undefined behaviour on one.
    if (const auto* point = dynamic_cast<const VEscortPoint*>(&object))
        return "escort " + std::to_string(point->GetID()) + " " + std::to_string(point->GetPos().x) + " " +
               point->GetFunctionName() + " " + std::to_string(point->GetParameter()) + " " +
               std::to_string(point->GetNextPointID());
    // Relies on every object that is not an escort point being a VEventBox. A further kind of
    // event object that isn't a box needs its own branch above this line.
    const auto& box = static_cast<const VEventBox&>(object);
    std::string line = std::to_string(box.GetType()) + " " + std::to_string(box.GetID()) + " " +
                       std::to_string(box.GetLayer());
    // Taking addresses works because the getters return references. std::to_string prints six
    // decimals, so 1e2 and 100 give the same 100.000000, while -0 gives -0.000000 and a lost sign
    // shows up as a difference.
    for (const hkvVec3* v : {&box.GetPos(), &box.GetRotate(), &box.GetSize()})
        line += " " + std::to_string(v->x) + " " + std::to_string(v->y) + " " + std::to_string(v->z);
    // Just what enters the line is compared between the readers. An attribute whose agreement
    // matters needs a piece of its own here, as the function name has.
    if (const auto* lua = dynamic_cast<const VLuaFunctionBox*>(&box)) line += std::string(" ") + lua->GetFunctionName();
    // The body is noted as present or absent, because each reader creates its own and the pointers
    // would differ even when the boxes agree.
    if (const auto* interaction = dynamic_cast<const VInterActionBox*>(&box))
        line += " interaction " + std::to_string(interaction->GetInterActionID()) +
                (interaction->GetRigidBody() ? " body" : "");
    return line;
}

// Uses the same row type as the plain batch suite, but ok is here the verdict both readers must
// reach.
class BatchReadersAgreeTest : public ::testing::TestWithParam<ReaderCase> {};

// Runs one text through ParseBatch, which may take the quick path, and through ParseBatchXml,
// which is called directly. Verdicts, error texts and the resulting boxes in their order must
// match, so a reworded message in one reader has to be reworded in the other.
TEST_P(BatchReadersAgreeTest, SameAnswerAndBoxes) {
    const ReaderCase& c = GetParam();
    std::vector<std::unique_ptr<VEventObject>> quick, viaXml;
    std::string quickError, xmlError;
    EXPECT_EQ(VGamePlugInSceneManager::ParseBatch(c.text.data(), c.text.size(), quick, quickError), c.ok) << quickError;
    EXPECT_EQ(VGamePlugInSceneManager::ParseBatchXml(c.text.data(), c.text.size(), viaXml, xmlError), c.ok);
    EXPECT_EQ(quickError, xmlError);
    // Fatal on purpose: the loop below indexes both vectors with one counter and would run past
    // the shorter one.
    ASSERT_EQ(quick.size(), viaXml.size());
    for (std::size_t i = 0; i < quick.size(); ++i) EXPECT_EQ(BoxLine(*quick[i]), BoxLine(*viaXml[i])) << i;
}

// The quick reader must be as lenient and as strict as the XML one. Accepted oddities include a
// missing blank between attributes and a raw angle bracket in a value, while a repeated attribute
// is refused even if its name is unknown. In pos='1-2 3' the minus sign starts a new number,
// giving three. A whole number may have a blank before it but not after it, nor a plus sign.
// NulInComment passes its length, 61, because a C string would end at the NUL after 13 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReadersAgreeTest,
    ::testing::Values(
        ReaderCase{"Plain", "<?xml version='1.0'?>\n<!-- boxes -->\n<batch>\n <box type=\"11\" id=\"4\" pos=\"1 -2.5 3\" "
                            "size=\"1e2 0 7\" function='F\"G' arg='1'/>\n <!-- end --></batch>\n",
                   true},
        ReaderCase{"Reference", Batch("<box type='11' id='1' pos='0 0 0' function='a&amp;b'/>"), true},
        ReaderCase{"CarriageReturns", "<batch>\r\n<box type='11' id='1' pos='0 0 0' function='a\r\nb'/>\r\n</batch>", true},
        ReaderCase{"OtherElement", Batch("<note/><box type='0' id='1' pos='0 0 0'/>"), true},
        ReaderCase{"Interaction", Batch("<box type=\"12\" id=\"50\" pos=\"0 0 0\" interaction=\"30\"/>"), true},
        ReaderCase{"UnknownAttribute", Batch("<box type='0' id='1' pos='0 0 0' colour='red'/>"), true},
        ReaderCase{"EscortPoints", Batch("<box type='0' id='1' pos='0 0 0'/><escort id=\"501\" pos=\"5 0 0\" "
                                         "function=\"OnEscort\" arg=\"7\" next=\"502\"/><escort id='502' pos='9 0 0'/>"),
                   true},
        ReaderCase{"EscortWithoutPosition", Batch("<escort id='501' function='F'/>"), false},
        ReaderCase{"EscortWithoutId", Batch("<escort pos='0 0 0'/>"), false},
        ReaderCase{"EscortNextNotANumber", Batch("<escort id='501' pos='0 0 0' next='b'/>"), false},
        ReaderCase{"RigidBody", Batch("<box type='12' id='50' pos='0 0 0' interaction='30' rigidBody='1'/>"), true},
        ReaderCase{"RigidBodyNotAFlag", Batch("<box type='12' id='50' pos='0 0 0' rigidBody='2'/>"), false},
        ReaderCase{"RepeatedAttribute", Batch("<box type='0' id='1' id='2' pos='0 0 0'/>"), false},
        ReaderCase{"RepeatedUnknown", Batch("<box type='0' id='1' pos='0 0 0' a='1' a='2'/>"), false},
        ReaderCase{"BadBox", Batch("<box type='0' id='1' pos='0 0'/>"), false},
        ReaderCase{"Unclosed", "<batch><box type='0' id='1' pos='0 0 0'/>", false},
        ReaderCase{"NulInComment", std::string("<batch><!-- a\0b --><box type='0' id='1' pos='0 0 0'/></batch>", 61),
                   false},
        ReaderCase{"TrailingText", Batch("<box type='0' id='1' pos='0 0 0'/>") + "x", false},
        ReaderCase{"MazeBoxes", Batch("<box type='4' id='70' pos='0 0 0' cutscene='Gate' loop='2'/>"
                                      "<box type='6' id='60' pos='0 0 0'/>"
                                      "<box type='7' id='1201' pos='0 0 0' sectorType='1'/>"
                                      "<box type='5' id='31' pos='0 0 0' opening='8000' completing='8100'/>"),
                   true},
        ReaderCase{"RepeatedLoop", Batch("<box type='4' id='70' pos='0 0 0' loop='2' loop='3'/>"), false},
        ReaderCase{"NegativeLoop", Batch("<box type='4' id='70' pos='0 0 0' loop='-1'/>"), false},
        ReaderCase{"NegativeEpisode", Batch("<box type='5' id='31' pos='0 0 0' completing='-5'/>"), false},
        // Values long and short, with each character that ends the quick
        // scan of a value (or looks like one) early, late and at the end.
        ReaderCase{"HashesAndQuotes", Batch("<box type='11' id='1' pos='0 0 0' function='#a\"b#cdefghijk#'/>"
                                            "<box type=\"11\" id=\"2\" pos=\"0 0 0\" function=\"'#'\"/>"
                                            "<box type='11' id='3' pos='0 0 0' function='abcdefgh\"'/>"),
                   true},
        ReaderCase{"LateReference", Batch("<box type='11' id='1' pos='0 0 0' function='abcdefghijklm&amp;n'/>"), true},
        ReaderCase{"LateCarriageReturn", Batch("<box type='11' id='1' pos='0 0 0' function='abcdefghijk\rl'/>"), true},
        ReaderCase{"LateAngle", Batch("<box type='11' id='1' pos='0 0 0' function='abcdefghijk<l'/>"), true},
        ReaderCase{"BlanksAroundTheEquals", Batch("<box type = '0'\tid\n=\n'1' pos='1 2 3' size= '4 5 6' />"), true},
        ReaderCase{"NameWithDigitsAndMarks", Batch("<box type='0' id='1' pos='0 0 0' x.y-z_2:w='1'/>"), true},
        ReaderCase{"SlashWithoutAngle", Batch("<box type='0' id='1' pos='0 0 0'/ >"), false},
        ReaderCase{"NoBlankAfterValue", Batch("<box type='0' id='1'pos='0 0 0'/>"), true},
        ReaderCase{"LongNumbers", Batch("<box type='0' id='00000000000000000000042' pos='01234567 -1234567 0.5' "
                                        "size='1e2 2E1 3'/>"),
                   true},
        // Whole numbers of up to seven digits and the tokens next to them.
        ReaderCase{"ShortWholeNumbers", Batch("<box type='3' id='9999999' pos='9999999 -9999999 -0' rot=' 1  -22 333 ' "
                                              "size='4444 55555 666666' layer='-1'/>"
                                              "<box type='0' id='-7' pos='1234567.5 0 0' rot='1.5 2e1 3E0' layer='27'/>"),
                   true},
        ReaderCase{"HexIsNotANumber", Batch("<box type='0' id='8' pos='0x1 0 0'/>"), false},
        ReaderCase{"EightDigitsAndMore", Batch("<box type='0' id='12345678' pos='01234567 1234567 000000012'/>"
                                               "<box type='0' id='-123456789' pos='-00000001 2 3'/>"),
                   true},
        ReaderCase{"TokensRightAfterDigits", Batch("<box type='0' id=' 8' pos='1-2 3' rot='7. 8e0 9.'/>"), true},
        ReaderCase{"SignsAndBlanksOnWholeNumbers",
                   Batch("<box type='0' id=' 8' pos='-0 -1 2'/><box type='0' id='10' pos='1 -2-3'/>"), true},
        ReaderCase{"PlusSign", Batch("<box type='0' id='+8' pos='0 0 0'/>"), false},
        ReaderCase{"BlankAfterId", Batch("<box type='0' id='8 ' pos='0 0 0'/>"), false},
        ReaderCase{"LayerOutOfRange", Batch("<box type='0' id='8' pos='0 0 0' layer='-2'/>"), false}),
    [](const auto& info) { return info.param.name; });

// Checks the values behind rows that the agreement suite merely compares between readers: two
// readers sharing one mistake would agree there and fail here. Objects are looked up by index,
// which also fixes that they come out in the order of the text.
TEST(BatchMazeBoxes, TheMazeBoxesTakeTheirSettings) {
    const std::string text = Batch("<box type='4' id='70' pos='0 0 0' cutscene='Gate' loop='2'/>"
                                   "<box type='6' id='60' pos='0 0 0'/>"
                                   "<box type='7' id='1201' pos='0 0 0' sectorType='1'/>"
                                   "<box type='5' id='31' pos='0 0 0' opening='8000' completing='8100'/>"
                                   "<box type='13' id='80' pos='0 0 0'/>");
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), objects, error)) << error;
    ASSERT_EQ(objects.size(), 5u);
    auto* directing = dynamic_cast<VCheckSceneDirectingBox*>(objects[0].get());
    ASSERT_NE(directing, nullptr);
    EXPECT_STREQ(directing->GetCutSceneName(), "Gate");
    EXPECT_EQ(directing->GetLoopCount(), 2);
    // The running count starts at the loop attribute, so loop='2' shows up in both getters before
    // anything has used the box.
    EXPECT_EQ(directing->GetCurrentCount(), 2);
    EXPECT_NE(dynamic_cast<VServerGateBox*>(objects[1].get()), nullptr);
    auto* sector = dynamic_cast<VSectorBox*>(objects[2].get());
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(sector->GetSectorType(), VSectorBox::kBossSector);
    auto* portal = dynamic_cast<VPortalBox*>(objects[3].get());
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->GetOpeningEpisode(), 8000u);
    EXPECT_EQ(portal->GetCompletingEpisode(), 8100u);
    // Type 13 is looked at through the base class alone: what counts is that the reader yields a
    // box for it and keeps the type number.
    auto* stateBox = dynamic_cast<VEventBox*>(objects[4].get());
    ASSERT_NE(stateBox, nullptr);
    EXPECT_EQ(stateBox->GetType(), 13);
}

// The boxes read answer to handles at once, and a handle finds nothing once
// its box has gone.
TEST(BatchReader, ReadBoxesAreLiveUntilTheyGo) {
    // Three hundred boxes, with ids from 0 to 299, make it likely that whatever table backs the
    // handles has to grow while one batch is being read. Id 0 is a valid id here.
    std::string body;
    for (int i = 0; i < 300; ++i) body += "<box type='0' id='" + std::to_string(i) + "' pos='0 0 0'/>";
    const std::string text = Batch(body);
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), objects, error)) << error;
    ASSERT_EQ(objects.size(), 300u);
    std::vector<VEventObjectHandle<VEventObject>> handles;
    // The handles are made from plain pointers and own nothing, so the vector alone decides how
    // long the boxes live.
    for (const auto& object : objects) handles.emplace_back(object.get());
    for (std::size_t i = 0; i < objects.size(); ++i) ASSERT_EQ(handles[i].Get(), objects[i].get()) << i;
    // Destroying the boxes must be enough to empty the handles; nothing tells the handles about it
    // separately.
    objects.clear();
    for (const auto& handle : handles) ASSERT_EQ(handle.Get(), nullptr);
}

// A batch's boxes lie together in large blocks; a box kept after the others
// went (its batch unloaded, another read) keeps its values and stays live,
// and a copy of a box is its own, outliving the box it was made from.
TEST(BatchReader, ABoxHeldPastItsUnloadKeepsItsValuesAndCopiesAreTheirOwn) {
    // Even ids become Lua boxes and odd ids monster boxes, so two classes of different layout
    // alternate. Each value is derived from the id, so a box that was overwritten by a neighbour
    // would show the wrong number: box 2 has x = 2, argument 2 and a function name starting with
    // Call2.
    std::string body;
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        body += i % 2 == 0 ? "<box type='11' id='" + n + "' pos='" + n + " 2 3' mode='1' function='Call" + n +
                                 "LongEnoughNotToFitInPlace' arg='" + n + "'/>"
                           : "<box type='1' id='" + n + "' pos='0 " + n + " 0' monster='" + n + "' action='Rise" + n +
                                 "' key='Key" + n + "WithSomeLengthToIt'/>";
    }
    const std::string text = Batch(body);
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), objects, error)) << error;
    ASSERT_EQ(objects.size(), 3000u);
    // Moving leaves null pointers at indices 2 and 2999, so the later clear passes over these two
    // boxes and destroys the rest. They are taken from near the start and from the very end of the
    // batch.
    std::unique_ptr<VEventObject> first = std::move(objects[2]);
    std::unique_ptr<VEventObject> last = std::move(objects[2999]);
    // The handles must exist before the clear. Box 4 stays in the vector and serves as the
    // counterexample whose handle has to go empty.
    const VEventObjectHandle<VEventObject> firstHandle(first.get()), lastHandle(last.get()),
        goneHandle(objects[4].get());
    // Id 1000 is even and therefore a Lua box. The pointer belongs to the vector and dangles after
    // the clear, so the copy has to be made first.
    const auto* source = dynamic_cast<const VLuaFunctionBox*>(objects[1000].get());
    ASSERT_NE(source, nullptr);
    auto heapCopy = std::make_unique<VLuaFunctionBox>(*source);
    objects.clear();
    // Another batch read meanwhile takes blocks of its own.
    std::vector<std::unique_ptr<VEventObject>> other;
    // Reading the same text again and dropping it gives freed memory a chance to be reused. If a
    // block were released while a held box still lay in it, the checks below would find changed
    // values or a crash.
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), other, error)) << error;
    other.clear();

    // The held boxes and the destroyed one came from the same batch, so liveness must be tracked
    // for each box and not for the batch as a whole.
    EXPECT_EQ(goneHandle.Get(), nullptr);
    ASSERT_EQ(firstHandle.Get(), first.get());
    ASSERT_EQ(lastHandle.Get(), last.get());
    const auto* lua = dynamic_cast<const VLuaFunctionBox*>(first.get());
    ASSERT_NE(lua, nullptr);
    EXPECT_EQ(lua->GetID(), 2);
    EXPECT_EQ(lua->GetPos().x, 2.0f);
    EXPECT_STREQ(lua->GetFunctionName(), "Call2LongEnoughNotToFitInPlace");
    EXPECT_EQ(lua->GetArgument(), 2);
    // Box 2999 is odd, hence a monster box with its id in y rather than x. Its action name
    // Rise2999 is short and its key is long, so both short and long strings are covered.
    const auto* spawn = dynamic_cast<const VMonsterSpawnBox*>(last.get());
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->GetID(), 2999);
    EXPECT_EQ(spawn->GetPos().y, 2999.0f);
    EXPECT_EQ(spawn->GetFirstMonsterID(), 2999u);
    EXPECT_STREQ(spawn->GetSpawnActionName(), "Rise2999");
    EXPECT_STREQ(spawn->GetMonsterObjectKey(), "Key2999WithSomeLengthToIt");
    // The source of this copy went with the clear, so its strings can't be shared with the source.
    EXPECT_EQ(heapCopy->GetID(), 1000);
    EXPECT_STREQ(heapCopy->GetFunctionName(), "Call1000LongEnoughNotToFitInPlace");

    // Frees one held box while the other stays, which shows that the end of one does not take the
    // other with it.
    first.reset();
    EXPECT_EQ(firstHandle.Get(), nullptr);
    {
        // A copy in automatic storage lies outside the batch's blocks. Its destructor must not
        // release the original's strings or end the original's handle, which the two checks after
        // the scope confirm.
        const VMonsterSpawnBox onStack(*spawn);
        EXPECT_STREQ(onStack.GetMonsterObjectKey(), "Key2999WithSomeLengthToIt");
    }
    EXPECT_STREQ(spawn->GetMonsterObjectKey(), "Key2999WithSomeLengthToIt");
    EXPECT_EQ(lastHandle.Get(), last.get());
    // Ends the box that spawn points into, so spawn must not be used from here on. The heap copy
    // is read once more afterwards to show it depends on neither held box.
    last.reset();
    EXPECT_EQ(lastHandle.Get(), nullptr);
    EXPECT_EQ(heapCopy->GetArgument(), 1000);
}

// An interaction box names its tb_Interaction_Object row; without the
// attribute it names none.
TEST(BatchReader, AnInteractionBoxTakesItsRow) {
    // Two boxes differ in the interaction attribute alone: 30 comes through as the row, and
    // leaving it out gives 0, the value that stands for no row.
    const std::string text =
        Batch("<box type='12' id='50' pos='0 0 0' interaction='30'/><box type='12' id='51' pos='0 0 0'/>");
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), objects, error)) << error;
    ASSERT_EQ(objects.size(), 2u);
    const auto* named = dynamic_cast<const VInterActionBox*>(objects[0].get());
    const auto* plain = dynamic_cast<const VInterActionBox*>(objects[1].get());
    ASSERT_TRUE(named && plain);
    EXPECT_EQ(named->GetInterActionID(), 30u);
    EXPECT_EQ(plain->GetInterActionID(), 0u);
}

// An escort point is read with its function, parameter and the point after
// it, and found by its id among the scene's points; a next id that names no
// point finds none, and a point without one names 0. An interaction box
// with rigidBody="1" carries a body, active at first; without it, none.
TEST(BatchReader, EscortPointsAndRigidBodiesAreRead) {
    // The chain runs 501 to 502 to 503, and 503 is left out on purpose. Point 504 has just the
    // required attributes and shows the defaults, and the two boxes share the batch to show that
    // points and boxes are searched apart.
    const std::string text = Batch(
        "<escort id='501' pos='5 6 7' function='OnEscortPoint' arg='1' next='502'/>"
        "<escort id='502' pos='9 0 0' function='OnEscortPoint' arg='2' next='503'/>"
        "<escort id='504' pos='0 0 0'/>"
        "<box type='12' id='90' pos='0 0 0' interaction='20' rigidBody='1'/><box type='12' id='91' pos='0 0 0'/>");
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), objects, error)) << error;
    ASSERT_EQ(objects.size(), 5u);
    // The manager is a single instance shared by the whole process, so objects left by earlier
    // tests are cleared before these are added.
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ClearEventObjects();
    // Ownership passes to the scene, leaving null pointers in the vector. From here on the objects
    // are reached through the scene's searches.
    for (auto& object : objects) scene.AddEventObject(std::move(object));
    auto* first = dynamic_cast<VEscortPoint*>(scene.SearchEventPointID(501));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFunctionName(), "OnEscortPoint");
    EXPECT_EQ(first->GetParameter(), 1);
    EXPECT_EQ(first->GetPos(), hkvVec3(5.0f, 6.0f, 7.0f));
    EXPECT_FALSE(first->IsEffectOn());
    // Follows the link as stored: the id is resolved at search time, so the order of points in the
    // batch and a missing target do not matter to the reader.
    auto* second = dynamic_cast<VEscortPoint*>(scene.SearchEventPointID(first->GetNextPointID()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetID(), 502);
    EXPECT_EQ(second->GetParameter(), 2);
    // The link to 503 was accepted on reading, and its lack of a target shows up here as a null
    // result that callers have to expect.
    EXPECT_EQ(scene.SearchEventPointID(second->GetNextPointID()), nullptr) << "no point 503";
    auto* last = dynamic_cast<VEscortPoint*>(scene.SearchEventPointID(504));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetNextPointID(), 0);
    EXPECT_EQ(last->GetFunctionName(), "");
    EXPECT_EQ(scene.SearchEventPointID(90), nullptr) << "a box is no point";
    auto* lever = dynamic_cast<VInterActionBox*>(scene.SearchEventBoxID(90));
    auto* plain = dynamic_cast<VInterActionBox*>(scene.SearchEventBoxID(91));
    ASSERT_TRUE(lever && plain);
    ASSERT_NE(lever->GetRigidBody(), nullptr);
    EXPECT_TRUE(lever->GetRigidBody()->IsActive());
    EXPECT_EQ(plain->GetRigidBody(), nullptr);
    // Destroys the objects added above, so the pointers found by the searches end here, and the
    // next user of the shared scene starts with no event objects.
    scene.ClearEventObjects();
}

class NavMeshReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// The same contract as for batches: the right verdict, and no areas left behind by a refused text.
TEST_P(NavMeshReaderTest, ReadsOrRefusesWhole) {
    const ReaderCase& c = GetParam();
    std::vector<hkvAlignedBBox> areas;
    std::string error;
    EXPECT_EQ(vHavokAiNavMeshInstance::Parse(c.text.data(), c.text.size(), areas, error), c.ok) << error;
    if (!c.ok) EXPECT_TRUE(areas.empty());
}

// Unlike an empty scene or batch, a mesh without an area is refused. Bounds must be ordered on
// each axis: Inverted fails on x alone, where 2 is above 1.
INSTANTIATE_TEST_SUITE_P(Cases, NavMeshReaderTest,
                         ::testing::Values(ReaderCase{"OneArea", "<navmesh><area min='0 0 0' max='1 1 1'/></navmesh>", true},
                                           ReaderCase{"NoArea", "<navmesh/>", false},
                                           ReaderCase{"Inverted", "<navmesh><area min='2 0 0' max='1 1 1'/></navmesh>",
                                                      false},
                                           ReaderCase{"WrongRoot", "<mesh/>", false}),
                         [](const auto& info) { return info.param.name; });

// Records the zone notices.
class ZoneNotices : public IVisCallbackHandler_cl {
public:
    // The handler is registered by its address, so the object must stay where it is while it
    // lives, and the destructor has to take it off the list again or the next notice would reach a
    // dead object.
    ZoneNotices() { VisZoneResourceManager_cl::GlobalManager().OnResourceChanged.RegisterCallback(this); }
    ~ZoneNotices() override { VisZoneResourceManager_cl::GlobalManager().OnResourceChanged.DeregisterCallback(this); }
    // The cast holds because the object is registered with the resource notice alone. Registering
    // it with another callback list would make the cast wrong.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        auto* notice = static_cast<VisResourceManagerDataObject_cl*>(data);
        seen.push_back(notice->m_pResource->GetName() + ":" + std::to_string(notice->m_iAction));
    }
    // Entries have the form name:action in order of arrival, so one comparison covers both which
    // notices came and when.
    std::vector<std::string> seen;
};

// Writes a two-zone scene to disk for each test. The zones live in a process-wide manager, which
// is why TearDown unloads the world even when a test has failed early.
class ZoneStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera at x = -40 is 40 away from Near, inside its margin of 50, and 1040 away from
        // Far. In y and z it lies within both zones' range, so x alone decides which one streams
        // in.
        const std::string text = Scene(
            "<zone name='Near' min='0 0 0' max='100 100 100' margin='50' frames='2'/>"
            "<zone name='Far' min='1000 0 0' max='1100 100 100' frames='1'/>"
            "<entity name='Camera_Position' pos='-40 50 50'/>");
        VisSceneData data;
        std::string error;
        // Parsing the text here first makes a mistake in the scene itself fail in SetUp, apart
        // from any failure of loading or streaming.
        ASSERT_TRUE(VSceneLoader::ParseScene(text.data(), text.size(), data, error));
        // The process id keeps test processes that run side by side from writing to each other's
        // scene.
        const std::string dir = ::testing::TempDir() + "/world_streaming_" + std::to_string(::getpid());
        std::filesystem::create_directories(dir);
        path = dir + "/zones.vscene";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    void TearDown() override { VSceneLoader::UnloadWorld(); }
    // Indices follow the order in the scene text: 0 is Near and 1 is Far. The manager owns the
    // zones, so a pointer from here must not be kept across UnloadWorld.
    VisZoneResource_cl* Zone(int i) { return VisZoneResourceManager_cl::GlobalManager().GetResourceByIndex(i); }
    std::string path;
};

TEST_F(ZoneStreamingTest, ZonesNearTheReferenceStreamInAfterTheirFramesAndOutOnUnload) {
    // Declared ahead of the load so that it hears everything from the start, and still alive at
    // the explicit unload below, whose notices it must also record.
    ZoneNotices notices;
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
    ASSERT_EQ(VisZoneResourceManager_cl::GlobalManager().GetResourceCount(), 2);
    // The camera stands in the margin of "Near" only.
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    // The first update merely starts the load. With frames='2', two more updates are needed, so
    // the zone is still loading after the second and loaded after the third.
    EXPECT_EQ(Zone(0)->GetState(), VisZoneResource_cl::STATE_LOADING);
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(Zone(0)->GetState(), VisZoneResource_cl::STATE_LOADING);
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(Zone(0)->GetState(), VisZoneResource_cl::STATE_LOADED);
    EXPECT_TRUE(Zone(0)->IsLoaded());
    // Far has been through the same three updates, and its single frame would have been long over,
    // so its distance is what keeps it out.
    EXPECT_EQ(Zone(1)->GetState(), VisZoneResource_cl::STATE_UNLOADED);
    // A reload request brings the far zone in wherever the reference is.
    Zone(1)->DoReload();
    // With frames='1' it takes two updates: one to start and one to finish.
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(Zone(1)->GetState(), VisZoneResource_cl::STATE_LOADED);
    VSceneLoader::UnloadWorld();
    // Two notices for each zone and no more, with Near ahead of Far both times. Starting a load
    // and asking for the reload add none of their own.
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"Near:16", "Far:16", "Near:2048", "Far:2048"}));
    EXPECT_EQ(VisZoneResourceManager_cl::GlobalManager().GetResourceCount(), 0);
}

TEST_F(ZoneStreamingTest, AHeldZoneStaysOutUntilReleased) {
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
    // Held before the first update, so the load can't have begun. Five updates are more than the
    // three that Near would otherwise need.
    Zone(0)->SetHeld(true);
    for (int i = 0; i < 5; ++i) Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(Zone(0)->GetState(), VisZoneResource_cl::STATE_UNLOADED);
    Zone(0)->SetHeld(false);
    // Three updates again, one to start and two frames, since the zone was still unloaded at its
    // release.
    for (int i = 0; i < 3; ++i) Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(Zone(0)->GetState(), VisZoneResource_cl::STATE_LOADED);
}

TEST_F(ZoneStreamingTest, ABackgroundLoadBecomesTheWorldAfterItsPolls) {
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_Background));
    // LoadScene has accepted the scene, but the world is not switched yet: the zones appear when
    // polling is done.
    EXPECT_EQ(VisZoneResourceManager_cl::GlobalManager().GetResourceCount(), 0);
    // No scene update is triggered here, so polling alone moves the load on. IsFinished answers
    // false three times, giving 25, 50 and 75, and the fourth call answers true; a caller that
    // stops polling would not get its world.
    std::vector<float> progress;
    while (!loader.IsFinished()) progress.push_back(VSceneLoader::GetLoadingPercentage());
    EXPECT_EQ(progress, (std::vector<float>{25.0f, 50.0f, 75.0f}));
    EXPECT_EQ(VisZoneResourceManager_cl::GlobalManager().GetResourceCount(), 2);
    ASSERT_NE(VSceneLoader::FindEntity("Camera_Position"), nullptr);
}

TEST_F(ZoneStreamingTest, AMissingOrDamagedFileChangesNothing) {
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
    // Even in background mode a missing scene is reported by LoadScene itself, so the caller need
    // not poll to learn of it.
    EXPECT_FALSE(loader.LoadScene("no/such.vscene", VSceneLoader::LF_Background));
    EXPECT_NE(VSceneLoader::GetLastError().find("not found"), std::string::npos);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The root element is left open, so this is not well-formed XML. It replaces the good text
    // under the same path, and the next load must read it afresh to notice.
    std::fputs("<vscene><zone/>", f);
    std::fclose(f);
    EXPECT_FALSE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
    EXPECT_NE(VSceneLoader::GetLastError().find("damaged"), std::string::npos);
    // Both refused loads leave the two zones of the first one in place, so a failed change of
    // scene keeps the current world usable.
    EXPECT_EQ(VisZoneResourceManager_cl::GlobalManager().GetResourceCount(), 2);
}

// Scene entities with a class are placed as engine entities under their
// name while the scene is the world; a marker stays a record only, and an
// unknown class places nothing.
TEST_F(ZoneStreamingTest, ClassedSceneEntitiesArePlacedWhileTheSceneIsLoaded) {
    // Replaces the text written by SetUp. The three entities cover the three outcomes: a known
    // class, no class, and a class that does not exist, which must not make the load fail.
    const std::string text = Scene(
        "<zone name='Near' min='0 0 0' max='100 100 100' frames='1'/>"
        "<entity name='Door_A' class='VisBaseEntity_cl' pos='10 20 0' rot='90 0 0'/>"
        "<entity name='Marker' pos='1 2 3'/>"
        "<entity name='Odd' class='NoSuchClass_cl' pos='0 0 0'/>");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    // Entities are counted across the whole engine, so the test compares with the count before it
    // and does not assume zero.
    const int before = VisGame_cl::GetEntityCount();
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
    VisBaseEntity_cl* door = VisGame_cl::SearchEntity("Door_A");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetPosition(), hkvVec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(door->GetOrientation(), hkvVec3(90.0f, 0.0f, 0.0f));
    // SearchEntity looks among placed engine entities, while FindEntity looks in the scene's
    // records. The marker is found just by the second.
    EXPECT_EQ(VisGame_cl::SearchEntity("Marker"), nullptr);
    EXPECT_NE(VSceneLoader::FindEntity("Marker"), nullptr);
    EXPECT_EQ(VisGame_cl::SearchEntity("Odd"), nullptr);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 1);
    // A new scene replaces them; unloading the world removes them.
    ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
    // Still one more than before and not two: the earlier Door_A is taken out when the scene is
    // loaded again. The door pointer belongs to that earlier entity and is not used after this
    // point.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 1);
    VSceneLoader::UnloadWorld();
    EXPECT_EQ(VisGame_cl::SearchEntity("Door_A"), nullptr);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before);
    // Entities taken out of the world no longer count, as checked above, but their memory is
    // released by this separate call. It comes last, once nothing here looks at them.
    VisGame_cl::FreeRemovedEntities();
}

// A flat terrain at height 0 reaching from -100 to 100, with two boxes on it. The crate counts as
// ground and its top is at 30; the awning does not count as ground and its top is at 50. The
// expected hit heights below follow from these numbers.
class TraceLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTerrain terrain;
        terrain.m_fMinX = -100;
        terrain.m_fMinY = -100;
        terrain.m_fMaxX = 100;
        terrain.m_fMaxY = 100;
        terrain.m_fHeight = 0;
        terrain.m_fSectorSize = 50;
        // Assigning the whole list drops any terrain left from elsewhere, so the traces meet this
        // one alone.
        VTerrainManager::GlobalManager().m_Terrains = {terrain};
        VisWorldGeometry::Global().m_Surfaces = {
            {hkvAlignedBBox({10, 10, 0}, {20, 20, 30}), "Crate", true},
            {hkvAlignedBBox({-20, -20, 0}, {-10, -10, 50}), "Awning", false},
        };
    }
    void TearDown() override { VisWorldGeometry::Global().Clear(); }
    const VisCollisionToolkit_cl& Toolkit() { return Vision::GetCollisionToolkit(); }
};

// TraceLine returns true when the line is free and false when it hits something, which is why the
// expected value is called free.
TEST_F(TraceLineTest, FirstHitAlongTheLineByKind) {
    struct Case {
        const char* name;
        hkvVec3 from, to;
        unsigned flags;
        bool free;
        // Read for blocked lines alone; rows with a free line put 0 here and in hitZ as filler.
        int hitType;
        float hitZ;
    };
    // Downward lines make the hit height easy to derive. At (15, 15) the line from 100 meets the
    // crate's top at 30 before the terrain. At (-15, -15) it stops at 50 with kTraceAll, but
    // kTraceGround passes through the awning and reaches 0. The line at x = 500 misses the
    // terrain's edge at 100, and the one from 500 to 400 ends above everything. NoKind repeats the
    // first line with another flag value and hits nothing.
    const Case cases[] = {
        {"Terrain", {0, 0, 10}, {0, 0, -10}, VisCollisionToolkit_cl::kTraceAll, false, VisTraceLineInfo_t::HIT_TERRAIN, 0},
        {"SurfaceAboveTerrain", {15, 15, 100}, {15, 15, -10}, VisCollisionToolkit_cl::kTraceAll, false,
         VisTraceLineInfo_t::HIT_SURFACE, 30},
        {"NotGroundSeenByAll", {-15, -15, 100}, {-15, -15, -10}, VisCollisionToolkit_cl::kTraceAll, false,
         VisTraceLineInfo_t::HIT_SURFACE, 50},
        {"NotGroundSkippedByGround", {-15, -15, 100}, {-15, -15, -10}, VisCollisionToolkit_cl::kTraceGround, false,
         VisTraceLineInfo_t::HIT_TERRAIN, 0},
        {"OutsideTheTerrain", {500, 0, 10}, {500, 0, -10}, VisCollisionToolkit_cl::kTraceAll, true, 0, 0},
        {"AboveEverything", {0, 0, 500}, {0, 0, 400}, VisCollisionToolkit_cl::kTraceAll, true, 0, 0},
        {"NoKind", {0, 0, 10}, {0, 0, -10}, 1u, true, 0, 0},
    };
    for (const Case& c : cases) {
        VisTraceLineInfo_t info;
        // All rows share one test, so the name is added to each check to tell which row failed.
        EXPECT_EQ(Toolkit().TraceLine(c.from, c.to, c.flags, &info), c.free) << c.name;
        // A free line has no touch point, so info is not looked at.
        if (c.free) continue;
        EXPECT_EQ(info.hitType, c.hitType) << c.name;
        EXPECT_FLOAT_EQ(info.touchPoint.z, c.hitZ) << c.name;
    }
}

}  // namespace

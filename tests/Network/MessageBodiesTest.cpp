// The message-body list: every body is a catalogued command with a builder
// (what the client sends) or a handler that a scene's receive table really
// holds (what it reads), and every body's record survives a round trip with
// every field set; text limits hold for every text of every body. The bodies
// are walked through their codec rows and fill functions, so each check is
// compiled once, not once per body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "BodyFillRows.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Records/MessageBodyCodecs.h"
#include "NetworkTestUtil.h"
#include "RecordFiller.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"

namespace {

using MessageBodies::BodyCodec;
using MessageBodies::BodyRecord;
using nettest::Bytes;
using nettest::RecordFiller;
using Span = std::span<const std::uint8_t>;

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

std::string Describe(const STMessageBody& body) {
    return std::to_string(body.number) + " " + body.record + " (" + std::to_string(body.GetMain()) + ", " +
           std::to_string(body.GetSub()) + ")";
}

// The frame of a record as the body of its command; the writer's error bits
// come back in error.
Bytes Encode(const STMessageBody& body, const BodyRecord& record, std::uint32_t* error = nullptr) {
    auto packet = std::make_unique<XPacket>(body.GetMain(), body.GetSub());
    record.Write(*packet);
    if (error) *error = packet->GetError();
    return nettest::Serialized(*packet);
}

// A record of the body's type filled by the filler.
void Fill(const STMessageBody& body, RecordFiller& filler, BodyRecord& record) {
    nettest::FillBody(body, filler, record.Get());
}

// With QM_FUZZ_SEED_DIR set, a body's fields are written there as a seed of
// the packet-record fuzz target: the body number, then the fields.
void WriteFuzzSeed(const STMessageBody& body, const Bytes& frame) {
    const char* dir = std::getenv("QM_FUZZ_SEED_DIR");
    if (!dir || frame.size() < 7) return;
    std::ofstream out(std::string(dir) + "/body_" + std::to_string(body.number), std::ios::binary);
    const char number[2] = {static_cast<char>(body.number & 0xFF), static_cast<char>(body.number >> 8)};
    out.write(number, 2);
    out.write(reinterpret_cast<const char*>(frame.data() + 7), static_cast<std::streamsize>(frame.size() - 7));
}

// Whether a scene's receive table has a handler for the command.
template <class Scene>
bool SceneReceives(eSUB_CMD command) {
    return ReceiveTable::Find<Scene>(Scene::GetReceiveTable(), MakeReceiveKey(command)) != nullptr;
}

class MessageBodiesTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

// A body the client reads is handled where the catalogue says: the receive
// table of the play scene or the login scene holds its command, and no table
// holds a command the catalogue gives to neither.
TEST_F(MessageBodiesTest, EveryBodyIsACataloguedCommandWithAHandlerOrABuilder) {
    std::set<std::uint16_t> numbers;
    for (const STMessageBody& body : MessageBodies::GetBodies()) {
        SCOPED_TRACE(Describe(body));
        EXPECT_TRUE(numbers.insert(body.number).second);
        const STCommandInfo* info = CommandCatalogue::Find(body.GetMain(), body.GetSub());
        ASSERT_NE(info, nullptr);
        if (body.direction == eBodyDirection::ToClient) {
            EXPECT_NE(info->handlers & ~eCommandHandler_Deferrable, 0) << info->name << " has no handler";
            const bool play = SceneReceives<PlayScene>(body.cmd);
            const bool login = SceneReceives<LoginScene>(body.cmd);
            EXPECT_EQ(play, info->IsHandledBy(eCommandHandler_PlayScene)) << info->name << " in the play scene's table";
            EXPECT_EQ(login, info->IsHandledBy(eCommandHandler_LoginScene))
                << info->name << " in the login scene's table";
            EXPECT_TRUE(play || login) << info->name << " is in no scene's receive table";
        } else {
            EXPECT_NE(info->builder, nullptr) << info->name << " has no builder";
        }
        EXPECT_EQ(MessageBodies::Find(body.number), &body);
    }
}

// The scenes' receive tables hold exactly the commands the catalogue gives
// them, bodies or not: a row deleted from a scene's list, or a flag without
// its row, shows here.
TEST_F(MessageBodiesTest, EveryCommandFlaggedForASceneIsInThatScenesReceiveTable) {
    std::size_t play = 0;
    std::size_t login = 0;
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) {
        SCOPED_TRACE(info.name);
        const bool inPlay = SceneReceives<PlayScene>(info.cmd);
        const bool inLogin = SceneReceives<LoginScene>(info.cmd);
        EXPECT_EQ(inPlay, info.IsHandledBy(eCommandHandler_PlayScene));
        EXPECT_EQ(inLogin, info.IsHandledBy(eCommandHandler_LoginScene));
        play += inPlay ? 1 : 0;
        login += inLogin ? 1 : 0;
    }
    EXPECT_EQ(play, PlayScene::GetReceiveTable().size());
    EXPECT_EQ(login, LoginScene::GetReceiveTable().size());
}

// Every body has its codec row and fill function at its place in the list.
TEST_F(MessageBodiesTest, EveryBodyHasItsCodecRow) {
    const auto bodies = MessageBodies::GetBodies();
    const auto codecs = MessageBodies::GetCodecs();
    ASSERT_EQ(codecs.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(Describe(bodies[i]));
        EXPECT_EQ(codecs[i].body, &bodies[i]);
        EXPECT_EQ(codecs[i].number, bodies[i].number);
        EXPECT_EQ(&MessageBodies::CodecOf(bodies[i]), &codecs[i]);
        EXPECT_EQ(MessageBodies::FindCodec(bodies[i].number), &codecs[i]);
        EXPECT_GT(codecs[i].size, 0u);
        ASSERT_TRUE(codecs[i].construct && codecs[i].destroy && codecs[i].read && codecs[i].write && codecs[i].equal);
    }
    EXPECT_EQ(MessageBodies::FindCodec(0), nullptr);
}

void ExpectRoundTrip(const STMessageBody& body) {
    SCOPED_TRACE(Describe(body));
    const BodyCodec& codec = MessageBodies::CodecOf(body);
    BodyRecord sent(codec);
    RecordFiller filler;
    Fill(body, filler, sent);
    if (codec.fields > 0) {
        EXPECT_FALSE(sent.IsAsBuilt()) << "the filler left the record as built";
    }
    std::uint32_t error = 0;
    const Bytes frame = Encode(body, sent, &error);
    ASSERT_EQ(error, 0u);
    WriteFuzzSeed(body, frame);
    XPacket view{Span(frame)};
    BodyRecord received(codec);
    ASSERT_TRUE(received.Read(view));
    EXPECT_TRUE(received == sent);
    EXPECT_EQ(view.GetRemaining(), 0u);
    EXPECT_EQ(Encode(body, received), frame);
}

TEST_F(MessageBodiesTest, EveryBodyRoundTripsWithEveryFieldSet) {
    for (const STMessageBody& body : MessageBodies::GetBodies()) ExpectRoundTrip(body);
}

// Where the filler's text number index lies in the field bytes: the texts
// are searched in fill order, which is wire order.
std::size_t FindText(const Bytes& fields, const std::vector<RecordFiller::TextField>& texts, std::size_t index) {
    std::size_t from = 0;
    for (std::size_t i = 0; i <= index; ++i) {
        const auto at = std::search(fields.begin() + static_cast<std::ptrdiff_t>(from), fields.end(),
                                    texts[i].wire.begin(), texts[i].wire.end());
        if (at == fields.end()) return kNotFound;
        from = static_cast<std::size_t>(at - fields.begin());
        if (i == index) return from;
        from += texts[i].wire.size();
    }
    return kNotFound;
}

void ExpectTextWrittenOneTooLongIsRefused(const STMessageBody& body, std::size_t i) {
    CDebugLog::ClearAll();
    RecordFiller filler;
    filler.TargetText(static_cast<int>(i), RecordFiller::TextMode::kOneTooLong);
    BodyRecord sent(MessageBodies::CodecOf(body));
    Fill(body, filler, sent);
    auto packet = std::make_unique<XPacket>(body.GetMain(), body.GetSub());
    EXPECT_FALSE(sent.Write(*packet));
    EXPECT_TRUE(packet->GetError() & XPacket::kErrorUnsendable);
    Bytes out(XPacket::kMaxFrameSize);
    std::size_t length = 0;
    EXPECT_FALSE(packet->Serialize(out.data(), out.size(), length));
    EXPECT_TRUE(nettest::LogContains("WriteText>>"));
}

void ExpectTextReceivedOneTooLongIsRefused(const STMessageBody& body, std::size_t i,
                                           const RecordFiller::TextField& field) {
    RecordFiller filler;
    BodyRecord sent(MessageBodies::CodecOf(body));
    Fill(body, filler, sent);
    const Bytes frame = Encode(body, sent);
    Bytes fields(frame.begin() + 7, frame.end());
    const std::size_t at = FindText(fields, filler.Texts(), i);
    ASSERT_NE(at, kNotFound);
    const std::size_t unit = field.wide ? 2 : 1;
    const std::size_t count = static_cast<std::size_t>(fields[at] | fields[at + 1] << 8) + unit;
    fields[at] = static_cast<std::uint8_t>(count & 0xFF);
    fields[at + 1] = static_cast<std::uint8_t>(count >> 8);
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at + 2), unit, std::uint8_t{'a'});
    const Bytes longer = nettest::FrameWithFields(fields, body.GetMain(), body.GetSub());
    XPacket view{Span(longer)};
    BodyRecord received(MessageBodies::CodecOf(body));
    EXPECT_FALSE(received.Read(view));
    EXPECT_TRUE(received.IsAsBuilt());
    EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
}

void ExpectEmptyText(const STMessageBody& body, std::size_t i, const RecordFiller::TextField& field) {
    RecordFiller filler;
    filler.TargetText(static_cast<int>(i), RecordFiller::TextMode::kEmpty);
    BodyRecord sent(MessageBodies::CodecOf(body));
    Fill(body, filler, sent);
    const Bytes frame = Encode(body, sent);
    XPacket view{Span(frame)};
    BodyRecord received(MessageBodies::CodecOf(body));
    EXPECT_EQ(received.Read(view), field.wide);
    if (field.wide) {
        EXPECT_TRUE(received == sent);
    } else {
        EXPECT_TRUE(received.IsAsBuilt());
        EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
    }
}

// For every text of every body: one unit too long is refused by the encoder
// (logged, never sent) and, from a peer, by the decoder, which drops the
// whole body; an empty wide text is the empty text, an empty narrow text is
// refused.
TEST_F(MessageBodiesTest, EveryTextHoldsItsLimit) {
    std::size_t texts = 0;
    for (const STMessageBody& body : MessageBodies::GetBodies()) {
        RecordFiller counter;
        BodyRecord probe(MessageBodies::CodecOf(body));
        Fill(body, counter, probe);
        for (std::size_t i = 0; i < counter.Texts().size(); ++i) {
            const RecordFiller::TextField field = counter.Texts()[i];
            const std::string what = Describe(body) + " text " + std::to_string(i) +
                                     (field.wide ? " wide " : " narrow ") + std::to_string(field.limit);
            {
                SCOPED_TRACE(what + " written one too long");
                ExpectTextWrittenOneTooLongIsRefused(body, i);
            }
            {
                SCOPED_TRACE(what + " received one too long");
                ExpectTextReceivedOneTooLongIsRefused(body, i, field);
            }
            {
                SCOPED_TRACE(what + " empty");
                ExpectEmptyText(body, i, field);
            }
            ++texts;
        }
    }
    EXPECT_GT(texts, 50u);
}

}  // namespace

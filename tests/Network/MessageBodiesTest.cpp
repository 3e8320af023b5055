// The message-body list: every body is a catalogued command with a handler
// (what the client reads) or a builder (what it sends), and every body's
// record survives a round trip with every field set; text limits hold for
// every text of every body.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "Network/Commands/CommandCatalogue.h"
#include "Network/Records/MessageBodyCodecs.h"
#include "NetworkTestUtil.h"
#include "RecordFiller.h"

namespace {

using nettest::Bytes;
using nettest::RecordFiller;
using Span = std::span<const std::uint8_t>;

std::string Describe(const STMessageBody& body) {
    return std::to_string(body.number) + " " + body.record + " (" + std::to_string(body.GetMain()) + ", " +
           std::to_string(body.GetSub()) + ")";
}

// The frame of a record as the body of its command; the writer's error bits
// come back in error.
template <class T>
Bytes Encode(const STMessageBody& body, const T& record, std::uint32_t* error = nullptr) {
    auto packet = std::make_unique<XPacket>(body.GetMain(), body.GetSub());
    Wire::WriteRecord(*packet, record);
    if (error) *error = packet->GetError();
    return nettest::Serialized(*packet);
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

class MessageBodiesTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

TEST_F(MessageBodiesTest, EveryBodyIsACataloguedCommandWithAHandlerOrABuilder) {
    std::set<std::uint16_t> numbers;
    for (const STMessageBody& body : MessageBodies::GetBodies()) {
        SCOPED_TRACE(Describe(body));
        EXPECT_TRUE(numbers.insert(body.number).second);
        const STCommandInfo* info = CommandCatalogue::Find(body.GetMain(), body.GetSub());
        ASSERT_NE(info, nullptr);
        if (body.direction == eBodyDirection::ToClient) {
            EXPECT_NE(info->handlers & ~eCommandHandler_Deferrable, 0) << info->name << " has no handler";
        } else {
            EXPECT_NE(info->builder, nullptr) << info->name << " has no builder";
        }
        EXPECT_EQ(MessageBodies::Find(body.number), &body);
    }
}

TEST_F(MessageBodiesTest, EveryBodyRoundTripsWithEveryFieldSet) {
    MessageBodies::ForEachBody([&]<class T>(const STMessageBody& body) {
        SCOPED_TRACE(Describe(body));
        T sent{};
        RecordFiller filler;
        filler.Fill(sent);
        if constexpr (std::tuple_size_v<std::remove_cvref_t<decltype(Wire::RecordLayout<T>::kFields)>> > 0) {
            EXPECT_FALSE(sent == T{}) << "the filler left the record as built";
        }
        std::uint32_t error = 0;
        const Bytes frame = Encode(body, sent, &error);
        ASSERT_EQ(error, 0u);
        WriteFuzzSeed(body, frame);
        XPacket view{Span(frame)};
        T received{};
        ASSERT_TRUE(Wire::ReadRecord(view, received));
        EXPECT_TRUE(received == sent);
        EXPECT_EQ(view.GetRemaining(), 0u);
        EXPECT_EQ(Encode(body, received), frame);
    });
}

// For every text of every body: one unit too long is refused and drops the
// whole body; an empty wide text is the empty text, an empty narrow text is
// refused.
TEST_F(MessageBodiesTest, EveryTextHoldsItsLimit) {
    std::size_t texts = 0;
    MessageBodies::ForEachBody([&]<class T>(const STMessageBody& body) {
        RecordFiller counter;
        T probe{};
        counter.Fill(probe);
        for (std::size_t i = 0; i < counter.Texts().size(); ++i) {
            const RecordFiller::TextField field = counter.Texts()[i];
            for (const auto mode : {RecordFiller::TextMode::kOneTooLong, RecordFiller::TextMode::kEmpty}) {
                SCOPED_TRACE(Describe(body) + " text " + std::to_string(i) + (field.wide ? " wide " : " narrow ") +
                             std::to_string(field.limit) +
                             (mode == RecordFiller::TextMode::kEmpty ? " empty" : " too long"));
                RecordFiller filler;
                filler.TargetText(static_cast<int>(i), mode);
                T sent{};
                filler.Fill(sent);
                const Bytes frame = Encode(body, sent);
                XPacket view{Span(frame)};
                T received{};
                const bool accepted = mode == RecordFiller::TextMode::kEmpty && field.wide;
                EXPECT_EQ(Wire::ReadRecord(view, received), accepted);
                if (accepted) {
                    EXPECT_TRUE(received == sent);
                } else {
                    EXPECT_TRUE(received == T{});
                    EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
                }
            }
            ++texts;
        }
    });
    EXPECT_GT(texts, 50u);
}

}  // namespace

// The message-body list: every body is a catalogued command with a handler
// (what the client reads) or a builder (what it sends), and every body's
// record survives a round trip with every field set; text limits hold for
// every text of every body.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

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

// For every text of every body: one unit too long is refused by the encoder
// (logged, never sent) and, from a peer, by the decoder, which drops the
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
            const std::string what = Describe(body) + " text " + std::to_string(i) +
                                     (field.wide ? " wide " : " narrow ") + std::to_string(field.limit);
            {
                SCOPED_TRACE(what + " written one too long");
                CDebugLog::ClearAll();
                RecordFiller filler;
                filler.TargetText(static_cast<int>(i), RecordFiller::TextMode::kOneTooLong);
                T sent{};
                filler.Fill(sent);
                auto packet = std::make_unique<XPacket>(body.GetMain(), body.GetSub());
                EXPECT_FALSE(Wire::WriteRecord(*packet, sent));
                EXPECT_TRUE(packet->GetError() & XPacket::kErrorUnsendable);
                Bytes out(XPacket::kMaxFrameSize);
                std::size_t length = 0;
                EXPECT_FALSE(packet->Serialize(out.data(), out.size(), length));
                EXPECT_TRUE(nettest::LogContains("WriteText>>"));
            }
            {
                SCOPED_TRACE(what + " received one too long");
                RecordFiller filler;
                T sent{};
                filler.Fill(sent);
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
                T received{};
                EXPECT_FALSE(Wire::ReadRecord(view, received));
                EXPECT_TRUE(received == T{});
                EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
            }
            {
                SCOPED_TRACE(what + " empty");
                RecordFiller filler;
                filler.TargetText(static_cast<int>(i), RecordFiller::TextMode::kEmpty);
                T sent{};
                filler.Fill(sent);
                const Bytes frame = Encode(body, sent);
                XPacket view{Span(frame)};
                T received{};
                EXPECT_EQ(Wire::ReadRecord(view, received), field.wide);
                if (field.wide) {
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

// Server messages of any bytes through the real receive path with the client
// in play (FuzzPlayWorld.h): each body enters through the packet parser's
// dispatch (so the deferred-packet manager may hold it for the frames that
// follow) and reaches the current scene's receive list with the local
// player, the in-game panel with every window loaded and other movers in
// view, so every handler's window and own-character steps run. Frames run
// between messages. No message may crash the client or be left as the
// current message after its dispatch.
//
// Input: records of one op byte. 0xFF runs a frame. Otherwise the next bytes
// are the message: with the op's top bit set, (main, sub) is the play
// scene's receive row of the next two bytes (so most messages meet a
// handler), else the next two bytes; then a length byte and that many field
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzPlayWorld.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

namespace {
constexpr int kMaxFrames = 2;
constexpr int kMaxMessages = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // QM_FUZZ_TRACE=1 names each message of a replayed input on stderr.
    static const bool trace = std::getenv("QM_FUZZ_TRACE") != nullptr;
    fuzzworld::World& world = fuzzworld::Start();
    (void)world;
    fuzzworld::InClientRoot inRoot;
    const auto table = PlayScene::GetReceiveTable();
    fuzzinput::ByteReader in{data, size};
    int messages = 0;
    int frames = 0;
    std::vector<std::uint8_t> fields;
    while (in.More() && messages < kMaxMessages) {
        const std::uint8_t op = in.Byte();
        if (op == 0xFF) {
            if (++frames <= kMaxFrames) {
                if (trace) std::fprintf(stderr, "fuzz play messages: a frame\n");
                fuzzworld::Frame();
            }
            continue;
        }
        std::uint8_t mainCmd;
        std::uint8_t subCmd;
        if (op & 0x80) {
            const std::size_t row = (static_cast<std::size_t>(in.Byte()) << 8 | in.Byte()) % table.size();
            const std::uint16_t key = table[row].key;
            mainCmd = static_cast<std::uint8_t>(key >> 8);
            subCmd = static_cast<std::uint8_t>(key & 0xFF);
        } else {
            mainCmd = in.Byte();
            subCmd = in.Byte();
        }
        fields.resize(in.Byte());
        if (!fields.empty()) in.Bytes(fields.data(), fields.size());
        if (trace)
            std::fprintf(stderr, "fuzz play messages: (%u, %u), %zu field bytes\n", static_cast<unsigned>(mainCmd),
                         static_cast<unsigned>(subCmd), fields.size());
        XPacketHeader header;
        header.wTotalLength = static_cast<std::uint16_t>(XPacket::kHeaderSize + 2 + fields.size());
        std::vector<std::uint8_t> body{mainCmd, subCmd};
        body.insert(body.end(), fields.begin(), fields.end());
        XPacket packet(&header, body.data(), body.size());
        CPacketParser::GetInstance().Dispatch(packet, true);
        if (RemoteSnapshot::GetInstance().GetCurrent() != nullptr) std::abort();
        ++messages;
    }
    // A frame plays out what the messages left waiting.
    fuzzworld::Frame();
    fuzzworld::EndInput();
    return 0;
}

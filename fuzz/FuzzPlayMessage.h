#pragma once
// Shared by the fuzz targets of windows that take server answers: a message
// of the play scene made of input bytes and handed to the scene's handler.
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzByteReader.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

namespace fuzzplay {

// (main, sub) with `length` input bytes as its fields; bytes below 0x40 are
// folded into 0 to 7, so that ids, serials and positions the fuzz tables
// know come often. Nothing happens when the scene has no handler for it.
inline void DeliverMessage(fuzzinput::ByteReader& in, PlayScene& scene, std::uint8_t mainCmd, std::uint8_t subCmd,
                           unsigned length) {
    XPacket packet(mainCmd, subCmd);
    for (unsigned i = 0; i < length; ++i) {
        const std::uint8_t b = in.Byte();
        packet.Write<std::uint8_t>(b < 0x40 ? static_cast<std::uint8_t>(b % 8) : b);
    }
    std::vector<std::uint8_t> frame(XPacket::kMaxFrameSize);
    std::size_t frameLength = 0;
    if (!packet.Serialize(frame.data(), frame.size(), frameLength)) return;
    XPacket view{std::span<const std::uint8_t>(frame.data(), frameLength)};
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
    if (handler) (scene.*handler)(view);
}

}  // namespace fuzzplay

#pragma once
// Hands a built message to the play scene's handler of its key as the
// dispatch does, after a trip through its wire form.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

namespace regtest {

inline void DeliverToPlayScene(PlayScene& scene, const XPacket& built) {
    const nettest::Bytes frame = nettest::Serialized(built);
    XPacket view{std::span<const std::uint8_t>(frame)};
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
    ASSERT_NE(handler, nullptr);
    (scene.*handler)(view);
}

}  // namespace regtest

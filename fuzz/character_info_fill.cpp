// The answers that fill the other player's information window, of any
// bytes: the first input byte picks the answer (even: the character
// information (3, 117), odd: a friend's information (25, 50), the window
// primed for a friend first), the rest is the message's fields. The answer
// goes through its play-scene handler into the window, whose movie is
// loaded, with fixture tables that know the usual items, brooches, sets and
// options and a local player for the preview: the slots, sockets, brooch
// sets, status pages and preview read only what the record holds. After
// each input the window is closed and emptied and its movie loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../bench/AnotherInfoFixture.h"
#include "Engine/VisGame.h"
#include "FuzzBody.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/Commands/CommandIds.h"
#include "Scene/PlayScene.h"

namespace {

struct FillTarget {
    FillTarget() {
        anotherinfofixture::PrepareEngine();
        tablesLoaded = anotherinfofixture::LoadFixtureTables();
        g_pObjectMng = &registry;
        auto* me = static_cast<CMyPlayer*>(VisGame_cl::CreateEntity("CMyPlayer", hkvVec3(0, 0, 0)));
        me->SetID(1);
        registry.SetMyPlayer(me);
        registry.AppendEntity(1, me);
        window = anotherinfofixture::StartWindow();
        UiMovie::SetJournalCapacity(0);
    }
    bool tablesLoaded = false;
    qmbench::MovieRoot movieRoot;
    CObjectMng registry;
    AnotherInfoDialog_cl* window = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    if (size < 1 || size - 1 + 2 > XPacket::kMaxBodySize) return 0;
    static FillTarget target;
    static PlayScene scene;
    if (!target.tablesLoaded || !target.window) std::abort();
    AnotherInfoDialog_cl& window = *target.window;
    const bool friendAnswer = (data[0] & 1) != 0;
    if (friendAnswer) window.SetFromFriend(L"Wren", 2, 0);
    std::vector<std::uint8_t> body = {static_cast<std::uint8_t>(friendAnswer ? 25 : 3),
                                      static_cast<std::uint8_t>(friendAnswer ? 50 : 117)};
    body.insert(body.end(), data + 1, data + size);
    XPacket packet = qmfuzz::BodyView(body.data(), body.size());
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(body[0], body[1]));
    if (!handler) std::abort();
    (scene.*handler)(packet);
    // What a filled window offers the user afterwards: its hovers and a frame.
    (void)window.OnOverSlot(20);
    (void)window.OnOutSlot(20);
    window.Update(0.016f);
    if (window.IsOpen()) window.Close();
    window.Reset();
    anotherinfofixture::ReloadWindowMovie(window);
    return 0;
}

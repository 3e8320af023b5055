// The play scene's channel messages (main 241): the channel list and the
// answer to a channel change, which keeps the player in the same world and
// replaces everything around them under a covering fade.
#include <functional>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ContentsSnapshot.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"
#include "PacketHandler/CommunityAnswers.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The game socket is reached through the packet parser; it keeps the channel list and the entry
// data and carries the requests sent below.
CQMSocket& ChannelSocket() { return CPacketParser::GetInstance().GetSocket(); }

// Panel indexes of the four windows that a channel change puts away: the cash shop is hidden with
// SetVisible, the other three are closed through the panel's toggle.
constexpr int kChannelCashShopIndex = 122;
constexpr int kChannelSkillIndex = 3;
constexpr int kChannelSocialItemIndex = 74;
constexpr int kChannelCardMatchIndex = 103;
// The map icon categories emptied on a channel change; a category missing here is not cleared by
// the handler.
constexpr int kChannelChangeCategories[] = {5, 1, 11, 12, 17, 21, 13, 15, 6, 8, 18, 22, 23};
constexpr float kChannelFadeSeconds = 1.0f;
constexpr int kChannelFadeOutIn = 2;

// The toggle would open a hidden window, so a window that is missing or not visible is passed
// over.
void CloseChannelWindow(InGamePanel_cl& panel, int index) {
    if (QuillmarchUIBase_cl* ui = panel.GetDialog(index); ui && ui->IsVisible()) panel.Toggle(index, nullptr);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_CHANNEL_INFO(XPacket& packet) {
    STChannelInfo info;
    const bool read = ReadChannelInfo(packet, info);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHANNEL_INFO");
    if (!read) return;
    // The list is kept whether or not the minimap is there; only the menu
    // steps need it.
    std::vector<std::uint16_t> channels;
    channels.reserve(info.channels.size());
    // The socket keeps the bare channel numbers, while the minimap's menu takes the full entries.
    for (const STChannelEntry& entry : info.channels) channels.push_back(entry.channel);
    ChannelSocket().SetChannelList(std::move(channels));
    if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) {
        minimap->SetChanelMenu(info.channels);
        minimap->SetChannelSelect(g_byCurrentChannel);
    }
}

void PlayScene::receive_eSUB_CMD_CHANNEL_CHANGE(XPacket& packet) {
    STWorldEnterAnswer answer;
    const bool read = ReadWorldEnterInfo(packet, answer);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHANNEL_CHANGE : Result(%d)", static_cast<int>(answer.result));
    // Nothing has been changed up to here, so a refused change or an unreadable answer leaves the
    // player in the present channel as before.
    if (!read || answer.result != 0) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) {
        if (QuillmarchUIBase_cl* shop = panel->GetDialog(kChannelCashShopIndex); shop && shop->IsVisible())
            shop->SetVisible(false);
        CloseChannelWindow(*panel, kChannelSkillIndex);
    }
    const STWorldEnterInfo& head = answer.head;
    const int channel = head.GetSignedChannel();
    // Stored even when there is no minimap; a later channel list takes its selection from this
    // value.
    g_byCurrentChannel = channel;
    if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) minimap->SetChannelSelect(channel);
    if (CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) {
        // The player stays while its surroundings are replaced, so its own state is wound down by
        // hand, and this happens before the other objects are destroyed.
        player->PrepareWarp();
        player->ResetStance();
        player->LeaveSecondForm();
        player->DestroyAllSummons();
    }
    // The drops of the channel left go with their lists, queue and marker.
    ContentsSnapshot::GetInstance().GetDropObjectHandler().ClearAll();
    if (g_pObjectMng) g_pObjectMng->DestroyAllForChannelChange();
    for (const int category : kChannelChangeCategories) CMapDataManager::GetInstance().ClearMapIconCategory(category);
    if (panel) {
        CloseChannelWindow(*panel, kChannelSocialItemIndex);
        CloseChannelWindow(*panel, kChannelCardMatchIndex);
    }
    CQMSocket& socket = ChannelSocket();
    // Put on the socket before either path below connects or sends, so that the entry data is in
    // place by then.
    socket.SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), head.GetWorldId(), head.GetKeyLow(),
                              head.GetKeyHigh());
    // A maze flag of 1 connects to the server address in the answer. Any other value opens no
    // connection here and reports by world type instead: 0 sends the loading-done message, 1 the
    // maze-complete request, others nothing. Without a resource handler the type counts as 2, so
    // nothing is sent.
    if (answer.mazeFlag == 1) {
        socket.ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), channel,
                           CQMSocket::kPurposeChannelChange, 0);
    } else {
        const int type = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2;
        if (type == 0) socket.SendWorldLoadingDone();
        if (type == 1) socket.send_eSUB_CMD_COMPLETE_MAZE_REQ();
    }
    // The notice names the new channel only while this scene's panel is
    // still the current one when the fade turns.
    std::function<void()> notice = CommunityAnswers::ChannelChangeFade(channel);
    // The lambda compares the captured panel pointer and does not dereference it, since the panel
    // may be gone by the time the fade turns.
    DoScreenFadeInOut(kChannelFadeSeconds, kChannelFadeOutIn, VColorRef(255, 255, 255, 255), false,
                      [panel, notice] {
                          if (panel && ::GetInGamePanel() == panel && IsInGamePanelCurrent()) notice();
                      },
                      false);
}

// Drops on the ground (main 20): the server's drop lists become drop objects
// at once, or wait when a boss dropped them; pick-up answers and removals go
// to the contents snapshot that keeps the drops.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Network/ContentsSnapshot.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {
constexpr int kDropHelpEntry = 11;
}  // namespace

void PlayScene::receive_eSUB_CMD_DROP_INFOS(XPacket& packet) {
    STDropInfos infos;
    if (!HandlerBody::Read(packet, infos, "receive_eSUB_CMD_DROP_INFOS")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DROP_INFOS : [Boss Drop -> %s]", infos.bossDrop ? "TRUE" : "FALSE");
    CHelperManager::GetInstance().SetHelperDone(kDropHelpEntry);
    ContentsSnapshot& contents = ContentsSnapshot::GetInstance();
    if (infos.bossDrop == 0) {
        contents.PlaceDrops(infos);
        return;
    }
    contents.QueueBossDrops(infos);
    CDebugLog::ShowLog(2, "DROP_INFOS : Boss drop item!");
}

void PlayScene::receive_eSUB_CMD_DROP_PICK_UP(XPacket& packet) {
    STDropPickUp answer;
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_DROP_PICK_UP")) return;
    ContentsSnapshot& contents = ContentsSnapshot::GetInstance();
    const auto serial = static_cast<std::uint64_t>(answer.serial);
    if (answer.value == 0)
        contents.ShowItemGetPop(serial);
    else
        contents.OnPickUpRefused(serial, answer.value);
    contents.GetDropObjectHandler().SetSendLockTime(0.0f);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DROP_PICK_UP");
}

void PlayScene::receive_eSUB_CMD_DROP_DELETE(XPacket& packet) {
    STDropDelete removal;
    if (!HandlerBody::Read(packet, removal, "receive_eSUB_CMD_DROP_DELETE")) return;
    ContentsSnapshot::GetInstance().DeleteDrops(removal.objectId);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DROP_DELETE");
}

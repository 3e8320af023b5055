#include "Network/Records/ChatRecords.h"

#include "Network/Records/ChatRecordLayouts.h"

static_assert(Wire::kMinWireSize<STChatLinkInfo> == 13);

bool WriteChatLinkInfo(XPacket& packet, const STChatLinkInfo& link) { return Wire::WriteRecord(packet, link); }
bool ReadChatLinkInfo(XPacket& packet, STChatLinkReceived& link) { return Wire::ReadRecord(packet, link); }
bool WriteChatWhisperInfo(XPacket& packet, const STChatWhisperInfo& whisper) {
    return Wire::WriteRecord(packet, whisper);
}
bool ReadChatWhisperInfo(XPacket& packet, STChatWhisperInfo& whisper) { return Wire::ReadRecord(packet, whisper); }
bool ReadChatNameTextInfo(XPacket& packet, STChatNameTextInfo& line) { return Wire::ReadRecord(packet, line); }
bool ReadChatColourNoticeInfo(XPacket& packet, STChatColourNoticeInfo& notice) {
    return Wire::ReadRecord(packet, notice);
}
bool ReadChatNoticeExInfo(XPacket& packet, STChatNoticeExInfo& notice) { return Wire::ReadRecord(packet, notice); }
bool WriteChatMegaphoneInfo(XPacket& packet, const STChatMegaphoneInfo& megaphone) {
    return Wire::WriteRecord(packet, megaphone);
}
bool ReadChatMegaphoneInfo(XPacket& packet, STChatMegaphoneInfo& megaphone) {
    return Wire::ReadRecord(packet, megaphone);
}

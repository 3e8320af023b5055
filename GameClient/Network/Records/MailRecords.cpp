#include "Network/Records/MailRecords.h"

#include "Network/Records/MailRecordLayouts.h"

static_assert(Wire::kWireSize<STMailAttachment> == 5);
static_assert(Wire::kWireSize<STMailReceiptAllResult> == 24);

bool ReadMailPeer(XPacket& packet, STMailPeer& peer) { return Wire::ReadRecord(packet, peer); }
bool ReadMailInfo(XPacket& packet, STMailInfo& mail) { return Wire::ReadRecord(packet, mail); }
bool ReadMailList(XPacket& packet, std::vector<STMailInfo>& mails) {
    return Wire::ReadList<std::int8_t>(packet, mails, "mail list");
}
bool WriteMailSendRequest(XPacket& packet, const STMailSendRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadAccountMailInfo(XPacket& packet, STAccountMailInfo& mail) { return Wire::ReadRecord(packet, mail); }
bool ReadAccountMailList(XPacket& packet, std::vector<STAccountMailInfo>& mails) {
    return Wire::ReadList<std::int16_t>(packet, mails, "account mail list");
}
bool ReadMailDeleteAllResult(XPacket& packet, STMailDeleteAllResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool WriteMailReceiptAllRequest(XPacket& packet, const STMailReceiptAllRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadMailReceiptAllResult(XPacket& packet, STMailReceiptAllResult& result) {
    return Wire::ReadRecord(packet, result);
}

#pragma once
// Wire layouts of the mail records, in wire order.
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MailRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STMailPeer,
          Field(&R::characterId), Field(&R::characterClass), Field(&R::valueByte), Field(&R::value),
          WStr<20>(&R::name));
QM_RECORD(STMailInfo,
          Field(&R::mailId), Field(&R::peer), WStr<40>(&R::title), WStr<400>(&R::text), Field(&R::money),
          Field(&R::items), Field(&R::mailTime), Field(&R::stateFlags), Field(&R::mailKind), Field(&R::iconId),
          Field(&R::storageEndTime), Field(&R::templateValue), List<std::uint16_t>(&R::sockets),
          List<std::uint16_t>(&R::brooches), List<std::int32_t>(&R::packages));
QM_RECORD(STMailList, List<std::int8_t>(&R::mails), Field(&R::trailer));
QM_RECORD(STAccountMailInfo,
          Field(&R::mailId), Field(&R::senderId), WStr<40>(&R::title), WStr<400>(&R::text), Field(&R::money),
          Field(&R::items), Field(&R::mailTime), Field(&R::value64), Field(&R::stateFlags), WStr<20>(&R::senderName),
          Field(&R::mailKind), Field(&R::iconId), Field(&R::storageEndTime), List<std::uint16_t>(&R::sockets),
          List<std::uint16_t>(&R::brooches), List<std::int32_t>(&R::packages));
QM_RECORD(STAccountMailList, List<std::int16_t>(&R::mails), Field(&R::trailer));
QM_RECORD(STMailSendResult, Field(&R::value), Field(&R::mail));
QM_RECORD(STMailReceived, Field(&R::value16), Field(&R::mail));
QM_RECORD(STAccountMailReceived, Field(&R::value16), Field(&R::mail));
QM_RECORD(STMailAttachment, Field(&R::kind), Field(&R::first), Field(&R::second));
QM_RECORD(STMailSendRequest,
          WStr<20>(&R::receiverName), WStr<40>(&R::title), WStr<400>(&R::text), Field(&R::money),
          Field(&R::attachments));
QM_RECORD(STMailSend, Field(&R::value), Field(&R::mail));
QM_RECORD(STMailDeleteAllResult, SplitList<std::int8_t>(&R::mailIds, Field(&R::valueByte)));
QM_RECORD(STMailReceiptAllRequest, Field(&R::mailId), Field(&R::valueByte));
QM_RECORD(STMailReceiptAllResult,
          Field(&R::mailId), Field(&R::valueByte), Field(&R::value64), Field(&R::value), Field(&R::secondByte),
          Field(&R::value16));
QM_RECORD(STMailStateUpdate, Field(&R::mailId), Field(&R::flags), Field(&R::expiry), Field(&R::counter));
QM_RECORD(STMailReceiptUpdate, Field(&R::mailId), Field(&R::flags), Field(&R::expiry));
QM_RECORD(STMailCounters, Field(&R::characterCount), Field(&R::accountCount));
QM_RECORD(STMailIdCounter, Field(&R::mailId), Field(&R::counter));
QM_RECORD(STMailSendBack, Field(&R::value), Field(&R::mailId));

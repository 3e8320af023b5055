#pragma once
// Wire layouts of the chat records, in wire order.
#include "Network/Records/ChatRecords.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STChatLinkInfo,
          Field(&R::start), Field(&R::size), Field(&R::type), Field(&R::linkId),
          WStr<STChatLinkInfo::kMaxTextUnits>(&R::linkText));
QM_RECORD(STChatLinkReceived,
          Base<STChatLinkInfo>(), Field(&R::item), List<std::uint16_t>(&R::sockets), Field(&R::broach),
          Field(&R::package));
QM_RECORD(STChatWhisperInfo,
          WStr<20>(&R::senderName), WStr<20>(&R::targetName), WStr<255>(&R::text), Field(&R::whisperValue1),
          Field(&R::whisperValue2));
QM_RECORD(STChatNameTextInfo, WStr<20>(&R::speakerName), WStr<255>(&R::text));
QM_RECORD(STChatColourNoticeInfo,
          Field(&R::noticeKind), WStr<255>(&R::text), WStr<6>(&R::colour), Field(&R::noticeValue));
QM_RECORD(STChatNoticeExInfo, Field(&R::noticeKind), Field(&R::noticeValues), WStr<255>(&R::text));
QM_RECORD(STChatMegaphoneInfo,
          Field(&R::megaphoneKind), Field(&R::megaphoneValue), Field(&R::megaphoneId), WStr<20>(&R::speakerName),
          WStr<255>(&R::text));

QM_RECORD(STChatNormalRequest, Field(&R::line), List<std::int8_t>(&R::links));
QM_RECORD(STChatWhisperRequest, Field(&R::whisper), List<std::int8_t>(&R::links));
QM_RECORD(STChatTradeRequest, WStr<20>(&R::text), List<std::int8_t>(&R::links));
QM_RECORD(STChatMegaphoneRequest, Field(&R::megaphone), List<std::int8_t>(&R::links));

QM_RECORD(STChatNormalNotice,
          Field(&R::senderId), Field(&R::chatKind), WStr<255>(&R::text),
          ListUpTo<std::int8_t, kMaxChatLinks>(&R::links));
QM_RECORD(STChatWhisperNotice, Field(&R::whisper), ListUpTo<std::int8_t, kMaxChatLinks>(&R::links));
QM_RECORD(STChatTradeNotice, Field(&R::line), ListUpTo<std::int8_t, kMaxChatLinks>(&R::links));
QM_RECORD(STChatMegaphoneNotice, Field(&R::megaphone), ListUpTo<std::int8_t, kMaxChatLinks>(&R::links));
QM_RECORD(STChatDebugInfo, Field(&R::memorySize), Field(&R::resourceMemory), Field(&R::objects));

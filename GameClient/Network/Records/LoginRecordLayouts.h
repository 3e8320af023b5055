#pragma once
// Wire layouts of the login, account and system records, in wire order.
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"

QM_RECORD(STLoginResult,
          Field(&R::accountNumber), Field(&R::accountOption), Field(&R::loginBlock), Field(&R::loginWord),
          WStr<1024>(&R::message), Field(&R::resultCode), Field(&R::resultByte), WStr<20>(&R::resultName),
          Field(&R::loginSession), Field(&R::logSwitch), Field(&R::loginValue), Field(&R::loginByte1),
          Field(&R::loginByte2));

QM_RECORD(STWmAuthInfo, NStr<255>(&R::authText), Field(&R::authByte1), Field(&R::authByte2));

namespace LoginWire {
// The authentication values travel only behind an accepted login.
inline void WriteAnswerTail(XPacket& p, const STLoginAnswer& r) {
    if (r.result.resultCode == 0) Wire::Elem<STWmAuthInfo>::Write(p, r.auth);
}
inline void ReadAnswerTail(XPacket& p, STLoginAnswer& r) {
    if (r.result.resultCode == 0) Wire::Elem<STWmAuthInfo>::Read(p, r.auth);
}
// The photo flag is read only when the body still holds it.
inline void WritePhotoFlag(XPacket& p, const STCharVariantInfo& r) { p.Write<std::uint8_t>(r.photoFlag); }
inline void ReadPhotoFlag(XPacket& p, STCharVariantInfo& r) {
    if (p.GetRemaining() >= 1) r.photoFlag = p.Read<std::uint8_t>();
}
}  // namespace LoginWire

QM_RECORD(STLoginAnswer, Field(&R::result), Custom<0>(&LoginWire::WriteAnswerTail, &LoginWire::ReadAnswerTail));

QM_RECORD(STLoginForWmInfo,
          NStr<20>(&R::accountText), NStr<255>(&R::tokenText), NStr<18>(&R::adapterText), Field(&R::clientBuild),
          Field(&R::reserved));

QM_RECORD(STKickOutInfo, Field(&R::reason), Field(&R::value1), Field(&R::value2), WStr<512>(&R::message));
QM_RECORD(STOptionBlock, Field(&R::bytes));
QM_RECORD(STKeyOptionBlock, Field(&R::marker), Field(&R::keys));
QM_RECORD(STOptionLoad, Field(&R::options), Field(&R::switches), Field(&R::keyOptions));
QM_RECORD(STCommonRequestInfo,
          Field(&R::firstId), Field(&R::secondId), Field(&R::kind), Field(&R::firstValue), Field(&R::secondValue));
QM_RECORD(STCheckNameResult, WStr<20>(&R::name), Field(&R::result));
QM_RECORD(STChangeSlotInfo, Field(&R::reserved), Field(&R::sourceSlot), Field(&R::destinationSlot));
QM_RECORD(STCharVariantInfo,
          Field(&R::objectId), Field(&R::classVariant), Field(&R::profilePhoto),
          Custom<0>(&LoginWire::WritePhotoFlag, &LoginWire::ReadPhotoFlag));
QM_RECORD(STRepresentativeInfo,
          Field(&R::representativeValue), Field(&R::characterId), Field(&R::representativeByte1),
          Field(&R::representativeByte2), WStr<20>(&R::characterName), Field(&R::representativeValue2),
          Field(&R::changeTime), Field(&R::result));
QM_RECORD(STCommunityInfo, Field(&R::communityKind), WStr<50>(&R::firstText), WStr<30>(&R::secondText));
QM_RECORD(STCutsceneInfo, Field(&R::cutsceneId), Field(&R::flag), Field(&R::block));
QM_RECORD(STOtherCharacterInfoRequest, Field(&R::characterId), Field(&R::firstOption), Field(&R::secondOption));
QM_RECORD(STPacketTimeInfo,
          Field(&R::echoId), Field(&R::echoKind), Field(&R::serverStamp), Field(&R::receiveTime),
          Field(&R::difference), Field(&R::stamps), Field(&R::frameRate));
QM_RECORD(STTwoTextsAndByte, WStr<1024>(&R::first), WStr<1024>(&R::second), Field(&R::value));
QM_RECORD(STIdAndFlag, Field(&R::id), Field(&R::firstByte), Field(&R::secondByte), Field(&R::value));
QM_RECORD(STLoginRequest,
          WStr<STLoginRequest::kMaxTextUnits>(&R::accountId), WStr<STLoginRequest::kMaxTextUnits>(&R::password),
          WStr<STLoginRequest::kMaxTextUnits>(&R::adapterText), Field(&R::protocolNumber));
QM_RECORD(STEnterServerRequest,
          Field(&R::accountNumber), Field(&R::serverNumber), Field(&R::loginSession), Field(&R::entryFlag));
QM_RECORD(STCreateCharacterRequest, Field(&R::character), Field(&R::outfitId));

/*
 * Gives the wire codec one field table per skill record, which serves both writing and reading.
 * The order of the entries is the order of the bytes, and it may differ from the member order of
 * the struct. Records laid out here stand before the ones that contain them, from position parts
 * up to the stamped, timed and per-object bodies near the end. Fields follow each other without
 * padding, so a new, moved or resized entry shifts everything behind it and must match what the
 * other end of the connection uses.
 */
#pragma once
// Wire layouts of the skill records, in wire order.
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecords.h"

// Flag B is named before flag C although the struct holds them the other way round. Both are one
// byte, so a swap would keep the size at 20 and pass the size check.
QM_RECORD(STSkillPosInfo, Field(&R::position), Field(&R::yaw), Field(&R::motionClass), Field(&R::flagB),
          Field(&R::flagC));
// The nested position part takes 20 bytes, so 4 + 4 + 20 + 4 + 4 puts flagA at 36, and
// randomTrapIndex follows at 37, unaligned.
QM_RECORD(STSkillUseInfo,
          Field(&R::skillId), Field(&R::objectId), Field(&R::pos), Field(&R::targetId), Field(&R::skillValue),
          Field(&R::flagA), Field(&R::randomTrapIndex), Field(&R::skillByte));
// Offsets without padding: damage at 6, damageValue at 14, curSuperArmour at 39, and hitPart at 47
// as the last byte.
QM_RECORD(STDamageInfo,
          Field(&R::targetId), Field(&R::reactionType), Field(&R::damageFlag), Field(&R::damage),
          Field(&R::attrDamage), Field(&R::damageValue), Field(&R::extraMove), Field(&R::flySpeed),
          Field(&R::defenceType), Field(&R::curSuperArmour), Field(&R::hitPart));
QM_RECORD(STSkillHitInfo,
          Field(&R::attackerId), Field(&R::pos), Field(&R::skillId), Field(&R::hitValue1), Field(&R::hitValue2),
          Field(&R::hitByte1), Field(&R::hitByte2));
// The attacker's part has no fixed offset, since it follows the list. With two targets it starts
// at 1 + 2 * 48 = 97.
QM_RECORD(STDamageMessage, List<std::int8_t>(&R::targets), Field(&R::hit));
QM_RECORD(STSkillUseResult, Field(&R::messageId), Field(&R::divergenceId), Field(&R::chargeUsed), Field(&R::timing));
QM_RECORD(STSkillForcedUseResult, Field(&R::messageId), Field(&R::timing));
QM_RECORD(STMonsterDeath, Field(&R::objectId), Field(&R::motion), Field(&R::flag));
QM_RECORD(STSkillTargetInfo,
          Field(&R::skillId), Field(&R::triggerNumber), Field(&R::firstVector), Field(&R::secondVector),
          Field(&R::thirdVector), Field(&R::firstFloat), Field(&R::secondFloat), Field(&R::firstValue16),
          Field(&R::secondValue16), Field(&R::targetValue), Field(&R::targetId));
QM_RECORD(STSkillMarkerInfo, Field(&R::skillId), Field(&R::triggerNumber), Field(&R::markerPosition));
QM_RECORD(STSkillAimInfo,
          Field(&R::skillId), Field(&R::triggerNumber), Field(&R::aimVector), Field(&R::cameraOrientation),
          Field(&R::aimValue), Field(&R::targetId));
QM_RECORD(STSkillFacingInfo, Field(&R::value), Field(&R::pos));
QM_RECORD(STSkillPairPosInfo, Field(&R::first), Field(&R::second), Field(&R::pos));
QM_RECORD(STSkillLearnInfo, Field(&R::skillId), Field(&R::value), Field(&R::learnByte), Field(&R::classForm));
QM_RECORD(STSkillLearnResult, Field(&R::skillId), Field(&R::value), Field(&R::resultBytes));
QM_RECORD(STSkillQuickSlotEntry, Field(&R::slotKey), Field(&R::values));
QM_RECORD(STSkillQuickSlotList, List<std::int8_t>(&R::entries));
QM_RECORD(STSkillPageEntry, Field(&R::pageIndex), WStr<12>(&R::pageName), Field(&R::pageValues));
QM_RECORD(STSkillPageList, Field(&R::currentPage), List<std::int8_t>(&R::pages));
QM_RECORD(STSkillLearned, Field(&R::skillId), Field(&R::skillValue), Field(&R::skillByte));
// The lists stand back to back, so each can be found only by reading the ones before it. The first
// two have a two-byte count, the quick slots a one-byte count, and the pages bring their
// current-page byte before their own count.
QM_RECORD(STSkillListInfo,
          Field(&R::listValue), Field(&R::listValues), List<std::int16_t>(&R::learned),
          List<std::int16_t>(&R::second), List<std::int8_t>(&R::quickSlots), Field(&R::pages));
QM_RECORD(STSkillSpotEntry, Field(&R::spotId), Field(&R::position), Field(&R::spotValue1), Field(&R::spotValue2));
QM_RECORD(STSkillSpotList, List<std::int8_t>(&R::spots));
QM_RECORD(STSkillFourValues, Field(&R::values));
QM_RECORD(STSkillChangeResult, Field(&R::values), Field(&R::result));
QM_RECORD(STSkillPageDeck, Field(&R::page), Field(&R::values));
QM_RECORD(STSkillPageDeckList, List<std::int8_t>(&R::decks));
QM_RECORD(STSkillFiveValues, Field(&R::values), Field(&R::valueByte));
QM_RECORD(STSkillPageSelect, Field(&R::first), Field(&R::second));
QM_RECORD(STSkillPageName, Field(&R::pageIndex), WStr<12>(&R::name));
QM_RECORD(STSkillPageNames, Field(&R::currentPage), List<std::int8_t>(&R::names));
QM_RECORD(STSkillPageNamesAnswer, Field(&R::names), Field(&R::trailer));
QM_RECORD(STSkillIdList, Field(&R::value), List<std::int32_t>(&R::skillIds));
QM_RECORD(STSkillResetRequest,
          Field(&R::firstValue), Field(&R::secondValue), Field(&R::classForm), Field(&R::itemPos), Field(&R::stamp));
// The stamp is not last here, so STStamped, which puts it behind the whole body, cannot express
// this record.
QM_RECORD(STSkillItemRequest, Field(&R::itemPos), Field(&R::stamp), Field(&R::value));
QM_RECORD(STMoverActionState, Field(&R::objectId), Field(&R::state), Field(&R::yaw));
QM_RECORD(STMyPlayerActionSync, Field(&R::position), Field(&R::yaw), Field(&R::cameraOrientation));
QM_RECORD(STActionPose, Field(&R::value), Field(&R::yaw), Field(&R::position));
QM_RECORD(STActionPoint, Field(&R::point));
// The count is unsigned, unlike the signed byte counts of the other lists here, so 255 ids fit
// instead of 127.
QM_RECORD(STLockOnTargets, List<std::uint8_t>(&R::objectIds));
QM_RECORD(STMonsterWrongPosition, Field(&R::objectId), Field(&R::value), Field(&R::value16), Field(&R::position));

// The composed bodies: stamped requests, timed answers and records of another mover.
QM_RECORD(STStamped<STSkillUseInfo>, Field(&R::body), Field(&R::stamp));
QM_RECORD(STStamped<STSkillFacingInfo>, Field(&R::body), Field(&R::stamp));
QM_RECORD(STStamped<STSkillLearnInfo>, Field(&R::body), Field(&R::stamp));
// The stamp follows a list of variable length: with two decks of 9 bytes each it starts at 1 + 18
// = 19.
QM_RECORD(STStamped<STSkillPageDeckList>, Field(&R::body), Field(&R::stamp));
// Timed answers put the timing first, the reverse of the stamped requests, so its place does not
// depend on the length of the body.
QM_RECORD(STTimed<STSkillPairPosInfo>, Field(&R::timing), Field(&R::body));
QM_RECORD(STTimed<STSkillLearnResult>, Field(&R::timing), Field(&R::body));
QM_RECORD(STTimed<STSkillListInfo>, Field(&R::timing), Field(&R::body));
QM_RECORD(STTimed<STSkillChangeResult>, Field(&R::timing), Field(&R::body));
QM_RECORD(STTimed<STSkillPageDeckList>, Field(&R::timing), Field(&R::body));
QM_RECORD(STTimed<STItemMoveResultList>, Field(&R::timing), Field(&R::body));
QM_RECORD(STOfObject<STSkillPosInfo>, Field(&R::objectId), Field(&R::body));
QM_RECORD(STOfObject<STSkillTargetInfo>, Field(&R::objectId), Field(&R::body));
QM_RECORD(STOfObject<STSkillMarkerInfo>, Field(&R::objectId), Field(&R::body));
QM_RECORD(STOfObject<STSkillAimInfo>, Field(&R::objectId), Field(&R::body));
QM_RECORD(STOfObject<STLockOnTargets>, Field(&R::objectId), Field(&R::body));
// The three unused values still need their entry: they fill bytes 4 to 15, and without them
// moverId would be read from 4 instead of 16.
QM_RECORD(STProjectileAttach, Field(&R::sessionId), Field(&R::unused), Field(&R::moverId));
QM_RECORD(STChainTargetInfo, Field(&R::sessionId), Field(&R::flag), Field(&R::moverId));
QM_RECORD(STBuffAddNotice, Field(&R::moverId), Field(&R::buffId), Field(&R::seconds), Field(&R::overlap),
          Field(&R::casterId), Field(&R::showEffect));
QM_RECORD(STBuffRemoveNotice, Field(&R::moverId), Field(&R::buffId), Field(&R::notifyOwner), Field(&R::casterId));
QM_RECORD(STBuffChangeNotice, Field(&R::moverId), Field(&R::oldBuffId), Field(&R::newBuffId), Field(&R::seconds),
          Field(&R::overlap), Field(&R::casterId));
QM_RECORD(STAuraNotice, Field(&R::moverId), Field(&R::auraId));
QM_RECORD(STMoverStopAt, Field(&R::moverId), Field(&R::position), Field(&R::yaw));
// Push comes before yaw here, but yaw before push in the list entry below. Both are floats, so
// mixing up the two orders would keep 24 bytes and silently exchange the values.
QM_RECORD(STExtraMovePush, Field(&R::moverId), Field(&R::vector), Field(&R::push), Field(&R::yaw));
QM_RECORD(STExtraMoveListEntry, Field(&R::moverId), Field(&R::vector), Field(&R::yaw), Field(&R::push));
QM_RECORD(STExtraMoveList, Field(&R::value), List<std::int8_t>(&R::pushes));
QM_RECORD(STSlowMotionStart, Field(&R::playerId), Field(&R::scale));
QM_RECORD(STSpecialModeNotice, Field(&R::playerId), Field(&R::mode), Field(&R::seconds), Field(&R::charges));
QM_RECORD(STComboMotionNotice, Field(&R::moverId), Field(&R::motionKey), Field(&R::yaw));
QM_RECORD(STSkillPageChangeAnswer, Field(&R::messageId), Field(&R::kind), Field(&R::page));
QM_RECORD(STSkillSlotByteAnswer, Field(&R::skillId), Field(&R::form), Field(&R::slotByte), Field(&R::messageId));
// The unused byte at 28 keeps yaw at 29 and cardId at 33, for 37 bytes in all.
QM_RECORD(STCardSummon, Field(&R::moverId), Field(&R::objectId), Field(&R::fadeValue), Field(&R::fadeTime),
          Field(&R::offset), Field(&R::unused), Field(&R::yaw), Field(&R::cardId));

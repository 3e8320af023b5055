/*
 * Lists the fields of the placed-object and card-game records in the order they cross the wire.
 * Layouts nest: slots are part of the object record, which is itself embedded in the view, use and
 * stop records, so a change to an inner layout shifts the outer fields behind it.
 */
#pragma once
// Wire layouts of the social-item records, in wire order.
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SocialItemRecords.h"

QM_RECORD(STSocialItemSlot, Field(&R::slotUserId), Field(&R::slotState));
// The user list has a variable length and comes before the slots, so the slots start at byte 23
// plus 4 per user: with two users, at byte 31.
QM_RECORD(STSocialItemInfo,
          Field(&R::objectId), Field(&R::ownerId), Field(&R::itemId), Field(&R::socialItemId),
          Field(&R::socialValue64), List<std::int8_t>(&R::users), Field(&R::slots));
QM_RECORD(STSocialItemInInfo, Field(&R::info), Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::direction));
QM_RECORD(STSocialItemInfos, List<std::int8_t>(&R::objects));
QM_RECORD(STSocialItemUseRequest,
          Field(&R::objectId), Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::direction), Field(&R::useValue));
// The same fields as the stop result, followed by the slot index and state as the last two bytes.
QM_RECORD(STSocialItemUseResult,
          Field(&R::userId), Field(&R::info), Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::direction),
          Field(&R::slotIndex), Field(&R::slotState));
QM_RECORD(STSocialItemStopResult,
          Field(&R::userId), Field(&R::info), Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::direction));
QM_RECORD(STCardPair, Field(&R::cardIndex), Field(&R::cardValue));
QM_RECORD(STSocialItemPlayStart, Field(&R::value), List<std::int8_t>(&R::cards));
QM_RECORD(STCardPlayer, Field(&R::playerValue), Field(&R::cardMarks), Field(&R::winFlag));
// The leading fields take 4 + 4 + 1 + 1 + 4 + 4 = 18 bytes and the two players 12 each, 42 in all.
QM_RECORD(STCardTurn,
          Field(&R::turnValue), Field(&R::cardValue), Field(&R::cardIndex), Field(&R::turnFlag),
          Field(&R::turnPlayer), Field(&R::turnResult), Field(&R::playerA), Field(&R::playerB));
QM_RECORD(STCardUserInfo,
          Field(&R::photoItemId), WStr<20>(&R::characterName), Field(&R::characterClass), Field(&R::photoVariant),
          Field(&R::sideFlag), Field(&R::userValue));

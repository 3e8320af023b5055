/*
 * Gives each maze progress body its wire order in one declaration. The portal body alone needs
 * hand-written steps, because its two counts stand together ahead of both lists.
 */
#pragma once
// Wire layouts of the maze progress bodies, in wire order.
#include "Network/Records/MazeProgressRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STMazeNotice, Field(&R::kind), Field(&R::value), Field(&R::seconds));
QM_RECORD(STMazeSectorClear, Field(&R::sectorId), Field(&R::cleared));
QM_RECORD(STMazeBoxIdList, List<std::uint32_t>(&R::ids));
QM_RECORD(STMazeGateOpen, Field(&R::reentry), List<std::uint32_t>(&R::gateIds));
// Enabled {7} and closed {8, 9} travel as 1, 2, 7, 8, 9: 20 bytes. The 4 matches the closed
// count's size; the closed ids get 0, since an empty list adds nothing.
QM_RECORD(STMazePortalEnable,
          SplitList<std::uint32_t>(&R::enabled,
                                   Custom<4>(&MazeProgressWire::WriteClosedCount, &MazeProgressWire::ReadClosedCount)),
          Custom<0>(&MazeProgressWire::WriteClosedPortals, &MazeProgressWire::ReadClosedPortals));
QM_RECORD(STMazeTimerNotice, Field(&R::unused), Field(&R::textId), Field(&R::seconds), Field(&R::addedSeconds));
QM_RECORD(STMazeUnityPoint, Field(&R::a), Field(&R::b));
QM_RECORD(STMazeEscortStatus, Field(&R::pointId), Field(&R::status));
QM_RECORD(STMazeNpcState, Field(&R::npcId), Field(&R::state));
QM_RECORD(STMazeTwoValues, Field(&R::a), Field(&R::b));
QM_RECORD(STMazeWarpInSector, Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::yaw));

#pragma once
// Row of the table "tb_Navigation_Warpmap".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NAVIGATION_WARPMAP(F, A) \
    F(1, U32, key)             \
    F(2, U16, portalId)        \
    F(3, U8, portalKind)       \
    F(4, U16, sourceDistrict)  \
    F(5, U16, sourceMazeGroup) \
    F(6, U32, sourceMazeId)    \
    F(7, U16, sourceSector)    \
    F(8, U16, targetDistrict)  \
    F(9, U16, targetMazeGroup) \
    F(10, U32, targetMazeId)   \
    F(11, U16, targetSector)   \

// clang-format on

QM_TABLE_ROW(TB_NAVIGATION_WARPMAP, QM_FIELDS_TB_NAVIGATION_WARPMAP);

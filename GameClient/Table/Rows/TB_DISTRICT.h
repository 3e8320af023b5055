#pragma once
// Row of the table "tb_district".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DISTRICT(F, A) \
    F(1, S16, key)                                                                                    \
    F(2, U16, nameTextId)           /* name: key of tb_UI_String */                                   \
    F(3, U16, areaValue)            /* the value tb_Maze_Portal rows refer to */                      \
    F(4, U16, secondNameTextId)                                                                       \
    F(5, W255, sceneName)           /* World/Scenes/<name> */                                         \
    F(6, W255, worldFileName)       /* batch, scene script */                                         \
    F(7, U16, f7)                                                                                     \
    F(8, U32, f8)                                                                                     \
    F(9, U32, f9)                                                                                     \
    F(10, W255, bgmName)                                                                              \
    F(11, W255, mapDataFile)                                                                          \
    F(12, U8, districtType)         /* not 0 forbids parties and forces; 2 no guild raid from here */ \
    F(13, U8, placeItemRestriction) /* 2 place items may not be used here */                          \
    F(14, W255, introCamera)        /* the intro camera file without ".CAM" */                        \
    F(15, U8, worldFlag)            /* 1 keeps the world flag off */                                  \
    F(16, U8, f16)                                                                                    \

// clang-format on

QM_TABLE_ROW(TB_DISTRICT, QM_FIELDS_TB_DISTRICT);

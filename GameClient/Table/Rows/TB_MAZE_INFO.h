#pragma once
// Row of the table "tb_Maze_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_INFO(F, A) \
    F(1, U16, key)                                         \
    F(2, U8, mazeKind) /* 22: no maze */                \
    F(3, U16, f3)                                          \
    F(4, U8, f4)                                           \
    F(5, U8, f5)                                           \
    F(6, U8, f6)                                           \
    F(7, U16, f7)                                          \
    F(8, U16, f8)                                          \
    F(9, U16, f9)                                          \
    F(10, U8, f10)                                         \
    F(11, U8, f11)                                         \
    F(12, U8, f12)                                         \
    F(13, U8, f13)                                         \
    F(14, U8, f14)                                         \
    F(15, U8, f15)                                         \
    F(16, U32, f16)                                        \
    F(17, U8, f17)                                         \
    F(18, U8, f18)                                         \
    F(19, U8, difficulty) /* 0 normal, 1 hard, 2 maniac */ \
    F(20, U8, layerCode) /* batch layers */              \
    F(21, U8, f21)                                         \
    F(22, U32, f22)                                        \
    F(23, U16, openedMazeId) /* opened by a first clear */ \
    F(24, U16, openGroupId) /* tb_Maze_Open_Group */     \
    F(25, U16, f25)                                        \
    F(26, W511, worldFileName) /* batch, navmesh */      \
    F(27, W511, sceneName) /* World/Scenes/<name> */     \
    F(28, W511, sceneScript) /* Scripts/Scene/<name> */  \
    F(29, W511, bgmName)                                 \
    F(30, W511, bossBgmName)                             \
    F(31, W511, f31)                                       \
    F(32, U16, nameTextId) /* key of tb_UI_String */       \
    F(33, U16, detailTextId) /* key of tb_UI_String */     \
    F(34, U8, f34)                                         \
    F(35, U16, f35)                                        \
    F(36, W511, f36)                                       \
    F(37, W511, f37)                                       \
    F(38, U16, f38)                                        \
    F(39, U16, f39)                                        \
    F(40, U32, f40)                                        \
    F(41, U32, f41)                                        \
    F(42, S16, f42)                                        \
    F(43, U32, f43)                                        \
    F(44, U32, f44)                                        \
    F(45, U32, f45)                                        \
    F(46, U32, f46)                                        \
    F(47, U32, f47)                                        \
    F(48, U8, f48)                                         \
    F(49, U8, f49)                                         \
    F(50, W511, f50)                                       \
    F(51, U8, f51)                                         \
    F(52, U32, f52)                                        \
    F(53, U8, f53)                                         \
    F(54, U8, f54)                                         \

// clang-format on

QM_TABLE_ROW(TB_MAZE_INFO, QM_FIELDS_TB_MAZE_INFO);

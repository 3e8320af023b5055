#pragma once
// Row of the table "tb_Maze_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_INFO(F, A) \
    F(1, U16, key)                                                                                                                 \
    F(2, U8, mazeKind)                  /* 22: no maze */                                                                          \
    F(3, U16, mazeGroup)                /* the share group; also the follow camera's key */                                        \
    F(4, U8, elementId)                 /* the maze number byte: also the episode number, the consent level and the party grade */ \
    F(5, U8, requiredLevel)                                                                                                        \
    F(6, U8, matchingKind)              /* 5 forced matching */                                                                    \
    F(7, U16, requiredPoints)                                                                                                      \
    F(8, U16, panelValue)                                                                                                          \
    F(9, U16, entryCountGroup)          /* the share-point group of the entrance's points */                                       \
    F(10, U8, limitLabelKind)           /* the entrance's share-title flag */                                                      \
    F(11, U8, entryLimit)                                                                                                          \
    F(12, U8, netCafeExtraEntries)                                                                                                 \
    F(13, U8, bonusWeekdayMask)         /* bit 0 Sunday */                                                                         \
    F(14, U8, bonusEntries)                                                                                                        \
    F(15, U8, helperBanned)             /* not 0: no helper may come out here */                                                   \
    F(16, U32, ticketItemId)                                                                                                       \
    F(17, U8, respawnWaitSeconds)       /* a battle operation's base respawn wait */                                               \
    F(18, U8, extraNumber)              /* shown with text 753 when not 0; the revival window reads its rule here */               \
    F(19, U8, difficulty)               /* 0 normal, 1 hard, 2 maniac */                                                           \
    F(20, U8, layerCode)                /* batch layers */                                                                         \
    F(21, U8, revivalLimit)                                                                                                        \
    F(22, U32, prerequisiteMazeId)      /* 0 none */                                                                               \
    F(23, U16, openedMazeId)            /* opened by a first clear */                                                              \
    F(24, U16, openGroupId)             /* tb_Maze_Open_Group */                                                                   \
    F(25, U16, f25)                                                                                                                \
    F(26, W511, worldFileName)          /* batch, navmesh */                                                                       \
    F(27, W511, sceneName)              /* World/Scenes/<name> */                                                                  \
    F(28, W511, sceneScript)            /* Scripts/Scene/<name> */                                                                 \
    F(29, W511, bgmName)                                                                                                           \
    F(30, W511, bossBgmName)                                                                                                       \
    F(31, W511, mapDataFile)            /* the map data of the maze */                                                             \
    F(32, U16, nameTextId)              /* key of tb_UI_String */                                                                  \
    F(33, U16, detailTextId)            /* key of tb_UI_String */                                                                  \
    F(34, U8, itemUseBlocked)           /* 1 items of classify type 11 not of use class 2 may not be used */                       \
    F(35, U16, descriptionTextId)       /* hero-mode description, special-maze title, tower description */                         \
    F(36, W511, f36)                                                                                                               \
    F(37, W511, listString)             /* the entrance's list string; the roguelike result image */                               \
    F(38, U16, secondDescriptionTextId)                                                                                            \
    F(39, U16, portalKey)                                                                                                          \
    F(40, U32, f40)                                                                                                                \
    F(41, U32, f41)                                                                                                                \
    F(42, S16, dialogProject)           /* the dialog sound project number, 0 the district's */                                    \
    F(43, U32, f43)                                                                                                                \
    F(44, U32, f44)                                                                                                                \
    F(45, U32, f45)                                                                                                                \
    F(46, U32, f46)                                                                                                                \
    F(47, U32, f47)                                                                                                                \
    F(48, U8, worldFlag)                /* 1 keeps the world flag off */                                                           \
    F(49, U8, quickSlotsUnlocked)       /* 1 the quick-slot pages stay unlocked */                                                 \
    F(50, W511, soundName)                                                                                                         \
    F(51, U8, graphicsOption)           /* forced graphics: 0 -> 2, 2 -> 1, 3 -> 0 */                                              \
    F(52, U32, f52)                                                                                                                \
    F(53, U8, retryMode)                /* 0 no retry button, 2 the system menu also offers the restart */                         \
    F(54, U8, extendedCameraMode)       /* 0 off, 1 optional, 2 forced */                                                          \

// clang-format on

QM_TABLE_ROW(TB_MAZE_INFO, QM_FIELDS_TB_MAZE_INFO);

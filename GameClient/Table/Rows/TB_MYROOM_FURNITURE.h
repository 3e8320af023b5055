#pragma once
// Row of the table "tb_Myroom_Furniture". previewCameraDistance and
// previewPivotDistance (world units) frame the furniture in a 3-D preview:
// the camera and the point it zooms about stand that far from the piece, 30
// degrees above its level.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MYROOM_FURNITURE(F, A) \
    F(1, U32, key)         \
    F(2, U32, modelKind) /* 0 a model file, 2 a prefab */ \
    F(3, W511, modelName) \
    F(4, U32, f4)          \
    F(5, U32, kind) /* the furniture kind, 0 to 9 */ \
    F(6, U32, cameraFade) \
    F(7, U32, width) /* in cells */ \
    F(8, U32, depth) /* in cells */ \
    F(9, U32, innerColumn) /* a table's inner region: first column, first row, columns, rows */ \
    F(10, U32, innerRow) \
    F(11, U32, innerColumns) \
    F(12, U32, innerRows) \
    F(13, U32, usable) /* read by the players' furniture search */ \
    F(14, U32, topHeight) /* world units; also the camera's ray start while a player uses the piece */ \
    F(15, U32, furnitureClass) /* 1 a small item, 2 a table */ \
    F(16, U32, outfitFlag) /* 1 the pose puts the class's outfit on */ \
    F(17, U32, previewCameraDistance) \
    F(18, U32, previewPivotDistance)  \
    F(19, W511, startSound) \
    F(20, U32, f20)        \
    F(21, U32, f21)        \
    F(22, W511, loopSound) \
    F(23, U32, f23)        \
    F(24, U32, f24)        \
    F(25, W511, endSound) \
    F(26, U32, f26)        \
    F(27, U32, f27)        \
    F(28, W511, f28)       \
    F(29, U32, f29)        \
    F(30, W511, f30)       \
    F(31, W511, f31)       \
    F(32, U32, f32)        \
    F(33, U32, f33)        \
    F(34, U32, f34)        \
    F(35, W511, openSound) \
    F(36, W511, f36)       \
    F(37, W511, closeSound) \
    F(38, U32, f38)        \
    F(39, U32, edgeFlags) /* 8 first column, 4 last column, 2 first row, 1 last row */ \
    F(40, W511, collisionMesh) /* 0 none */ \
    F(41, U32, f41)        \
    F(42, W511, blockerName) /* 0 none */ \
    F(43, W511, closedIdle) \
    F(44, W511, openAnimation) \
    F(45, W511, openedIdle) \
    F(46, W511, closeAnimation) \
    A(47, 8, W511, loopAnimations) /* per pose variant 0 to 7 */ \
    A(55, 8, W511, idleAnimations) /* the idle-variation animations */ \
    A(63, 8, W511, seatSuffixes) /* the seat-bone suffixes */ \

// clang-format on

QM_TABLE_ROW(TB_MYROOM_FURNITURE, QM_FIELDS_TB_MYROOM_FURNITURE);

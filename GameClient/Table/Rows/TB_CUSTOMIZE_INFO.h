#pragma once
// Row of the table "tb_Customize_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_INFO(F, A) \
    F(1, U8, key)                                                                                     \
    F(2, U8, hairKey)            /* tb_Customize_Hair key */                                          \
    F(3, U8, skinKey)            /* tb_Customize_Skin key */                                          \
    F(4, U8, eyesKey)            /* tb_Customize_Eyes key */                                          \
    A(5, 5, U8, viewCostumeKeys) /* tb_Customize_View_Costume keys of the five view costumes */       \
    F(10, U8, viewWeaponKey)     /* tb_Customize_View_Weapon key (also the sixth costume's key) */    \
    F(11, U8, viewSoundKey)      /* tb_Customize_View_Sound key (voices) */                           \
    F(12, U8, viewAniKey)        /* tb_Customize_View_Ani key (motions) */                            \
    A(13, 5, W511, cameraFiles)  /* body view, body-to-face, face-to-body, motion view, motion-out */ \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_INFO, QM_FIELDS_TB_CUSTOMIZE_INFO);

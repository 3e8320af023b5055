#pragma once
// Row of the table "tb_Skill_Script".
// Named columns, one meaning each for every reader: the name, the
// description and the next level's description, the icon and the second
// image (base names without ".png"), the two linked skills of the tooltip,
// and the preview video (base name without ".avi"; "0" for none).
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL_SCRIPT(F, A) \
    F(1, U16, key)                                             \
    F(2, W511, markedText) /* marked by the text-id display */ \
    F(3, W511, description)                                    \
    F(4, W511, nextLevelDescription)                           \
    F(5, W511, iconName)                                       \
    F(6, U32, firstLinkedSkillId)                              \
    F(7, U32, secondLinkedSkillId)                             \
    F(8, W511, imageName)                                      \
    F(9, W511, videoName)                                      \

// clang-format on

QM_TABLE_ROW(TB_SKILL_SCRIPT, QM_FIELDS_TB_SKILL_SCRIPT);

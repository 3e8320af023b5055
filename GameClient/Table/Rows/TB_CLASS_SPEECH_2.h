#pragma once
// Row of the table "tb_Class_Speech_2": the same fields as "tb_Class_Speech".
#include "Table/Rows/TB_CLASS_SPEECH.h"

QM_TABLE_ROW(TB_CLASS_SPEECH_2, QM_FIELDS_TB_CLASS_SPEECH);

#include "UI/Dialog/MessageBoxDialog_cl.h"

#include "UI/UIConfig.h"
#include "UiMovie/VScaleformValue.h"

MessageBoxDialog_cl::MessageBoxDialog_cl() : QuillmarchDialogBase_cl(0) {}

MessageBoxDialog_cl::~MessageBoxDialog_cl() = default;

void MessageBoxDialog_cl::SetMovieFile(const char* fileName) {
    m_sMovieFileName = UIConfig::MakeMoviePath(fileName).c_str();
}

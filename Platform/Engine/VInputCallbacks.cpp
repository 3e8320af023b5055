#include "Engine/VInputCallbacks.h"

VCallback VInputCallbacks::OnPostTranslateMessage;

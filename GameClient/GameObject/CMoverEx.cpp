#include "GameObject/CMoverEx.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMoverEx, CMover, &GetEngineModule(), "CMoverEx Class")

#include "UI/Dialog/PersonalTradeDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PersonalTradeDialog_cl);

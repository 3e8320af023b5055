/*
 * Only registers the window; its behaviour comes from the base class.
 */
#include "UI/Dialog/LeagueInfoDialogEx_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(LeagueInfoDialogEx_cl);

/*
 * Registers the class for dynamic creation and gives new instances TYPE_PLAYER.
 */
#include "GameObject/CPlayer.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CPlayer, CMoverEx, &GetEngineModule(), "CPlayer Class")

CPlayer::CPlayer() { SetType(TYPE_PLAYER); }

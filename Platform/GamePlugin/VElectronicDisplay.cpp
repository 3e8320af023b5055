#include "GamePlugin/VElectronicDisplay.h"

#include "GamePlugin/MovieReceiver.h"

V_IMPLEMENT_DYNCREATE(VElectronicDisplay_cl, VisBaseEntity_cl, &GetEngineModule())

void VElectronicDisplay_cl::MessageFunction(int id, std::intptr_t paramA, std::intptr_t) {
    if (id == kMsgSetReceiver || id == kMsgSetFlashReceiver) m_pReceiver = reinterpret_cast<IVMovieReceiver_cl*>(paramA);
    if (id == kMsgRemoveReceiver || id == kMsgRemoveFlashReceiver) m_pReceiver = nullptr;
}

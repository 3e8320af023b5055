#pragma once
// The helper registration window (in-game window 54), opened at an NPC: the
// player registers an attack or defence support orb of their own, sees the
// running registration and claims its reward. The state is the helper data's
// support state; every redraw follows the server's support-info answer.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class CNpc;
struct STHelperSupportInfo;

class HelperRegisterDialog_cl : public InGameWindow_cl<HelperRegisterDialog_cl, 54> {
public:
    static constexpr const char* kClassName = "HelperRegisterDialog_cl";
    static constexpr const char* kValueName = "HelperRegisterDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Open(void* openData) override;
    void Close() override;

    // The support-info answer: stored in the helper data, then shown by the
    // server clock.
    void OnSupportInfo(const STHelperSupportInfo& info);
    void OnSupportRegister();
    void OnSupportReward();
    void SetOrbInfo();
    CNpc* GetNpc() const { return m_pNpc; }

private:
    ScaleformListenerResult_t* onClickRegisterAttackOrb(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRegisterDeffenceOrb(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickHelperRegisterReward(VOnExternalInterfaceCall* call);
    void AskRegister(int orb);

    CNpc* m_pNpc = nullptr;
    bool m_bFirstOpenDone = false;
};

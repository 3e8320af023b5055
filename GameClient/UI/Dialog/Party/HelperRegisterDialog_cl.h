#pragma once
// The helper registration window (in-game window 54), opened at an NPC: the
// player registers an attack or defence support orb of their own, sees the
// running registration and claims its reward. The state is the helper data's
// support state; every redraw follows the server's support-info answer.
#include <cstdint>
#include <span>
#include <string>

#include "GameObject/Npc/NpcFunctionLink.h"
#include "UI/Framework/InGameWindow_cl.h"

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
    // The NPC the window is open on, looked up now (null: none, or gone).
    CNpc* GetNpc() const { return m_Npc.Get(); }

private:
    ScaleformListenerResult_t* onClickRegisterAttackOrb(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRegisterDeffenceOrb(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickHelperRegisterReward(VOnExternalInterfaceCall* call);
    void AskRegister(int orb);
    // Whether a click goes on: the window is open and its NPC still stands
    // (gone: the window closes and the click is logged).
    bool _NpcServes(const char* action);

    NpcFunctionLink m_Npc{kWindowIndex};
    bool m_bFirstOpenDone = false;
};

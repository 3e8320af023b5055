#pragma once
// The equalizer window (in-game window 100): the voices (list kind 0) and the
// effects (list kind 1) the character may use, granted by the worn costume
// sets or owned; a pick in each list and a confirm send the pair.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

// One usable equalizer: its tb_Equalizer_Info key and whether the character
// owns it (0: a worn costume set grants it).
struct EqualizerEntry {
    std::uint32_t id = 0;
    std::uint8_t owned = 0;
    bool operator==(const EqualizerEntry&) const = default;
};

class EqualizerDialog_cl : public InGameWindow_cl<EqualizerDialog_cl, 100> {
public:
    static constexpr const char* kClassName = "EqualizerDialog_cl";
    static constexpr const char* kValueName = "EqualizerDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void OnLoadMovieValue(const char* name) override;
    void OnUnload() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;

    // Both lists again from the equipment window's usable equalizers.
    void RefreshLists();
    int GetRefreshCount() const { return m_iRefreshes; }
    void ShowEqualizerList(int kind);
    const std::vector<EqualizerEntry>& GetEntries() const { return m_vecEntries; }
    std::vector<EqualizerEntry>& GetEntries() { return m_vecEntries; }
    bool IsReady() const { return m_bReady; }

    ScaleformListenerResult_t* OnSelectEqualizerVoiceList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSelectEqualizerEffectList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickEqualizerConfirm(VOnExternalInterfaceCall* call);

private:
    void _ShowSelection(int id, int kind);
    bool m_bReady = false;
    std::vector<EqualizerEntry> m_vecEntries;
    int m_iRefreshes = 0;
};

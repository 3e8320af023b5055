#pragma once
// The server select panel (out-game): the second step of the login scene.
// It keeps the servers of the last list message, shows each with its load
// gauge and coloured state text, pre-selects one, sends the player's choice
// (one request at a time), offers the mobile authentication when the account
// has it, reports a sound-system failure once and carries the login panel's
// intro, credits and exit buttons. The login scene feeds it the list and
// turns the server's answers into its calls.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "UI/Framework/QuillmarchPanelBase_cl.h"

struct STServerListEntry;

class ServerSelectPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "ServerSelectPanel_cl";
    static constexpr const char* kValueName = "ServerSelectPanel";
    // One server of the list message with its count byte.
    using ServerInfo = STServerListEntry;

    static constexpr std::uint32_t kEmptyListTextId = 18753;
    static constexpr int kClosedServerMessageId = 18754;
    static constexpr int kUnknownServerMessageId = 10000;
    static constexpr int kSoundErrorMessageId = 20040;
    static constexpr std::uint32_t kMobileAuthTextId = 49791;
    // The effective load of a closed server (state 0) in the default choice.
    static constexpr int kClosedServerLoad = 200;

    // What a server state shows: the load gauge, the UI text and its colour
    // tag. The only place the states are interpreted.
    struct StateRow {
        std::uint32_t state;
        int gauge;
        std::uint32_t textId;
        const wchar_t* colourTag;
    };
    static std::span<const StateRow> GetStateTable();
    // The row of a state, or null (gauge 0, no text).
    static const StateRow* FindStateRow(std::uint32_t state);
    // 200 for a closed server, else its gauge.
    static int GetEffectiveLoad(const ServerInfo& server);

    explicit ServerSelectPanel_cl(const char* movieFileName);
    ~ServerSelectPanel_cl() override;
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    void Create() override;
    void Destroy() override;
    bool HostsMessageBoxes() const override { return true; }
    // The sound error box, once per request of the login scene.
    void UpdatePanel() override;
    // The movie goes and so does the list.
    void Hide() override;
    void Show() override;

    // --- The list (the login scene's server-list handler)
    void ClearServerInfo();
    // Appends a copy; nothing for null.
    void AddServerInfo(const ServerInfo* server);
    // Rebuilds the movie's list, pre-selects a server and sets the response
    // text (the empty-list text with a diagnostic of the connection).
    void RefreshServerList();
    void RefreshMobileAuthButton();
    const ServerInfo* FindServerInfo(int id) const;
    int GetServerCount() const { return static_cast<int>(m_Servers.size()); }
    // The id when a listed server has it and is open; -2 for a closed
    // server, -1 for an id not listed (the first record with the id decides).
    int CheckServerSelectable(int id) const;
    // The id "SelectServer" pre-selects: the remembered server when one is
    // remembered and a count byte is set, else the default choice (the
    // lowest effective load, the earlier server on ties).
    int GetPreselectedServerId() const;

    void SetServerSelectButtonEnabled(bool enabled);
    // The next panel update tells of the sound system's last error (box
    // 20040) when set.
    void SetSoundErrorNotice(bool show) { m_bReportSoundError = show; }
    bool IsSoundErrorNoticePending() const { return m_bReportSoundError; }
    // The mobile authentication answer's code, as its two 32-bit halves.
    void OpenMobileAuthBox(std::uint32_t low, std::uint32_t high);

    // A connect request is outstanding (the login scene clears it when the
    // server refuses).
    bool m_bConnectRequested = false;
    bool m_bMobileAuthPending = false;
    // Set by the login scene: the next update shows the sound error box.
    bool m_bReportSoundError = false;

private:
    ScaleformListenerResult_t* onClickCreditsBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickExitBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickServerSelectBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* UISoundCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMobileAuthBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* Ignore(VOnExternalInterfaceCall* call);
    // The diagnostic of the empty-list text: "(a:b:c:dd:e)".
    static std::wstring _MakeConnectionDiagnostic();

    std::vector<std::unique_ptr<ServerInfo>> m_Servers;
};

#pragma once
// The video receivers of the in-world displays. The UI manager creates the
// manager in Init, passes every district event's text to its receivers and
// deletes it in Shutdown after de-initialising it.
#include <string>
#include <vector>

class VGamePluginBandiVideoReceiver {
public:
    virtual ~VGamePluginBandiVideoReceiver() = default;
    virtual void OnDistrictEventText(const std::wstring& text) = 0;
};

class VGamePluginBandiVideoReceiverManager {
public:
    void AddReceiver(VGamePluginBandiVideoReceiver* receiver) { m_Receivers.push_back(receiver); }
    // Passes the text (empty for an event without one) to every receiver.
    void OnDistrictEventText(const std::wstring& text) {
        for (VGamePluginBandiVideoReceiver* receiver : m_Receivers) receiver->OnDistrictEventText(text);
    }
    void DeInit() { m_Receivers.clear(); }

private:
    std::vector<VGamePluginBandiVideoReceiver*> m_Receivers;
};

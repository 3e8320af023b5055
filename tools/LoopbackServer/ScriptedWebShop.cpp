/*
 * Sends the charge page's address twice and, behind the repeat, a notice, each as a record frame
 * built through ScriptedLogin. Start sends the first address and fixes the time of the repeat;
 * Tick, polled after it, sends nothing until that time has come. m_Lock guards the flags, the time
 * and the journal, and is let go before a send.
 */
#include "ScriptedWebShop.h"

#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

Bytes ScriptedWebShop::AddressFrame() const {
    STShopUrl body;
    body.url = m_Script.address;
    body.value = 0;  // success
    return ScriptedLogin::RecordFrame(9, 50, body);
}

// Takes m_Lock itself, and std::mutex is not recursive, so a caller must not hold it here.
bool ScriptedWebShop::_SendAddress(const char* what) {
    const bool sent = m_Server.Send(AddressFrame());
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::string("(9, 50) ") + what + " " + m_Script.address + (sent ? "" : " (send failed)"));
    return sent;
}

bool ScriptedWebShop::Start() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bStarted) return false;
        m_bStarted = true;
        m_RepeatAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_Script.repeatAfterMs);
    }
    return _SendAddress("address");
}

bool ScriptedWebShop::Tick() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_bStarted) return false;
        if (m_bRepeated) return true;
        if (std::chrono::steady_clock::now() < m_RepeatAt) return false;
        // Set before the sends, so a failed send is journalled but not tried again.
        m_bRepeated = true;
    }
    (void)_SendAddress("address again");
    // A notice right behind it: a client that shows it has read the repeat.
    STChatColourNoticeInfo notice;
    notice.noticeKind = 1;
    notice.text = m_Script.afterRepeatNotice;
    notice.colour = L"FFFF00";
    const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(7, 4, notice));
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(sent ? "(7, 4) notice after the repeat" : "(7, 4) notice send failed");
    return true;
}

std::vector<std::string> ScriptedWebShop::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop

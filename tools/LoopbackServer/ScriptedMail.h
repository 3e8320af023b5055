#pragma once
// The mail box scripted on a loopback server, with the client's own records.
// Once the play scene asks for its channels (the second time with --login)
// it sends the money update (8, 32) 5000, the counters (32, 16) 2 and 0
// and the received list (32, 2): two
// mails, the first with 500 money, loaded flag 1. It answers:
//
//   (32, 3)   a sent mail    -> (32, 3) result 0 and the mail as sent
//   (32, 32)  a receipt step -> (32, 32) result 0 and the counter one lower
//   (32, 4)   a read mark    -> (32, 4) read flag, the counter one lower
//   (32, 5)   a receipt      -> (32, 5) flags read and taken (money and items taken)
//   (32, 23)  an account receipt -> (32, 23) the same
//   (32, 18)  a save         -> (32, 18) the mail id
//   (32, 7)   a delete       -> (32, 7) the mail id and the counter
//
// Every request and answer is kept as a "mail:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedMail {
public:
    struct Script {
        // The channel request (3, 6) that starts the mail box: 2 after a
        // log-in, 1 without one.
        int startAtChannelRequest = 2;
    };

    ScriptedMail(LoopbackServer& server, Script script);
    ScriptedMail(const ScriptedMail&) = delete;
    ScriptedMail& operator=(const ScriptedMail&) = delete;

    // With each request: the start and the answers above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Start();
    bool _AnswerMailAction(const ReceivedFrame& request);
    void _Send(std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iChannelRequests = 0;
    int m_iCounter = 2;
    std::uint64_t m_ulNextMailId = 9001;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop

#pragma once
// The server's side of a chat scene, scripted on a loopback server, with
// bodies from the client's own chat records.
//
//   Start()          -> (4, 17) a second player enters; a second later, in
//                       one send:
//                       (7, 1) it speaks (kind 1), announcing five item
//                              links and carrying three
//                       (7, 1) party chat (kind 3) from it, not a member
//                       (7, 1) league chat (kind 4) from nobody
//                       (7, 2) a whisper received from it, one the own
//                              character sent it, and a whisper error
//                              (result = message id) for a name not online
//                       (7, 3) a trade line
//                       (7, 4) notices with text id 0 and 1001
//                       (7, 5) system texts of kinds 0, 1 and 2
//                       (7, 6) a megaphone
//                       (7, 7) debug figures
//                       (7, 8) a kill notice of the sample's named monster
//
// What was sent is kept as lines ("(7, 1) normal kind 1", ...). The delayed
// send runs on a thread of the script's own, joined when it goes.
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedChat {
public:
    struct Script {
        std::uint32_t speakerId = 0x00D00002;
        std::wstring speakerName = L"Talla";
        std::wstring ownName = L"Aria";  // the own character's name (the login's)
        std::uint32_t ownId = 0;
        std::uint16_t worldId = 10001;
        std::uint8_t charClass = 1;
        float position[3] = {120.0f, 80.0f, 0.0f};
        std::wstring missingName = L"Nobody";
        std::int32_t whisperError = 60100;  // a message id of the sample's
        std::uint32_t noticeTextId = sample::kNoticeText;
        std::uint32_t systemTextIds[3] = {sample::kSystemTexts[0], sample::kSystemTexts[1], sample::kSystemTexts[2]};
        std::uint32_t killedMonster = sample::kLanternMoth;  // the sample's "Lantern Moth"
        int delayMs = 1000;
        // The item of the first link ("Sword") of the speaker's linked line;
        // 0 leaves the link without an item.
        std::int32_t linkedItemId = 0;
    };

    explicit ScriptedChat(LoopbackServer& server);
    ScriptedChat(LoopbackServer& server, Script script);
    ~ScriptedChat();
    ScriptedChat(const ScriptedChat&) = delete;
    ScriptedChat& operator=(const ScriptedChat&) = delete;

    // Sends the speaker's entry and, after the delay, the chat frames.
    bool Start();
    // Answers the client's chat requests: a (7, 1) line is echoed as the own
    // character's line, a (7, 2) whisper as the sent-whisper notice, a
    // (35, 16) emoticon or voice ring as its display message from the own
    // character; a (18, 1) party invitation is noted only; each is noted.
    // False for any other request.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

    // The frames themselves.
    Bytes SpeakerEnterFrame() const;
    Bytes ChatFrames() const;

private:
    void Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    std::thread m_Later;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop

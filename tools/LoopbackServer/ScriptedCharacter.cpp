/*
 * Plays the server's half of the character screens: it sends titles and photos once, then answers
 * profile, title and favourite requests by echoing what the client sent. OnRequest drives it,
 * counting channel requests and calling Start when the count reaches the scripted number. Answers
 * pass through _Send, which frames the field bytes, sends them and journals the outcome; a refused
 * favourite takes its own path. SendStatBurst stands apart and needs no earlier Start. m_Lock
 * guards the started flag, the request count and the journal, and is released before a send.
 */
#include "ScriptedCharacter.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/PhotoRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kCharacterGroup = 3;
constexpr std::uint8_t kPhotoListSub = 9, kTitleListSub = 35, kTitleUpdateSub = 37, kFavoriteSub = 42,
                       kStatListSub = 52, kCommunitySub = 119;
constexpr std::uint8_t kChannelMain = 241, kChannelSub = 1;

// A record's fields as the client's writer lays them out.
template <class R>
Bytes CharacterScriptFields(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    // The first two body bytes are the command pair. They are skipped here because MakeFrame is
    // given the pair again; leaving them in would shift the fields by two bytes.
    return Bytes(body + 2, body + packet->GetBodyLength());
}

std::string CharacterScriptNarrow(const std::wstring& text) {
    std::string out;
    // One character comes out for each unit of the text, so L"Zoë" becomes "Zo?" and the journal
    // stays plain ASCII.
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace

// The server is held by reference and must outlive the script.
ScriptedCharacter::ScriptedCharacter(LoopbackServer& server, Script script)
    : m_Server(server), m_Script(std::move(script)) {}

bool ScriptedCharacter::Start() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bStarted) return false;
        // Set under the same lock as the test, so two callers cannot both send the lists. It is
        // set before sending, so a failed send still counts as started and a later call returns
        // false.
        m_bStarted = true;
    }
    STTitleList titles;
    titles.owned = {{1, 1}};
    titles.secondTitleIds = {3};
    const bool titleSent = _Send(kCharacterGroup, kTitleListSub,
                                 CharacterScriptFields(kCharacterGroup, kTitleListSub, titles),
                                 "(3, 35) titles: 1 owned, 3 revealed");
    STPhotoList photos;
    photos.value = 11;
    photos.photos = {STPhotoInfo{11, 0, 0, 1, 0}, STPhotoInfo{12, 1, 0, 0, 0}};
    // The photo list goes out even when the title list failed; the two results are joined only in
    // the return value.
    const bool photoSent = _Send(kCharacterGroup, kPhotoListSub,
                                 CharacterScriptFields(kCharacterGroup, kPhotoListSub, photos),
                                 "(3, 9) photos 11 (portrait) and 12 (new)");
    return titleSent && photoSent;
}

bool ScriptedCharacter::SendStatBurst() {
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        // The pause stands before the second and third list, not after the last, which makes two
        // pauses of 50 ms.
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        STCharacterStatList list;
        list.quiet = 1;
        list.update.objectId = m_Script.ownId;
        STStatValueInfo stat;
        stat.statIndex = 20;
        stat.value = 100.0f + static_cast<float>(i);
        list.update.stats = {stat};
        // _Send stands on the left of the && so that it runs even after an earlier failure. With
        // the operands swapped, one failed list would stop the later ones from being sent.
        all = _Send(kCharacterGroup, kStatListSub, CharacterScriptFields(kCharacterGroup, kStatListSub, list),
                    "(3, 52) stat 20 = " + std::to_string(100 + i)) &&
              all;
    }
    return all;
}

bool ScriptedCharacter::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kChannelMain && request.Sub() == kChannelSub) {
        bool start = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // The increment comes first in the condition, so channel requests are counted even
            // after the start. With the value 2, the first and third request give false and the
            // second starts the script, unless Start was called by hand before.
            start = ++m_iChannelRequests == m_Script.startAtChannelRequest && !m_bStarted;
        }
        // Called after the lock is released, because Start takes the same non-recursive mutex. The
        // return value says that the script was triggered, not that its frames went out.
        if (start) (void)Start();
        return start;
    }
    if (request.Main() != kCharacterGroup) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
    case kCommunitySub: {
        STCommunityInfo profile;
        // A body that does not decode is still claimed with true, so the caller does not treat it
        // as a foreign request; it gets a journal line and no answer.
        if (!Wire::ReadRecord(view, profile)) {
            _Note("(3, 119) profile: unreadable");
            return true;
        }
        _Note("(3, 119) profile " + std::to_string(profile.communityKind) + " \"" +
              CharacterScriptNarrow(profile.firstText) + "\" \"" + CharacterScriptNarrow(profile.secondText) + "\"");
        (void)_Send(kCharacterGroup, kCommunitySub, CharacterScriptFields(kCharacterGroup, kCommunitySub, profile),
                    "(3, 119) profile echoed");
        return true;
    }
    case kTitleUpdateSub: {
        STFourU32 ids;
        if (!Wire::ReadRecord(view, ids)) {
            _Note("(3, 37) titles: unreadable");
            return true;
        }
        std::string list;
        // The separator is added once something stands in the list, so ids 1, 0, 3, 0 are noted as
        // "1 0 3 0", zeros included.
        for (std::uint32_t id : ids.values) list += (list.empty() ? "" : " ") + std::to_string(id);
        _Note("(3, 37) titles " + list);
        STTitleUpdateResult answer;
        answer.info = ids;
        answer.result = 1;
        (void)_Send(kCharacterGroup, kTitleUpdateSub,
                    CharacterScriptFields(kCharacterGroup, kTitleUpdateSub, answer), "(3, 37) titles taken");
        return true;
    }
    case kFavoriteSub: {
        STTwoIdsAndByte favorite;
        if (!Wire::ReadRecord(view, favorite)) {
            _Note("(3, 42) favourite: unreadable");
            return true;
        }
        _Note("(3, 42) favourite " + std::to_string(favorite.second) + " = " + std::to_string(favorite.value));
        if (m_Script.refuseFavorite) {
            // ErrorReply yields a finished frame, so it goes straight to the server; _Send would
            // frame it a second time.
            const bool sent = m_Server.Send(ScriptedLogin::ErrorReply(kCharacterGroup, kFavoriteSub,
                                                                      m_Script.favoriteErrorCode));
            _Note(std::string("(3, 42) favourite refused") + (sent ? "" : " (not sent)"));
            return true;
        }
        (void)_Send(kCharacterGroup, kFavoriteSub, CharacterScriptFields(kCharacterGroup, kFavoriteSub, favorite),
                    "(3, 42) favourite taken");
        return true;
    }
    default:
        return false;
    }
}

// The journal line is written after the send, with " (not sent)" added on failure. Callers must
// not hold m_Lock, since _Note takes it.
bool ScriptedCharacter::_Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields,
                              const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(mainCmd, subCmd, fields));
    _Note(what + (sent ? "" : " (not sent)"));
    return sent;
}

void ScriptedCharacter::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("character: " + line);
}

bool ScriptedCharacter::IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bStarted;
}

// Returns a copy made under the lock, so the caller can read it while requests still add lines.
std::vector<std::string> ScriptedCharacter::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop

#pragma once
// The reaction to a server's error reply: which clean-up step runs for a
// refused (main, sub, code) and which message box closes it. One table holds
// the rows; AbstractScene::OnServerError runs it.
#include <cstdint>
#include <span>
#include <string>

class XPacket;

namespace ServerErrorReplies {

// What happens after a row's step.
enum class Then : std::uint8_t {
    Next,     // go on with the later rows
    Closing,  // the closing step (the message box)
    Stop,     // nothing more
};

// What the rows found, read by the closing step.
struct Context {
    std::uint8_t main = 0;
    std::uint8_t sub = 0;  // without the error bit
    std::uint16_t code = 0;
    XPacket* packet = nullptr;  // its cursor after the code
    bool partyNameMarked = false;
    bool itemNameMarked = false;
    // The guild applicants' window had asked about an applicant.
    bool applicantInfoTaken = false;
    std::wstring name;  // the party member's, the item's or the applicant's name
};

// A step returns true to stop at once, whatever its row says.
using Step = bool (*)(Context&);

struct Row {
    std::uint8_t mains[2];    // 0 = unused slot
    std::uint8_t subs[8];     // all 0 = any sub
    std::uint16_t codes[3];   // all 0 = any code
    const char* stepName;
    Step step;
    Then then;
};

std::span<const Row> Rows();
bool Matches(const Row& row, std::uint8_t main, std::uint8_t sub, std::uint16_t code);
// Runs the rows for the reply and then, unless a row stopped, the closing step.
void Handle(Context& context);

// The answers given to the boxes.
void ReleaseInputLockAnswer(int button);
void NoAnswer(int button);

}  // namespace ServerErrorReplies

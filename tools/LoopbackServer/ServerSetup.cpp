// The server built from an option list: the answer sets installed in the
// table's order, the watchers and tickers they leave, the printed lines.
#include "ServerSetup.h"

#include <cstdarg>
#include <cstdio>
#include <thread>

#include "Network/Commands/CommandCatalogue.h"
#include "Network/Commands/CommandIds.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

// Little-endian: the bytes 78 56 34 12 (hex) give 0x12345678. No length is checked here, so the
// caller must know that the body holds at least `at` + 4 bytes.
std::uint32_t ReadU32(const Bytes& body, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(body[at + i]) << (8 * i);
    return value;
}

}  // namespace

ServerSetup::ServerSetup(ServerOptions options, Output output)
    : m_Options(std::move(options)), m_Output(std::move(output)) {
    if (!m_Output)
        m_Output = [](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        };
}

// m_Server is the first member and so destroyed last; without this Stop its thread could still
// call watchers that are already gone.
ServerSetup::~ServerSetup() { Stop(); }

void ServerSetup::SetLogin(std::unique_ptr<ScriptedLogin> login) { m_Login = std::move(login); }

bool ServerSetup::IsChannelRequest(const ReceivedFrame& frame) {
    return MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO;
}

// The list is read on the server's thread without a lock, so watchers belong in it before the
// server listens.
void ServerSetup::Watch(std::function<void(const ReceivedFrame&)> watcher) { m_Watchers.push_back(std::move(watcher)); }

void ServerSetup::OnTick(std::function<void()> ticker) { m_Tickers.push_back(std::move(ticker)); }

void ServerSetup::Print(const char* format, ...) {
    char small[512];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first vsnprintf uses up `args`; a second pass over the arguments needs this copy.
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    std::string text;
    // The returned length leaves out the closing zero, so 512 already means a cut text: 513 bytes
    // are then taken for the second pass and the zero is dropped again. A negative length leaves
    // the text empty and nothing is printed.
    if (length >= static_cast<int>(sizeof(small))) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.assign(small, static_cast<std::size_t>(length));
    }
    va_end(again);
    if (text.empty()) return;
    // Watchers print from the server's thread and tickers from the one that calls Tick; the lock
    // keeps their lines apart. It is held during the output, so an Output must not call Print.
    std::lock_guard<std::mutex> guard(m_PrintLock);
    m_Output(text);
}

void ServerSetup::PrintNew(const std::vector<std::string>& lines, std::size_t& printed, const char* prefix) {
    // With 5 lines and `printed` at 3, the lines at 3 and 4 are printed and `printed` ends at 5,
    // so the same journal prints nothing the next time.
    for (; printed < lines.size(); ++printed) Print("%s%s\n", prefix, lines[printed].c_str());
}

// Every frame: its command, then the key bindings the client keeps on the
// server (1, 1) as "keys: account N text ...", the operation a cinematic
// talk has ended (17, 98) as "operation end: N", the mover whose stance
// change the client reports (5, 7) as "stance of mover N" and the world
// event whose progress the client asks for (42, 34) as "world event asked: N".
void ServerSetup::PrintFrame(const ReceivedFrame& frame) {
    const char* name = CommandCatalogue::GetName(frame.Main(), frame.Sub());
    Print("client sent (%u, %u) %s, %zu bytes\n", frame.Main(), frame.Sub(), name ? name : "?",
          frame.body.size() + XPacket::kHeaderSize);
    constexpr std::size_t kAccountAt = 2, kTextAt = 6, kOperationAt = 2, kMoverAt = 2, kWorldEventAt = 2;
    // Six bytes are just enough for the account (bytes 2 to 5); the text is then empty. It ends at
    // the first zero byte or with the body.
    if (frame.Main() == 1 && frame.Sub() == 1 && frame.body.size() >= kTextAt) {
        std::string text;
        for (std::size_t i = kTextAt; i < frame.body.size() && frame.body[i] != 0; ++i)
            text += static_cast<char>(frame.body[i]);
        Print("keys: account %u text %s\n", ReadU32(frame.body, kAccountAt), text.c_str());
    }
    // Shown as signed: the bytes FF FF FF FF print as -1.
    if (frame.Main() == 17 && frame.Sub() == 98 && frame.body.size() >= kOperationAt + 4)
        Print("operation end: %d\n", static_cast<std::int32_t>(ReadU32(frame.body, kOperationAt)));
    if (frame.Main() == 5 && frame.Sub() == 7 && frame.body.size() >= kMoverAt + 4)
        Print("stance of mover %u\n", ReadU32(frame.body, kMoverAt));
    if (frame.Main() == 42 && frame.Sub() == 34 && frame.body.size() >= kWorldEventAt + 4)
        Print("world event asked: %u\n", ReadU32(frame.body, kWorldEventAt));
}

bool ServerSetup::Start() {
    if (m_bStarted) return true;
    // Goes in ahead of the watchers the rows install, so a frame's own line is printed before the
    // lines its answers add.
    m_Watchers.push_back([this](const ReceivedFrame& frame) { PrintFrame(frame); });
    for (const OptionRow& row : GetOptionTable())
        if (row.install && m_Options.Has(row.name)) row.install(*this);
    auto watch = [this](const ReceivedFrame& frame) {
        for (const auto& watcher : m_Watchers) watcher(frame);
    };
    // Looked at only after the rows have run, since an installer may have set the login. With one,
    // the frames reach the watchers through it.
    if (m_Login)
        m_Login->SetWatcher(watch);
    else
        m_Server.SetOnFrame(watch);
    const int port = m_Options.Number("--port", 0);
    // Listening comes after the installing, so that the first frame already meets every installed
    // watcher.
    if (!m_Server.Start(static_cast<std::uint16_t>(port))) return false;
    m_bStarted = true;
    Print("listening on 127.0.0.1:%u for %d seconds%s\n", m_Server.GetPort(), m_Options.Number("--seconds", 60),
          m_Login ? ", answering the login" : "");
    m_NextKeepAlive = std::chrono::steady_clock::now() + std::chrono::seconds(m_Options.Number("--keepalive", 5));
    return true;
}

void ServerSetup::Tick() {
    for (const auto& ticker : m_Tickers) ticker();
    const int keepAliveSeconds = m_Options.Number("--keepalive", 5);
    // Zero or less turns the keep-alive off.
    if (keepAliveSeconds > 0 && std::chrono::steady_clock::now() >= m_NextKeepAlive) {
        // Counted from the time that was due, not from now, so late ticks do not shift the rhythm.
        // If the one due at 5 s is sent at 17 s, the next two passes send those due at 10 and 15
        // s.
        m_NextKeepAlive += std::chrono::seconds(keepAliveSeconds);
        Bytes fields;
        // The number moves on even when the send fails; the first one is 1001.
        Put<std::int32_t>(fields, ++m_iKeepAliveNumber);
        if (m_Server.Send(MakeFrame(1, 5, fields))) Print("sent keep-alive %d\n", m_iKeepAliveNumber);
    }
}

void ServerSetup::Run(const std::function<bool()>& stopAsked) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(m_Options.Number("--seconds", 60));
    // An empty `stopAsked` must be skipped, as calling an empty std::function throws. Both
    // conditions are checked between passes, so a stop waits for the sleep and the Tick under way.
    while (std::chrono::steady_clock::now() < end && !(stopAsked && stopAsked())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Tick();
    }
}

void ServerSetup::Stop() {
    // The destructor calls this again after a Stop by hand; the flag makes that second call do
    // nothing.
    if (!m_bStarted) return;
    m_bStarted = false;
    m_Server.Stop();
}

}  // namespace qmloop

// qm_loopback_server: a game server on 127.0.0.1 for trying the client by
// hand. It accepts one client at a time, sends it a keep-alive every few
// seconds, prints every frame the client sends and stops by itself.
//
//   qm_loopback_server [--port N] [--keepalive SECONDS] [--seconds SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "Network/Commands/CommandCatalogue.h"

int main(int argc, char** argv) {
    int port = 0;
    int keepAliveSeconds = 5;
    int runSeconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--port") port = value;
        else if (option == "--keepalive") keepAliveSeconds = value;
        else if (option == "--seconds") runSeconds = value;
        else {
            std::fprintf(stderr, "usage: %s [--port N] [--keepalive SECONDS] [--seconds SECONDS]\n", argv[0]);
            return 2;
        }
    }
    if (port < 0 || port > 65535 || runSeconds <= 0) {
        std::fprintf(stderr, "%s: bad option value\n", argv[0]);
        return 2;
    }
    qmloop::LoopbackServer server;
    server.SetOnFrame([](const qmloop::ReceivedFrame& frame) {
        const char* name = CommandCatalogue::GetName(frame.Main(), frame.Sub());
        std::printf("client sent (%u, %u) %s, %zu bytes\n", frame.Main(), frame.Sub(), name ? name : "?",
                    frame.body.size() + XPacket::kHeaderSize);
        std::fflush(stdout);
    });
    if (!server.Start(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%d\n", argv[0], port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u for %d seconds\n", server.GetPort(), runSeconds);
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(runSeconds);
    auto nextKeepAlive = std::chrono::steady_clock::now() + std::chrono::seconds(keepAliveSeconds);
    std::int32_t number = 1000;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (keepAliveSeconds > 0 && std::chrono::steady_clock::now() >= nextKeepAlive) {
            nextKeepAlive += std::chrono::seconds(keepAliveSeconds);
            qmloop::Bytes fields;
            qmloop::Put<std::int32_t>(fields, ++number);
            if (server.Send(qmloop::MakeFrame(1, 5, fields))) std::printf("sent keep-alive %d\n", number);
        }
    }
    server.Stop();
    return 0;
}

// qm_loopback_server: a game server on 127.0.0.1 for trying the client by
// hand and for the scenarios. It accepts one client at a time, sends it a
// keep-alive every few seconds, prints every frame the client sends,
// answers with the answer sets of the options given and stops by itself.
// The options are one table (ServerSetup.h, a few rows per family in
// Options<Family>.cpp); --help prints it. SIGTERM and SIGINT stop it as
// the end of its --seconds does, with exit code 0 (the scenario runner
// stops it so and fails a run whose server ended otherwise).
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ServerSetup.h"

namespace {

volatile std::sig_atomic_t g_StopAsked = 0;

void OnStopSignal(int) { g_StopAsked = 1; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    qmloop::ServerOptions options;
    std::string error;
    if (!qmloop::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", argv[0], error.c_str(), qmloop::OptionHelp().c_str());
        return 2;
    }
    if (options.WantsHelp()) {
        std::fputs(qmloop::OptionHelp().c_str(), stdout);
        return 0;
    }
    qmloop::ServerSetup setup(options);
    if (!setup.Start()) {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%d\n", argv[0], options.Number("--port", 0));
        return 1;
    }
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    setup.Run([] { return g_StopAsked != 0; });
    setup.Stop();
    return 0;
}

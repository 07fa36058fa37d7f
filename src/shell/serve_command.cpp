// `veruda serve`: the predictions as web pages, a JSON API and a calendar feed, on this
// machine (127.0.0.1) unless --bind says otherwise. The router (src/serve) answers; the
// listener (src/terminal) holds the sockets and stops on Ctrl-C or SIGTERM.
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "places/coordinates.h"
#include "platform/zone_local_time.h"
#include "print/printer_choice.h"
#include "serve/engine.h"
#include "serve/router.h"
#include "shell/commands.h"
#include "shell/profile.h"
#include "terminal/command_io.h"
#include "terminal/http_listener.h"

namespace veruda::shell {

namespace {

// The clock of every zone a place may have, made once before the threads start.
class PlaceClocks final : public serve::ZoneClocks {
  public:
    PlaceClocks() {
        for (int zone = places::MinTimeZone; zone <= places::MaxTimeZone; ++zone)
            clocks_[zone - places::MinTimeZone] = std::make_unique<platform::ZoneLocalTime>(zone);
    }
    const platform::LocalTimeConversion& ForZone(int hoursWest) const override {
        if (hoursWest < places::MinTimeZone || hoursWest > places::MaxTimeZone)
            throw std::out_of_range("no clock for that time zone");
        return *clocks_[hoursWest - places::MinTimeZone];
    }

  private:
    std::array<std::unique_ptr<platform::ZoneLocalTime>,
               places::MaxTimeZone - places::MinTimeZone + 1>
        clocks_;
};

struct ServeOptions {
    std::string bind = "127.0.0.1";
    int port = 8080;
    int threads = 16;
    bool memo = true;
};

int RunServe(const CommandContext& context, const ServeOptions& options) {
    places::Locations locations;
    print::PrinterChoice unused;  // the special places of the profile here, read once
    ReadProfile(CommandProfilePath(context.words), locations, unused);
    const PlaceClocks clocks;
    const serve::Engine engine(locations.specialPlaces, clocks);
    // Today is asked at every request, so a server that runs for days moves with them, unless
    // VERUDA_TODAY pins it.
    std::optional<platform::CivilDate> pinned = context.io.today;
    if (!pinned && context.pinned) pinned = context.pinned->date;
    const serve::Router router(
        engine, [pinned] { return pinned ? *pinned : terminal::SystemToday(); },
        serve::RouterOptions{options.memo ? 512u : 0u});
    terminal::ListenOptions listen;
    listen.address = options.bind;
    listen.port = options.port;
    listen.threads = options.threads;
    const bool local =
        options.bind == "127.0.0.1" || options.bind == "::1" || options.bind == "localhost";
    std::string error;
    const bool ok = terminal::ServeHttp(
        listen, router, context.io.err,
        [&](int port) {
            const std::string host = options.bind == "0.0.0.0" ? "0.0.0.0" : options.bind;
            std::fprintf(context.io.out, "Veruda serves http://%s:%d/ %s; Ctrl-C stops it.\n",
                         host.c_str(), port,
                         local ? "to this machine only"
                               : "to every machine that can reach this one on the network");
            std::fflush(context.io.out);
        },
        error);
    if (!ok) return context.Fail(kExitFailure, error);
    std::fprintf(context.io.out, "Veruda stopped serving.\n");
    return kExitOk;
}

}  // namespace

void AddServeCommand(CommandLine& cli) {
    ServeOptions& options = cli.Store<ServeOptions>("serve");
    CLI::App* command =
        cli.AddCommand("serve", "the predictions as web pages, a JSON API and a calendar feed",
                       [&options](CommandContext& context) { return RunServe(context, options); });
    command->add_option("--bind", options.bind,
                        "the address to listen on (default 127.0.0.1: this machine only; "
                        "0.0.0.0: the network)");
    command->add_option("--port", options.port, "the port, 0 for any free one (default 8080)")
        ->check(CLI::Range(0, 65535));
    command->add_option("--threads", options.threads, "worker threads, 1 to 64 (default 16)")
        ->check(CLI::Range(1, 64));
    command->add_flag("!--no-memo", options.memo,
                      "make every answer afresh (to measure the engine, not the memo)");
}

}  // namespace veruda::shell

#include "terminal/http_listener.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace veruda::terminal {

namespace {

platform::HttpRequest ToRequest(const httplib::Request& in) {
    platform::HttpRequest out;
    out.method = in.method;
    out.target = in.target;
    out.headers.assign(in.headers.begin(), in.headers.end());
    out.bodySize = in.body.size();
    out.remote = in.remote_addr;
    return out;
}

void FromResponse(const platform::HttpResponse& in, httplib::Response& out) {
    out.status = in.status;
    for (const auto& [name, value] : in.headers) out.set_header(name, value);
    out.set_content(in.body, in.contentType);
}

// The signals that stop the server, blocked in every thread of the server so that only the
// waiting thread takes them.
sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

bool ServeHttp(const ListenOptions& options, const platform::HttpService& service, std::FILE* log,
               const std::function<void(int port)>& ready, std::string& error) {
    const sigset_t stops = StopSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    // A shell starts a background job with SIGINT ignored, and an ignored signal never
    // reaches sigwait: while blocked, the default action stands and is never taken.
    struct sigaction byDefault {
    }, oldInt{}, oldTerm{};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGINT, &byDefault, &oldInt);
    sigaction(SIGTERM, &byDefault, &oldTerm);
    auto restore = [&] {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    };

    httplib::Server server;
    const int threads = options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(options.maxBodyBytes);
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(5);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    server.set_tcp_nodelay(true);

    // Every answer is logged once it is sent, the library's own refusals (an overlong target,
    // a malformed request line, a body over the limit) too; the service's time rides in the
    // standard Server-Timing header.
    std::mutex logLock;
    server.set_logger([&](const httplib::Request& in, const httplib::Response& out) {
        long micros = 0;
        const std::string timing = out.get_header_value("Server-Timing");
        if (const std::size_t at = timing.find("dur="); at != std::string::npos)
            micros = std::lround(std::atof(timing.c_str() + at + 4) * 1000.0);
        const platform::HttpResponse response{out.status, "", {}, out.body};
        const std::string line = service.LogLine(ToRequest(in), response, micros);
        const std::lock_guard<std::mutex> lock(logLock);
        std::fputs(line.c_str(), log);
        std::fputc('\n', log);
        std::fflush(log);
    });
    const std::size_t maxHeaders = options.maxHeaders;
    server.set_pre_routing_handler([&](const httplib::Request& in, httplib::Response& out) {
        const auto started = std::chrono::steady_clock::now();
        platform::HttpResponse response;
        if (in.headers.size() > maxHeaders) {
            response = {431, "text/plain; charset=utf-8", {}, "too many header fields\n"};
        } else {
            response = service.Handle(ToRequest(in));
        }
        FromResponse(response, out);
        const double millis =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        char timing[48];
        std::snprintf(timing, sizeof timing, "app;dur=%.3f", millis);
        out.set_header("Server-Timing", timing);
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& out) {
        if (out.body.empty())
            out.set_content("the request was refused (" + std::to_string(out.status) + ")\n",
                            "text/plain; charset=utf-8");
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.address);
        if (port < 0) port = -1;
    } else if (!server.bind_to_port(options.address, port)) {
        port = -1;
    }
    if (port < 0) {
        restore();
        error = "cannot listen on " + options.address + ":" + std::to_string(options.port);
        return false;
    }

    // The stop signal ends listening; the pool then finishes the requests it holds.
    std::atomic<bool> finished{false}, signalled{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stops, &signal);
        signalled = true;
        if (!finished) server.stop();
    });
    ready(port);
    server.listen_after_bind();
    finished = true;
    if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter
    waiter.join();
    restore();
    return true;
}

}  // namespace veruda::terminal

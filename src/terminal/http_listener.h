#pragma once
// The web front end's socket side: an HTTP/1.1 listener on a thread pool (cpp-httplib) that
// hands every request to an HttpService and writes its access-log line. It stops on SIGINT or
// SIGTERM after the requests in flight are answered.
#include <cstdio>
#include <functional>
#include <string>

#include "platform/http_message.h"

namespace veruda::terminal {

struct ListenOptions {
    std::string address = "127.0.0.1";
    int port = 8080;  // 0: a free port of the system's choosing
    int threads = 16;
    std::size_t maxHeaders = 64;      // more: 431
    std::size_t maxBodyBytes = 4096;  // more: 413 (the service reads no bodies)
};

// Binds, calls ready(port) once listening, serves until a stop signal; true after a clean
// stop, false with error when the address cannot be bound. Log lines go to log.
bool ServeHttp(const ListenOptions& options, const platform::HttpService& service, std::FILE* log,
               const std::function<void(int port)>& ready, std::string& error);

}  // namespace veruda::terminal

#pragma once
// One HTTP exchange as the web front end sees it, without sockets: the request as it came
// (method, raw target, headers) and the whole response. The listener (src/terminal) fills the
// one and sends the other; the router (src/serve) maps one to the other and runs in tests and
// under the fuzzer as it runs behind the socket.
#include <string>
#include <utility>
#include <vector>

namespace veruda::platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;  // "GET", "HEAD", ...
    std::string target;  // as sent: "/day?place=Prattville&date=2027-03-14", not decoded
    HttpHeaders headers;
    std::size_t bodySize = 0;
    std::string remote;  // the peer's address, for the access log
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    HttpHeaders headers;  // besides Content-Type and Content-Length
    std::string body;
};

// What a listener serves: every request gets a response, and each exchange one line of the
// access log. Called from many threads at once.
class HttpService {
  public:
    virtual ~HttpService() = default;
    virtual HttpResponse Handle(const HttpRequest& request) const = 0;
    // One line without its line end; elapsed in microseconds.
    virtual std::string LogLine(const HttpRequest& request, const HttpResponse& response,
                                long elapsedMicros) const = 0;
};

}  // namespace veruda::platform

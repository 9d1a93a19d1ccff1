/*
 * Runs HTTP GETs on a worker thread and hands the results back in the engine's input phase. Get
 * wraps each request in a Transfer and queues it; the worker moves it to its own active list,
 * drives it through curl and moves it on to the finished list, from which Deliver fills in the
 * request and runs the callback. The mutex guards incoming, finished and stop, and ownership of a
 * Transfer changes threads under it. Refused addresses skip curl and go straight to finished.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetworkPolicy.h"

namespace pb {
namespace {

std::once_flag gCurlInit;
constexpr const char* kRefusedOutside = "Refused: this run reaches only this machine (127.0.0.1, localhost)";

bool IsHttpAddress(const std::string& url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// One request as the worker sees it.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    HttpClient::Callback done;
    HttpResponse response;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    bool loopbackOnly = false;    // every address connected to must be this machine
    bool refusedOutside = false;  // a connection (a redirect's, say) would have left it
};

bool IsLoopbackSocketAddress(const sockaddr* a) {
    if (a->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
    if (a->sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

// Called for every connection curl opens, redirects included: the loopback rule is checked on
// the address itself, after name resolution, before anything is sent.
curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* t = static_cast<Transfer*>(user);
    if (t->loopbackOnly && !IsLoopbackSocketAddress(&address->addr)) {
        t->refusedOutside = true;
        // Makes curl fail this connection; Finish then reports the flag rather than curl's own
        // error.
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the stored body never exceeds kMaxBodyBytes; a body of exactly
    // that size passes.
    if (t->response.body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->response.body.append(data, n);
    return n;
}

}  // namespace

struct HttpClient::Worker {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::unique_ptr<Transfer>> finished;
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        // Ends the poll in Run, so the thread sees stop without sitting out its one-second wait.
        // Only after the join may multi be cleaned up, as Run uses it until then.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Submit(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(t));
        }
        // curl allows this call from another thread; it ends Run's poll so that the request starts
        // at once.
        curl_multi_wakeup(multi);
    }

    std::vector<std::unique_ptr<Transfer>> TakeFinished() {
        std::lock_guard lock(mutex);
        // Move construction leaves `finished` empty for the worker to fill again.
        return std::move(finished);
    }

    // Runs on the worker thread. curl keeps the address of t for its callbacks, so the Transfer
    // must stay put until its handle is cleaned up; passing its unique_ptr between lists does not
    // move it.
    void Start(Transfer& t) {
        CURL* e = curl_easy_init();
        t.easy = e;
        curl_easy_setopt(e, CURLOPT_URL, t.request->url().c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Time-outs must not rely on signals in a program with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(t.request->timeoutSeconds()));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Playband");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &t);
        curl_multi_add_handle(multi, e);
    }

    // The flags are looked at before the code, because a refused connection or an oversized body
    // also makes curl return an error. An answer of 404 is a completed transfer to curl, and
    // becomes ProtocolError with the text "HTTP 404" here.
    static void Finish(Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
        if (t.refusedOutside) {
            r.result = HttpResult::ConnectionError;
            r.error = kRefusedOutside;
        } else if (t.tooLarge) {
            r.result = HttpResult::DataProcessingError;
            r.error = "Response larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (code == CURLE_OK) {
            r.result = r.statusCode >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
            if (r.statusCode >= 400) r.error = "HTTP " + std::to_string(r.statusCode);
        } else {
            r.result = HttpResult::ConnectionError;
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            r.error =
                r.timedOut ? "Request timeout" : (t.errorText[0] ? t.errorText : curl_easy_strerror(code));
        }
    }

    // The thread's loop: take new requests, let curl advance them all without blocking, collect
    // the finished ones, then sleep until there is socket activity, a wakeup or a second has
    // passed.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        while (true) {
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                while (!incoming.empty()) {
                    active.push_back(std::move(incoming.front()));
                    incoming.pop_front();
                    Start(*active.back());
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                // Comes before the handle is removed: that invalidates msg, and Finish still asks
                // the handle for its status code.
                Finish(*t, msg->data.result);
                curl_multi_remove_handle(multi, t->easy);
                curl_easy_cleanup(t->easy);
                t->easy = nullptr;
                for (auto it = active.begin(); it != active.end(); ++it) {
                    if (it->get() != t) continue;
                    std::lock_guard lock(mutex);
                    finished.push_back(std::move(*it));
                    // Drops the emptied pointer, which the shutdown loop would otherwise
                    // dereference; the erase invalidates `it`, so the search stops here.
                    active.erase(it);
                    break;
                }
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& t : active) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()), engine_(&Engine::Current()) {
    phaseToken_ = engine_->AddPhaseHandler(Phase::Input, [this] { Deliver(); });
}

HttpClient::~HttpClient() {
    // The handler goes first, so Deliver cannot be called once the worker is gone.
    engine_->RemovePhaseHandler(Phase::Input, phaseToken_);
    worker_.reset();
}

HttpClient& HttpClient::Current() {
    return Engine::Current().Service<HttpClient>();
}

// The host of an http(s) address is this machine: 127.0.0.0/8, localhost or [::1].
static bool IsLoopbackAddress(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return false;
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // In user@localhost:8080 the host begins after the last @, so it is localhost.
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        // Keeps the brackets, so the colons of an IPv6 address are not taken for a port:
        // [::1]:8080 gives [::1]. Without a closing bracket npos + 1 wraps to 0, and the empty
        // host is not loopback.
        host = authority.substr(0, authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    // The prefix alone is not enough, because a host name may also begin with 127. and resolve
    // elsewhere.
    return host.find_first_not_of("0123456789.") == std::string::npos;
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, int timeoutSeconds, Callback done) {
    requested_.push_back(url);
    auto request = std::make_shared<HttpRequest>(std::move(url), timeoutSeconds < 0 ? 0 : timeoutSeconds);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->done = std::move(done);
    ++pending_;
    // Copied into the transfer so that OpenSocket can test it on the worker thread. The check of
    // the host's text below gives an early answer; OpenSocket's also covers redirects.
    t->loopbackOnly = engine_->Service<NetworkPolicy>().loopbackOnly;
    const bool outside = engine_->Service<NetworkPolicy>().loopbackOnly && !IsLoopbackAddress(request->url());
    if (!IsHttpAddress(request->url()) || outside) {
        // Refused without a request; still answered in a later frame like any other.
        t->response.result = HttpResult::ConnectionError;
        t->response.error =
            outside ? kRefusedOutside : "Unsupported address: only http and https are fetched";
        std::lock_guard lock(worker_->mutex);
        worker_->finished.push_back(std::move(t));
        return request;
    }
    worker_->Submit(std::move(t));
    return request;
}

void HttpClient::Deliver() {
    // Taken out as a batch, so callbacks run without the lock and may call Get; a request refused
    // there waits for the next Deliver.
    auto finished = worker_->TakeFinished();
    for (auto& t : finished) {
        --pending_;
        // Set before the callback, so that isDone() is already true inside it.
        t->request->response_ = std::move(t->response);
        if (t->done) t->done(t->request->response_);
    }
}

}  // namespace pb

#include "platform/CatalogClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Enough for a hosting move or an http-to-https hop; a loop ends here instead of at the timeout.
constexpr long kMaxRedirects = 3;

void InitCurlOnce() {
    // curl_global_init is not thread-safe and must run before the first easy handle; a second
    // client started from another thread must not race it. It is never undone: the library
    // stays loaded for the life of the process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct IfAddrsDeleter {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

extern "C" size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so a hostile reply never costs more than the cap in memory.
    if (bytes > transfer->maxBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    try {
        transfer->body.append(data, bytes);
    } catch (const std::exception&) {
        return 0;  // an exception must not unwind through libcurl's C frames
    }
    return bytes;
}

extern "C" int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result ends the transfer; this is how a destroyed client stops waiting on a
    // stalled server instead of sitting out the whole timeout.
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

bool HasExternalInterface() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return false;
    const std::unique_ptr<ifaddrs, IfAddrsDeleter> list(raw);
    for (const ifaddrs* it = raw; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0) continue;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0) return true;
    }
    return false;
}

}  // namespace

// A thread of its own per read: curl's transfer blocks.
struct CatalogClient::Worker {
    std::thread thread;

    static void Run(CatalogClient& client, const std::string& endpoint, Limits limits);
};

CatalogClient::CatalogClient() : m_worker(std::make_unique<Worker>()) {}

CatalogClient::~CatalogClient() {
    m_cancel.store(true, std::memory_order_relaxed);
    if (m_worker->thread.joinable()) m_worker->thread.join();
}

void CatalogClient::Start(const std::string& endpoint, Limits limits) {
    if (Poll() == Status::Running) return;
    // The previous worker has published its outcome and touches nothing more; joining it here
    // makes the text and reason ours to reset.
    if (m_worker->thread.joinable()) m_worker->thread.join();
    m_text.clear();
    m_reason.clear();
    m_cancel.store(false, std::memory_order_relaxed);
    m_status.store(Status::Running, std::memory_order_release);
    m_worker->thread = std::thread(&Worker::Run, std::ref(*this), endpoint, limits);
}

bool CatalogClient::IsReachable(const std::string& endpoint) {
    if (endpoint == kEmbedded) return true;
    if (IsLoopbackEndpoint(endpoint)) return true;
    return HasExternalInterface();
}

void CatalogClient::Worker::Run(CatalogClient& client, const std::string& endpoint, Limits limits) {
    const auto finish = [&client](Status status, std::string text, std::string reason) {
        client.Finish(status, std::move(text), std::move(reason));
    };
    try {
        if (endpoint == kEmbedded) {
            client.FinishEmbedded();
            return;
        }

        InitCurlOnce();
        const CurlEasy curl(curl_easy_init());
        if (!curl) {
            finish(Status::Failed, {}, "could not create an HTTP handle");
            return;
        }
        CURL* h = curl.get();
        const std::string url = RootUrl(endpoint);
        Transfer transfer;
        transfer.maxBytes = limits.maxBytes;
        transfer.cancel = &client.m_cancel;
        char errorText[CURL_ERROR_SIZE] = {};

        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        // Signals cannot serve a worker thread: without this a DNS timeout raises SIGALRM.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        // Stated although they are libcurl's defaults, so no build or environment turns them off.
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // No file:, ftp: or other scheme, neither in the endpoint nor in a redirect.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure endpoint stays secure: no redirect may take it down to plain http.
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(endpoint));
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
        // A declared length over the cap is refused before any of the body arrives; the write
        // callback catches the rest (chunked or compressed replies, lying headers).
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(h, CURLOPT_USERAGENT, "Daybrew/" DAYBREW_VERSION);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

        const CURLcode code = curl_easy_perform(h);
        if (code != CURLE_OK) {
            if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                finish(Status::Failed, {}, TooLargeReason(limits.maxBytes));
            } else if (code == CURLE_ABORTED_BY_CALLBACK) {
                finish(Status::Failed, {}, "read cancelled");
            } else {
                // A refused connection or a timeout is a failed read like any other: only a
                // device without a network (known before asking) is "no network".
                const std::string detail =
                    errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
                finish(Status::Failed, {}, Scrubbed(detail, endpoint));
            }
            return;
        }
        long httpStatus = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &httpStatus);
        if (httpStatus < 200 || httpStatus > 299) {
            finish(Status::Failed, {}, "HTTP " + std::to_string(httpStatus));
            return;
        }
        finish(Status::Done, std::move(transfer.body), {});
    } catch (const std::exception& e) {
        // Nothing may escape a worker thread; the frame loop hears of it as a failed read.
        finish(Status::Failed, {},
               Scrubbed(std::string("catalog read failed: ") + e.what(), endpoint));
    }
}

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
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "platform/Resources.h"

namespace {

// The bundled copy of the hosted database's root node.
constexpr const char* kEmbeddedAsset = "data.json";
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

std::string TooLargeReason(std::size_t maxBytes) {
    return "response larger than " + std::to_string(maxBytes) + " bytes";
}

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

// Where the query (or, without one, the fragment) of a URL starts; npos when it has neither.
std::size_t QueryStart(const std::string& url) {
    const auto schemeEnd = url.find("://");
    return url.find_first_of("?#", schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
}

// The user and password part of an absolute URL ("user:secret@"), empty when there is none.
std::string UserInfoOf(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return {};
    const auto start = schemeEnd + 3;
    const auto end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    const auto at = authority.rfind('@');
    return at == std::string::npos ? std::string() : authority.substr(0, at + 1);
}

// Takes the endpoint's secrets out of a message that may quote it (curl's error texts do).
std::string Scrub(std::string text, const std::string& endpoint) {
    const auto replaceAll = [&text](const std::string& secret, const std::string& with) {
        if (secret.empty()) return;
        for (auto at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + with.size()))
            text.replace(at, secret.size(), with);
    };
    replaceAll(UserInfoOf(endpoint), "***@");
    if (const auto q = QueryStart(endpoint); q != std::string::npos)
        replaceAll(endpoint.substr(q + 1), "***");
    return text;
}

// The host part of an absolute URL, lower-cased and without brackets; empty when there is none.
std::string HostOf(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return {};
    const auto start = schemeEnd + 3;
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return {};
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6) != 0;
    return false;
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

std::string CatalogClient::RootUrl(const std::string& endpoint) {
    // The database serves a node's value at the node's path plus ".json"; the root node is
    // "/.json". A query (an access token) stays behind the path.
    const std::size_t q = QueryStart(endpoint);
    std::string path = endpoint.substr(0, q);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path + "/.json" + (q == std::string::npos ? std::string() : endpoint.substr(q));
}

std::string CatalogClient::Redacted(const std::string& endpoint) {
    std::string shown = endpoint.substr(0, QueryStart(endpoint));
    if (const std::string user = UserInfoOf(shown); !user.empty())
        shown.replace(shown.find(user), user.size(), "***@");
    if (shown.size() < endpoint.size()) shown += "?***";
    return shown;
}

const char* CatalogClient::RedirectProtocols(const std::string& endpoint) {
    return SchemeOf(endpoint) == "https" ? "https" : "http,https";
}

std::string CatalogClient::SchemeOf(const std::string& endpoint) {
    const auto colon = endpoint.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = endpoint.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

CatalogClient::CatalogClient() = default;

CatalogClient::~CatalogClient() {
    m_cancel.store(true, std::memory_order_relaxed);
    if (m_worker.joinable()) m_worker.join();
}

void CatalogClient::Start(const std::string& endpoint, Limits limits) {
    if (Poll() == Status::Running) return;
    // The previous worker has published its outcome and touches nothing more; joining it here
    // makes the text and reason ours to reset.
    if (m_worker.joinable()) m_worker.join();
    m_text.clear();
    m_reason.clear();
    m_cancel.store(false, std::memory_order_relaxed);
    m_status.store(Status::Running, std::memory_order_release);
    m_worker = std::thread(&CatalogClient::Run, this, endpoint, limits);
}

void CatalogClient::Start(const std::string& endpoint) {
    Start(endpoint, Limits{});
}

bool CatalogClient::IsReachable(const std::string& endpoint) {
    if (endpoint == kEmbedded) return true;
    if (IsLoopbackEndpoint(endpoint)) return true;
    return HasExternalInterface();
}

bool CatalogClient::IsLoopbackEndpoint(const std::string& endpoint) {
    return IsLoopbackHost(HostOf(endpoint));
}

void CatalogClient::Finish(Status status, std::string text, std::string reason) {
    // Debug only: the caller reports the outcome in the game's own words.
    Log::Debug(status == Status::Done ? "catalog: read " + std::to_string(text.size()) + " bytes"
                                      : "catalog: " + reason);
    m_text = std::move(text);
    m_reason = std::move(reason);
    // Publishes the two strings above: the frame loop reads them only after seeing this.
    m_status.store(status, std::memory_order_release);
}

void CatalogClient::Run(const std::string& endpoint, Limits limits) {
    try {
        if (endpoint == kEmbedded) {
            std::optional<std::string> text = Resources::ReadText(kEmbeddedAsset);
            if (!text) {
                Finish(Status::Failed, {},
                       std::string("bundled catalog ") + kEmbeddedAsset + " is missing");
                return;
            }
            Finish(Status::Done, std::move(*text), {});
            return;
        }

        InitCurlOnce();
        const CurlEasy curl(curl_easy_init());
        if (!curl) {
            Finish(Status::Failed, {}, "could not create an HTTP handle");
            return;
        }
        CURL* h = curl.get();
        const std::string url = RootUrl(endpoint);
        Transfer transfer;
        transfer.maxBytes = limits.maxBytes;
        transfer.cancel = &m_cancel;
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
                Finish(Status::Failed, {}, TooLargeReason(limits.maxBytes));
            } else if (code == CURLE_ABORTED_BY_CALLBACK) {
                Finish(Status::Failed, {}, "read cancelled");
            } else {
                // A refused connection or a timeout is a failed read like any other: only a
                // device without a network (known before asking) is "no network".
                const std::string detail =
                    errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
                Finish(Status::Failed, {}, Scrub(detail, endpoint));
            }
            return;
        }
        long httpStatus = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &httpStatus);
        if (httpStatus < 200 || httpStatus > 299) {
            Finish(Status::Failed, {}, "HTTP " + std::to_string(httpStatus));
            return;
        }
        Finish(Status::Done, std::move(transfer.body), {});
    } catch (const std::exception& e) {
        // Nothing may escape a worker thread; the frame loop hears of it as a failed read.
        Finish(Status::Failed, {},
               Scrub(std::string("catalog read failed: ") + e.what(), endpoint));
    }
}

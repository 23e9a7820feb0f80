#include "platform/CatalogClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "platform/Resources.h"

namespace {

// The bundled copy of the hosted database's root node.
constexpr const char* kEmbeddedAsset = "data.json";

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

}  // namespace

// Takes the endpoint's secrets out of a message that may quote it (curl's error texts do).
std::string CatalogClient::Scrubbed(std::string text, const std::string& endpoint) {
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

namespace {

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

}  // namespace

std::string CatalogClient::TooLargeReason(std::size_t maxBytes) {
    return "response larger than " + std::to_string(maxBytes) + " bytes";
}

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

void CatalogClient::Start(const std::string& endpoint) {
    Start(endpoint, Limits{});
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

void CatalogClient::FinishEmbedded() {
    std::optional<std::string> text = Resources::ReadText(kEmbeddedAsset);
    if (!text) {
        Finish(Status::Failed, {},
               std::string("bundled catalog ") + kEmbeddedAsset + " is missing");
        return;
    }
    Finish(Status::Done, std::move(*text), {});
}

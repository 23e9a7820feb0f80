// Reads the hosted database's root node as raw JSON text, in the background: on the desktop a
// worker thread with libcurl, in a page the browser's fetch. The worker writes the text, then the
// status (release); the frame loop polls the status (acquire) and only then reads the text.
// "embedded:" serves the bundled catalog document through the same asynchronous path.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

class CatalogClient {
public:
    // A read that was asked for either arrives or fails; whether the device has a network at
    // all is asked before reading (IsReachable).
    enum class Status { Idle, Running, Done, Failed };

    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        std::size_t maxBytes = std::size_t{4} * 1024 * 1024;
    };

    // The endpoint that serves the catalog document shipped with the game.
    static constexpr const char* kEmbedded = "embedded:";

    CatalogClient();
    // Cancels a running read and joins the worker: the transfer notices the cancel within about
    // a second, and the timeouts bound the wait in any case.
    ~CatalogClient();
    CatalogClient(const CatalogClient&) = delete;
    CatalogClient& operator=(const CatalogClient&) = delete;

    // Starts one read of `<endpoint>/.json` (or the bundled document for "embedded:").
    // Ignored while a read is running; after an outcome it starts a fresh read.
    void Start(const std::string& endpoint, Limits limits);
    // The default limits. (An overload, not a default argument: GCC cannot use the member
    // initialisers of a nested struct inside its enclosing class.)
    void Start(const std::string& endpoint);
    [[nodiscard]] Status Poll() const { return m_status.load(std::memory_order_acquire); }
    // Valid once Poll() has returned Done (the text) or a failure (a one-line reason).
    [[nodiscard]] const std::string& Text() const { return m_text; }
    [[nodiscard]] const std::string& Reason() const { return m_reason; }

    // Whether a read could reach `endpoint`: embedded and loopback endpoints always can;
    // otherwise the device needs a non-loopback network interface that is up.
    [[nodiscard]] static bool IsReachable(const std::string& endpoint);
    // Whether `endpoint` names this device (localhost, 127.0.0.0/8, ::1), by its text alone.
    [[nodiscard]] static bool IsLoopbackEndpoint(const std::string& endpoint);

    // The URL read for `endpoint`: its path plus "/.json", its query (a token) kept behind.
    [[nodiscard]] static std::string RootUrl(const std::string& endpoint);
    // `endpoint` fit for a log: no password, no query.
    [[nodiscard]] static std::string Redacted(const std::string& endpoint);
    // The schemes a redirect may lead to: a secure endpoint stays secure.
    [[nodiscard]] static const char* RedirectProtocols(const std::string& endpoint);
    // The scheme, lower-cased ("https", "embedded"); empty when there is none.
    [[nodiscard]] static std::string SchemeOf(const std::string& endpoint);

private:
    // The machine's transfer: a thread of its own (desktop) or a fetch in flight (page).
    struct Worker;

    void Finish(Status status, std::string text, std::string reason);
    // Finishes with the bundled document (or its absence).
    void FinishEmbedded();
    // `text` without the endpoint's password or token (error texts may quote the URL).
    [[nodiscard]] static std::string Scrubbed(std::string text, const std::string& endpoint);
    [[nodiscard]] static std::string TooLargeReason(std::size_t maxBytes);

    std::atomic<Status> m_status{Status::Idle};
    std::atomic<bool> m_cancel{false};
    std::string m_text;
    std::string m_reason;
    std::unique_ptr<Worker> m_worker;
};

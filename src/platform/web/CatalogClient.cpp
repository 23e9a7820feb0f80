#include "platform/CatalogClient.h"

#include <emscripten.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

// The browser's fetch with the desktop client's limits: a time to the reply's headers (the
// connect timeout), a time for the whole read, and a size cap checked as the body streams in.
// The outcome comes back through daybrew_catalog_done on the page's main thread.
// clang-format off
EM_JS(void, daybrew_catalog_fetch, (int id, const char* url, int connectMs, int totalMs,
                                    double maxBytes), {
    const target = UTF8ToString(url);
    const abort = new AbortController();
    const pending = Module.daybrewFetches || (Module.daybrewFetches = {});
    pending[id] = abort;
    let why = "";
    const stop = (reason) => { why = reason; abort.abort(); };
    const connect = setTimeout(() => stop("no reply within " + connectMs + " ms"), connectMs);
    const total = setTimeout(() => stop("read took longer than " + totalMs + " ms"), totalMs);
    const done = (ok, text) => {
        clearTimeout(connect);
        clearTimeout(total);
        if (!(id in pending)) return;  // the client went away meanwhile
        delete pending[id];
        const bytes = lengthBytesUTF8(text) + 1;
        const ptr = _malloc(bytes);
        stringToUTF8(text, ptr, bytes);
        _daybrew_catalog_done(id, ok ? 1 : 0, ptr);
        _free(ptr);
    };
    (async () => {
        const reply = await fetch(target, {signal: abort.signal, redirect: "follow",
                                           credentials: "omit", cache: "no-store"});
        clearTimeout(connect);
        if (!reply.ok) return done(false, "HTTP " + reply.status);
        const declared = Number(reply.headers.get("Content-Length"));
        if (declared > maxBytes) { abort.abort(); return done(false, "too large"); }
        const reader = reply.body.getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
            const part = await reader.read();
            if (part.done) break;
            size += part.value.length;
            if (size > maxBytes) { abort.abort(); return done(false, "too large"); }
            chunks.push(part.value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const c of chunks) { body.set(c, at); at += c.length; }
        done(true, new TextDecoder("utf-8").decode(body));
    })().catch((e) => done(false, why || String(e && e.message || e)));
});

EM_JS(void, daybrew_catalog_cancel, (int id), {
    const pending = Module.daybrewFetches || {};
    if (id in pending) { pending[id].abort(); delete pending[id]; }
});

EM_JS(int, daybrew_online, (), {
    return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});
// clang-format on

namespace {

// The reads in flight, by the number the page's script hands back with the outcome.
using Arrival = std::function<void(bool ok, const std::string& text)>;
std::map<int, Arrival>& Pending() {
    static std::map<int, Arrival> pending;
    return pending;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void daybrew_catalog_done(int id, int ok, const char* text) {
    auto& pending = Pending();
    const auto it = pending.find(id);
    if (it == pending.end()) return;
    const Arrival arrival = std::move(it->second);
    pending.erase(it);
    arrival(ok != 0, text ? text : "");
}

// One fetch at a time per client.
struct CatalogClient::Worker {
    int id = 0;  // 0 while none is in flight

    static int NextId() {
        static int next = 0;
        return ++next;
    }
};

CatalogClient::CatalogClient() : m_worker(std::make_unique<Worker>()) {}

CatalogClient::~CatalogClient() {
    if (m_worker->id != 0) {
        daybrew_catalog_cancel(m_worker->id);
        Pending().erase(m_worker->id);
    }
}

void CatalogClient::Start(const std::string& endpoint, Limits limits) {
    if (Poll() == Status::Running) return;
    m_text.clear();
    m_reason.clear();
    m_status.store(Status::Running, std::memory_order_release);
    if (endpoint == kEmbedded) {
        FinishEmbedded();
        return;
    }
    // The browser keeps to the schemes and redirects a page may use; a page served over https
    // cannot read http at all.
    const std::string scheme = SchemeOf(endpoint);
    if (scheme != "http" && scheme != "https") {
        Finish(Status::Failed, {}, "only http and https endpoints can be read");
        return;
    }
    m_worker->id = Worker::NextId();
    Pending()[m_worker->id] = [this, endpoint, maxBytes = limits.maxBytes](
                                  bool ok, const std::string& text) {
        m_worker->id = 0;
        if (ok)
            Finish(Status::Done, text, {});
        else if (text == "too large")
            Finish(Status::Failed, {}, TooLargeReason(maxBytes));
        else
            Finish(Status::Failed, {}, Scrubbed(text, endpoint));
    };
    daybrew_catalog_fetch(
        m_worker->id, RootUrl(endpoint).c_str(), static_cast<int>(limits.connectTimeoutMs),
        static_cast<int>(limits.totalTimeoutMs), static_cast<double>(limits.maxBytes));
}

bool CatalogClient::IsReachable(const std::string& endpoint) {
    if (endpoint == kEmbedded) return true;
    if (IsLoopbackEndpoint(endpoint)) return true;
    return daybrew_online() != 0;
}

#include "platform/ClipboardReader.h"

#include <emscripten.h>

#include <functional>
#include <string>
#include <utility>

// clang-format off
// One read at a time in the page: the browser's clipboard where the page may read it, else the
// page's field (#paste in index.html). The outcome comes back through daybrew_clipboard_done on
// the page's main thread, between frames; a read cancelled meanwhile is never answered.
EM_JS(void, daybrew_clipboard_read, (int id, const char* prompt, const char* take,
                                     const char* close), {
    const words = {prompt: UTF8ToString(prompt), take: UTF8ToString(take),
                   close: UTF8ToString(close)};
    const reads = Module.daybrewClipboard || (Module.daybrewClipboard = {current: 0});
    reads.current = id;
    const field = document.getElementById("paste");
    const box = document.getElementById("paste-text");
    const hide = () => {
        field.classList.remove("shown");
        box.value = "";
        box.blur();
    };
    reads.hide = hide;
    const done = (ok, text) => {
        if (reads.current !== id) return;
        reads.current = 0;
        hide();
        const bytes = lengthBytesUTF8(text) + 1;
        const ptr = _malloc(bytes);
        stringToUTF8(text, ptr, bytes);
        _daybrew_clipboard_done(id, ok ? 1 : 0, ptr);
        _free(ptr);
    };
    // The field: the player pastes (a long press on a phone) or types, then takes or closes it.
    // Its keys stay its own: the game's keyboard handling (on the window) would swallow them.
    const ask = () => {
        if (reads.current !== id) return;
        document.getElementById("paste-prompt").textContent = words.prompt;
        const takeButton = document.getElementById("paste-take");
        const closeButton = document.getElementById("paste-close");
        takeButton.textContent = words.take;
        closeButton.textContent = words.close;
        takeButton.onclick = () => done(true, box.value);
        closeButton.onclick = () => done(false, "");
        field.onkeydown = (e) => {
            e.stopPropagation();
            if (e.key === "Escape") done(false, "");
        };
        field.onkeyup = field.onkeypress = (e) => e.stopPropagation();
        box.value = "";
        field.classList.add("shown");
        box.focus();
    };
    // The player's tap is still the page's gesture here (the frame right after it), which the
    // browser asks of a read; it may still ask the player, or refuse.
    try {
        if (window.isSecureContext && navigator.clipboard && navigator.clipboard.readText) {
            navigator.clipboard.readText().then((text) => done(true, text), ask);
            return;
        }
    } catch (e) {
    }
    ask();
});

EM_JS(void, daybrew_clipboard_cancel, (int id), {
    const reads = Module.daybrewClipboard;
    if (!reads || reads.current !== id) return;
    reads.current = 0;
    if (reads.hide) reads.hide();
});
// clang-format on

namespace {

// The one read the page answers, by its number: the page keeps to one at a time, so a read
// started while another goes ends the other as closed.
struct Awaited {
    int id = 0;
    std::function<void(bool ok, const std::string& text)> arrival;
};
Awaited& TheAwaited() {
    static Awaited awaited;
    return awaited;
}

}  // namespace

struct ClipboardReader::Pending {
    int id = 0;  // 0 while no read is going
};

extern "C" EMSCRIPTEN_KEEPALIVE void daybrew_clipboard_done(int id, int ok, const char* text) {
    Awaited& awaited = TheAwaited();
    if (id == 0 || awaited.id != id) return;
    const auto arrival = std::exchange(awaited, {}).arrival;
    arrival(ok != 0, text ? text : "");
}

ClipboardReader::ClipboardReader() : m_pending(std::make_unique<Pending>()) {}

ClipboardReader::~ClipboardReader() {
    Cancel();
}

void ClipboardReader::Start(const FieldTexts& texts) {
    if (m_status == Status::Reading) return;
    static int next = 0;
    Awaited& awaited = TheAwaited();
    if (awaited.arrival) std::exchange(awaited, {}).arrival(false, {});
    m_text.clear();
    m_status = Status::Reading;
    m_pending->id = ++next;
    awaited = {m_pending->id, [this](bool ok, const std::string& text) {
                   m_pending->id = 0;
                   Finish(ok ? Status::Done : Status::Closed, text);
               }};
    daybrew_clipboard_read(m_pending->id, texts.prompt.c_str(), texts.take.c_str(),
                           texts.close.c_str());
}

void ClipboardReader::Cancel() {
    if (m_status != Status::Reading) return;
    daybrew_clipboard_cancel(m_pending->id);
    if (TheAwaited().id == m_pending->id) TheAwaited() = {};
    m_pending->id = 0;
    m_status = Status::Idle;
}

// The device's clipboard, read for a paste the player asked for. On the desktop it is SDL's,
// read at once. In a page it is the browser's, read asynchronously: the browser may ask the
// player first, or refuse. Where the page may not read it (refused, not offered, not a secure
// page), a text field over the game takes the player's own paste instead (on a phone a long
// press in it pastes), and closing that field ends the read with nothing. The frame loop polls.
#pragma once

#include <memory>
#include <string>
#include <utility>

class ClipboardReader {
public:
    // Closed: the player closed the page's field; nothing was read.
    enum class Status { Idle, Reading, Done, Closed };

    // The words of the page's field, in the player's language.
    struct FieldTexts {
        std::string prompt;
        std::string take;
        std::string close;
    };

    ClipboardReader();
    // Drops a read still going (its field closes with it).
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    // Starts one read; ignored while one is going. Where the answer is at hand (the desktop),
    // the read is over before this returns.
    void Start(const FieldTexts& texts);
    // Ends a read still going with nothing (Idle again, the field closed); nothing otherwise.
    void Cancel();
    [[nodiscard]] Status Poll() const { return m_status; }
    // What was read, once Poll() says Done.
    [[nodiscard]] const std::string& Text() const { return m_text; }

private:
    // The page's read in flight; nothing on the desktop.
    struct Pending;

    void Finish(Status status, std::string text) {
        m_text = std::move(text);
        m_status = status;
    }

    std::unique_ptr<Pending> m_pending;
    Status m_status = Status::Idle;
    std::string m_text;
};

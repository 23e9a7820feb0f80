// The catalog fetch on the title scene: asks the hosted database for its whole document, and on
// the frame the answer is known decides, once, what the title shows. A fetched document is
// checked before anything else sees it; one that fails its checks is replaced by the bundled
// catalog, so a game never starts on a catalog it cannot play.
#pragma once

#include "platform/CatalogClient.h"

#include <optional>
#include <string>

class DataReaderFb {
public:
    // What is known of the fetch; the worker's status is mirrored here on the main thread.
    enum class Status { NORMAL = 0, SUCCESS = 1, FAIL = 2, NETWORK_ERROR = 3 };

    enum class Outcome {
        Ready,         // the fetched catalog passed its checks: the title offers the start
        ReadyBundled,  // the fetched text was refused: a notice, the bundled catalog, the start
        NetworkError,  // no network: the title's alert, and a retry
        Failed,        // the read failed (or no catalog at all passed): the alert, and a retry
    };

    static constexpr const char* kNetworkNotice = "Network not connected!!";
    static constexpr const char* kFailedNotice = "Data not Loaded!!";
    // The notice that the built-in menu stands in, in the player's language.
    static constexpr int kBundledNoticeKey = 435;

    struct Decision {
        Outcome outcome;
        std::string reason;  // why the fetched text was refused, for the log; else empty
    };

    // On creation: the endpoint is a setting of the build, overridden on the command line.
    explicit DataReaderFb(std::string endpoint);

    // When the title scene starts: without a network nothing is asked.
    void Start();
    // Every frame. Returns the outcome on the one frame it becomes known, none on every other.
    // A fetched catalog that passes its checks is handed to DataReader::fbData then.
    std::optional<Outcome> Tick();
    // After a network error or a failed read: forget the outcome and fetch again.
    bool CanRetry() const;
    void Retry();

    // The alert or notice the title shows for `outcome`; empty for Ready.
    static std::string Notice(Outcome outcome);

    // What a finished read leads to: `fetched` is the text of a SUCCESS, `bundled` the bundled
    // catalog's text (none when it is missing).
    static Decision Decide(Status status, const std::string& fetched,
                           const std::optional<std::string>& bundled);

    const std::string& Endpoint() const { return m_endpoint; }
    // The last outcome handled, if any.
    std::optional<Outcome> LastOutcome() const { return m_outcome; }

    bool init = false;  // the outcome has been handled
    Status status = Status::NORMAL;
    std::string strData;  // the fetched text, valid once status is SUCCESS

private:
    std::string m_endpoint;
    CatalogClient m_client;
    std::optional<Outcome> m_outcome;
};

// The title scene's catalog fetch, driven frame by frame: asks the endpoint for the catalog when
// the scene starts and, on the frame the answer is known, tells the title what to show. After a
// network error or a failed read the title offers a retry, which starts the fetch over.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/DataReaderFb.h"
#include "engine/Component.h"

class CatalogFetcher : public Behaviour {
public:
    // The endpoint every fetcher reads from: the build's setting or the command line's, set by
    // the program at start-up. Until then it is the bundled catalog.
    static void SetEndpoint(std::string endpoint);
    static const std::string& Endpoint();
    // Forces the device's reachability (tests of the offline title); none asks the device.
    static void SetReachabilityOverride(std::optional<bool> reachable);
    static bool Reachable(const std::string& endpoint);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the retry control: fetch again after a network error or a failed read.
    void Retry();

    // Whether a fetch is under way (nothing decided yet).
    bool Waiting() const { return m_waiting; }
    // The last outcome the title was shown, if any.
    std::optional<DataReaderFb::Outcome> LastOutcome() const { return m_outcome; }

private:
    void Begin();
    void Handle(DataReaderFb::Outcome outcome);

    std::unique_ptr<DataReaderFb> m_reader;
    std::optional<DataReaderFb::Outcome> m_outcome;
    bool m_waiting = false;

    static inline std::string s_endpoint = CatalogClient::kEmbedded;
    static inline std::optional<bool> s_reachable;
};

#include "ui/CatalogFetcher.h"

#include <utility>

#include "data/DataReader.h"
#include "engine/Log.h"
#include "platform/CatalogClient.h"
#include "ui/SoundMngr.h"
#include "ui/TitleMngr.h"

void CatalogFetcher::SetEndpoint(std::string endpoint) {
    s_endpoint = endpoint.empty() ? std::string(CatalogClient::kEmbedded) : std::move(endpoint);
}

const std::string& CatalogFetcher::Endpoint() {
    return s_endpoint;
}

void CatalogFetcher::SetReachabilityOverride(std::optional<bool> reachable) {
    s_reachable = reachable;
}

bool CatalogFetcher::Reachable(const std::string& endpoint) {
    if (s_reachable) return *s_reachable;
    return CatalogClient::IsReachable(endpoint);
}

void CatalogFetcher::Start() {
    m_reader = std::make_unique<DataReaderFb>(s_endpoint);
    Begin();
}

void CatalogFetcher::Begin() {
    TitleMngr* title = TitleMngr::Instance();
    if (title) {
        title->HideAlert();
        title->ShowRetry(false);
    }
    m_outcome.reset();
    // Without a network nothing is asked: the alert shows at once.
    if (!Reachable(m_reader->Endpoint())) {
        Log::Warning("catalog: no network for " + CatalogClient::Redacted(m_reader->Endpoint()));
        Handle(DataReaderFb::Outcome::NetworkError);
        return;
    }
    if (title) title->ShowLoading(true);
    m_reader->Start();
    m_waiting = true;
    // The worker's answer arrives with no input to wake an idle window.
    RequestFrames(true);
}

void CatalogFetcher::Update() {
    if (!m_waiting || !m_reader) return;
    if (const std::optional<DataReaderFb::Outcome> outcome = m_reader->Tick()) Handle(*outcome);
}

void CatalogFetcher::Handle(DataReaderFb::Outcome outcome) {
    m_waiting = false;
    RequestFrames(false);
    m_outcome = outcome;
    TitleMngr* title = TitleMngr::Instance();
    if (title) title->ShowLoading(false);
    switch (outcome) {
        case DataReaderFb::Outcome::Ready:
            if (title) title->ShowBtn();
            break;
        case DataReaderFb::Outcome::ReadyBundled:
            // A text kept from an earlier visit must not stand in for the refused one.
            DataReader::fbData.reset();
            if (title) {
                title->ShowNotice(DataReaderFb::Notice(outcome));
                title->ShowBtn();
            }
            break;
        case DataReaderFb::Outcome::NetworkError:
        case DataReaderFb::Outcome::Failed:
            if (title) {
                title->ShowAlert(DataReaderFb::Notice(outcome));
                title->ShowRetry(true);
            }
            break;
    }
}

void CatalogFetcher::Retry() {
    // Only once an outcome is known: a second press while fetching changes nothing.
    if (m_waiting || !m_reader) return;
    if (m_outcome != DataReaderFb::Outcome::NetworkError &&
        m_outcome != DataReaderFb::Outcome::Failed)
        return;
    SoundMngr::Play(Sound::CMM);
    Begin();
}

void CatalogFetcher::OnDestroy() {
    // The client's destructor cancels a running read and joins its worker.
    m_reader.reset();
}

/*
 * Runs one catalog fetch from request to a single reported outcome. Start clears the last attempt
 * and launches the client; Tick, called every frame, mirrors the client's state into `status` and,
 * once that leaves NORMAL, passes it to Decide. Decide touches no members, so the choice between
 * fetched, bundled and no catalog depends on its arguments alone. `init` closes the attempt until
 * Retry reopens it through Start.
 */
#include "data/DataReaderFb.h"

#include "data/Catalog.h"
#include "data/DataReader.h"
#include "engine/Log.h"
#include "platform/Resources.h"
#include "ui/LangMngr.h"

#include <utility>

DataReaderFb::DataReaderFb(std::string endpoint) : m_endpoint(std::move(endpoint)) {}

void DataReaderFb::Start() {
    init = false;
    status = Status::NORMAL;
    strData.clear();
    m_outcome.reset();
    // Nothing is reported from here: the next Tick finds a status other than NORMAL, skips the
    // poll and returns NetworkError.
    if (!CatalogClient::IsReachable(m_endpoint)) {
        status = Status::NETWORK_ERROR;
        return;
    }
    m_client.Start(m_endpoint);
}

std::optional<DataReaderFb::Outcome> DataReaderFb::Tick() {
    if (init) return std::nullopt;
    if (status == Status::NORMAL) {
        // The acquire load of the client's status makes its text safe to read after Done.
        switch (m_client.Poll()) {
            case CatalogClient::Status::Done:
                strData = m_client.Text();
                status = Status::SUCCESS;
                break;
            case CatalogClient::Status::Failed:
                Log::Warning("catalog read failed: " + m_client.Reason());
                status = Status::FAIL;
                break;
            case CatalogClient::Status::Idle:
            case CatalogClient::Status::Running:
                return std::nullopt;
        }
    }

    std::optional<std::string> bundled;
    // Read only after a successful fetch, since Decide ignores it otherwise: a failed read ends in
    // Failed even when a bundled catalog exists.
    if (status == Status::SUCCESS) bundled = Resources::ReadText("data.json");
    Decision decision = Decide(status, strData, bundled);
    if (!decision.reason.empty()) Log::Warning(decision.reason);
    // Only a catalog that passed its checks is handed over; the game scene falls back to the
    // bundled one when it finds none.
    if (decision.outcome == Outcome::Ready)
        DataReader::fbData = strData;
    else
        strData.clear();
    init = true;
    m_outcome = decision.outcome;
    return decision.outcome;
}

bool DataReaderFb::CanRetry() const {
    // ReadyBundled is excluded: the game can start, so a refused document is not fetched again.
    return init && (m_outcome == Outcome::NetworkError || m_outcome == Outcome::Failed);
}

void DataReaderFb::Retry() {
    if (CanRetry()) Start();
}

std::string DataReaderFb::Notice(Outcome outcome) {
    switch (outcome) {
        case Outcome::Ready:
            return {};
        case Outcome::ReadyBundled:
            return LangMngr::Get(kBundledNoticeKey);
        case Outcome::NetworkError:
            return kNetworkNotice;
        case Outcome::Failed:
            return kFailedNotice;
    }
    return {};
}

DataReaderFb::Decision DataReaderFb::Decide(Status status, const std::string& fetched,
                                            const std::optional<std::string>& bundled) {
    switch (status) {
        case Status::NETWORK_ERROR:
            return {Outcome::NetworkError, {}};
        case Status::FAIL:
            return {Outcome::Failed, {}};
        case Status::NORMAL:
            // Tick returns early while the status is NORMAL, so only a direct call gets here.
            return {Outcome::Failed, "catalog read has no outcome"};
        case Status::SUCCESS:
            break;
    }
    CatalogResult fetchedResult = Catalog::Parse(fetched);
    if (fetchedResult) return {Outcome::Ready, {}};
    // Kept even when the bundled catalog then passes, so Tick still logs why the fetched one was
    // dropped.
    std::string reason = "fetched catalog refused: " + fetchedResult.error;
    if (!bundled) return {Outcome::Failed, reason + "; the bundled catalog is missing"};
    CatalogResult bundledResult = Catalog::Parse(*bundled);
    if (!bundledResult)
        return {Outcome::Failed,
                reason + "; the bundled catalog is refused too: " + bundledResult.error};
    return {Outcome::ReadyBundled, reason + "; using the bundled catalog"};
}

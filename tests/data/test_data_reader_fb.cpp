/*
 * Checks how a fetched catalog turns into an outcome for the title screen, first as a pure
 * decision and then through a running reader. Decide weighs the fetch status, the fetched text and
 * the bundled copy without any network, so its cases are a plain table. The live tests construct a
 * reader, call Start, and call Tick until it hands over an outcome; a failed fetch can then go
 * round again through Retry. A successful run leaves its text in the static DataReader::fbData,
 * which the live fixture clears around each test.
 */
#include "CatalogFixture.h"
#include "data/DataReader.h"
#include "data/DataReaderFb.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>
#include "tests/support/CaseNames.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using Outcome = DataReaderFb::Outcome;
using Status = DataReaderFb::Status;

struct DecideCase {
    const char* what;
    Status status;
    std::string fetched;
    std::optional<std::string> bundled;
    Outcome outcome;
    const char* reason;  // a fragment of the logged reason; empty when there is none
};

std::string Valid() {
    return ValidCatalog().dump();
}
// Valid except for one thing: the first item is appended a second time, so its number occurs
// twice. The refusal can then have no other cause.
std::string RepeatedNo() {
    nlohmann::json doc = ValidCatalog();
    doc["coffeeList"].push_back(doc["coffeeList"][0]);
    return doc.dump();
}

class FetchDecision : public testing::TestWithParam<DecideCase> {};

TEST_P(FetchDecision, LeadsToTheTitleOutcome) {
    const DecideCase& c = GetParam();
    const DataReaderFb::Decision d = DataReaderFb::Decide(c.status, c.fetched, c.bundled);
    EXPECT_EQ(d.outcome, c.outcome) << c.what;
    // The empty case needs its own branch, because searching for an empty fragment succeeds in any
    // string and would let an unexpected reason pass.
    if (*c.reason == '\0') {
        EXPECT_TRUE(d.reason.empty()) << c.what << ": " << d.reason;
    } else {
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << c.what << ": " << d.reason;
    }
}

// The bundled copy comes into play when a fetch succeeds but its document is refused. The first
// two cases pass a valid bundled copy and still end in an error, so a failed fetch doesn't fall
// back to it.
INSTANTIATE_TEST_SUITE_P(
    Fetches, FetchDecision,
    testing::Values(
        DecideCase{"no network", Status::NETWORK_ERROR, "", Valid(), Outcome::NetworkError, ""},
        DecideCase{"failed read", Status::FAIL, "", Valid(), Outcome::Failed, ""},
        DecideCase{"good document", Status::SUCCESS, Valid(), Valid(), Outcome::Ready, ""},
        DecideCase{"unreadable document", Status::SUCCESS, "<html>", Valid(), Outcome::ReadyBundled,
                   "malformed JSON"},
        DecideCase{"repeated number", Status::SUCCESS, RepeatedNo(), Valid(), Outcome::ReadyBundled,
                   "appears twice"},
        // The database's root of an empty project is null, not a catalog.
        DecideCase{"empty database", Status::SUCCESS, "null", Valid(), Outcome::ReadyBundled,
                   "should be an object"},
        // Never a start without a catalog that passes.
        DecideCase{"bundled copy missing", Status::SUCCESS, "<html>", std::nullopt, Outcome::Failed,
                   "bundled catalog is missing"},
        DecideCase{"bundled copy broken too", Status::SUCCESS, "<html>", std::string("[]"),
                   Outcome::Failed, "refused too"}),
    CaseNames::By<&DecideCase::what>());

TEST(FetchNotice, EachOutcomeHasItsText) {
    EXPECT_EQ(DataReaderFb::Notice(Outcome::Ready), "");
    EXPECT_EQ(DataReaderFb::Notice(Outcome::NetworkError), "Network not connected!!");
    EXPECT_EQ(DataReaderFb::Notice(Outcome::Failed), "Data not Loaded!!");
    // The wording is left open here, but falling back to the bundled catalog must tell the player
    // something.
    EXPECT_FALSE(DataReaderFb::Notice(Outcome::ReadyBundled).empty());
}

// Ticks like the title's frames until the outcome is known, for at most a few seconds.
std::optional<Outcome> RunUntilOutcome(DataReaderFb& fb) {
    // Measured on the steady clock, so a change of the system time can't cut the wait short or
    // stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<Outcome> outcome = fb.Tick()) return outcome;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An empty result means the time ran out; callers assert on it before they read the outcome.
    return std::nullopt;
}

class FetchLive : public testing::Test {
protected:
    // fbData is static and outlives each reader. Without the reset, text left by one test could
    // make the next one's check of it pass or fail wrongly.
    void SetUp() override { DataReader::fbData.reset(); }
    void TearDown() override { DataReader::fbData.reset(); }
};

TEST_F(FetchLive, BundledEndpointHandsOverTheCatalogOnce) {
    DataReaderFb fb(CatalogClient::kEmbedded);
    EXPECT_FALSE(fb.Tick()) << "nothing before the scene starts";
    fb.Start();
    const std::optional<Outcome> outcome = RunUntilOutcome(fb);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, Outcome::Ready);
    EXPECT_EQ(fb.status, Status::SUCCESS);
    EXPECT_TRUE(fb.init);
    EXPECT_EQ(fb.strData, Resources::ReadText("data.json").value());
    // The text is handed on unchanged: the reader's own copy and the shared one must both match
    // the bundled file.
    EXPECT_EQ(DataReader::fbData, fb.strData);
    // Handled exactly once.
    EXPECT_FALSE(fb.Tick());
    // Ready is final, so no retry is offered, and the outcome stays readable after Tick has
    // stopped returning it.
    EXPECT_FALSE(fb.CanRetry());
    EXPECT_EQ(fb.LastOutcome(), Outcome::Ready);
}

TEST_F(FetchLive, RefusedConnectionOffersARetry) {
    // Loopback counts as reachable; nothing listens on port 1.
    DataReaderFb fb("http://127.0.0.1:1");
    fb.Start();
    std::optional<Outcome> outcome = RunUntilOutcome(fb);
    ASSERT_TRUE(outcome);
    // Either failure will do; what counts is that the player gets a notice, no text is handed over
    // and a retry is possible.
    EXPECT_TRUE(*outcome == Outcome::Failed || *outcome == Outcome::NetworkError);
    EXPECT_FALSE(DataReaderFb::Notice(*outcome).empty());
    EXPECT_TRUE(fb.strData.empty());
    EXPECT_FALSE(DataReader::fbData);
    ASSERT_TRUE(fb.CanRetry());

    fb.Retry();
    // Retry clears the handled flag, which lets Tick report an outcome a second time. It also
    // begins the new fetch itself, as Start isn't called again.
    EXPECT_FALSE(fb.init);
    outcome = RunUntilOutcome(fb);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(fb.CanRetry());
}

}  // namespace

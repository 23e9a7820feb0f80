// The catalog client against a real HTTP server on loopback: what it asks for, what it returns,
// and that every kind of bad reply ends in the right status within the client's limits.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/CatalogClient.h"
#include "platform/Resources.h"
#include "tests/support/TempDir.h"

namespace {

using Status = CatalogClient::Status;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kRootBody = R"({"coffeeList":[],"ingrList":[]})";
constexpr const char* kNodeBody = R"({"coffeeList":[{"no":1000}],"ingrList":[]})";
constexpr std::size_t kSmallCap = 1024;

// Serves the replies the cases need and records the paths it was asked for.
class LoopbackServer {
public:
    LoopbackServer() {
        m_server.Get(R"(/\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(kRootBody, "application/json");
        });
        m_server.Get(R"(/node/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         res.set_content(kNodeBody, "application/json");
                     });
        // Answers only a request that carries its token.
        m_server.Get(R"(/token/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         if (req.get_param_value("auth") != "s3cret") res.status = 401;
                         res.set_content(kNodeBody, "application/json");
                     });
        m_server.Get(R"(/fail/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         res.status = 500;
                         res.set_content(R"({"error":"internal"})", "application/json");
                     });
        m_server.Get(R"(/moved/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         res.set_redirect("/node/.json");
                     });
        m_server.Get(R"(/loop/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         res.set_redirect("/loop/.json");
                     });
        // Declares its length, so the client can refuse it from the headers alone.
        m_server.Get(R"(/big/\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(std::string(4 * kSmallCap, 'x'), "application/json");
        });
        // Declares nothing: only counting the bytes as they arrive can stop it.
        m_server.Get(R"(/chunked/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         res.set_chunked_content_provider(
                             "application/json", [](size_t offset, httplib::DataSink& sink) {
                                 if (offset >= 64 * kSmallCap) {
                                     sink.done();
                                     return true;
                                 }
                                 const std::string piece(256, 'y');
                                 return sink.write(piece.data(), piece.size());
                             });
                     });
        m_server.Get(R"(/exact/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         res.set_content(std::string(kSmallCap, 'z'), "application/json");
                     });
        // Accepts the request and answers only when the test ends.
        m_server.Get(R"(/stall/\.json)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Record(req);
                         std::unique_lock lock(m_mutex);
                         m_released.wait_for(lock, 30s, [this] { return m_release; });
                         res.set_content(kRootBody, "application/json");
                     });

        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        const auto deadline = Clock::now() + 5s;
        while (!m_server.is_running() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
        m_server.stop();
        m_thread.join();
    }

    [[nodiscard]] bool Running() const { return m_port > 0 && m_server.is_running(); }
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    std::vector<std::string> Paths() {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    void ClearPaths() {
        std::lock_guard lock(m_mutex);
        m_paths.clear();
    }

private:
    void Record(const httplib::Request& req) {
        std::lock_guard lock(m_mutex);
        m_paths.push_back(req.path);
    }

    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    std::vector<std::string> m_paths;
};

// Polls the way the frame loop does, giving up at `bound`.
Status WaitForOutcome(const CatalogClient& client, std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    while (client.Poll() == Status::Running && Clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    return client.Poll();
}

// A loopback port that was just in use and now refuses connections.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

CatalogClient::Limits SmallLimits() {
    CatalogClient::Limits limits;
    limits.connectTimeoutMs = 500;
    limits.totalTimeoutMs = 800;
    limits.maxBytes = kSmallCap;
    return limits;
}

struct HttpCase {
    const char* name;
    std::string suffix;        // appended to the server's base address to form the endpoint
    std::string expectedPath;  // the first path the server must see
    Status expected;
    std::string textOrReason;  // the whole text on Done, a part of the reason otherwise
};

TEST(CatalogClientHttp, EachReplyEndsInItsStatus) {
    LoopbackServer server;
    ASSERT_TRUE(server.Running());
    const CatalogClient::Limits limits = SmallLimits();

    const std::vector<HttpCase> cases = {
        {"root without a slash", "", "/.json", Status::Done, kRootBody},
        {"root with a slash", "/", "/.json", Status::Done, kRootBody},
        {"node with repeated slashes", "/node//", "/node/.json", Status::Done, kNodeBody},
        {"server error", "/fail", "/fail/.json", Status::Failed, "HTTP 500"},
        {"redirect is followed", "/moved", "/moved/.json", Status::Done, kNodeBody},
        {"redirect loop is cut", "/loop", "/loop/.json", Status::Failed, "redirects"},
        {"declared length past the cap", "/big", "/big/.json", Status::Failed,
         "response larger than 1024 bytes"},
        {"undeclared length past the cap", "/chunked", "/chunked/.json", Status::Failed,
         "response larger than 1024 bytes"},
        {"body exactly at the cap", "/exact", "/exact/.json", Status::Done,
         std::string(kSmallCap, 'z')},
        {"server stalls past the timeout", "/stall", "/stall/.json", Status::Failed, "timed out"},
        {"query stays behind the path", "/token?auth=s3cret", "/token/.json", Status::Done,
         kNodeBody},
        {"query behind a slash", "/token/?auth=s3cret", "/token/.json", Status::Done, kNodeBody},
    };

    for (const HttpCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearPaths();
        CatalogClient client;
        client.Start(server.Base() + c.suffix, limits);
        EXPECT_EQ(WaitForOutcome(client, 5s), c.expected) << client.Reason();
        if (c.expected == Status::Done) {
            EXPECT_EQ(client.Text(), c.textOrReason);
            EXPECT_EQ(client.Reason(), "");
        } else {
            EXPECT_THAT(client.Reason(), testing::HasSubstr(c.textOrReason));
            EXPECT_EQ(client.Text(), "");
        }
        const std::vector<std::string> paths = server.Paths();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.front(), c.expectedPath);
    }
}

// The device has a network (IsReachable said so before asking): a server that cannot be reached
// is a failed read, not "no network".
TEST(CatalogClientHttp, UnreachableServersAreFailedReads) {
    const int port = ClosedPort();
    ASSERT_GT(port, 0);
    const std::vector<std::string> endpoints = {
        "http://127.0.0.1:" + std::to_string(port),  // refused
        "http://no-such-host.invalid",               // never resolves
    };
    for (const std::string& endpoint : endpoints) {
        SCOPED_TRACE(endpoint);
        CatalogClient client;
        client.Start(endpoint, SmallLimits());
        EXPECT_EQ(WaitForOutcome(client, 5s), Status::Failed);
        EXPECT_NE(client.Reason(), "");
    }
}

// Nothing the log or the reason says may carry the endpoint's password or token.
TEST(CatalogClientHttp, CredentialsNeverReachTheLog) {
    const int port = ClosedPort();
    ASSERT_GT(port, 0);
    const std::string endpoint =
        "http://reader:hunter2@127.0.0.1:" + std::to_string(port) + "/db?auth=T0KEN";
    const Log::Level level = Log::GetLevel();
    Log::SetLevel(Log::Level::Debug);
    testing::internal::CaptureStderr();
    CatalogClient client;
    client.Start(endpoint, SmallLimits());
    EXPECT_EQ(WaitForOutcome(client, 5s), Status::Failed);
    const std::string logged = testing::internal::GetCapturedStderr();
    Log::SetLevel(level);
    for (const std::string& said : {logged, client.Reason()}) {
        EXPECT_EQ(said.find("hunter2"), std::string::npos) << said;
        EXPECT_EQ(said.find("T0KEN"), std::string::npos) << said;
    }
    EXPECT_EQ(CatalogClient::Redacted(endpoint),
              "http://***@127.0.0.1:" + std::to_string(port) + "/db?***");
}

TEST(CatalogClientHttp, ASecureEndpointIsNeverRedirectedToPlainHttp) {
    EXPECT_STREQ(CatalogClient::RedirectProtocols("https://db.example.com"), "https");
    EXPECT_STREQ(CatalogClient::RedirectProtocols("HTTPS://db.example.com"), "https");
    EXPECT_STREQ(CatalogClient::RedirectProtocols("http://db.example.com"), "http,https");
}

TEST(CatalogClientHttp, RefusesSchemesOtherThanHttp) {
    // A readable local document where a file: endpoint would find it: only the scheme check
    // stands between the client and it.
    const TempDir dir("daybrew-catalog");
    std::ofstream(std::filesystem::path(dir.path()) / ".json") << kRootBody;

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file://" + dir.path(), "file"},  // refused for its scheme, not for some later reason
        {"", "URL"},
        {"not a url", "URL"},
    };
    for (const auto& [endpoint, reasonPart] : cases) {
        SCOPED_TRACE(endpoint);
        CatalogClient client;
        client.Start(endpoint, SmallLimits());
        EXPECT_EQ(WaitForOutcome(client, 5s), Status::Failed);
        EXPECT_EQ(client.Text(), "");
        EXPECT_THAT(client.Reason(), testing::HasSubstr(reasonPart));
    }
}

TEST(CatalogClientHttp, DestroyingARunningReadCancelsIt) {
    LoopbackServer server;
    ASSERT_TRUE(server.Running());
    Clock::time_point destroyed;
    {
        CatalogClient client;
        client.Start(server.Base() + "/stall");  // the default limits: a 15 s total timeout
        const auto deadline = Clock::now() + 5s;
        while (server.Paths().empty() && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
        ASSERT_EQ(client.Poll(), Status::Running);
        destroyed = Clock::now();
    }
    // Well inside the timeout that would otherwise end the wait.
    EXPECT_LT(Clock::now() - destroyed, 5s);
}

TEST(CatalogClientHttp, StartIsIgnoredWhileRunningAndRepeatableAfter) {
    LoopbackServer server;
    ASSERT_TRUE(server.Running());
    CatalogClient client;
    client.Start(server.Base() + "/stall", SmallLimits());
    client.Start(server.Base() + "/node", SmallLimits());
    EXPECT_EQ(WaitForOutcome(client, 5s), Status::Failed);
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/stall/.json"});

    client.Start(server.Base() + "/node", SmallLimits());
    EXPECT_EQ(WaitForOutcome(client, 5s), Status::Done);
    EXPECT_EQ(client.Text(), kNodeBody);
    EXPECT_EQ(client.Reason(), "");
}

TEST(CatalogClientEmbedded, ServesTheBundledDocumentAsynchronously) {
    // An asset root of our own, tried before the game's, so the expected text is known here.
    const TempDir assets("daybrew-assets");
    const std::filesystem::path root = assets.path();
    const std::string document = std::string(kNodeBody) + "\n";
    std::ofstream(root / "data.json", std::ios::binary) << document;
    Resources::AddRoot(root.string());

    CatalogClient client;
    EXPECT_EQ(client.Poll(), Status::Idle);
    client.Start(CatalogClient::kEmbedded);
    EXPECT_EQ(WaitForOutcome(client, 5s), Status::Done) << client.Reason();
    EXPECT_EQ(client.Text(), document);
    EXPECT_EQ(client.Reason(), "");

    Resources::RemoveRoot(root.string());
}

TEST(CatalogClientReachability, LoopbackIsToldByTheHostAlone) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://localhost", true},
        {"https://LOCALHOST:8443/db", true},
        {"http://127.0.0.1:9", true},
        {"http://127.8.9.10/", true},
        {"http://user:pw@127.0.0.1:80/x", true},
        {"http://[::1]:8080/", true},
        {"https://[::1]", true},
        {"https://example.com", false},
        {"https://127.0.0.1.example.com", false},
        {"https://localhost.example.com", false},
        {"https://example.com/127.0.0.1", false},
        {"https://example.com?host=localhost", false},
        {"https://127.0.0.1@example.com", false},
        {"http://128.0.0.1", false},
        {"http://[::2]", false},
        {"http://[::1", false},
        {"127.0.0.1", false},  // no scheme: not a URL the client can read
        {"", false},
    };
    for (const auto& [endpoint, loopback] : cases) {
        EXPECT_EQ(CatalogClient::IsLoopbackEndpoint(endpoint), loopback) << endpoint;
    }
}

TEST(CatalogClientReachability, EmbeddedAndLoopbackNeedNoNetwork) {
    for (const char* endpoint :
         {"embedded:", "http://localhost", "http://127.0.0.1:9", "http://[::1]:8080/"}) {
        EXPECT_TRUE(CatalogClient::IsReachable(endpoint)) << endpoint;
    }
}

}  // namespace

// A game run in this process and driven through the automation driver, as the line protocol
// drives the real program: headless, on a data folder of its own, with a fixed seed. Shared by
// the end-to-end tests and the benchmarks.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/AutomationDriver.h"
#include "tests/support/TempDir.h"

class DriverSession {
public:
    explicit DriverSession(unsigned seed = 7) : m_seed(seed), m_dir("daybrew-run") {}
    ~DriverSession() { Stop(); }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Starts the program on the session's data folder, as a new process would; false with
    // *error when it does not start.
    bool Launch(std::string* error) {
        Options options;
        options.headless = true;
        options.automation = true;
        options.dataDir = m_dir.path();
        options.seed = m_seed;
        app = std::make_unique<App>(options);
        if (!app->Init(error)) return false;
        driver = std::make_unique<AutomationDriver>(*app);
        return true;
    }
    void Stop() {
        driver.reset();
        app.reset();
    }

    nlohmann::json Execute(const std::string& command) { return driver->Execute(command); }
    bool Shown(const std::string& name) {
        const nlohmann::json answer = driver->Execute("get " + name);
        return answer["ok"] == true && answer["shown"] == true;
    }
    // Steps until `name` is shown, at most `seconds` of game time.
    bool StepUntilShown(const std::string& name, float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            if (Shown(name)) return true;
            driver->Execute("step 0.25");
        }
        return Shown(name);
    }
    // The catalog arrives from a worker thread in real time, however fast game time runs.
    bool WaitForStart() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (Shown("Btn_Start")) return true;
            driver->Execute("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // From the title to the first customer's request.
    bool ToFirstOrder() {
        if (!WaitForStart()) return false;
        driver->Execute("tap Btn_Start");
        return StepUntilShown("Btn_OK", 20);
    }

    // The session's data folder, as a file manager would see it.
    const std::string& dir() const { return m_dir.path(); }

    std::unique_ptr<App> app;
    std::unique_ptr<AutomationDriver> driver;

private:
    unsigned m_seed;
    TempDir m_dir;
};

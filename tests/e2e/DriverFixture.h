// An in-process game driven through the automation driver, as the line protocol drives it:
// headless, a fresh data folder, a fixed seed.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/AutomationDriver.h"
#include "platform/Device.h"

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/daybrew-e2e-XXXXXX";
        m_dir = mkdtemp(pattern);
        Device::SetLanguageOverride("English");
        Launch();
    }
    // Starts the program on the fixture's data folder, as a new process would.
    void Launch() {
        Options options;
        options.headless = true;
        options.automation = true;
        options.dataDir = m_dir;
        options.seed = 7;
        app = std::make_unique<App>(options);
        std::string error;
        ASSERT_TRUE(app->Init(&error)) << error;
        driver = std::make_unique<AutomationDriver>(*app);
    }
    void Restart() {
        driver.reset();
        app.reset();
        Launch();
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        Device::SetLanguageOverride(std::nullopt);
        std::filesystem::remove_all(m_dir);
    }

    // Runs one command; a refused command fails the test with the driver's reason.
    nlohmann::json Run(const std::string& command) {
        nlohmann::json answer = driver->Execute(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump();
        return answer;
    }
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
    nlohmann::json State() { return driver->Execute("state"); }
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

    std::unique_ptr<App> app;
    std::unique_ptr<AutomationDriver> driver;

private:
    std::string m_dir;
};

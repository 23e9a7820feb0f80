// End-to-end tests on a game run in this process (see DriverSession), in English.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/Device.h"
#include "tests/support/DriverSession.h"

class DriverTest : public ::testing::Test {
protected:
    // The random source's seed for the run (a fixture of its own may pick another).
    explicit DriverTest(unsigned seed = 7) : session(seed) {}
    void SetUp() override {
        Device::SetLanguageOverride("English");
        Launch();
    }
    void TearDown() override {
        session.Stop();
        Device::SetLanguageOverride(std::nullopt);
    }
    void Launch() {
        std::string error;
        ASSERT_TRUE(session.Launch(&error)) << error;
    }
    // A new process on the same data folder.
    void Restart() {
        session.Stop();
        Launch();
    }

    // Runs one command; a refused command fails the test with the driver's reason.
    nlohmann::json Run(const std::string& command) {
        nlohmann::json answer = session.Execute(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump();
        return answer;
    }
    nlohmann::json Get(const std::string& name) { return session.Execute("get " + name); }
    bool Shown(const std::string& name) { return session.Shown(name); }
    bool StepUntilShown(const std::string& name, float seconds) {
        return session.StepUntilShown(name, seconds);
    }
    bool WaitForStart() { return session.WaitForStart(); }
    nlohmann::json State() { return session.Execute("state"); }

    DriverSession session;
};

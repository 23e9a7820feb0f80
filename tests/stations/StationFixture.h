// A small world for one station at a time: the shared containers, the screen manager's modal
// backdrop and the dispenser's drop target, with the station objects a test adds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Pointer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "tests/support/Frames.h"
#include "ui/UIMngr.h"

class StationTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameClock::Reset();
        world = std::make_unique<World>();
        GameMngr::g_Cup = std::make_unique<Cup>(5);
        GameMngr::g_Mixer = std::make_unique<Mixer>();
        GameMngr::g_CoffeMachine = std::make_unique<CoffeeMachine>();
        GameMngr::g_Dispenser = std::make_unique<Dispenser>();
        // The screen manager only for its backdrop: no frame is stepped, so its day never starts.
        ui = GameObject::Create("UIMngr")->AddComponent<UIMngr>();
        back = GameObject::Create("o_Back");
        back->SetActive(false);
        ui->o_Back = back;
    }
    void TearDown() override {
        world.reset();
        GameMngr::g_Cup.reset();
        GameMngr::g_Mixer.reset();
        GameMngr::g_CoffeMachine.reset();
        GameMngr::g_Dispenser.reset();
        GameClock::Reset();
    }

    // A drop target as the scene builds one: tag "Drop", a trigger area and an anchor child.
    Collider2D* Target(const std::string& name, Vec3 at, Vec3 anchor = {}) {
        GameObject* go = GameObject::Create(name);
        go->tag = "Drop";
        go->SetPosition(at);
        auto* area = go->AddComponent<Collider2D>();
        area->SetTrigger(true);
        GameObject::Create("Anchor", go)->SetLocalPosition(anchor);
        return area;
    }

    static PointerEvent Press() { return {}; }

    std::unique_ptr<World> world;
    UIMngr* ui = nullptr;
    GameObject* back = nullptr;
};

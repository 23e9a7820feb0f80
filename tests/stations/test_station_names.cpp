// The parts of scene names the station buttons read: a dispenser button's role and a coffee
// machine part's port. Names that lack the part, or carry something else there, are read
// safely.
#include <gtest/gtest.h>

#include <string>

#include "stations/CmBtnController.h"
#include "stations/DBtnController.h"

namespace {

struct RoleCase {
    std::string name, role;
};

TEST(DispenserButtonRole, IsTheSecondPartOfTheName) {
    for (const RoleCase& c :
         {RoleCase{"D_L", "L"}, RoleCase{"D_R", "R"}, RoleCase{"D_Drink", "Drink"},
          RoleCase{"D_Drink_2", "Drink"}, RoleCase{"D", ""}, RoleCase{"", ""}, RoleCase{"D_", ""}})
        EXPECT_EQ(DBtnController::Role(c.name), c.role) << c.name;
}

struct PortCase {
    std::string name;
    int part, port;
};

TEST(CoffeeMachinePort, IsReadFromItsPartAndIsOneOfTheTwoPorts) {
    for (const PortCase& c : {PortCase{"Btn_Coffee_0", 2, 0}, PortCase{"Btn_Coffee_1", 2, 1},
                              PortCase{"Cup_1", 1, 1}, PortCase{"Btn_Steam", 2, 0},
                              PortCase{"Btn_Coffee_", 2, 0}, PortCase{"Btn_Coffee_x", 2, 0},
                              PortCase{"Btn_Coffee_7", 2, 0}, PortCase{"Btn_Coffee_-1", 2, 0},
                              PortCase{"Btn_Coffee_99999999999", 2, 0}, PortCase{"Cup", 1, 0}})
        EXPECT_EQ(CmBtnController::PortOf(c.name, c.part), c.port) << c.name;
}

}  // namespace

/*
 * Pins down how ingredient records turn into the numeric codes that recipes and cups use. A record
 * is built from an enumerator and its position in its block, its status may change afterwards, and
 * ToCode combines kind, position and status into one code. The tests come at this from both sides:
 * from records to codes, and from codes back to their kind through KindOfCode. The codes 1 to 40
 * are split into consecutive blocks, so adding or moving a code shifts the expected numbers here.
 */
#include "data/Drink.h"
#include "data/Fruit.h"
#include "data/Ingredient.h"
#include "data/Ingredients.h"
#include "data/Powder.h"
#include "data/Syrup.h"
#include "data/Topping.h"

#include <gtest/gtest.h>
#include "tests/support/CaseNames.h"

#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<Ingredient>()>;

struct CodeCase {
    const char* what;
    // A factory and not a record, because gtest copies its parameters and a unique_ptr can't be
    // copied.
    Make make;
    IStatus status;
    Ingredients expected;
};

Make Ice() {
    return [] { return std::make_unique<Ingredient>(IType::ICE); };
}
Make FruitAt(int i) {
    // The same number serves as enumerator and as position, so these cases rely on the enumeration
    // counting up from 0 in block order.
    return [i] { return std::make_unique<Fruit>(static_cast<IFruit>(i), i, Color(1, 2, 3, 1)); };
}
Make SyrupAt(int i) {
    return [i] { return std::make_unique<Syrup>(static_cast<ISyrup>(i), i, Color()); };
}
Make PowderAt(int i) {
    return [i] { return std::make_unique<Powder>(static_cast<IPowder>(i), i, Color()); };
}
Make ToppingAt(int i) {
    return [i] { return std::make_unique<Topping>(static_cast<ITopping>(i), i); };
}
Make DrinkOf(IDrink d) {
    return [d] { return std::make_unique<Drink>(d); };
}

class RecordToCode : public testing::TestWithParam<CodeCase> {};

TEST_P(RecordToCode, GivesTheCupCode) {
    const CodeCase& c = GetParam();
    std::unique_ptr<Ingredient> record = c.make();
    // Set after construction, since the factories give no status; ToCode must therefore look at
    // the current status when it is called.
    record->status = c.status;
    EXPECT_EQ(record->ToCode(), c.expected) << c.what;
}

// Fruits take two codes each from 3 on, whole and then ground: blueberry at position 1 is 3 + 2 *
// 1 = 5, and ground it is 6. Syrups, powders and toppings take one code each. Steaming changes the
// code of milk alone; water and soda keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordToCode,
    testing::Values(
        CodeCase{"bare ice", Ice(), IStatus::NORMAL, Ingredients::ICE},
        CodeCase{"blended ice", Ice(), IStatus::GROUND, Ingredients::ICE_GROUND},
        CodeCase{"strawberry", FruitAt(0), IStatus::NORMAL, Ingredients::FRUIT_STRAWBERRY},
        CodeCase{"blueberry", FruitAt(1), IStatus::NORMAL, Ingredients::FRUIT_BLUEBERRY},
        CodeCase{"ground blueberry", FruitAt(1), IStatus::GROUND,
                 Ingredients::FRUIT_BLUEBERRY_GROUND},
        CodeCase{"ground mango", FruitAt(2), IStatus::GROUND, Ingredients::FRUIT_MANGO_GROUND},
        CodeCase{"banana", FruitAt(5), IStatus::NORMAL, Ingredients::FRUIT_BANANA},
        CodeCase{"ground banana", FruitAt(5), IStatus::GROUND, Ingredients::FRUIT_BANANA_GROUND},
        CodeCase{"sugar", SyrupAt(0), IStatus::NORMAL, Ingredients::SYRUP_SUGAR},
        CodeCase{"blue syrup", SyrupAt(6), IStatus::NORMAL, Ingredients::SYRUP_BLUE},
        CodeCase{"lemon powder", PowderAt(0), IStatus::NORMAL, Ingredients::POWDER_LEMON},
        CodeCase{"sweet potato powder", PowderAt(1), IStatus::NORMAL, Ingredients::POWDER_TOFEENUT},
        CodeCase{"yogurt powder", PowderAt(7), IStatus::NORMAL, Ingredients::POWDER_YOGURT},
        CodeCase{"whipped cream", ToppingAt(0), IStatus::NORMAL, Ingredients::TOPPING_WHIPPING},
        CodeCase{"jelly", ToppingAt(5), IStatus::NORMAL, Ingredients::TOPPING_JELLY},
        CodeCase{"water", DrinkOf(IDrink::WATER), IStatus::NORMAL, Ingredients::WATER},
        CodeCase{"steamed water", DrinkOf(IDrink::WATER), IStatus::STEAMED, Ingredients::WATER},
        CodeCase{"milk", DrinkOf(IDrink::MILK), IStatus::NORMAL, Ingredients::MILK},
        // Steamed milk has its own code after soda, not milk's code plus one.
        CodeCase{"steamed milk", DrinkOf(IDrink::MILK), IStatus::STEAMED,
                 Ingredients::MILK_STEAMED},
        CodeCase{"soda", DrinkOf(IDrink::SODA), IStatus::NORMAL, Ingredients::SODA},
        CodeCase{"steamed soda", DrinkOf(IDrink::SODA), IStatus::STEAMED, Ingredients::SODA}),
    CaseNames::By<&CodeCase::what>());

// Every position of every block, normal and ground where a ground form exists, lands on the
// named member of the code table: the enumerations and the table agree.
TEST(IngredientBlocks, EveryPositionMatchesTheCodeTable) {
    // Listed in position order, so the array index is the position passed to the constructor. The
    // same holds for the three arrays below.
    const Ingredients fruits[] = {Ingredients::FRUIT_STRAWBERRY, Ingredients::FRUIT_BLUEBERRY,
                                  Ingredients::FRUIT_MANGO,      Ingredients::FRUIT_KIWI,
                                  Ingredients::FRUIT_PEACH,      Ingredients::FRUIT_BANANA};
    for (int i = 0; i < 6; ++i) {
        Fruit fruit(static_cast<IFruit>(i), i, Color());
        EXPECT_EQ(fruit.ToCode(), fruits[i]);
        // The same record is changed in place, which shows that the code isn't fixed at
        // construction.
        fruit.status = IStatus::GROUND;
        EXPECT_EQ(ToInt(fruit.ToCode()), ToInt(fruits[i]) + 1);
    }
    const Ingredients syrups[] = {Ingredients::SYRUP_SUGAR,     Ingredients::SYRUP_VANILA,
                                  Ingredients::SYRUP_HAZELNUT,  Ingredients::SYRUP_CARAMEL,
                                  Ingredients::SYRUP_CHOCOLATE, Ingredients::SYRUP_ROSE,
                                  Ingredients::SYRUP_BLUE};
    // Syrups have no ground form, so each position is checked once; the powders and toppings below
    // are treated the same way.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Syrup(static_cast<ISyrup>(i), i, Color()).ToCode(), syrups[i]);
    const Ingredients powders[] = {Ingredients::POWDER_LEMON,      Ingredients::POWDER_TOFEENUT,
                                   Ingredients::POWDER_GREENGRAPE, Ingredients::POWDER_GRAPEFRUIT,
                                   Ingredients::POWDER_GREANTEA,   Ingredients::POWDER_MILKTEA,
                                   Ingredients::POWDER_CHOCO,      Ingredients::POWDER_YOGURT};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Powder(static_cast<IPowder>(i), i, Color()).ToCode(), powders[i]);
    const Ingredients toppings[] = {Ingredients::TOPPING_WHIPPING, Ingredients::TOPPING_AMOND,
                                    Ingredients::TOPPING_PEARL,    Ingredients::TOPPING_CHOCO,
                                    Ingredients::TOPPING_RAINBOW,  Ingredients::TOPPING_JELLY};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Topping(static_cast<ITopping>(i), i).ToCode(), toppings[i]);
}

TEST(IngredientRecords, ConstructorsSetKindStateAndId) {
    const Ingredient ice(IType::ICE);
    EXPECT_EQ(ice.type, IType::ICE);
    EXPECT_EQ(ice.status, IStatus::NORMAL);
    // Ice is told by its type and status, so its id stays 0, which is not a valid ingredient code.
    EXPECT_EQ(ice.id, 0);

    const Fruit kiwi(IFruit::KIWI, 3, Color(120, 200, 40, 1));
    EXPECT_EQ(kiwi.type, IType::FRUIT);
    // The id is the whole fruit's code, 3 + 2 * 3 = 9, while idx keeps the bare position.
    EXPECT_EQ(kiwi.id, 9);
    EXPECT_EQ(kiwi.idx, 3);
    EXPECT_EQ(kiwi.color, Color(120, 200, 40, 1));

    // The id is the first code of the block plus the position: 15 + 5 = 20 for this syrup, 22 + 5
    // = 27 for the powder and 35 + 2 = 37 for the topping.
    EXPECT_EQ(Syrup(ISyrup::ROSE, 5, Color()).id, 20);
    EXPECT_EQ(Syrup(ISyrup::ROSE, 5, Color()).type, IType::SYRUP);
    EXPECT_EQ(Powder(IPowder::MILKTEA, 5, Color()).id, 27);
    EXPECT_EQ(Powder(IPowder::MILKTEA, 5, Color()).type, IType::POWDER);
    EXPECT_EQ(Topping(ITopping::PEARL, 2).id, 37);
    EXPECT_EQ(Topping(ITopping::PEARL, 2).type, IType::TOPPING);

    // A drink is told by its `drink`, so it keeps no code of its own, and starts colourless.
    const Drink soda(IDrink::SODA);
    EXPECT_EQ(soda.type, IType::DRINK);
    EXPECT_EQ(soda.id, 0);
    EXPECT_EQ(soda.color, Color(0, 0, 0, 0));
}

TEST(IngredientRecords, FruitNamesItsWholeCodeEvenWhenGround) {
    // Mango sits at position 2, so its whole code is 3 + 2 * 2 = 7 and its ground code is 8.
    Fruit mango(IFruit::MANGO, 2, Color());
    EXPECT_EQ(mango.ToIngredients(), Ingredients::FRUIT_MANGO);
    EXPECT_EQ(ToInt(mango.ToIngredients()), mango.id);
    // The blender swaps the whole code for the ground one in the cost list from this value.
    mango.status = IStatus::GROUND;
    EXPECT_EQ(mango.ToIngredients(), Ingredients::FRUIT_MANGO);
    // The two calls part ways once the fruit is ground: ToIngredients still names the whole fruit,
    // while ToCode names what goes into the cup. Swapping one for the other would break the
    // replacement in the cost list.
    EXPECT_EQ(mango.ToCode(), Ingredients::FRUIT_MANGO_GROUND);
}

TEST(IngredientRecords, ToppingsAreEqualByPosition) {
    // Two separate objects compare equal, so equality doesn't depend on identity.
    EXPECT_TRUE(Topping(ITopping::CHOCO, 3).Equals(Topping(ITopping::CHOCO, 3)));
    EXPECT_FALSE(Topping(ITopping::CHOCO, 3).Equals(Topping(ITopping::RAINBOW, 4)));
}

TEST(IngredientRecords, RecordsWorkThroughTheBase) {
    // Containers keep records by their base; the code must still come from the derived kind.
    std::unique_ptr<Ingredient> record = std::make_unique<Drink>(IDrink::MILK);
    record->status = IStatus::STEAMED;
    // Milk is the telling choice here: its steamed code differs from its plain one, so a call that
    // missed the derived class would give another result.
    EXPECT_EQ(record->ToCode(), Ingredients::MILK_STEAMED);
}

struct KindCase {
    // Both ends are inclusive; a block of a single code, such as coffee, has the same number
    // twice.
    int first, last;
    IType kind;
};

TEST(IngredientKinds, EveryCodeBelongsToItsBlock) {
    // The blocks follow each other without gap or overlap from 1 to 40, so the loops below visit
    // each valid code once.
    const KindCase blocks[] = {{1, 2, IType::ICE},      {3, 14, IType::FRUIT},
                               {15, 21, IType::SYRUP},  {22, 29, IType::POWDER},
                               {30, 30, IType::COFFEE}, {31, 34, IType::DRINK},
                               {35, 40, IType::TOPPING}};
    for (const KindCase& block : blocks)
        for (int code = block.first; code <= block.last; ++code)
            EXPECT_EQ(KindOfCode(static_cast<Ingredients>(code)), block.kind) << code;
    // Both edges are tested from inside and outside: 0 is what records without a code carry as id,
    // and 41 is the first number past the toppings.
    EXPECT_FALSE(IsIngredientCode(0));
    EXPECT_TRUE(IsIngredientCode(1));
    EXPECT_TRUE(IsIngredientCode(40));
    EXPECT_FALSE(IsIngredientCode(41));
}

}  // namespace

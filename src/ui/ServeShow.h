// The serve as the player sees it: the cup they made, closed with its lid (a straw in an iced
// drink), is set down, slides along the counter to the customer and is taken, inside the quiet
// moment before the customer answers; a perfect drink then sparkles, and a medal it earned shows
// its banner. Game time only: the grading, the reaction and the stamp keep their own order and
// waits.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Ingredients.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "service/Grade.h"

class Celebration;
class GameObject;
class Image;
class Sprite;

class ServeShow : public Behaviour {
public:
    // What a serve shows once the cup is graded.
    struct Served {
        std::vector<Ingredients> units;  // the cup as it was served
        int capacity = 0;                // the units that cup held
        bool iced = false;
        bool gold = false;  // the completed café's look
        std::optional<Grade> grade;
        int medal = -1;     // the medal stage the serve reached (0 bronze .. 2 gold for sale)
        std::string drink;  // the drink's name, for the banner
    };

    // --- wired by the scene builder ---
    Ref<GameObject> o_Cup;  // the served cup, hidden between serves
    Ref<Image> o_Drink;
    Ref<Celebration> celebration;
    // The picture of the served cup, closed for the trip.
    std::function<std::shared_ptr<Sprite>(const Served&)> drawDrink;
    // In the lobby's canvas units: where the cup is set down, where it stops in front of the
    // customer, and where it ends in the customer's hands.
    Vec2 setDownAt{}, handOverAt{}, takenAt{};

    // Seconds after the serve: the cup stands on the counter, slides, the customer takes it. All
    // of it ends before the customer's reaction at kReactionAt; the stamp follows at kStampAt.
    static constexpr float kSetDownSeconds = 0.35f, kSlideSeconds = 0.8f, kTakeSeconds = 0.45f;
    static constexpr float kReactionAt = 2.f, kStampAt = 3.5f;

    void Play(Served served);

private:
    static constexpr const char* kRoutine = "ServeShow";
    Routine PlayCo(Served served);
};

// The game's sound effects, one function each. Every one is deterministic: the same build
// writes the same bytes.
#pragma once

#include "Signal.h"

namespace Effects {

constexpr int kRate = 44100;

Signal Click1();         // picking something up: a crisp plastic click
Signal Open();           // the fridge door: gasket pop, rush of air, bottles in the door
Signal Mixer();          // the blender: motor spin-up, whine, crushed ice, spin-down
Signal IceFall();        // ice cubes tumbling out of the scoop
Signal Syrup();          // a syrup pump: squelchy push and a dollop landing
Signal CoffeeMachine();  // espresso: vibration pump hum, gurgle, the stream into the cup
Signal Beep();           // a machine button
Signal Soda();           // the dispenser: fizz crackle over a poured stream
Signal Pour();           // liquid poured into the cup
Signal Steam();          // the steam wand's hiss
Signal Powder();         // a spoon of powder shaken out
Signal Move();           // stepping between places: a whoosh
Signal Pop3();           // a topping sprinkled: a light pop
Signal Click2();         // a settlement line appearing: a wooden tick
Signal Error();          // a refused action: a low double buzz
Signal Purchase();       // coins: a two-note chime
Signal Cmm();            // an interface button: a soft tap
Signal Add();            // fruit into the cup: a soft plop
Signal Drink();          // a thick drink poured from the blender jug
Signal Whoop();          // a customer leaving: a rising whistle
Signal Stamp();          // the grade stamp: a rubber thud on paper
Signal DingDong();       // a new customer: the door chime
Signal TimeOver();       // the time-out alarm
Signal Serve();          // the served cup set down and slid to the customer
Signal Sparkle();        // a perfect drink: a twinkling run of bells
Signal Medal();          // a medal earned or bought: a bright chord
Signal Fanfare();        // the finished café: a short brass-like fanfare
Signal Busy();           // a press a busy station ignores: two soft, muted knocks

}  // namespace Effects

// The game scene, built in code: the café lobby with its customer, the five places of the work
// area, the heads-up display, the panels over them (tutorial, settlement, shop, menu book) and
// the templates the managers copy. Every layout number of the scene lives in these files.
#pragma once

#include <memory>
#include <vector>

class GameMngr;
class GameObject;
class Sprite;
class UIMngr;
class World;

// The whole scene: managers first, then the objects they are wired to.
void BuildGameSceneContent(World& world);
// "Prefabs/Stamp", "Prefabs/StartDay", "Prefabs/Timer", "Prefabs/TimeR" and "Prefabs/Charge".
void RegisterGameSceneTemplates(World& world);
// "Prefabs/Fruit_0" to "Prefabs/Fruit_5", "Prefabs/Ices", "Prefabs/Ani_Pour" and
// "Prefabs/Ani_Flow".
void RegisterStationTemplates(World& world);

// "Prefabs/Syrup" and "Prefabs/Powder", the rows' templates.
void RegisterStationRowTemplates(World& world);
// "Prefabs/Topping" and the sprinkled pieces "Prefabs/t_0" to "Prefabs/t_5".
void RegisterToppingTemplates(World& world);
// The powder jars' title tags, by IPowder position.
std::vector<std::shared_ptr<Sprite>> PowderTitles();

// The parts, one file each.
// "P_Order": the back wall, the customer, the counter, the decorations and the speech bubble.
void BuildGameLobby(GameObject* canvas, GameMngr& game, UIMngr& ui);
// "HUD" (day, money, gauges, buttons) and "P_Cooking" (place title, dots, moves, serve, order
// ticket, notices).
void BuildGameHud(GameObject* canvas, GameMngr& game, UIMngr& ui);
// "Game" with "P_Making" (the five places, the serving cup and its drop target) and the
// kitchen wall behind it.
void BuildGameWorkArea(GameMngr& game, UIMngr& ui);
// "Guide": the pointing hand of the guided first order, its ring, hint and skip button.
void BuildFirstOrderGuide(GameObject* canvas);
// The modal backdrop, the menu book, the tutorial, the settlement holder and its next button,
// the shop, the settings panel, the popups and the fade, in drawing order.
void BuildGameOverlays(GameObject* canvas, GameMngr& game, UIMngr& ui);
// "MenuBook" with its manager, four category lists and the entry template; `drinks` holds one
// picture per catalog drink in catalog order.
GameObject* BuildMenuBook(GameObject* canvas, const std::vector<std::shared_ptr<Sprite>>& drinks);
// "Upgrade" with its controller, four tabbed lists and the templates of its entries.
GameObject* BuildShop(GameObject* canvas, const std::vector<std::shared_ptr<Sprite>>& drinks);

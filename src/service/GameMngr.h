// The game scene's controller: the shared drink containers, the catalog maps, the save, the day
// (cup, stations, extras odds, four orders), the rules for leaving a place, pause and resume.
// Its order routines and grading live in GameMngrOrders.cpp and GameMngrGrading.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/CatalogMap.h"
#include "data/CmmUtil.h"
#include "data/Coffee.h"
#include "data/Ingredient2.h"
#include "data/Ingredients.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "service/CoffeeMachine.h"
#include "service/Cup.h"
#include "service/Dispenser.h"
#include "service/Grade.h"
#include "service/GradeReason.h"
#include "service/Mixer.h"
#include "service/Order.h"

class GameObject;
class Powder;
class SaveData;
class Sprite;
class TextLabel;
class Topping;

class GameMngr : public Behaviour {
public:
    static constexpr std::int32_t MAX_ORDER = 4;

    static GameMngr* Instance() { return instance; }

    // --- shared state ---
    static inline std::unique_ptr<Cup> g_Cup;
    static inline std::unique_ptr<Mixer> g_Mixer;
    static inline std::unique_ptr<CoffeeMachine> g_CoffeMachine;
    static inline std::unique_ptr<Dispenser> g_Dispenser;
    // Menu items by number and ingredients by code, both in document order.
    static CatalogMap<std::int32_t, Coffee> g_Menu;
    static CatalogMap<std::int32_t, Ingredient2> g_Ingredient;

    // --- wired by the scene builder ---
    Ref<GameObject> o_Cup;           // the serving cup (CupController)
    Ref<GameObject> o_Customer;      // the customer picture (SpriteRenderer or Image)
    Ref<GameObject> o_Conversation;  // the speech bubble; its first child holds the text
    Ref<GameObject> o_BtnWrap;       // the order buttons, with a child "Btn_NO"
    Ref<TextLabel> txtMenu;
    Ref<TextLabel> txtMenuAdded;
    std::string p_Stamp = "Prefabs/Stamp";
    Ref<GameObject> o_Mixer, o_MixerDrop, o_Frige, o_CmSteam, o_CmPort, o_Tuto_P;
    Ref<GameObject> o_DropSteam, o_DropDispenser, o_DropCup;
    Ref<GameObject> o_Sprinkles;  // holds the sprinkles still falling
    // Templates of the station rows (registered by the scene); a missing one gives plain objects.
    std::string p_Syrup = "Prefabs/Syrup";
    std::string p_Powder = "Prefabs/Powder";
    std::string p_Topping = "Prefabs/Topping";
    std::string p_Ani_Pour = "Prefabs/Ani_Pour";  // a stream poured into the serving cup
    std::string p_Ani_Flow = "Prefabs/Ani_Flow";  // the dispenser's and the extraction's stream
    // Water, milk and soda (by IDrink number), then coffee.
    std::vector<Color> drinkColors;
    std::vector<std::shared_ptr<Sprite>> powderTits;  // a jar's title, by IPowder position
    std::vector<std::shared_ptr<Sprite>> customers;   // pictures under "customer"
    // The face a customer makes at the grade of the served drink, and each customer's pictures
    // of them (by the index into customers; fewer or none leaves the usual face).
    enum class Reaction { Happy, Plain, Unhappy };
    using Reactions = std::array<std::shared_ptr<Sprite>, 3>;
    std::vector<Reactions> reactions;
    // Happy at S and A, plain at B and C, unhappy at D.
    static Reaction ReactionTo(Grade grade);
    // How many customer pictures an order draws among.
    static constexpr int kCustomerPictures = 30;
    // Codes never asked for as extras: ground forms and the dispenser's drinks.
    static constexpr int kExcludedExtras[] = {2, 4, 6, 8, 10, 12, 14, 31, 32, 33, 34};

    // --- state ---
    std::vector<Ingredients> ingrList;  // the ingredient-cost list of the current order
    std::int32_t orderCnt = 0;
    bool isDoing = false;
    std::shared_ptr<Powder> curSpkPowder;
    std::shared_ptr<Topping> curSpkTopping;
    Order g_Order;
    std::int32_t totalIngrPrice = 0;
    float totalRevenue = 0;
    std::int32_t turnIngrPrice = 0;
    float turnRevenue = 0;
    SaveData* data = nullptr;
    std::map<int, double> addedWeights;
    std::vector<int> excludeIngrList;
    bool isCorunning = false;
    bool isTimeOut = false;
    std::optional<Grade> lastGrade;  // the grade of the last served drink (for the driver)
    // What made the last grade, for the line under its stamp.
    std::optional<GradeReason> lastReason;
    // The day's served orders in serving order, for the settlement's lines.
    struct ServedOrder {
        Grade grade = Grade::D;
        float revenue = 0;
    };
    std::vector<ServedOrder> servedToday;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void StartDay();
    void InitDay();
    void DayEnd();
    bool CheckMove(int curIdx);
    // Whether place `curIdx` may be left now, with nothing changed (the arrows show it).
    bool CanLeave(int curIdx) const;
    void PauseGame();
    void ResumeGame();
    void ClearSaveData();

    // Odds of the number of extras an order carries, by the number of owned ingredients.
    static std::map<int, double> AddedWeightsFor(std::size_t owned);
    void SetAddedWeights();
    // `weights` with every count that does not fit in `room` units at weight 0: still in the
    // draw, so the draw takes as many random numbers as before and, wherever the count the whole
    // table draws fits, draws that same count; the counts that fit keep their odds among
    // themselves.
    static std::map<int, double> AddedWeightsWithin(const std::map<int, double>& weights, int room);
    // The units a cup made for `save`'s cup-size tool holds: 5, 7 or 10.
    static int CupCapacityFor(const SaveData& save);

    // Orders.
    // What the customer says about the order just chosen.
    struct OrderText {
        std::string title;      // the item's name, with the iced word when it matters
        std::string request;    // the whole speech
        std::string addedList;  // "+ name" per extra, one a line
    };
    // Chooses the next order into g_Order (weighted item, hot or iced, extras) and words it.
    OrderText ChooseOrder();
    void InitOrder();
    Routine WaitOrder();
    Routine InitOrderCo(bool isReject);
    void RejectOrder();

    // The day in progress (GameMngrDay.cpp). At the day's start: goes on from the stored day
    // when it is today's and checks out (true), or begins a new one (a damaged or foreign record
    // is ignored and the player told).
    bool ResumeDay();
    // After a serve: the order, its grade and its takings join the day's record, which goes into
    // the store with the serve's save (or InitOrder's, when the serve saved nothing).
    void KeepServed(Grade grade);
    // The order generator stands where the next order's draws begin.
    void KeepGenerator(const CmmUtil::SourcePosition& next);

    // Grading.
    void Finish();
    Routine ShowResult(std::optional<Grade> grade);
    Routine DayEndCo();
    // The line under the last grade's stamp: what made the grade.
    std::string GradeLine() const;
    // An order's takings as the stamp and the settlement show them: "+1,234", "0", "-50".
    static std::string TakingsText(float revenue);

    // Station set-up built from the save (the stations fill their behaviour in).
    void SetSyrups();
    void SetPowders();
    void SetToppings();

    // Builds both maps from the text the title fetched (DataReader::fbData), or from the bundled
    // catalog when nothing was fetched or the fetched text fails its checks. False, with both
    // maps left empty, when no catalog passes: the game must not start then.
    [[nodiscard]] static bool SetDatas();
    [[nodiscard]] static bool SetDatas(const std::optional<std::string>& fetched);
    // Replaces both maps with `catalog`'s records, in document order.
    static void SetDatas(const Catalog& catalog);

private:
    // The steps of Init that read scene objects; the builder wires them after Awake, so Start
    // applies them once they are there.
    void ApplySceneLinks();
    // The customer picture for this order (pictures may be fewer than a full set).
    void ShowCustomer();
    // The current customer's face for the grade.
    void ShowReaction(Grade grade);
    void ShowGradeLine(GameObject* stamp) const;
    // The label of the speech bubble (its first child), looked up afresh after every wait.
    TextLabel* SpeechText() const;

    static inline GameMngr* instance = nullptr;
    bool m_sceneLinked = false;
    // The save's weight keys that the catalog can make, in the save's order.
    std::vector<std::pair<std::int32_t, double>> OrderableWeights();

    bool m_toldFewCustomers = false;
    bool m_toldUnorderable = false;
    // The customer's local y at the counter, taken at the first arrival.
    std::optional<float> m_customerStandY;
    std::size_t m_customerPicture = 0;  // the index into customers of this order's customer
};

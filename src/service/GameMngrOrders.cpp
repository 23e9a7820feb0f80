// The customers of a day: preparing for the next order, a customer's arrival and request, the
// departure that calls the next one, and turning an order away.
#include <algorithm>
#include <string>

#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "data/DayInProgress.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "ui/LangMngr.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

// Language keys of the request.
constexpr int kIcedWordKey = 318;
constexpr int kRequestKey = 319;
constexpr int kExtrasKey = 425;

// The free choice is whatever the player makes; extras would mean nothing.
constexpr std::int32_t kFreeChoiceNo = 1010;

// Owning every decoration lets the player turn orders away.
constexpr std::size_t kDecorationsForReject = 17;

// The customer walks in from below the counter and out again; out goes 5 units further, out of
// sight. Each arrival ends at the height the first one reached, so the picture never sinks.
constexpr float kCustomerIn = 950.f;
constexpr float kCustomerOut = -955.f;
// World x of the speech bubble beside the customer, and off screen to the right.
constexpr float kBubbleIn = 3.f;
constexpr float kBubbleOut = 17.f;

constexpr std::int32_t kRejectFee = 100;

}  // namespace

TextLabel* GameMngr::SpeechText() const {
    GameObject* bubble = o_Conversation.Get();
    GameObject* first = bubble ? bubble->child(0) : nullptr;
    return first ? first->GetComponent<TextLabel>() : nullptr;
}

void GameMngr::InitOrder() {
    // The serve just graded is in the store before anything else happens, if its own save did
    // not take it there.
    if (DayInProgress::Unsaved()) DataReader::Save();

    // 1. An empty cup and cost list.
    if (g_Cup) g_Cup->Clear();
    ingrList.clear();

    // 2. The order's values.
    turnIngrPrice = 0;
    turnRevenue = 0;
    isTimeOut = false;

    // 3. The reject button, once every decoration is owned; it stays for the scene.
    if (data && data->decoList.size() > kDecorationsForReject && o_BtnWrap)
        if (GameObject* reject = o_BtnWrap->Find("Btn_NO")) reject->SetActive(true);

    // 4. Every place is new again for this order.
    if (UIMngr* ui = UIMngr::Instance()) ui->checkStep = {};
}

namespace {

// The customer is a sprite in some scenes and a widget image in others.
void SetPicture(GameObject* customer, const std::shared_ptr<Sprite>& picture) {
    if (auto* sprite = customer->GetComponent<SpriteRenderer>()) sprite->sprite = picture;
    if (auto* image = customer->GetComponent<Image>()) image->sprite = picture;
}

}  // namespace

void GameMngr::ShowCustomer() {
    // Drawn even without pictures, so a seeded run draws the same orders either way.
    const int pick = CmmUtil::GetRandNum(kCustomerPictures - 1);
    GameObject* customer = o_Customer.Get();
    if (customers.size() < static_cast<std::size_t>(kCustomerPictures) && !m_toldFewCustomers) {
        m_toldFewCustomers = true;
        Log::Warning("GameMngr: " + std::to_string(customers.size()) + " customer pictures of " +
                     std::to_string(kCustomerPictures) + "; orders reuse what there is");
    }
    if (!customer || customers.empty()) return;
    m_customerPicture = static_cast<std::size_t>(pick) % customers.size();
    SetPicture(customer, customers[m_customerPicture]);
}

void GameMngr::ShowReaction(Grade grade) {
    GameObject* customer = o_Customer.Get();
    if (!customer || m_customerPicture >= reactions.size()) return;
    const std::shared_ptr<Sprite>& face =
        reactions[m_customerPicture][static_cast<std::size_t>(ReactionTo(grade))];
    if (face) SetPicture(customer, face);
}

std::vector<std::pair<std::int32_t, double>> GameMngr::OrderableWeights() {
    // Only what the catalog can make is ordered: an owned item the catalog lacks, or the iced
    // form of an item that has no iced recipe, is left out of the draw (and kept in the save).
    std::vector<std::pair<std::int32_t, double>> weights;
    std::string skipped;
    for (const auto& [key, weight] : data->weightDic) {
        const bool iced = CmmUtil::GetDigit(key, 2) == 1;
        const Coffee* item = g_Menu.Find(iced ? key - SaveData::kIcedOffset : key);
        if (item && (!iced || item->HasIce()))
            weights.emplace_back(key, weight);
        else
            skipped += (skipped.empty() ? "" : ", ") + std::to_string(key);
    }
    if (!skipped.empty() && !m_toldUnorderable) {
        m_toldUnorderable = true;
        Log::Warning("GameMngr: the catalog cannot make the saved weight keys " + skipped +
                     "; they are not ordered and stay in the save");
    }
    return weights;
}

GameMngr::OrderText GameMngr::ChooseOrder() {
    OrderText text;
    if (!data) data = &DataReader::GetData();

    // 1-2. A weight key; a hundreds digit of 1 names the iced form.
    const int number = CmmUtil::GetWeightedRandom(OrderableWeights());
    const bool icedKey = CmmUtil::GetDigit(number, 2) == 1;
    std::int32_t no = icedKey ? number - SaveData::kIcedOffset : number;
    const Coffee* item = g_Menu.Find(no);
    if (!item) {
        // Only a catalog that lost an owned item gets here; serve something the player owns.
        Log::Error("GameMngr: weight key " + std::to_string(number) + " has no menu item");
        for (std::int32_t owned : data->coffeeList)
            if ((item = g_Menu.Find(owned))) break;
        if (!item) return text;
        no = item->no;
    }

    // 3. The item, hot or iced.
    g_Order.coffee = *item;
    g_Order.isIce = icedKey || !item->HasHot();

    // 4. The drawn key rests; every other key grows.
    if (double* weight = data->weightDic.Find(number)) *weight = 0;
    data->SetWeightDic(number, g_Menu);

    // 5-6. The extras, only as many as the day's cup holds beside the recipe: an order no cup
    // can hold could never be made right.
    std::string sentence;
    if (no != kFreeChoiceNo) {
        const auto& recipe = g_Order.isIce ? item->listIce : item->listHot;
        const int cup = g_Cup ? g_Cup->capacity : CupCapacityFor(*data);
        const int room = cup - static_cast<int>(recipe.size());
        const int count = CmmUtil::GetWeightedRandom(AddedWeightsWithin(addedWeights, room));
        if (count >= 1) {
            std::vector<int> candidates;
            for (std::int32_t code : data->ingrList)
                if (std::find(excludeIngrList.begin(), excludeIngrList.end(), code) ==
                    excludeIngrList.end())
                    candidates.push_back(code);
            const std::vector<int> picks = CmmUtil::SelectRandIndexes(count, candidates);
            for (std::size_t i = 0; i < picks.size(); ++i) {
                g_Order.added.push_back(static_cast<Ingredients>(picks[i]));
                const Ingredient2* ingr = g_Ingredient.Find(picks[i]);
                const std::string name = ingr ? LangMngr::Get(ingr->key) : std::to_string(picks[i]);
                // Line feeds only between the lines: a last one would take a line of the
                // ticket for nothing.
                if (i > 0) text.addedList += "\n";
                text.addedList += "+ " + name;
                sentence += name;
                if (i + 1 < picks.size()) sentence += ", ";
            }
            sentence += LangMngr::Get(kExtrasKey);
        }
    }

    // 7. The title; the iced word only where the item is also made hot.
    text.title = LangMngr::Get(item->key);
    if (g_Order.isIce && item->HasHot())
        text.title = LangMngr::Get(kIcedWordKey) + " " + text.title;

    // 8. The speech.
    text.request = text.title + LangMngr::Get(kRequestKey) + "\n" + sentence;
    return text;
}

Routine GameMngr::WaitOrder() {
    // 1. A new customer, silent, with the buttons away.
    g_Order = Order();
    ShowCustomer();
    if (TextLabel* speech = SpeechText()) speech->SetText("");
    if (o_BtnWrap) o_BtnWrap->SetActive(false);
    co_await Wait(1.f);

    // 2. The bell, and the customer steps up.
    SoundMngr::Play(Sound::DINGDONG);
    if (GameObject* customer = o_Customer.Get()) {
        if (!m_customerStandY) m_customerStandY = customer->localPosition().y + kCustomerIn;
        Tweens::MoveLocalY(customer, *m_customerStandY, 1.f).SetEase(Ease::InOutExpo);
    }
    co_await Wait(0.5f);

    // 3. The speech bubble comes in.
    if (GameObject* bubble = o_Conversation.Get())
        Tweens::MoveX(bubble, kBubbleIn, 1.f).SetEase(Ease::InOutQuint);
    co_await Wait(1.f);

    // 4. The order, said.
    if (txtMenuAdded) txtMenuAdded->SetText("");
    const OrderText text = ChooseOrder();
    if (txtMenuAdded) txtMenuAdded->SetText(text.addedList);
    if (TextLabel* speech = SpeechText()) Tweens::TypeText(speech, text.request, 1.f);
    if (txtMenu) txtMenu->SetText(text.title);
    co_await Wait(1.f);

    // 5. Accept or reject.
    if (o_BtnWrap) o_BtnWrap->SetActive(true);
}

Routine GameMngr::InitOrderCo(bool isReject) {
    // 1. A rejected customer leaves at once; a served one takes a moment.
    isCorunning = true;
    if (!isReject) co_await Wait(1.f);

    // 2. Away from the counter.
    SoundMngr::Play(Sound::WHOOP);
    if (GameObject* customer = o_Customer.Get())
        Tweens::MoveLocalY(customer, kCustomerOut, 1.f).SetRelative().SetEase(Ease::InOutExpo);
    co_await Wait(0.5f);

    // 3. The bubble goes.
    if (GameObject* bubble = o_Conversation.Get())
        Tweens::MoveX(bubble, kBubbleOut, 1.f).SetEase(Ease::InOutQuint);
    co_await Wait(1.5f);

    // 4. The next customer, while the day has orders left; the result routine ends the day.
    isCorunning = false;
    if (orderCnt <= MAX_ORDER - 1) StartRoutine("WaitOrder", WaitOrder());
}

void GameMngr::RejectOrder() {
    // 1. One departure at a time. The order buttons go at once, so the order that is being
    // turned away cannot be taken as well while the customer walks off.
    if (isCorunning) return;
    if (o_BtnWrap) o_BtnWrap->SetActive(false);

    // 2. The fee, which may take the money below zero (but not past the 32-bit range).
    if (!data) data = &DataReader::GetData();
    data->money = CmmUtil::AddClamped(data->money, -kRejectFee);
    KeepGenerator(CmmUtil::Position());
    DataReader::Save();
    SoundMngr::Play(Sound::PURCHASE);
    if (UIMngr* ui = UIMngr::Instance()) ui->SetMoney();

    // 3. The next customer; the day's count stays.
    StartRoutine("InitOrderCo", InitOrderCo(true));
}

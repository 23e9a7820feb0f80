// Serving: the grade and the pay of the cup, the customer's reaction and stamp, and the end of
// the day after its last order.
#include <cmath>
#include <string>

#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "service/Grading.h"
#include "ui/LangMngr.h"
#include "ui/MenuMngr.h"
#include "ui/ServeTally.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

// The reactions: three texts per grade from this key on.
constexpr int kReactionKey = 405;

// The stamp stays on the bubble this long.
constexpr float kStampLife = 4.f;

// The words of the line under the stamp.
constexpr int kMissingKey = 720, kExtraKey = 721, kLateKey = 722, kPerfectKey = 723,
              kEmptyKey = 724;

GradeReason::Words ReasonWords() {
    GradeReason::Words words;
    words.missing = LangMngr::Get(kMissingKey);
    words.extra = LangMngr::Get(kExtraKey);
    words.late = LangMngr::Get(kLateKey);
    words.perfect = LangMngr::Get(kPerfectKey);
    words.empty = LangMngr::Get(kEmptyKey);
    words.name = [](Ingredients unit) {
        const Ingredient2* ingr = GameMngr::g_Ingredient.Find(ToInt(unit));
        return ingr ? ingr->GetName() : std::to_string(ToInt(unit));
    };
    return words;
}

void SetLabel(GameObject* stamp, const char* path, const std::string& text) {
    GameObject* go = stamp->Find(path);
    if (auto* label = go ? go->GetComponent<TextLabel>() : nullptr) label->SetText(text);
}

}  // namespace

void GameMngr::Finish() {
    if (!data) data = &DataReader::GetData();

    // 1. One more order done today.
    orderCnt += 1;

    // 2-4. The cup against the order: the grade.
    const Coffee* item = g_Menu.Find(g_Order.coffee.no);
    if (!item)
        Log::Error("GameMngr: the served item " + std::to_string(g_Order.coffee.no) +
                   " is not in the menu");
    const std::int32_t no = item ? item->no : g_Order.coffee.no;
    std::int32_t* count = data->cntDic.Find(no);
    Grading::Input input;
    input.coffee = item;
    input.isIce = g_Order.isIce;
    input.added = g_Order.added;
    if (g_Cup) input.cup = g_Cup->list;
    input.used = ingrList;
    input.isTimeOut = isTimeOut;
    input.count = count ? *count : 0;
    const Grading::Result result = Grading::Evaluate(input, g_Ingredient);

    // 5-8. Cost, revenue, and the fifth more of a completed item.
    turnIngrPrice = CmmUtil::AddClamped(turnIngrPrice, result.ingrPrice);
    turnRevenue = result.revenue;

    // 9. The day's totals.
    totalIngrPrice = CmmUtil::AddClamped(totalIngrPrice, turnIngrPrice);
    totalRevenue += turnRevenue;

    // 10. The customer reacts. The first order of a day (InitDay set the count to 0) starts
    // the day's list of served orders afresh.
    lastGrade = result.grade;
    lastReason = GradeReason::Of(result, no, isTimeOut, static_cast<int>(input.cup.size()));
    if (orderCnt == 1) servedToday.clear();
    servedToday.push_back({result.grade, turnRevenue});
    ServeTally::Add(no, result.grade == Grade::S);
    KeepServed(result.grade);
    StartRoutine("ShowResult", ShowResult(result.grade));

    // 11. A perfect serve counts towards the medals, up to the gold one.
    if (result.counts && count) {
        *count += 1;
        DataReader::Save();
        if (MenuMngr* book = MenuMngr::Instance()) book->UpdateGage(no);
    }

    // 12. Ready for the next customer.
    InitOrder();
}

GameMngr::Reaction GameMngr::ReactionTo(Grade grade) {
    switch (grade) {
        case Grade::S:
        case Grade::A:
            return Reaction::Happy;
        case Grade::B:
        case Grade::C:
            return Reaction::Plain;
        case Grade::D:
            break;
    }
    return Reaction::Unhappy;
}

Routine GameMngr::ShowResult(std::optional<Grade> grade) {
    // 1. The bubble falls silent.
    if (TextLabel* speech = SpeechText()) speech->SetText("");
    if (GameObject* bubble = o_Conversation.Get())
        if (GameObject* buttons = bubble->Find("_BtnWrap")) buttons->SetActive(false);
    co_await Wait(2.f);

    // 2. The reaction.
    const int g = static_cast<int>(grade.value_or(Grade::D));
    const int key = kReactionKey + 3 * g + CmmUtil::GetRandNum(2);
    if (TextLabel* speech = SpeechText()) Tweens::TypeText(speech, LangMngr::Get(key), 1.f);
    ShowReaction(static_cast<Grade>(g));
    co_await Wait(1.5f);

    // 3. The grade stamp.
    if (GameObject* bubble = o_Conversation.Get()) {
        if (GameObject* stamp = World::Current()->Instantiate(p_Stamp, bubble)) {
            SoundMngr::Play(Sound::STAMP);
            if (GameObject* letter = stamp->child(0))
                if (auto* label = letter->GetComponent<TextLabel>())
                    label->SetText(GradeLetter(static_cast<Grade>(g)));
            ShowGradeLine(stamp);
            Destroy(stamp, kStampLife);
        } else {
            Log::Warning("GameMngr: no stamp template \"" + p_Stamp + "\"");
        }
    }
    co_await Wait(1.5f);

    // 4. The customer leaves; the next one comes while the day has orders left.
    StartRoutine("InitOrderCo", InitOrderCo(false));
    co_await Wait(1.5f);

    // 5. After the last order, the day ends.
    if (orderCnt >= MAX_ORDER) DayEnd();
}

std::string GameMngr::GradeLine() const {
    return lastReason ? lastReason->Line(ReasonWords()) : std::string();
}

std::string GameMngr::TakingsText(float revenue) {
    const double r = std::isfinite(revenue) ? std::trunc(static_cast<double>(revenue)) : 0.0;
    const auto whole = static_cast<long long>(r);
    return (whole > 0 ? "+" : "") + UIMngr::FormatMoney(whole);
}

void GameMngr::ShowGradeLine(GameObject* stamp) const {
    // The stamp's "Line" holds why the grade, and the order's takings beside a coin.
    SetLabel(stamp, "Line/Reason", GradeLine());
    SetLabel(stamp, "Line/Takings/Value",
             TakingsText(servedToday.empty() ? 0.f : servedToday.back().revenue));
}

Routine GameMngr::DayEndCo() {
    co_await Wait(1.f);
    // The fade and the settlement run side by side from the same frame.
    if (UIMngr* ui = UIMngr::Instance()) {
        ui->FadeInOut(nullptr);
        ui->ShowCharge();
    }
}

// The games area: a strip of level cards, one page per level, that the finger drags, with the
// previous and next buttons at the sides, a dot per page below and the level statistics button
// at the top right.
#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/menu_areas.h"
#include "game/scenes/widgets.h"

namespace game {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapeKind;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr Vec2 kCardSize{980, 600};
constexpr float kTitleBand = 150;     // above the strip: the game's name
constexpr float kIndicatorBand = 70;  // below it: the page dots
constexpr float kCoinSize = 84;

// A coin as the level draws it: a gold disc with a ring.
void CoinFace(RectTransform& icon) {
    Decoration(icon, kCoin, ShapeKind::Circle);
    Decoration(Stretched(icon.gameObject(), "Ring", kCoinSize * 0.12f), kGold, ShapeKind::Circle);
    Decoration(Stretched(icon.gameObject(), "Face", kCoinSize * 0.2f), kCoin, ShapeKind::Circle);
}

// One level's card on page `index` of the strip.
void Card(GameObject& strip, int index, GamesArea& out) {
    RectTransform& page = RectTransform::Create(strip, fmt::format("Page {}", index + 1));
    const float i = static_cast<float>(index);
    page.setAnchors({i, 0}, {i + 1, 1});
    page.setSizeDelta({0, 0});
    RectTransform& card = Rect(page.gameObject(), "Level Card", {0.5f, 0.5f}, {0, 0}, kCardSize);
    Decoration(card, kPanelEdge);
    Decoration(Stretched(card.gameObject(), "Face", 6), kPanel);
    GameObject& c = card.gameObject();

    Label(Rect(c, "Level Number", {0.5f, 1}, {0, -40}, {900, 50}),
          fmt::format("Level {}", index + 1), 34, kSoftWhite, TextAnchor::MiddleCenter);
    out.cards.levelNames.push_back(&Label(Rect(c, "Level Name", {0.5f, 1}, {0, -80}, {900, 100}),
                                          "", 72, kWhite, TextAnchor::MiddleCenter, true));

    RectTransform& bar = Rect(c, "Best Progress", {0.5f, 1}, {0, -230}, {760, 60});
    out.cards.fillImage.push_back(ProgressBar(bar, kGold, 6).fill);
    out.cards.percentageTexts.push_back(&Label(Stretched(bar.gameObject(), "Percentage"), "0%", 40,
                                               kWhite, TextAnchor::MiddleCenter, true));

    SetOfCoinsUI coins;
    for (int k = 0; k < 3; ++k) {
        const float x = (static_cast<float>(k) - 1) * 130;
        RectTransform& slot = Rect(c, "Coin Slot", {0.5f, 1}, {x, -345}, {kCoinSize, kCoinSize});
        Decoration(slot, kWell, ShapeKind::Circle);
        RectTransform& icon = Stretched(slot.gameObject(), "Coin Icon");
        CoinFace(icon);
        icon.gameObject().SetActive(false);
        coins.setOfCoins.push_back(&icon.gameObject());
    }
    out.cards.setOfCoins.push_back(std::move(coins));

    out.cards.practiceTexts.push_back(
        &Label(Rect(c, "Practice Best", {0.5f, 1}, {0, -284}, {760, 36}), "Practice best 0%", 30,
               kSoftWhite, TextAnchor::MiddleCenter));

    RectTransform& play = Rect(c, "Play Button", {0.5f, 0}, {0, 50}, {400, 120});
    out.cards.playButtons.push_back(&MakeButton(play, "Play", kGo, 60));
    RectTransform& practice = Rect(c, "Practice Button", {0.5f, 0}, {340, 50}, {230, 120});
    out.cards.practiceButtons.push_back(&MakeButton(practice, "Practice", kBack, 40));
}

// A side button with an arrow pointing `right` or left.
engine::Button& ArrowButton(GameObject& parent, const char* name, bool right) {
    const Vec2 anchor{right ? 1.0f : 0.0f, 0.5f};
    RectTransform& rt = Rect(parent, name, anchor, {right ? -30.0f : 30.0f, 0}, {110, 170});
    engine::Button& button = MakeButton(rt, "", Color::Hex(0x0b1120, 0.55f));
    RectTransform& arrow = Rect(rt.gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {70, 60});
    arrow.transform().setLocalEulerAngles({0, 0, right ? -90.0f : 90.0f});
    Decoration(arrow, kWhite, ShapeKind::Triangle);
    return button;
}

// A round button with a bar chart: the statistics of the level shown.
engine::Button& LevelStatsButton(GameObject& area) {
    RectTransform& rt = Rect(area, "Level Stats Button", {1, 1}, {-40, -30}, {110, 110});
    Fill(rt, kPanelEdge, ShapeKind::Circle);
    engine::Button& button = rt.gameObject().AddComponent<engine::Button>();
    const float heights[] = {26, 46, 36};
    for (int k = 0; k < 3; ++k)
        Decoration(Rect(rt.gameObject(), "Bar", {0.5f, 0}, {(static_cast<float>(k) - 1) * 22, 30},
                        {16, heights[k]}),
                   kWhite);
    return button;
}

}  // namespace

GamesArea BuildGamesArea(RectTransform& area, const Levels& levels) {
    GamesArea out;
    GameObject& a = area.gameObject();
    AreaTitle(area, "Formrun");
    out.levelStatsButton = &LevelStatsButton(a);

    RectTransform& rate = Rect(a, "Rate Us Button", {0, 1}, {40, -30}, {260, 110});
    out.rateUsButton = &MakeButton(rate, "Rate us", kBack, 40);
    rate.gameObject().SetActive(false);

    // The cross-promotion picture, bottom left, shown once the configured picture has come (an
    // empty tile would look broken). Narrow enough to stay clear of the card on a 4:3 screen, the
    // narrowest laid out.
    RectTransform& cross = Rect(a, "Cross Promo Image", {0, 0}, {30, 90}, {170, 85});
    out.crossPromoImage = &Decoration(cross, kPanelEdge);
    cross.gameObject().SetActive(false);

    // The drag catcher: a clear rectangle under the cards, so a swipe may start anywhere between
    // the title and the dots, on a card as well (a drag that starts on a button does not press it).
    RectTransform& swipe = RectTransform::Create(a, "Swipe Area");
    swipe.setAnchors({0, 0}, {1, 1});
    swipe.setPivot({0.5f, 0});
    swipe.setAnchoredPosition({0, kIndicatorBand});
    swipe.setSizeDelta({0, -(kTitleBand + kIndicatorBand)});
    Fill(swipe, kClear);
    out.swipeArea = &swipe.gameObject();
    RectTransform& strip = Stretched(swipe.gameObject(), "Level Pages");
    const int count = static_cast<int>(levels.levelNames.size());
    for (int i = 0; i < count; ++i) Card(strip.gameObject(), i, out);
    out.swipe.levelPagesRect = &strip;
    out.swipe.previousButton = &ArrowButton(swipe.gameObject(), "Previous Button", false);
    out.swipe.nextButton = &ArrowButton(swipe.gameObject(), "Next Button", true);

    RectTransform& dots = Rect(a, "Level Indicators", {0.5f, 0}, {0, 20}, {1200, 40});
    constexpr float kSpacing = 48;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kSpacing;
        RectTransform& dot = Rect(dots.gameObject(), "Page Dot", {0.5f, 0.5f}, {x, 0}, {22, 22});
        Decoration(dot, Color::Hex(0xffffff, 0.3f), ShapeKind::Circle);
        RectTransform& current = Stretched(dot.gameObject(), "Current", -5);
        Decoration(current, kGold, ShapeKind::Circle);
        out.swipe.levelIndicator.push_back(&current.gameObject());
    }
    return out;
}

}  // namespace game

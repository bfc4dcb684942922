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

// The empty card on page `index` of the strip.
GameObject& CardFace(GameObject& strip, int index) {
    RectTransform& page = RectTransform::Create(strip, fmt::format("Page {}", index + 1));
    const float i = static_cast<float>(index);
    page.setAnchors({i, 0}, {i + 1, 1});
    page.setSizeDelta({0, 0});
    RectTransform& card = Rect(page.gameObject(), "Level Card", {0.5f, 0.5f}, {0, 0}, kCardSize);
    Decoration(card, kPanelEdge);
    Decoration(Stretched(card.gameObject(), "Face", 6), kPanel);
    return card.gameObject();
}

// One level's card on page `index` of the strip, headed `heading`.
GameObject& Card(GameObject& strip, int index, const std::string& heading, GamesArea& out) {
    GameObject& c = CardFace(strip, index);
    Label(Rect(c, "Level Number", {0.5f, 1}, {0, -40}, {900, 50}), heading, 34, kSoftWhite,
          TextAnchor::MiddleCenter);
    out.cards.levelNames.push_back(&Label(Rect(c, "Level Name", {0.5f, 1}, {0, -80}, {900, 100}),
                                          "", 72, kWhite, TextAnchor::MiddleCenter, true));

    RectTransform& bar = Rect(c, "Best Progress", {0.5f, 1}, {0, -230}, {760, 60});
    out.cards.fillImage.push_back(ProgressBar(bar, kGold, 6).fill);
    out.cards.percentageTexts.push_back(&BarLabel(bar, 40));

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
    return c;
}

// The card after the last level's: a new level in the editor, or one imported from a file.
void CreateCard(GameObject& strip, int index, GamesArea& out) {
    GameObject& c = CardFace(strip, index);
    Label(Rect(c, "Create Title", {0.5f, 1}, {0, -80}, {900, 100}), "Create", 72, kWhite,
          TextAnchor::MiddleCenter, true);
    Label(Rect(c, "Create Text", {0.5f, 1}, {0, -230}, {900, 120}),
          "Build a level of your own, or import one from a file", 36, kSoftWhite,
          TextAnchor::MiddleCenter);
    out.cards.createButton =
        &MakeButton(Rect(c, "Create Button", {0.5f, 0}, {-150, 50}, {400, 120}), "Create", kGo, 60);
    out.importButton = &MakeButton(Rect(c, "Import Button", {0.5f, 0}, {240, 50}, {300, 120}),
                                   "Import", kBack, 40);
}

// A side button with an arrow pointing `right` or left.
engine::Button& ArrowButton(GameObject& parent, const char* name, bool right) {
    const Vec2 anchor{right ? 1.0f : 0.0f, 0.5f};
    RectTransform& rt = Rect(parent, name, anchor, {right ? -30.0f : 30.0f, 0}, {kTouch, 170});
    engine::Button& button = MakeButton(rt, "", Color::Hex(0x0b1120, 0.55f));
    RectTransform& arrow = Rect(rt.gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {70, 60});
    arrow.transform().setLocalEulerAngles({0, 0, right ? -90.0f : 90.0f});
    Decoration(arrow, kWhite, ShapeKind::Triangle);
    return button;
}

// A round button with a bar chart: the statistics of the level shown.
engine::Button& LevelStatsButton(GameObject& area) {
    RectTransform& rt = Rect(area, "Level Stats Button", {1, 1}, {-40, -30}, {kTouch, kTouch});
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

GamesArea BuildGamesArea(RectTransform& area, const Levels& levels,
                         const std::vector<LevelChoice>& ownLevels) {
    GamesArea out;
    GameObject& a = area.gameObject();
    AreaTitle(area, "Formrun");
    // Between the title and the cards: said only when progress is not kept.
    out.makeSaveStatusLabel = [&a] {
        return &Label(Rect(a, "Save Status", {0.5f, 1}, {0, -112}, {1500, 40}), "", 28, kWarning);
    };
    out.levelStatsButton = &LevelStatsButton(a);

    RectTransform& rate = Rect(a, "Rate Us Button", {0, 1}, {40, -30}, {260, kTouch});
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
    const int shipped = static_cast<int>(levels.levelNames.size());
    for (int i = 0; i < shipped; ++i)
        Card(strip.gameObject(), i, fmt::format("Level {}", i + 1), out);
    for (std::size_t k = 0; k < ownLevels.size(); ++k) {
        GameObject& c = Card(strip.gameObject(), shipped + static_cast<int>(k),
                             fmt::format("My level {}", k + 1), out);
        // Export, import and delete, in a small menu of their own.
        RectTransform& more = Rect(c, "Level Menu Button", {0.5f, 0}, {-340, 50}, {230, 120});
        out.ownLevelMenuButtons.push_back(&MakeButton(more, "More", kBack, 40));
    }
    const int count = shipped + static_cast<int>(ownLevels.size()) + 1;
    CreateCard(strip.gameObject(), count - 1, out);
    out.cards.ownLevels = ownLevels;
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

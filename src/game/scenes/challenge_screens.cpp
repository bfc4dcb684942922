/*
 * Builds the interface objects for the challenge list and the challenge banner, and wires them to
 * the components that run them. The list is a masked window with a scrolling content object inside
 * it and a switched-off template row beside that content; the manager on the area receives the
 * challenge data, the content and the template. The banner is a hidden canvas whose panel and
 * texts are handed to a ChallengeBannerPanel. Objects are created before the components that take
 * pointers to them.
 */
#include "game/scenes/challenge_screens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/challenges/challenge_banner_panel.h"
#include "game/challenges/challenge_completed_manager.h"
#include "game/challenges/challenge_object_modifier.h"
#include "game/challenges/challenges_ui_manager.h"
#include "game/challenges/enabed_challenges_child.h"
#include "game/save/game_data.h"
#include "game/scenes/widgets.h"

namespace game {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr float kListTop = 160;  // below the area's headline
constexpr float kRowHeight = 130;
// Opaque: a software-drawn frame blends translucent fills pixel by pixel.
const Color kRowBackdrop = Color::Hex(0x1d3354);
const Color kCheck = Color::Hex(0x3fae5a);
const Color kListFace = Color::Hex(0x111a2e);

Image& Picture(RectTransform& rt, Color color, const engine::SpriteRef& sprite) {
    Image& image = Decoration(rt, color);
    image.setSprite(sprite);
    return image;
}

// The row every challenge is copied from: switched off, under the list's window.
GameObject& BuildRowTemplate(GameObject& parent, const GameData& data) {
    RectTransform& row = Rect(parent, "Challenge Row", {0.5f, 1}, {0, 0}, {1300, kRowHeight});
    ChallengeObjectModifier::SceneRefs refs;
    RectTransform& backdrop = Stretched(row.gameObject(), "Row Backdrop", 4);
    Decoration(backdrop, kRowBackdrop);
    refs.background = &backdrop.gameObject();
    refs.whatToUnlockImage =
        &Picture(Rect(row.gameObject(), "Row Reward", {0, 0.5f}, {30, 0}, {80, 80}), kGold,
                 data.sprites.Find("ui/star"));
    refs.challengeNameText =
        &Label(Rect(row.gameObject(), "Row Name", {0, 1}, {140, -14}, {860, 56}), "", 44, kWhite,
               TextAnchor::MiddleLeft, true);
    refs.challengeDescriptionText =
        &Label(Rect(row.gameObject(), "Row Description", {0, 0}, {140, 14}, {860, 48}), "", 34,
               kSoftWhite, TextAnchor::MiddleLeft);
    refs.percentageText =
        &Label(Rect(row.gameObject(), "Row Percentage", {1, 0.5f}, {-140, 0}, {180, 70}), "", 48,
               kGold, TextAnchor::MiddleRight, true);
    refs.lockImage = &Picture(Rect(row.gameObject(), "Row Lock", {1, 0.5f}, {-30, 0}, {76, 76}),
                              kSoftWhite, data.sprites.Find("ui/lock_shape"));
    Image& check = Picture(Rect(row.gameObject(), "Row Check", {1, 0.5f}, {-30, 0}, {76, 76}),
                           kCheck, data.sprites.Find("ui/check"));
    // The check and the lock share one place and size at the row's right end, so the template
    // starts with just the lock showing.
    check.gameObject().SetActive(false);
    refs.checkImage = &check;
    row.gameObject().AddComponent<ChallengeObjectModifier>(refs);
    row.gameObject().SetActive(false);
    return row.gameObject();
}

}  // namespace

void BuildChallengeList(RectTransform& area, const GameData& data) {
    RectTransform& window = RectTransform::Create(area.gameObject(), "Challenge List");
    window.setAnchors({0.5f, 0}, {0.5f, 1});
    window.setPivot({0.5f, 1});
    // The window stretches with the area's height, and its pivot is on its top edge. In an area
    // 1000 high it starts 160 below the top and is 1000 - 160 - 20 = 820 high, which leaves 20
    // free at the bottom.
    window.setAnchoredPosition({0, -kListTop});
    window.setSizeDelta({1340, -kListTop - 20});
    // Its face takes the drags that scroll the list.
    Fill(window, kListFace);
    // Clips the rows that scroll beyond the window's edges.
    window.gameObject().AddComponent<engine::RectMask>();
    RectTransform& content = RectTransform::Create(window.gameObject(), "Content");
    // Content spans the window's width and starts with no height. With its pivot at the top, it
    // grows downwards when it is made taller.
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    window.gameObject().AddComponent<engine::ScrollRect>(&content);
    // The template hangs from the window and not from the content, so code that goes through the
    // content's children does not meet it.
    GameObject& row = BuildRowTemplate(window.gameObject(), data);
    area.gameObject().AddComponent<ChallengesUIManager>(data.challengesData, &content, &row);
    area.gameObject().AddComponent<EnabedChallengesChild>(&content);
}

ChallengeBannerPanel& BuildChallengeBanner(GameObject& owner) {
    engine::Canvas& canvas = MakeCanvasUnder(owner, "Challenge Banner", kChallengeBannerOrder);
    // Built hidden: the manager shows it for each banner, and a headless run reports it.
    HideDialog(canvas.gameObject(), "banner");
    // The starting height is taken from ChallengeCompletedManager, so changing the constant there
    // moves the panel built here too.
    RectTransform& panel = Rect(canvas.gameObject(), "Banner Panel", {0.5f, 1},
                                {0, ChallengeCompletedManager::_yUpPosition}, {1000, 200});
    Decoration(panel, kGold);
    // Added before the texts so that it covers the gold panel and they are drawn over it; the gold
    // headline would not show on gold.
    Decoration(Stretched(panel.gameObject(), "Face", 6), kPanel);
    engine::Text& headline = Label(Row(panel.gameObject(), "Headline", 70, {940, 70}), "", 56,
                                   kGold, TextAnchor::MiddleCenter, true);
    engine::Text& name = Label(Row(panel.gameObject(), "Challenge Name", 140, {940, 60}), "", 44,
                               kWhite, TextAnchor::MiddleCenter);
    // The component sits on the owner, outside the hidden canvas, so hiding the canvas does not
    // switch the component off with it.
    return owner.AddComponent<ChallengeBannerPanel>(&canvas.gameObject(), &panel, &headline, &name);
}

}  // namespace game

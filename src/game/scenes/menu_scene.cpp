// The menu scene: a backdrop in the colours of the level shown, the five areas above a bottom
// bar of tabs (the games area first), the dialogs, and the managers wired to them.
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/tags.h"
#include "game/editor/editor_session.h"
#include "game/level/user_levels.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/scenes/menu_areas.h"
#include "game/scenes/menu_dialogs.h"
#include "game/scenes/scenes.h"
#include "game/scenes/widgets.h"
#include "game/services/analytics_service.h"
#include "game/services/analytics_tracker.h"
#include "game/services/external_ab_manager.h"
#include "game/services/hosted_services.h"
#include "game/services/in_app_review_presenter.h"
#include "game/services/rate_us_button_binder.h"
#include "game/state/game_manager.h"
#include "game/ui/dialog_visibility.h"
#include "game/ui/games_ui_manager.h"
#include "game/ui/how_to_play_manager.h"
#include "game/ui/level_stats_manager.h"
#include "game/ui/menu_keyboard_controller.h"
#include "game/ui/on_board_model.h"
#include "game/ui/on_board_presenter.h"
#include "game/ui/save_status_line.h"
#include "game/ui/settings_manager.h"
#include "game/ui/stats_manager.h"
#include "game/ui/swipe_controller.h"
#include "game/ui/ui_menu_manager.h"
#include "game/ui/user_level_menu.h"

namespace game {

namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::TextAnchor;
using engine::Vec2;

// The lowest of the canvas orders: the rating dialogs lie at 90 and the loading screen, busy
// overlay and toast from 100 up, so each of them covers the menu.
constexpr int kMenuCanvasOrder = 0;
// The keyboard's focus mark lies over every dialog of the menu, under the loading screen.

SpriteRenderer& Shape(GameObject& parent, const char* name, ShapeKind shape, engine::Vec3 at,
                      Vec2 size, Color color, int order) {
    GameObject& o = parent.CreateChild(name);
    o.transform().setLocalPosition(at);
    return o.AddComponent<SpriteRenderer>(shape, size, color, order);
}

// The world behind the menu: a sky in the colours of the level shown, a sun and hills. Returns
// the sky.
SpriteRenderer& BuildBackdrop() {
    // The camera gets the same colour as the sky starts with, 0x1f2a44, which is also the fallback
    // in PageBackgrounds; keep the three alike.
    GameObject& camera = GameObject::Create("Main Camera");
    camera.setTag(tags::kMainCamera);
    camera.transform().setPosition({0, 0, 10});
    camera.AddComponent<engine::Camera>(5.0f, Color::Hex(0x1f2a44));

    GameObject& scene = GameObject::Create("Backdrop");
    // Wide enough for the widest screens.
    SpriteRenderer& sky =
        Shape(scene, "Sky", ShapeKind::Rectangle, {0, 0, 0}, {80, 12}, Color::Hex(0x1f2a44), -30);
    Shape(scene, "Sun", ShapeKind::Circle, {5.5f, 2.2f, 0}, {2.6f, 2.6f},
          Color::Hex(0xffc857, 0.85f), -20);
    SpriteRenderer& hills = Shape(scene, "Hills", ShapeKind::Polygon, {0, -3, 0}, {1, 1},
                                  Color::Hex(0x0b1120, 0.45f), -10);
    // The outline runs along the flat bottom from left to right and back over the ridge from right
    // to left. The points are relative to the object at y -3, so the bottom at -2 lies at -5 and
    // the highest peak, 3.0, at 0.
    hills.setPoints({{-20, -2},
                     {20, -2},
                     {20, 1.2f},
                     {13, 0.4f},
                     {10, 1.8f},
                     {7, 2.4f},
                     {4.5f, 0.9f},
                     {1.5f, 3.0f},
                     {-1.5f, 1.0f},
                     {-4, 2.6f},
                     {-7, 0.8f},
                     {-10, 1.8f},
                     {-14, 0.6f},
                     {-20, 1.6f}});
    return sky;
}

// The sky of each page: its level's first background colour, darkened so the cards stand out;
// the player's `ownLevels` pages take the first level's (as they play in its look), the Create
// page the panels' blue.
std::vector<Color> PageBackgrounds(const GameData& data, std::size_t ownLevels) {
    auto sky = [](const LevelData* level) {
        const Color c = !level || level->backgroundColors.empty() ? Color::Hex(0x1f2a44)
                                                                  : level->backgroundColors.front();
        return Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1);
    };
    std::vector<Color> out;
    for (const LevelData& level : data.levelData) out.push_back(sky(&level));
    const LevelData* first = data.levelData.empty() ? nullptr : &data.levelData.front();
    out.insert(out.end(), ownLevels, sky(first));
    out.push_back(sky(nullptr));
    return out;
}

// One tab of the bottom bar: its button, highlight and icon.
struct Tab {
    // Pointers into the scene, which owns the objects. They have no initial values, so BuildTab
    // has to set all three before it returns.
    engine::Button* button;
    GameObject* highlight;
    RectTransform* icon;
};

// Draws the icon from plain shapes placed around its centre. Later parts lie over earlier ones, so
// the order of the calls matters: the medal has to follow its ribbon, and the hole of the cog its
// disc.
void TabIcon(GameObject& icon, int tab) {
    auto part = [&](Vec2 at, Vec2 size, Color color, ShapeKind shape, float degrees = 0) {
        RectTransform& rt = Rect(icon, "Part", {0.5f, 0.5f}, at, size);
        rt.transform().setLocalEulerAngles({0, 0, degrees});
        Decoration(rt, color, shape);
    };
    switch (tab) {
        case UIMenuManager::Challenges:  // a medal on its ribbon
            part({-10, 20}, {14, 34}, kPanelEdge, ShapeKind::Rectangle, 20);
            part({10, 20}, {14, 34}, kPanelEdge, ShapeKind::Rectangle, -20);
            part({0, -8}, {46, 46}, kGold, ShapeKind::Circle);
            part({0, -8}, {26, 26}, kCoin, ShapeKind::Circle);
            break;
        case UIMenuManager::Character:  // the cube
            part({0, 0}, {54, 54}, kCubeGreen, ShapeKind::Rectangle);
            part({0, 0}, {28, 28}, kCubeCyan, ShapeKind::Rectangle);
            break;
        case UIMenuManager::Games:  // play
            part({0, 0}, {62, 62}, kGo, ShapeKind::Circle);
            part({3, 0}, {30, 26}, kWhite, ShapeKind::Triangle, -90);
            break;
        case UIMenuManager::Statistics:  // a bar chart
            for (int k = 0; k < 3; ++k) {
                // (k * 2) % 3 gives 0, 2, 1, so the bars are 24, 52 and 38 high. Placing each
                // centre at h / 2 - 26 puts every foot at -26, on one line.
                const float h = 24.0f + 14.0f * static_cast<float>((k * 2) % 3);
                part({(static_cast<float>(k) - 1) * 20, h / 2 - 26}, {14, h}, kSoftWhite,
                     ShapeKind::Rectangle);
            }
            break;
        default:  // a cog
            // Four bars through the centre at 0, 45, 90 and 135 degrees make eight teeth, as each
            // bar sticks out on both sides. The disc of 46 over bars of 62 leaves teeth of 8, and
            // the small circle has the bar's own colour, so it reads as a hole.
            for (int k = 0; k < 4; ++k)
                part({0, 0}, {14, 62}, kSoftWhite, ShapeKind::Rectangle, 45.0f * k);
            part({0, 0}, {46, 46}, kSoftWhite, ShapeKind::Circle);
            part({0, 0}, {20, 20}, kWell, ShapeKind::Circle);
    }
}

// The index picks both the place in the bar and the icon, so it must be the tab's UIMenuManager
// value. The caption also names the object.
Tab BuildTab(GameObject& bar, int index, const char* caption) {
    RectTransform& rt = RectTransform::Create(bar, std::string(caption) + " Tab");
    const float i = static_cast<float>(index);
    // Each tab takes a fifth of the bar's width and its full height: index 2 spans 0.4 to 0.6. The
    // fifth is written out here, so a change of kTabCount needs a change here too.
    rt.setAnchors({i / 5, 0}, {(i + 1) / 5, 1});
    rt.setSizeDelta({0, 0});
    // Invisible, but it gives the button the whole fifth as its touch area, not just the icon and
    // the caption.
    Fill(rt, kClear);
    Tab tab;
    tab.button = &rt.gameObject().AddComponent<engine::Button>();
    // Made before the icon and the caption so that it lies behind them. The gold edge is its
    // child, so switching this one object shows or hides both.
    RectTransform& highlight = Stretched(rt.gameObject(), "Selected");
    Decoration(highlight, Color::Hex(0xffffff, 0.07f));
    Decoration(Rect(highlight.gameObject(), "Edge", {0.5f, 1}, {0, 0}, {160, 8}), kGold);
    tab.highlight = &highlight.gameObject();
    tab.icon = &Rect(rt.gameObject(), "Icon", {0.5f, 0.5f}, {0, 20}, {70, 70});
    TabIcon(tab.icon->gameObject(), index);
    Label(Rect(rt.gameObject(), "Caption", {0.5f, 0}, {0, 10}, {300, 44}), caption, 30, kSoftWhite,
          TextAnchor::MiddleCenter);
    return tab;
}

// What the steps of the menu scene hand on to the ones after them (objects of the scene).
struct MenuSceneParts {
    SpriteRenderer* sky = nullptr;
    std::array<RectTransform*, UIMenuManager::kTabCount> area{};
    GamesArea games;
    StatisticsArea stats;
    SettingsArea settings;
    UIMenuManager::SceneRefs menu;
    GameObject* managers = nullptr;
    SwipeController* swipe = nullptr;
    GamesUIManager* cards = nullptr;
    LevelStatsManager* levelStats = nullptr;
    HowToPlayManager* howToPlay = nullptr;
    OnBoardPresenter* welcome = nullptr;
    ApplyChangesManager* applyChanges = nullptr;
    UIMenuManager* menuManager = nullptr;
    // The player's own levels, listed once as the scene is built.
    std::vector<LevelChoice> ownLevels;
    UserLevelMenu* ownLevelMenu = nullptr;
};

// The five areas above the bottom bar of their tabs.
void BuildAreasAndTabs(GameData& data, MenuSceneParts& parts) {
    GameObject& canvas = MakeCanvas("Menu Canvas", kMenuCanvasOrder).gameObject();
    RectTransform& areas = RectTransform::Create(canvas, "Menu Areas");
    areas.setAnchors({0, 0}, {1, 1});
    areas.setPivot({0.5f, 1});
    areas.setSizeDelta({0, -kBottomBarHeight});

    const char* names[] = {"Challenges Area", "Character Area", "Games Area", "Statistics Area",
                           "Settings Area"};
    auto& area = parts.area;
    for (int i = 0; i < UIMenuManager::kTabCount; ++i)
        area[i] = &Stretched(areas.gameObject(), names[i]);
    BuildChallengesArea(*area[UIMenuManager::Challenges], data);
    BuildCharacterArea(*area[UIMenuManager::Character], data);
    parts.games = BuildGamesArea(*area[UIMenuManager::Games], data.levels, parts.ownLevels);
    parts.stats = BuildStatisticsArea(*area[UIMenuManager::Statistics]);
    parts.settings = BuildSettingsArea(*area[UIMenuManager::Settings]);

    RectTransform& bar = Rect(canvas, "Bottom Bar", {0.5f, 0}, {0, 0}, {0, kBottomBarHeight});
    bar.setAnchors({0, 0}, {1, 0});
    Fill(bar, kWell);
    const char* captions[] = {"Challenges", "Character", "Games", "Statistics", "Settings"};
    for (int i = 0; i < UIMenuManager::kTabCount; ++i) {
        const Tab tab = BuildTab(bar.gameObject(), i, captions[i]);
        parts.menu.tabButtons[i] = tab.button;
        parts.menu.selectedImages[i] = tab.highlight;
        parts.menu.midImages[i] = tab.icon;
        parts.menu.menuAreas[i] = &area[i]->gameObject();
    }
}

// The player's levels of the data folder, as the cards play them.
std::vector<LevelChoice> OwnLevels(const UserLevels& store) {
    std::vector<LevelChoice> out;
    for (UserLevel& level : store.List())
        out.push_back(
            LevelChoice::User(std::move(level.id), std::move(level.file), std::move(level.name)));
    return out;
}

// A file name for a level's export made from its name, which the player typed: nothing in it can
// lead out of the exports folder.
std::string ExportFileName(const std::string& name) {
    std::string out;
    for (const char c : name.substr(0, 60))
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' '
                   ? c
                   : '_';
    return out.find_first_not_of(" _") == std::string::npos ? "level" : out;
}

// The small menu of the player's cards, acting on the store of the data folder.
UserLevelMenu& BuildOwnLevelMenu(GameObject& managers, MenuSceneParts& parts) {
    UserLevelMenu::SceneRefs refs = BuildUserLevelMenu();
    refs.cardButtons = parts.games.ownLevelMenuButtons;
    refs.importCardButton = parts.games.importButton;
    UserLevelMenu::Actions actions;
    // Without a data folder there is nowhere to keep a level: the menu then does nothing.
    if (const engine::Storage* storage = engine::Engine::Get().Find<engine::Storage>()) {
        const std::filesystem::path folder = storage->dataFolder();
        auto store = std::make_shared<UserLevels>(folder);
        actions.exportLevel = [store](const std::string& id, const std::string& path,
                                      std::string& error) {
            return store->Export(id, path, error);
        };
        actions.importLevel = [store](const std::string& path, std::string& id,
                                      std::string& error) {
            return store->Import(path, id, error);
        };
        actions.removeLevel = [store](const std::string& id, std::string& error) {
            return store->Remove(id, error);
        };
        actions.editLevel = [store](const std::string& id, std::string& error) {
            if (!EditorSession::Open(*store, id, error)) return false;
            if (GameManager* game = GameManager::Instance()) game->EnterScene(kEditorScene);
            return true;
        };
        actions.defaultExportPath = [folder](const std::string& name) {
            return (folder / "exports" / (ExportFileName(name) + ".json")).string();
        };
    }
    return managers.AddComponent<UserLevelMenu>(parts.ownLevels, refs, std::move(actions));
}

// The dialogs and the managers that run the areas, the bar and the dialogs, on one object.
void BuildManagers(GameData& data, MenuSceneParts& parts) {
    LevelStatsManager::SceneRefs levelStatsRefs = BuildLevelStatsDialog();
    levelStatsRefs.ownLevels = parts.ownLevels;
    ApplyChangesManager::SceneRefs applyChangesRefs = BuildApplyChangesDialog();
    const HowToPlayManager::SceneRefs howToPlayRefs = BuildHowToPlayDialog();
    OnBoardPresenter::SceneRefs welcomeRefs = BuildWelcomeDialog();

    const Levels& levels = data.levels;
    auto& area = parts.area;
    GamesArea& games = parts.games;
    GameObject& managers = GameObject::Create("Menu Managers");
    parts.managers = &managers;
    games.swipe.backgrounds = PageBackgrounds(data, parts.ownLevels.size());
    games.swipe.background = parts.sky;
    // The player's cards and the Create card follow the shipped levels' pages; the strip comes
    // back on the card of the player's level last played.
    games.swipe.extraPages = static_cast<int>(parts.ownLevels.size()) + 1;
    if (const GameManager* game = GameManager::Instance(); game && game->GetLevelChoice().IsUser())
        for (std::size_t k = 0; k < parts.ownLevels.size(); ++k)
            if (parts.ownLevels[k].userId == game->GetLevelChoice().userId)
                games.swipe.startPage = static_cast<int>(levels.levelNames.size() + k) + 1;
    parts.swipe = &games.swipeArea->AddComponent<SwipeController>(levels, games.swipe);
    parts.cards = &managers.AddComponent<GamesUIManager>(levels, data.levelData, games.cards);
    parts.levelStats = &managers.AddComponent<LevelStatsManager>(levels, levelStatsRefs);
    parts.ownLevelMenu = &BuildOwnLevelMenu(managers, parts);
    managers.AddComponent<SaveStatusLine>(games.makeSaveStatusLabel);
    const StatisticsArea& stats = parts.stats;
    area[UIMenuManager::Statistics]->gameObject().AddComponent<StatsManager>(
        stats.totalJumpsValue, stats.totalAttemptsValue, stats.collectedStarsValue,
        stats.completedLevelsValue);
    parts.howToPlay = &managers.AddComponent<HowToPlayManager>(howToPlayRefs);
    OnBoardPresenter& welcome = managers.AddComponent<OnBoardPresenter>(
        welcomeRefs, DeploymentSettings::Get().publishedStore.privacyPolicyURL);
    parts.welcome = &welcome;
    welcome.setModel(&managers.AddComponent<OnBoardModel>(&welcome));
    const SettingsArea& settings = parts.settings;
    if (settings.welcomeButton) settings.welcomeButton->onClick.Add([&welcome] { welcome.Open(); });
    area[UIMenuManager::Settings]->gameObject().AddComponent<SettingsManager>(
        &data.testData, parts.howToPlay, settings.howToPlayButton, settings.autoRetryToggle,
        settings.gameOverToggle, settings.sfxSlider, settings.musicSlider);
    // The games area is shown first; the settings area reports itself from then on.
    for (int i = 0; i < UIMenuManager::kTabCount; ++i)
        area[i]->gameObject().SetActive(i == UIMenuManager::Games);
    area[UIMenuManager::Settings]->gameObject().AddComponent<DialogVisibility>("settings");

    parts.menu.levelStatsManager = parts.levelStats;
    parts.menu.swipeController = parts.swipe;
    parts.menu.levelStatsButton = games.levelStatsButton;
    parts.menu.rateUsButton = games.rateUsButton;
    parts.menuManager = &managers.AddComponent<UIMenuManager>(parts.menu);
    applyChangesRefs.uiMenuManager = parts.menuManager;
    parts.applyChanges = &managers.AddComponent<ApplyChangesManager>(applyChangesRefs);
    parts.menuManager->setPendingChanges(parts.applyChanges);
}

// The rating button, the remote picture and the cards' analytics.
void ConnectServices(MenuSceneParts& parts) {
    parts.managers->AddComponent<RateUsButtonBinder>(parts.games.rateUsButton);
    // The picture manager outlives the menu and starts with an empty list, so each newly built
    // menu hands in its own image. Nothing happens when there is no such manager.
    if (ExternalABManager* pictures = ExternalABManager::instance())
        pictures->SetCrossImages({parts.games.crossPromoImage});
    // Two receivers for the cards' events: the first passes name, parameter and value on as they
    // come, the second turns property and value into a one-entry set and puts the name last. The
    // tracker is looked up at each event, and the event is skipped for it when there is none.
    parts.cards->SetAnalytics(
        {[](const std::string& name, const std::string& parameter, const std::string& value) {
             HostedServices::Get().analytics().LogEvent(name, parameter, value);
         },
         [](const std::string& name, const std::string& property, const std::string& value) {
             if (AnalyticsTracker* tracker = AnalyticsTracker::Instance())
                 tracker->TrackEvent({{property, value}}, name);
         }});
}

// The keyboard player's menu; the dialogs in the order they lie, the lowest first.
void AddKeys(MenuSceneParts& parts) {
    auto& keys = parts.managers->AddComponent<MenuKeyboardController>(
        parts.menuManager, parts.swipe, parts.cards, &BuildFocusMark());
    OnBoardPresenter& welcome = *parts.welcome;
    HowToPlayManager& howToPlay = *parts.howToPlay;
    LevelStatsManager& levelStats = *parts.levelStats;
    ApplyChangesManager& applyChanges = *parts.applyChanges;
    UserLevelMenu& ownLevelMenu = *parts.ownLevelMenu;
    keys.AddDialog({[&welcome] { return welcome.isOpen(); }, [&welcome] { welcome.Close(); }, {}});
    keys.AddDialog({[&howToPlay] { return howToPlay.isOpen(); },
                    [&howToPlay] { howToPlay.CloseCanvas(); },
                    {}});
    keys.AddDialog({[&levelStats] { return levelStats.isOpen(); },
                    [&levelStats] { levelStats.OnOkButtonClicked(); },
                    {}});
    keys.AddDialog({[&applyChanges] { return applyChanges.isOpen(); },
                    [&applyChanges] { applyChanges.Dismiss(); },
                    {}});
    keys.AddDialog({[&ownLevelMenu] { return ownLevelMenu.isOpen(); },
                    [&ownLevelMenu] { ownLevelMenu.Close(); },
                    {}});
    // The rating dialogs outlive the scene and lie above all of its own.
    keys.AddDialog({[] { return InAppReviewPresenter::OpenOnTop() != nullptr; },
                    [] {
                        if (InAppReviewPresenter* rating = InAppReviewPresenter::OpenOnTop())
                            rating->OnCloseButtonClicked();
                    },
                    {}});
}

}  // namespace

void BuildMenuScene() {
    GameData& data = GameData::Get();
    MenuSceneParts parts;
    if (const engine::Storage* storage = engine::Engine::Get().Find<engine::Storage>())
        parts.ownLevels = OwnLevels(UserLevels(storage->dataFolder()));
    parts.sky = &BuildBackdrop();
    BuildAreasAndTabs(data, parts);
    BuildManagers(data, parts);
    ConnectServices(parts);
    AddKeys(parts);
}

}  // namespace game

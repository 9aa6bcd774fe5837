// The scene "LevelSelection": the mode's name at the top, ten level cards in
// a 5 × 2 grid (picture, number, highlight, lock with its watch-video button,
// and the video badge on the cover), back and play, the coin counter, and the
// loading overlay with its progress bar and button to continue. The values a
// designer would set are the tables at the top.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/still_picture.h"
#include "engine/ui/text.h"
#include "game/frontend/key_shortcut.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/level_selection_controller.h"
#include "game/frontend/loading_controller.h"
#include "game/frontend/total_coins_label.h"
#include "game/state/constants.h"
#include "game/state/object_names.h"
#include "scenes/ad_sheet.h"
#include "scenes/front_end_art.h"
#include "scenes/level_cover_art.h"
#include "scenes/menu_kit.h"
#include "scenes/menu_pictures_release.h"
#include "scenes/scene_builders.h"
#include "scenes/show_when_painted.h"

namespace on = object_names;

namespace scenes {
namespace {

using engine::Color;
using engine::KeyCode;
using engine::Vector2;

// The level screen shows both strings, and the loading overlay reuses the title, so a changed
// title shows in both places.
struct ModeSheet {
    const char* title;
    const char* subtitle;
};
// By _Constants::ModeSelected.
constexpr std::array<ModeSheet, 3> kModeSheets{{
    {"CLASSIC MODE", "Choose your level"},
    {"CHALLENGE MODE", "Every level against the clock"},
    {"SPACE MODE", "Ten levels on the red planet"},
}};
// Shown for a mode number that has no row in the table above.
constexpr ModeSheet kOtherMode{"LEVELS", "Choose your level"};

constexpr int kLevelCount = 10;
constexpr int kColumns = 5;
constexpr Vector2 kCardSize{310, 290};
constexpr Vector2 kCardGap{34, 34};
constexpr float kGridCentreY = 0;
// The digit keys choose levels 1 to 10.
constexpr std::array<KeyCode, kLevelCount> kLevelKeys{
    KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
    KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9, KeyCode::Alpha0};

constexpr Color kCoverTint{0.42f, 0.45f, 0.52f};  // a card not chosen lies in shadow
// Less than half opaque, so the level's picture still shows through a locked card.
constexpr Color kLockVeil{0.02f, 0.03f, 0.05f, 0.45f};
constexpr Color kChip{0, 0, 0, 0.6f};

struct LoadingSheet {
    const char* title = "GET READY";
    const char* status = "Loading the level";
    const char* tip = "Tip: hold the zoom button to steady a long shot.";
    const char* proceed = "TAP TO CONTINUE";
};

const ModeSheet& SheetOf(int mode) {
    return mode >= 0 && mode < static_cast<int>(kModeSheets.size()) ? kModeSheets[static_cast<size_t>(mode)]
                                                                    : kOtherMode;
}

// A small rounded chip with an icon at its left and a bold word beside it.
engine::Image* MakeIconChip(const std::string& name, engine::Transform* parent, const Placement& at,
                            Icon icon, const std::string& word, Color fill) {
    engine::Image* chip = MakePanel(name, parent, at, fill);
    chip->raycastTarget = false;
    const float h = at.size.y;
    MakeImage("Icon", &chip->transform(), Placement::At({0, 0.5f}, {10, 0}, {h - 16, h - 16}),
              IconSprite(icon))
        ->raycastTarget = false;
    MakeText("Text", &chip->transform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {h / 2, 0}, {-h - 12, -8}},
             word, static_cast<int>(h * 0.5f), engine::TextAnchor::MiddleCenter, Colors().text, true);
    return chip;
}

// The number's badge grows by a digit's width with each digit, so "10" keeps the
// rim "1" has; the number is lettered small enough that the wider badge stays
// clear of the lock in the card's middle.
constexpr int kNumberSize = 48;
float NumberBadgeWidth(const std::string& number) {
    return 56 + 30 * static_cast<float>(number.size());
}

// One level card: the button with the level's picture, and its children in
// the order the screen addresses them: 0 cover (its child 0 the video badge),
// 1 the number, 2 the highlight, 3 the lock with its watch-video button.
engine::GameObject* MakeLevelCard(engine::Transform* grid, int level, int mode, bool chosen,
                                  engine::Ref<LevelSelection> screen, engine::GameObject*& highlight) {
    const int column = (level - 1) % kColumns, row = (level - 1) / kColumns;
    const Vector2 pos{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kCardSize.x + kCardGap.x),
                      kGridCentreY + (0.5f - static_cast<float>(row)) * (kCardSize.y + kCardGap.y)};
    const std::string n = std::to_string(level);
    // The pictures are painted on the warmer's workers as the screen opens: until
    // then a card is a plain panel (and its shade is clear).
    const PictureJob picture = LevelCoverJob(mode, level);
    engine::RectTransform* card = MakeRect("LevelSelected" + n, grid, Placement::Center(pos, kCardSize));
    auto* face = card->gameObject().AddComponent<engine::Image>();
    face->sprite = RoundedSprite(26);
    face->type = engine::ImageType::Sliced;
    face->color = Colors().panel;
    ShowWhenPainted::Attach(*face, picture, Color::White());
    auto* button = card->gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener([screen, level] {
        if (LevelSelection* s = screen.get()) s->LevelSelected(level);
    });
    KeyShortcut::Attach(*button, kLevelKeys[static_cast<size_t>(level - 1)]);

    engine::Image* cover = MakeImage(on::cover(level), card, Placement::Fill(), {}, Color::Clear());
    ShowWhenPainted::Attach(*cover, picture, kCoverTint);
    cover->preserveAspect = false;
    cover->raycastTarget = false;
    cover->gameObject().SetActive(!chosen);
    MakeIconChip("videoBadge" + n, &cover->transform(), Placement::At({1, 1}, {-12, -12}, {132, 60}),
                 Icon::Video, "FREE", Colors().accent)
        ->gameObject()
        .SetActive(false);

    engine::Image* chip = MakePanel("levelNumber" + n, card,
                                    Placement::At({0, 1}, {12, -12}, {NumberBadgeWidth(n), 84}), kChip);
    chip->raycastTarget = false;
    MakeText("Text", &chip->transform(), Placement::Fill(4), n, kNumberSize, engine::TextAnchor::MiddleCenter,
             Colors().text, true);

    engine::Image* frame =
        MakeImage("hover" + n, card, Placement::Fill(-12), CardFrameSprite(), Colors().accent);
    frame->type = engine::ImageType::Sliced;
    frame->preserveAspect = false;
    frame->raycastTarget = false;
    highlight = &frame->gameObject();

    // The lock lies over the whole card and takes its taps, so a locked level
    // cannot be chosen; only its watch-video button answers.
    engine::Image* lock = MakePanel("lock" + n, card, Placement::Fill(), kLockVeil);
    auto* blocker = lock->gameObject().AddComponent<engine::Button>();
    blocker->transition = engine::Selectable::Transition::None;
    MakeImage("LockIcon", &lock->transform(), Placement::Center({0, 48}, {104, 104}), IconSprite(Icon::Lock))
        ->raycastTarget = false;
    const int index = level - 1;  // the "Level" + n keys count buttons from 0
    engine::Button* watch =
        MakeButton(on::WatchVideoToUnlock(index), &lock->transform(),
                   Placement::At({0.5f, 0}, {0, 14}, {270, 120}), "UNLOCK", ButtonStyle::Primary);
    MakeImage("VideoIcon", &watch->transform(), Placement::At({0, 0.5f}, {18, 0}, {56, 56}),
              IconSprite(Icon::Video))
        ->raycastTarget = false;
    if (engine::Transform* label = watch->transform().Find("Text")) {
        auto* rt = static_cast<engine::RectTransform*>(label);
        rt->anchoredPosition = {34, 0};
        rt->sizeDelta = {-12 - 80, -24};
    }
    watch->onClick.AddListener([screen, index] {
        if (LevelSelection* s = screen.get()) s->WatchVideoToUnlock(index);
    });
    return &card->gameObject();
}

// The overlay play brings up: the mode's picture, the progress bar and the
// button to continue. It starts hidden (the screen hides it at start).
engine::GameObject* MakeLoadingOverlay(engine::Transform* canvas, int mode, LoadingController& loader) {
    const LoadingSheet sheet;
    engine::RectTransform* root = MakeRect(on::loading, canvas, Placement::Fill());
    root->gameObject().AddComponent<engine::Image>()->color = Colors().backdropTop;  // takes every tap below
    root->gameObject().AddComponent<engine::StillPicture>();  // the level is built behind it
    engine::Image* art =
        MakeImage("LoadingArt", root, Placement::Center({0, 0}, {1920, 1080}), {}, Colors().backdropTop);
    PictureWarmer::Start({LoadingArtJob(mode)});  // ready when the overlay comes up
    ShowWhenPainted::Attach(*art, LoadingArtJob(mode), Color::White());
    art->raycastTarget = false;

    engine::Image* top = MakePanel("LoadingTitle", root, Placement::Center({0, 350}, {1100, 230}));
    top->raycastTarget = false;
    MakeText("LoadingTitleText", &top->transform(), Placement::Center({0, 36}, {1000, 110}), sheet.title, 96,
             engine::TextAnchor::MiddleCenter, Colors().accent, true);
    MakeText("LoadingModeText", &top->transform(), Placement::Center({0, -62}, {1000, 64}),
             SheetOf(mode).title, 44, engine::TextAnchor::MiddleCenter, Colors().text, true);

    engine::Image* bottom = MakePanel("LoadingPanel", root, Placement::Center({0, -300}, {1300, 400}));
    bottom->raycastTarget = false;
    MakeText("LoadingTip", &bottom->transform(), Placement::Center({0, 140}, {1200, 60}), sheet.tip, 38,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    MakeText("LoadingStatus", &bottom->transform(), Placement::Center({0, 70}, {1100, 56}), sheet.status, 40,
             engine::TextAnchor::MiddleLeft, Colors().text, true);
    engine::Slider* progress =
        MakeSlider("ProgressSlider", &bottom->transform(), Placement::Center({0, 10}, {1100, 44}), 0, 1, 0);
    // A read-out, not a control: no handle and no finger moves it.
    if (engine::Transform* handle = progress->transform().Find("Handle Area"))
        handle->gameObject().SetActive(false);
    progress->handleRect = nullptr;
    progress->SetInteractable(false);
    progress->transition = engine::Selectable::Transition::None;
    engine::Button* proceed =
        MakeButton(on::TabToContinue, &bottom->transform(), Placement::Center({0, -110}, {640, 140}),
                   sheet.proceed, ButtonStyle::Primary);
    proceed->onClick.AddListener(&loader, &LoadingController::TabToContinue);
    proceed->firstFocus = true;
    KeyShortcut::Attach(*proceed, KeyCode::Return);
    KeyShortcut::Attach(*proceed, KeyCode::Space);

    auto* release = root->gameObject().AddComponent<MenuPicturesRelease>();
    release->loader = &loader;
    release->keep = {LoadingArtJob(mode).name, TitleCardJob().name};
    loader.LoadingImage = &root->gameObject();
    loader.StartToContinueBtn = &proceed->gameObject();
    loader.ProgressSlider = progress;
    return &root->gameObject();
}

void BuildLevelSelection() {
    const int mode = _Constants::ModeSelected;
    const ModeSheet& sheet = SheetOf(mode);
    RegisterMenuSounds();

    MakeMenuCamera();
    MakeAdsManager(kAdSheet.levelSelection);
    auto* loader = engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();

    engine::GameObject* managers = engine::GameObject::Create("UIManagers");
    auto* click = managers->AddComponent<engine::AudioSource>();
    click->playOnAwake = false;
    auto* screen = managers->AddComponent<LevelSelection>();
    managers->AddComponent<LevelSelectionController>();
    screen->buttonSound = engine::Synth::Click();

    engine::RectTransform* canvas = MakeCanvas();
    MakeBackdrop(canvas);

    MakeText(on::ModeTitle, canvas, Placement::At({0.5f, 1}, {0, -40}, {1100, 110}), sheet.title, 84,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    MakeText("ModeSubtitle", canvas, Placement::At({0.5f, 1}, {0, -150}, {1100, 56}), sheet.subtitle, 40,
             engine::TextAnchor::MiddleCenter, Colors().textDim);

    engine::Button* back = MakeButton(on::Back, canvas, Placement::At({0, 1}, {40, -40}, {250, 120}), "BACK",
                                      ButtonStyle::Secondary);
    back->onClick.AddListener(screen, &LevelSelection::Back);
    KeyShortcut::Attach(*back, KeyCode::None, true);

    engine::Text* coins =
        MakeCoinCounter(on::coinsText, canvas, Placement::At({1, 1}, {-40, -40}, {320, 110}));
    coins->gameObject().AddComponent<TotalCoinsLabel>()->coinsText = coins;

    engine::RectTransform* grid = MakeRect("Levels", canvas, Placement::Center({0, 0}, {1800, 700}));
    for (int level = 1; level <= kLevelCount; ++level) {
        engine::GameObject* highlight = nullptr;
        screen->levels.push_back(
            MakeLevelCard(grid, level, mode, level == _Constants::level, screen, highlight));
        screen->hover.push_back(highlight);
    }

    engine::Button* play = MakeButton(on::Play, canvas, Placement::At({0.5f, 0}, {0, 50}, {520, 140}), "PLAY",
                                      ButtonStyle::Primary);
    play->onClick.AddListener(screen, &LevelSelection::Play);
    play->firstFocus = true;
    KeyShortcut::Attach(*play, KeyCode::Return);

    screen->loading = MakeLoadingOverlay(canvas, mode, *loader);
}

}  // namespace

engine::SceneDefinition LevelSelectionScene() {
    engine::SceneDefinition def;
    // The builder ignores its argument because this scene sets no prepare step; the pictures are
    // painted by their own jobs.
    def.build = [](const std::shared_ptr<void>&) { BuildLevelSelection(); };
    return def;
}

}  // namespace scenes

// The scene "MainMenu": the first front end's main menu. The title card, the
// play button, rate, more games and exit, the sound switch, the coin counter,
// one of the game's own promotions, the daily reward calendar, the exit prompt
// and the splash, with the menu music on the "UIManagers" object and the
// menu's ad manager.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/still_picture.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/frontend/main_menu_ui_manager.h"
#include "game/frontend/total_coins_label.h"
#include "game/props/application_manager.h"
#include "game/settings/settings_panel.h"
#include "game/state/main_menu_ui_controller.h"
#include "game/state/object_names.h"
#include "scenes/ad_sheet.h"
#include "scenes/daily_reward_panel.h"
#include "scenes/front_end_art.h"
#include "scenes/front_end_promotions.h"
#include "scenes/gun_cards.h"
#include "scenes/level_world.h"
#include "scenes/menu_kit.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_screen.h"
#include "scenes/show_when_painted.h"

namespace on = object_names;

namespace scenes {
namespace {

// The menu's words.
constexpr const char* kTagline = "Hold the ridge. Make every shot count.";
constexpr const char* kExitTitle = "Leaving the ridge?";
constexpr const char* kExitQuestion = "Do you want to exit Ridgefire? Your coins and guns stay with you.";
constexpr const char* kExitPromotion = "Before you go: the space mode on Mars is waiting for you.";
constexpr const char* kSplashLine = "Take the high ground.";

// Where everything sits on the 1920 × 1080 reference (centre origin unless anchored).
const Placement kTitleAt = Placement::Center({0, 335}, {960, 270});
const Placement kTaglineAt = Placement::Center({0, 160}, {1100, 56});
const Placement kPlayAt = Placement::Center({0, 40}, {600, 160});
const Placement kRateAt = Placement::Center({-430, -130}, {400, 130});
const Placement kMoreAt = Placement::Center({0, -130}, {400, 130});
const Placement kExitAt = Placement::Center({430, -130}, {400, 130});
const Placement kCoinsAt = Placement::At({0, 1}, {40, -40}, {330, 100});
const Placement kSoundAt = Placement::At({1, 1}, {-40, -40}, {130, 130});
const Placement kSettingsAt = Placement::At({1, 1}, {-190, -40}, {130, 130});
const Placement kPromoAt = Placement::At({1, 0}, {-40, 40}, {380, 260});

// One entry of the row under the play button. The listeners are bound by position in the array, so
// the order of entries matters.
struct RowButton {
    const char* name;
    const char* label;
    Placement at;
    ButtonStyle style;
};

// A promotion's picture, hidden when the menu starts: painted on the warmer's
// workers, so the menu's first frame does not wait for it.
engine::Image* MakePromotionPicture(const std::string& name, engine::Transform* parent, const Placement& at,
                                    const Promotion& promo) {
    engine::Image* picture = MakeImage(name, parent, at, {}, Colors().panel);
    ShowWhenPainted::Attach(*picture, ArtworkJob(promo.art, true), engine::Color::White());
    return picture;
}

engine::GameObject* MakeExitDialogue(engine::Transform* canvas, MainMenuUIController* controller) {
    engine::GameObject* root = nullptr;
    engine::Transform* d = MakeDimmedPanel(on::_exitDialogue, canvas, {1100, 700}, "Dialog", root);
    MakeText("Title", d, Placement::Center({0, 260}, {1000, 100}), kExitTitle, 64,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    MakeText("Question", d, Placement::Center({0, 150}, {1000, 100}), kExitQuestion, 40);
    const Promotion& space = FrontEndPromotions().front();
    MakePromotionPicture("Promotion", d, Placement::Center({-230, -40}, {427, 240}), space)->raycastTarget =
        false;
    MakeText("PromotionLine", d, Placement::Center({250, -40}, {460, 200}), kExitPromotion, 38,
             engine::TextAnchor::MiddleLeft, Colors().coin);
    MakeButton("Yes", d, Placement::Center({-230, -260}, {380, 130}), "YES", ButtonStyle::Danger)
        ->onClick.AddListener(controller, &MainMenuUIController::Yes);
    engine::Button* no =
        MakeButton(on::No, d, Placement::Center({230, -260}, {380, 130}), "NO", ButtonStyle::Primary);
    no->onClick.AddListener(controller, &MainMenuUIController::No);
    no->backButton = true;  // the back key on the open prompt answers no, as the desktop expects
    root->SetActive(false);
    return root;
}

engine::GameObject* MakeSplash(engine::Transform* canvas, const engine::Sprite& backdrop) {
    engine::Image* cover = MakeImage(on::splash, canvas, Placement::Fill(), backdrop);
    cover->preserveAspect = false;  // the cover fills the screen and takes every tap
    cover->gameObject().AddComponent<engine::StillPicture>();  // the window's one-off work waits behind it
    engine::Transform* s = &cover->transform();
    MakeImage("TitleCard", s, Placement::Center({0, 80}, {1500, 422}), TitleCardSprite())->raycastTarget =
        false;
    MakeText("Line", s, Placement::Center({0, -250}, {1400, 80}), kSplashLine, 48,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    cover->gameObject().SetActive(false);
    return &cover->gameObject();
}

// A promotion card of the corner: its caption over its picture; tapping opens its page.
engine::GameObject* MakePromotionButton(int index, const Promotion& promo, engine::Transform* canvas,
                                        MainMenuUIManager* manager) {
    // The empty label keeps MakeButton from adding its centred text, which would lie across the
    // picture; the caption is a separate child.
    engine::Button* card =
        MakeButton("OpenLink" + std::to_string(index), canvas, kPromoAt, "", ButtonStyle::Secondary);
    engine::Transform* c = &card->transform();
    // The caption ends 50 units below the card's top and the picture's top is 207 above its
    // bottom. In a card 260 high that leaves 3 units between them.
    MakeText("Caption", c, Placement::At({0.5f, 1}, {0, -6}, {360, 44}), promo.caption, 32);
    MakePromotionPicture("Picture", c, Placement::At({0.5f, 0}, {0, 10}, {350, 197}), promo);
    // The listener holds a Ref and looks the manager up at each tap, doing nothing when it gets
    // null. The address is copied as well, so the listener doesn't depend on the promotion's
    // lifetime.
    engine::Ref<MainMenuUIManager> target(manager);
    const std::string url = promo.url;
    card->onClick.AddListener([target, url] {
        if (MainMenuUIManager* m = target.get()) m->OpenLink(url);
    });
    card->gameObject().SetActive(false);  // the menu shows one of them when it is enabled
    return &card->gameObject();
}

// The pictures of the shop and of mode selection, painted while the menu shows
// (level selection starts its own covers, which depend on the mode picked).
void WarmNextScreens() {
    PrepareGunCards();
    std::vector<PictureJob> jobs;
    for (Artwork art : {Artwork::Classic, Artwork::Challenge, Artwork::SpaceMode})
        jobs.push_back(ArtworkJob(art, false));
    for (const Promotion& promo : FrontEndPromotions()) jobs.push_back(ArtworkJob(promo.art, true));
    PictureWarmer::Start(std::move(jobs));
}

void BuildMainMenu() {
    LetTheLastLevelGo();
    WarmNextScreens();
    MakeMenuCamera();
    MakeAdsManager(kAdSheet.menus);

    engine::GameObject* managers = engine::GameObject::Create("UIManagers");
    auto* music = managers->AddComponent<engine::AudioSource>();
    music->clip = MenuMusic();
    music->loop = true;
    music->music = true;
    music->volume = 0.6f;
    auto* controller = managers->AddComponent<MainMenuUIController>();
    auto* manager = managers->AddComponent<MainMenuUIManager>();
    manager->applicationManager = managers->AddComponent<ApplicationManager>();  // the exit prompt's yes

    engine::RectTransform* canvas = MakeCanvas();
    const engine::Sprite backdrop = MakeBackdrop(canvas)->sprite;
    engine::Image* titleFrame = MakePanel("TitleFrame", canvas, kTitleAt);
    MakeImage("TitleCard", &titleFrame->transform(), Placement::Fill(8), TitleCardSprite())->raycastTarget =
        false;
    MakeText("Tagline", canvas, kTaglineAt, kTagline, 40, engine::TextAnchor::MiddleCenter, Colors().textDim);

    engine::Text* coins = MakeCoinCounter(on::totalCoins, canvas, kCoinsAt);
    auto* counter = coins->transform().parent()->gameObject().AddComponent<TotalCoinsLabel>();
    counter->coinsText = coins;

    engine::Button* play = MakeButton(on::Play, canvas, kPlayAt, "PLAY", ButtonStyle::Primary);
    MakeImage("Icon", &play->transform(), Placement::At({0, 0.5f}, {40, 0}, {90, 90}), IconSprite(Icon::Play))
        ->raycastTarget = false;
    play->onClick.AddListener(controller, &MainMenuUIController::Play);
    play->firstFocus = true;

    const RowButton row[] = {
        {on::RateUs, "RATE US", kRateAt, ButtonStyle::Secondary},
        {on::MoreApps, "MORE GAMES", kMoreAt, ButtonStyle::Secondary},
        {on::Exit, "EXIT", kExitAt, ButtonStyle::Danger},
    };
    engine::Button* rowButtons[3];
    for (int i = 0; i < 3; ++i)
        rowButtons[i] = MakeButton(row[i].name, canvas, row[i].at, row[i].label, row[i].style);
    LetterMenuRow(rowButtons);
    rowButtons[0]->onClick.AddListener(controller, &MainMenuUIController::RateUs);
    rowButtons[1]->onClick.AddListener(controller, &MainMenuUIController::MoreApps);
    rowButtons[2]->onClick.AddListener(manager, &MainMenuUIManager::Exit);

    engine::Toggle* sound =
        MakeIconToggle(on::ToggleFunction, canvas, kSoundAt, Icon::SoundOn, Icon::SoundOff, false);
    sound->onValueChanged.AddListener(manager, &MainMenuUIManager::ToggleFunction);

    std::vector<engine::Ref<engine::GameObject>> promos;
    const std::vector<Promotion>& promotions = FrontEndPromotions();
    for (size_t i = 0; i < promotions.size(); ++i)
        promos.emplace_back(MakePromotionButton(static_cast<int>(i), promotions[i], canvas, manager));

    engine::Button* settingsButton = MakeSettingsButton(canvas, kSettingsAt, nullptr);

    // Over the menu (and its settings button), under the exit prompt the back key may
    // open while it shows.
    AddDailyRewardCalendar(canvas);

    // Drawn last: the settings and the prompt over the menu, the splash over everything.
    SettingsPanel* settings = MakeSettingsPanel(canvas);
    settingsButton->onClick.AddListener(settings, &SettingsPanel::Open);
    engine::GameObject* exitDialogue = MakeExitDialogue(canvas, controller);
    engine::GameObject* splash = MakeSplash(canvas, backdrop);

    manager->_exitDialogue = exitDialogue;
    manager->splash = splash;
    manager->buttonSound = engine::Synth::Click();
    manager->SoundToggle = sound;
    manager->CrossPromoButtons = std::move(promos);
}

}  // namespace

// The builder ignores the shared pointer it receives, so the menu depends on no data passed that
// way.
engine::SceneDefinition MainMenuScene() {
    return {nullptr, [](const std::shared_ptr<void>&) { BuildMainMenu(); }};
}

}  // namespace scenes

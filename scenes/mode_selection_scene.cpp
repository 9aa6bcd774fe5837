// The scene "ModeSelection": three large mode cards ("Classic", "Challenge",
// "SpaceMode") and the "Back" button, all bound to ModeSelection.ModeSelect,
// and the cross-promotion panel of the game's own promotions, which opens as
// the screen starts. The menu music plays on the screen's own audio source.
#include <string>
#include <string_view>
#include <vector>

#include <string_view>
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"

#include "engine/core/game_object.h"
#include "engine/render/image_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/custom_ads_controller.h"
#include "game/frontend/mode_selection.h"
#include "game/props/circle_rotation.h"
#include "game/state/object_names.h"
#include "scenes/ad_sheet.h"
#include "scenes/front_end_art.h"
#include "scenes/front_end_promotions.h"
#include "scenes/level_world.h"
#include "scenes/menu_kit.h"
#include "scenes/painter.h"
#include "scenes/scene_builders.h"

namespace on = object_names;

namespace scenes {
namespace {

// One row of the card table. MakeModeCard turns it into a button with a picture, a heading and a
// line of text. The text pointers refer to string literals, so nothing here is owned or freed.
struct ModeCard {
    const char* name;  ///< the button's object name, which ModeSelect goes by
    Artwork art;
    const char* title;
    const char* line;
    float x;
};

const ModeCard kModeCards[] = {
    {on::Classic, Artwork::Classic, "CLASSIC", "No clock. Clear the ridge at your own pace.", -580},
    {on::Challenge, Artwork::Challenge, "CHALLENGE", "Every level against the clock.", 0},
    {on::SpaceMode, Artwork::SpaceMode, "SPACE MODE", "Fight on Mars before time runs out.", 580},
};

constexpr const char* kTitle = "CHOOSE YOUR MODE";
constexpr const char* kSubtitle = "Pick how you want to fight";
constexpr const char* kPanelTitle = "MORE FROM RIDGEFIRE";
constexpr const char* kPanelHint = "Tap the picture to find out more";

const Placement kTitleAt = Placement::Center({0, 420}, {1400, 110});
const Placement kSubtitleAt = Placement::Center({0, 328}, {1200, 60});
constexpr float kCardY = -20;
const engine::Vector2 kCardSize{520, 510};
const Placement kBackAt = Placement::At({0, 0}, {40, 40}, {300, 130});

// A small globe seen from above its pole, painted once: sea, three continents and an ice cap.
engine::Sprite GlobeSprite() {
    constexpr const char* kName = "ModeGlobe";
    engine::TextureHandle t = engine::ImageStore::Find(kName);
    if (!t.valid()) {
        Painter p(128, 128);
        const engine::Color land{0.32f, 0.62f, 0.3f, 1};
        p.FillCircle(64, 64, 60, engine::Color{0.16f, 0.38f, 0.7f, 1});
        p.FillCircle(40, 46, 18, land);
        p.FillCircle(86, 54, 14, land);
        p.FillCircle(70, 92, 16, land);
        p.FillCircle(64, 64, 9, engine::Color{0.95f, 0.97f, 1, 1});
        p.StrokeCircle(64, 64, 60, 3, engine::Color{0.9f, 0.92f, 0.96f, 1});
        engine::Texture2D texture;
        texture.name = kName;
        texture.width = p.width();
        texture.height = p.height();
        texture.pixels = p.pixels();
        t = engine::ImageStore::Add(std::move(texture));
    }
    return engine::ImageStore::WholeSprite(t);
}

// Binds a button to ModeSelect with itself, as each of the screen's buttons is.
void BindModeSelect(engine::Button* button, ModeSelection* screen) {
    // Both ends are held as engine::Ref rather than raw pointers, and the screen is looked up
    // again at each tap, so a tap does nothing once get() returns null. The button passes itself
    // along because one handler serves every button and needs to know which was tapped.
    engine::Ref<ModeSelection> target(screen);
    engine::Ref<engine::Button> self(button);
    button->onClick.AddListener([target, self] {
        if (ModeSelection* s = target.get()) s->ModeSelect(self.get());
    });
}

void MakeModeCard(const ModeCard& mode, engine::Transform* canvas, ModeSelection* screen) {
    engine::Button* card = MakeButton(mode.name, canvas, Placement::Center({mode.x, kCardY}, kCardSize), "",
                                      ButtonStyle::Secondary);
    engine::Transform* c = &card->transform();
    MakeImage("CardPicture", c, Placement::At({0.5f, 1}, {0, -20}, {480, 270}),
              ArtworkSprite(mode.art, false));
    MakeText("CardTitle", c, Placement::At({0.5f, 1}, {0, -310}, {480, 80}), mode.title, 56,
             engine::TextAnchor::MiddleCenter, Colors().coin, true);
    MakeText("CardLine", c, Placement::At({0.5f, 1}, {0, -400}, {470, 96}), mode.line, 36,
             engine::TextAnchor::UpperCenter, Colors().text);
    BindModeSelect(card, screen);
    card->firstFocus = std::string_view(mode.name) == on::Classic;  // a pad starts on the first mode
}

// The cross-promotion panel over the whole screen: heading, the picture (tap:
// OpenUrl), a hint, and the close button in the card's corner (tap: Cross).
void MakeCrossPromotion(engine::Transform* canvas) {
    auto* controller = engine::GameObject::Create("CustomAds")->AddComponent<CustomAdsController>();

    engine::Image* panel = MakeDimmer(on::CustomAdsPanel, canvas);
    engine::Image* card = MakePanel("Card", &panel->transform(), Placement::Center({0, 0}, {1040, 760}));
    engine::Transform* c = &card->transform();
    MakeText("Heading", c, Placement::At({0.5f, 1}, {0, -30}, {700, 80}), kPanelTitle, 56,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    engine::Button* open =
        MakeButton("OpenUrl", c, Placement::Center({0, -10}, {900, 506}), "", ButtonStyle::Secondary);
    open->onClick.AddListener(controller, &CustomAdsController::OpenUrl);
    engine::Image* picture = MakeImage("BannerAdImage", &open->transform(), Placement::Fill(10),
                                       ArtworkSprite(FrontEndPromotions().front().art, true));
    picture->raycastTarget = false;
    MakeText("Hint", c, Placement::At({0.5f, 0}, {0, 40}, {900, 60}), kPanelHint, 36,
             engine::TextAnchor::MiddleCenter, Colors().textDim);

    // The close button hangs over the card's top-right corner.
    engine::RectTransform* crossHolder =
        MakeRect(on::CrossBtn, c, Placement::At({1, 1}, {30, 30}, {120, 120}));
    engine::Button* cross =
        MakeButton(on::Cross, crossHolder, Placement::Center({0, 0}, {120, 120}), "", ButtonStyle::Danger);
    cross->firstFocus = true;  // a pad player's way out of the panel
    MakeImage("Icon", &cross->transform(), Placement::Fill(24), IconSprite(Icon::Cross))->raycastTarget =
        false;
    cross->onClick.AddListener(controller, &CustomAdsController::Cross);

    controller->CustomAdsPanel = &panel->gameObject();
    controller->CrossBtn = &crossHolder->gameObject();
    controller->BannerAdImage = picture;
    for (const Promotion& promo : FrontEndPromotions()) {
        controller->AdSprites.push_back(ArtworkSprite(promo.art, true));
        controller->AdsUrl.emplace_back(promo.url);
    }
    crossHolder->gameObject().SetActive(false);
    panel->gameObject().SetActive(false);
}

void BuildModeSelection() {
    LetTheLastLevelGo();
    MakeMenuCamera();
    MakeAdsManager(kAdSheet.menus);

    engine::GameObject* screenObject = engine::GameObject::Create("ModeSelection");
    auto* music = screenObject->AddComponent<engine::AudioSource>();
    music->clip = MenuMusic();
    music->loop = true;
    music->music = true;
    music->volume = 0.6f;
    auto* screen = screenObject->AddComponent<ModeSelection>();
    screen->audioSource = music;
    screen->buttonClip = engine::Synth::Click();

    engine::RectTransform* canvas = MakeCanvas();
    MakeBackdrop(canvas);
    MakeText("Title", canvas, kTitleAt, kTitle, 72, engine::TextAnchor::MiddleCenter, Colors().text, true);
    // The turning globe beside the title: the three modes' battlefields, one world (and Mars).
    engine::Image* globe =
        MakeImage("Globe", canvas, Placement::Center({-640, 420}, {110, 110}), GlobeSprite());
    globe->raycastTarget = false;
    globe->gameObject().AddComponent<CircleRotation>()->leftRotate = true;
    MakeText("Subtitle", canvas, kSubtitleAt, kSubtitle, 40, engine::TextAnchor::MiddleCenter,
             Colors().textDim);
    for (const ModeCard& mode : kModeCards) MakeModeCard(mode, canvas, screen);
    BindModeSelect(MakeButton(on::Back, canvas, kBackAt, "BACK"), screen);

    // Last, so the panel covers the whole screen while it is up.
    MakeCrossPromotion(canvas);
}

}  // namespace

// The first slot is null and the builder ignores the pointer it receives, since BuildModeSelection
// makes all it needs itself.
engine::SceneDefinition ModeSelectionScene() {
    return {nullptr, [](const std::shared_ptr<void>&) { BuildModeSelection(); }};
}

}  // namespace scenes

// Building the house ad widgets. Laid out on a 1920 × 1080 reference canvas
// matched half by width and half by height, so the close button stays in the
// corner at 4:3 and 21:9 alike, and at least 120 units (well over a thumb).
#include "game/ads/house_ad_overlay.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/image_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/house_ad.h"
#include "game/ads/house_ad_screen.h"
#include "game/state/object_names.h"

namespace on = object_names;

namespace ads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The transform must be a RectTransform from the start, since Rect() casts to it unchecked. A null
// parent makes a root object, as MakeCanvas needs.
GameObject* Widget(const char* name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// Only for objects made by Widget: the cast is not checked, so any other kind of transform would
// be undefined behaviour.
RectTransform& Rect(GameObject* g) {
    return static_cast<RectTransform&>(g->transform());
}

GameObject* MakeCanvas(const char* name, int sortOrder) {
    GameObject* root = Widget(name, nullptr);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    // Marking the root is enough, because everything else is parented below it and survives the
    // scene load with it.
    engine::DontDestroyOnLoad(root);
    return root;
}

engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                    engine::TextAnchor alignment) {
    GameObject* g = Widget(name, parent);
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    // Long text shrinks to fit its box, down to half the asked size: a 64 headline may go to 32.
    t->bestFit = true;
    t->resizeTextMinSize = size / 2;
    t->alignment = alignment;
    t->color = Color::White();
    // Labels take no taps, so a tap on the close button's text still reaches the button beneath
    // it.
    t->raycastTarget = false;
    return t;
}

// Does nothing to an empty ref, so the close and hide methods may be called when nothing is up.
void Drop(engine::Ref<GameObject>& ref) {
    if (GameObject* g = ref.get()) engine::Destroy(g);
    ref = nullptr;
}

}  // namespace

// The widgets belong to the engine's scene, so they are destroyed only while an engine exists.
// This runs when a view swapped out through HouseAdScreen::SetView is let go.
HouseAdOverlay::~HouseAdOverlay() {
    if (engine::Engine::Exists()) {
        CloseAd();
        HideBanner();
    }
}

// Builds the whole widget tree from the ad's present state and keeps refs only to the parts that
// change or are looked up later. The ad itself is not kept: RefreshAd is handed it again. Without
// an engine nothing is built.
void HouseAdOverlay::OpenAd(const HouseAd& ad) {
    if (!engine::Engine::Exists()) return;
    CloseAd();
    const HouseAdDef& def = ad.def();

    GameObject* root = MakeCanvas(on::HouseAdOverlay, kAdSortOrder);
    Rect(root).Stretch();
    adRoot_ = root;

    // A dark backdrop that catches every tap, so nothing of the game below can be pressed.
    GameObject* backdrop = Widget("Backdrop", &root->transform());
    Rect(backdrop).Stretch();
    backdrop->AddComponent<engine::Image>()->color = Color{0.02f, 0.02f, 0.03f, 0.96f};

    GameObject* picture = Widget("Picture", &root->transform());
    Rect(picture).Stretch({160, 200}, {160, 140});
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = engine::ImageStore::WholeSprite(def.picture);
    // The margins leave 1600 × 740 units at the reference size, so a 640 × 360 picture is limited
    // by height and shows at about 1316 × 740.
    image->preserveAspect = true;
    // The handler captures neither the overlay nor the ad; it goes through HouseAdScreen, which
    // ignores the tap if no ad is up.
    picture->AddComponent<engine::Button>()->onClick.AddListener([] { HouseAdScreen::PressPicture(); });
    picture_ = picture;

    std::string sponsor = "Ad · " + def.network;
    if (def.testMode) sponsor += " · TEST AD";
    GameObject* sponsorLine =
        &Label("Sponsor", &root->transform(), sponsor, 36, engine::TextAnchor::MiddleLeft)->gameObject();
    // The top edge is shared: the sponsor line takes the left half, the countdown the right.
    Rect(sponsorLine).SetAnchorsAndPivot({0, 1}, {0.5f, 1}, {0, 1});
    Rect(sponsorLine).anchoredPosition = {48, -32};
    // The size is relative to the anchored half: 960 - 72 = 888 units wide at the reference size,
    // from x = 48 to 936.
    Rect(sponsorLine).sizeDelta = {-72, 80};

    GameObject* headline =
        &Label("Headline", &root->transform(), def.headline, 64, engine::TextAnchor::MiddleCenter)
             ->gameObject();
    Rect(headline).SetAnchorsAndPivot({0, 0}, {1, 0}, {0.5f, 0});
    Rect(headline).anchoredPosition = {0, 40};
    Rect(headline).sizeDelta = {-320, 140};

    engine::Text* countdown =
        Label("Countdown", &root->transform(), ad.countdownText(), 44, engine::TextAnchor::MiddleRight);
    Rect(&countdown->gameObject()).SetAnchorsAndPivot({0.5f, 1}, {1, 1}, {1, 1});
    Rect(&countdown->gameObject()).anchoredPosition = {-220, -50};
    // On a 1920-wide canvas this spans x = 984 to 1700, ending 20 units short of the close button,
    // whose left edge is at 1720.
    Rect(&countdown->gameObject()).sizeDelta = {-244, 100};
    countdown_ = countdown;

    GameObject* close = Widget(on::CloseButton, &root->transform());
    Rect(close).SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
    Rect(close).anchoredPosition = {-40, -40};
    Rect(close).sizeDelta = {160, 120};
    close->AddComponent<engine::Image>()->color = Color{0.85f, 0.2f, 0.12f, 1};
    close->AddComponent<engine::Button>()->onClick.AddListener([] { HouseAdScreen::PressClose(); });
    closeLabel_ = Label("Label", &close->transform(), ad.buttonLabel(), 44, engine::TextAnchor::MiddleCenter);
    Rect(&closeLabel_->gameObject()).Stretch();
    closeButton_ = close;

    // Sets the close button's first state. HouseAdScreen::Show calls Begin before OpenAd, so an
    // interstitial with a 3-second countdown starts with the button hidden, while a video shows
    // "Skip" at once.
    RefreshAd(ad);
}

// Called from HouseAdScreen::Tick. Each ref is tested because the widgets may not exist, for
// instance when the ad was opened without an engine. With 2.3 seconds left, an interstitial reads
// "Close in 3".
void HouseAdOverlay::RefreshAd(const HouseAd& ad) {
    if (engine::Text* t = countdown_.get()) t->text = ad.countdownText();
    if (engine::Text* t = closeLabel_.get()) t->text = ad.buttonLabel();
    if (GameObject* close = closeButton_.get()) {
        // The active state is touched only when it differs, not on every tick.
        if (close->activeSelf() != ad.canClose()) close->SetActive(ad.canClose());
    }
}

// Destroying the root takes its children along; the other refs are cleared by hand so the
// accessors return null from here on.
void HouseAdOverlay::CloseAd() {
    Drop(adRoot_);
    picture_ = nullptr;
    closeButton_ = nullptr;
    countdown_ = nullptr;
    closeLabel_ = nullptr;
}

void HouseAdOverlay::ShowBanner(const HouseBannerInfo& banner) {
    if (!engine::Engine::Exists()) return;
    // A later owner's banner replaces the strip that is up, so there is never a second canvas.
    HideBanner();
    GameObject* root = MakeCanvas(on::HouseBanner, kBannerSortOrder);
    Rect(root).Stretch();
    bannerRoot_ = root;

    // The strip only: the rest of the screen stays the game's.
    GameObject* strip = Widget("Strip", &root->transform());
    // Anchored to both top corners, the strip follows the screen's width and has a fixed height of
    // 150 units.
    Rect(strip).SetAnchorsAndPivot({0, 1}, {1, 1}, {0.5f, 1});
    Rect(strip).anchoredPosition = {0, 0};
    Rect(strip).sizeDelta = {0, 150};
    auto* image = strip->AddComponent<engine::Image>();
    image->sprite = engine::ImageStore::WholeSprite(banner.picture);

    engine::Text* line =
        Label("Headline", &strip->transform(), banner.headline, 48, engine::TextAnchor::MiddleCenter);
    Rect(&line->gameObject()).Stretch({40, 10}, {40, 10});
    engine::Text* tag =
        Label("Sponsor", &strip->transform(), "Ad · " + banner.network, 28, engine::TextAnchor::UpperLeft);
    Rect(&tag->gameObject()).Stretch({16, 8}, {16, 8});
}

// Only the root needs a ref, as the banner's texts never change once built.
void HouseAdOverlay::HideBanner() {
    Drop(bannerRoot_);
}

}  // namespace ads

// The scene "GunSelection": the first front end's gun shop. A studio with the
// gun on a turning stand under the "Main Camera" (the orbit camera the player
// drags), and over it the category tabs, the browse arrows, the gun's card,
// its price, lock and buy button or its owned state and the button that goes
// on, the coins, the back button and the two purchase panels. Every gun, price
// and card comes from the gun sheet (gun_catalogue).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/gun_category_show.h"
#include "game/frontend/gun_shop_keys.h"
#include "game/frontend/orbit_camera.h"
#include "game/frontend/showcase_animation.h"
#include "game/frontend/turntable.h"
#include "game/frontend/ui_manager.h"
#include "game/props/check_image_centered.h"
#include "game/state/constants.h"
#include "game/state/object_names.h"
#include "game/state/ui_controller.h"
#include "scenes/front_end_art.h"
#include "scenes/gun_cards.h"
#include "scenes/gun_catalogue.h"
#include "scenes/gun_models.h"
#include "scenes/level_world.h"
#include "scenes/menu_kit.h"
#include "scenes/painter.h"
#include "scenes/scene_builders.h"
#include "scenes/showroom_studio.h"

namespace on = object_names;

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// The shop's words.
constexpr const char* kConfirmTitle = "BUY THIS GUN?";
constexpr const char* kConfirmLine = "The price comes off your coins and the gun is yours for good.";
constexpr const char* kNoCoinsTitle = "NOT ENOUGH COINS";
constexpr const char* kNoCoinsLine = "Complete levels or watch a video to earn more coins.";
constexpr const char* kUnlockedLine = "GUN UNLOCKED!";

// The showcase: each gun is scaled to a set length (or height, for a short gun), and the
// camera keeps it in view on any screen.
constexpr float kShowcaseLength = 1.1f;
// Both limits apply to every gun: the scale is the smaller of the two ratios, so a long gun is
// held by its length and a short, tall one by its height.
constexpr float kShowcaseHeight = 0.48f;
constexpr float kCameraDistance = 3.0f;
constexpr float kViewWidth = 3.4f;     // metres across the view at the gun, on any screen shape
// The arrows are centred at -360 and 480, so their middle is 60 pixels right of the screen's. With
// 3.4 m across 1920 pixels, 0.105 m is about 59 pixels, which puts the gun there. Moving an arrow
// or changing kViewWidth means working this out again; the lock and the unlock banner use x 60 for
// the same reason.
constexpr float kViewShift = -0.105f;  // the gun sits a little right of the middle, between the arrows
// A gun is at most 0.48 m tall and centred on the origin, so its lowest point is -0.24. The accent
// disc reaches up to -0.28, which leaves at least 0.04 m of air under the gun.
constexpr float kStandTop = -0.3f;     // metres below the guns' centre

// Where everything sits on the 1920 × 1080 reference.
const Placement kCoinsAt = Placement::At({1, 1}, {-40, -40}, {380, 110});
const Placement kCardAt = Placement::At({0, 0.5f}, {40, -20}, {480, 600});  // x 40 to 520
// Spans x 420 to 580 and y 255 to 325, while the card ends at x 520 and y 280, so the tag
// straddles the card's top right corner.
const Placement kNewTagAt = Placement::At({0, 0.5f}, {420, 290}, {160, 70});
const Placement kPrevAt = Placement::Center({-360, 0}, {140, 140});  // x 530 to 670
const Placement kNextAt = Placement::Center({480, 0}, {140, 140});   // x 1370 to 1510
const Placement kLockAt = Placement::Center({60, -330}, {400, 100});
const Placement kEffectAt = Placement::Center({60, 250}, {680, 120});
// Starts at y 210, 20 pixels above the buy button, which covers y 40 to 190.
const Placement kPriceAt = Placement::At({1, 0}, {-40, 210}, {340, 100});  // its coin hangs to the left
const Placement kBuyAt = Placement::At({1, 0}, {-40, 40}, {440, 150});
// The 260 pixels are the 90 of the badge, a gap of 20 and the 150 of the next button. The next
// button therefore lies exactly where the buy button does, and the badge covers the price's place,
// so the locked and owned widgets are not meant to show together.
const Placement kOwnedAt =
    Placement::At({1, 0}, {-40, 40}, {440, 260});  // the owned badge over the next button
// kTabGap is the distance between tab centres: 300 of tab plus 30 of space. The highlight reaches
// 8 pixels past a tab on each side, so neighbouring highlights stay 14 apart.
constexpr float kTabWidth = 300, kTabGap = 330, kTabY = -40;

// One row per category tab. The handler is a pointer to a controller method, so all three buttons
// can be wired in one loop.
struct Tab {
    const char* name;  // the controller handler it calls
    const char* label;
    void (_UIController::*handler)();
};
// The row's index is also used as the category's index in GunCategoryShow::shownFor, which the
// cards fill by GunType value. Reordering the rows alone would light the wrong tab.
const Tab kTabs[3] = {
    // in GunType order: Pistol, Sniper, Rifle
    {on::PistolsSelect, "PISTOLS", &_UIController::PistolsSelect},
    {on::SniperSelect, "SNIPERS", &_UIController::SniperSelect},
    {on::RiflesSelect, "RIFLES", &_UIController::RiflesSelect},
};

// Looks the picture up in the image store by name and paints it only when it is missing, so a
// later build of the shop can reuse it. The two directions need separate names.
engine::Sprite ChevronSprite(bool pointsRight) {
    const std::string name = pointsRight ? "shop/chevron-right" : "shop/chevron-left";
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        Painter p(128, 128);
        // The two shapes mirror each other about the middle of the 128-pixel canvas: 84 becomes 44
        // and 48 becomes 80. Change them in pairs.
        const float tip = pointsRight ? 84.0f : 44.0f, back = pointsRight ? 48.0f : 80.0f;
        p.Line({back, 28}, {tip, 64}, 16, Color::White());
        p.Line({tip, 64}, {back, 100}, 16, Color::White());
        h = p.Store(name);
    }
    return engine::ImageStore::WholeSprite(h);
}

// These settings are statics, not objects of this scene, so the build assigns each one it relies
// on, fog included, instead of taking whatever value is there.
void SetStudio() {
    engine::RenderSettings::skyTopColor = Color(0.07f, 0.09f, 0.12f);
    engine::RenderSettings::skyHorizonColor = Color(0.30f, 0.25f, 0.19f);
    engine::RenderSettings::ambientLight = Color(0.42f, 0.42f, 0.46f);
    engine::RenderSettings::fog = false;
}

// Takes the showroom's orbit camera and overrides its framing. The starting pitch has to lie
// within the minimum and maximum set here. The game object is returned because the shop's manager
// needs it as gunsCam.
GameObject* MakeCamera() {
    OrbitCamera* orbit = ShowroomStudio::MakeCamera();
    orbit->distance = kCameraDistance;
    orbit->fitWidth = kViewWidth;
    orbit->viewShift = {kViewShift, 0};
    orbit->pitch = 8;
    orbit->minPitch = -10;
    orbit->maxPitch = 55;
    return &orbit->gameObject();
}

void MakeLights() {
    ShowroomStudio::MakeLights({.sunPitch = 42,
                                .sunYaw = -35,
                                .rimPosition = {1.6f, 1.2f, 1.8f},
                                .rimIntensity = 0.9f,
                                .rimRange = 6});
}

// Two views of the same models, filled in one pass over the catalogue: by category for browsing,
// and as one flat list in catalogue order. Neither holds a model the other lacks.
struct Showcase {
    std::vector<Ref<GameObject>> byCategory[3];  // by GunType value, in gun-number order
    std::vector<Ref<GameObject>> all;
};

// The floor, the turning stand and every gun model on it (all hidden; the shop shows one).
Showcase MakeShowcase() {
    // The floor lies 0.14 m under the stand's top, which is the height of the plinth, so the
    // plinth's 0.14 m cylinder, centred halfway, fills the space exactly.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, kStandTop - 0.14f, 0});
    ShowroomStudio::AddMesh(*floor, engine::MeshBuilder::Plane(30, 30), Color(0.16f, 0.15f, 0.14f));

    GameObject* plinth = GameObject::Create("Stand");
    plinth->transform().SetPosition({0, kStandTop - 0.07f, 0});
    ShowroomStudio::AddMesh(*plinth, engine::MeshBuilder::Cylinder(0.66f, 0.14f, 40),
                            Color(0.22f, 0.23f, 0.25f));

    // Only children of this object turn: the disc and the guns. The floor and the plinth are
    // separate roots and stay still. At 16 degrees a second a full turn takes 22.5 seconds.
    GameObject* table = GameObject::Create("Turntable");
    table->AddComponent<Turntable>()->degreesPerSecond = 16;
    GameObject* disc = GameObject::Create("StandTop", &table->transform());
    disc->transform().SetLocalPosition({0, kStandTop + 0.01f, 0});
    ShowroomStudio::AddMesh(*disc, engine::MeshBuilder::Cylinder(0.6f, 0.02f, 40), Colors().accent);

    GameObject* gunsRoot = GameObject::Create(on::Guns, &table->transform());
    auto* anim = gunsRoot->AddComponent<ShowcaseAnimation>();
    anim->states.push_back({"GunsShowAnim", 0.25f, 1, 0.25f});

    Showcase show;
    for (const GunDef& gun : GunCatalogue::All()) {
        GameObject* model =
            GameObject::Create(_Constants::GunOwnershipKey(gun.category, gun.number), &gunsRoot->transform());
        AddGunModel(*model, gun);
        // Read after AddGunModel, which adds the renderer and its mesh. The bounds are those of
        // the unscaled mesh, so the scale below can be worked out directly from them.
        const Vector3 size = model->GetComponent<engine::MeshRenderer>()->mesh()->bounds.size();
        // A gun 0.2 m long and 0.16 m tall gives 5.5 by length and 3.0 by height, so it is scaled
        // by 3.0 and ends up 0.6 m long. A mesh with no length or height keeps scale 1, which
        // avoids dividing by zero.
        const float scale =
            size.x > 0 && size.y > 0 ? std::min(kShowcaseLength / size.x, kShowcaseHeight / size.y) : 1.0f;
        model->transform().SetLocalScale({scale, scale, scale});
        model->SetActive(false);
        // The catalogue lists each category in gun-number order, so appending keeps these lists in
        // that order too, matching the card slots and the price table.
        show.byCategory[static_cast<int>(gun.category)].emplace_back(model);
        show.all.emplace_back(model);
    }
    // The gun list's holder of its pictures, for the scene's list handlers.
    auto* list = gunsRoot->AddComponent<CheckImageCentered>();
    for (const auto& model : show.all) list->weaponImages.push_back(model);
    return show;
}

// The category tabs, with the highlight behind the tab of the category on display.
void MakeTabs(Transform* canvas, _UIController* controller) {
    // Made before the tab buttons, since later siblings are drawn over earlier ones. Building each
    // highlight next to its button under the canvas would lose the single GunCategoryShow that
    // switches all three.
    engine::RectTransform* highlights = MakeRect("CategoryHighlight", canvas, Placement::Fill());
    auto* show = highlights->gameObject().AddComponent<GunCategoryShow>();
    for (int c = 0; c < 3; ++c) {
        // Gives -330, 0 and 330: the middle category sits at the centre of the screen.
        const float x = (c - 1) * kTabGap;
        engine::Image* glow =
            MakePanel(std::string(kTabs[c].name) + "Highlight", highlights,
                      Placement::At({0.5f, 1}, {x, kTabY + 8}, {kTabWidth + 16, 136}), Colors().accent);
        // The highlight is larger than its tab, so without this its rim would catch the pointer.
        glow->raycastTarget = false;
        show->shownFor[static_cast<size_t>(c)] = &glow->gameObject();
    }
    for (int c = 0; c < 3; ++c) {
        const float x = (c - 1) * kTabGap;
        MakeButton(kTabs[c].name, canvas, Placement::At({0.5f, 1}, {x, kTabY}, {kTabWidth, 120}),
                   kTabs[c].label)
            ->onClick.AddListener(controller, kTabs[c].handler);
    }
}

// One slot per gun number, holding the card of that number's gun in each category.
std::vector<Ref<GameObject>> MakeCards(Transform* canvas) {
    // The number of slots is that of the largest category. With 3 pistols, 13 snipers and 5 rifles
    // there would be 13 slots, and slot 4 would hold a sniper card and a rifle card but no pistol
    // card.
    int slots = 0;
    for (GunType type : {GunType::Pistol, GunType::Sniper, GunType::Rifle})
        slots = std::max(slots, GunCatalogue::CountIn(type));
    std::vector<Ref<GameObject>> cards;
    for (int n = 0; n < slots; ++n) {
        engine::RectTransform* slot = MakeRect("sniperSprcs" + std::to_string(n), canvas, kCardAt);
        auto* show = slot->gameObject().AddComponent<GunCategoryShow>();
        for (GunType type : {GunType::Pistol, GunType::Sniper, GunType::Rifle}) {
            if (n >= GunCatalogue::CountIn(type)) continue;
            // Category() returns a temporary vector, but its pointers lead into the static
            // catalogue, so the reference outlives this statement. The card's painting job needs
            // that, because it keeps a reference to the gun. The position n is also used as the
            // gun number in the card's name, so numbers must run from 0 without gaps.
            const GunDef& gun = *GunCatalogue::Category(type)[static_cast<size_t>(n)];
            engine::RectTransform* card =
                MakeGunCard(_Constants::GunOwnershipKey(type, n) + "Card", slot, Placement::Fill(), gun);
            // Each slot switches between its cards by category, while the slots themselves are
            // switched by gun number. A card is visible only when both agree.
            show->shownFor[static_cast<size_t>(type)] = &card->gameObject();
        }
        slot->gameObject().SetActive(n == 0);  // the shop opens on gun 0
        cards.emplace_back(&slot->gameObject());
    }
    return cards;
}

// MakeMessageDialog hands back two things: the dialog's transform, which the buttons go under,
// and, through `root`, the whole panel. The panel is what gets hidden and returned, so that
// everything belonging to it goes together.
GameObject* MakeConfirmPanel(Transform* canvas, _UIManager* manager) {
    GameObject* root = nullptr;
    Transform* d = MakeMessageDialog(
        {on::AreYouSurePanel, Icon::Coin, kConfirmTitle, Colors().text, kConfirmLine}, canvas, root);
    engine::Button* buy = MakeButton(on::Buy, d, MessageButtonAt(0, 2), "BUY", ButtonStyle::Primary);
    // The panel stays up through the purchase; its buttons close it.
    buy->onClick.AddListener(manager, &_UIManager::Buy);
    buy->onClick.AddListener(manager, &_UIManager::BackBuyPanels);
    MakeButton(on::BackBuyPanels, d, MessageButtonAt(1, 2), "CANCEL")
        ->onClick.AddListener(manager, &_UIManager::BackBuyPanels);
    root->SetActive(false);
    return root;
}

// Built like the confirm panel but with a single button. That button has the same object name and
// handler as the other panel's CANCEL, so the name alone does not tell the two apart.
GameObject* MakeNoCoinsPanel(Transform* canvas, _UIManager* manager) {
    GameObject* root = nullptr;
    Transform* d = MakeMessageDialog(
        {on::DoNotHaveEnoughCashPanel, Icon::Lock, kNoCoinsTitle, Colors().danger, kNoCoinsLine}, canvas,
        root);
    MakeButton(on::BackBuyPanels, d, MessageButtonAt(0, 1), "OK", ButtonStyle::Primary)
        ->onClick.AddListener(manager, &_UIManager::BackBuyPanels);
    root->SetActive(false);
    return root;
}

// Builds the shop in dependency order. The controller and manager come before the widgets because
// the buttons are wired to them as they are made, and the manager's fields are filled last, once
// the objects they refer to exist. Among the widgets, creation order is also drawing order, so
// moving a block can change what covers what.
void BuildGunSelection() {
    LetTheLastLevelGo();
    PrepareModeSelectionPictures();  // the shop's way on
    SetStudio();
    GameObject* camera = MakeCamera();
    MakeLights();
    Showcase showcase = MakeShowcase();

    GameObject* managers = GameObject::Create("UIManagers");
    auto* click = managers->AddComponent<engine::AudioSource>();
    click->playOnAwake = false;
    auto* controller = managers->AddComponent<_UIController>();
    auto* manager = managers->AddComponent<_UIManager>();
    // The keys act on the same controller and manager as the buttons, so both routes change the
    // same shop state.
    auto* keys = managers->AddComponent<GunShopKeys>();
    keys->controller = controller;
    keys->manager = manager;

    engine::RectTransform* canvas = MakeCanvas();
    // The cards are the first widgets on the canvas, so the NEW tag made next is drawn over the
    // card's corner.
    std::vector<Ref<GameObject>> cards = MakeCards(canvas);
    engine::Image* newTag = MakePanel("NewTag", canvas, kNewTagAt, Colors().danger);
    newTag->raycastTarget = false;
    MakeText("Text", &newTag->transform(), Placement::Fill(6), "NEW", 40, engine::TextAnchor::MiddleCenter,
             Colors().text, true);
    newTag->gameObject().SetActive(false);

    engine::Button* back = MakeBackButton(on::Back, canvas);
    back->onClick.AddListener(controller, &_UIController::Back);
    MakeTabs(canvas, controller);
    engine::Text* coins = MakeCoinCounter(on::totalCoinsText, canvas, kCoinsAt);

    engine::Button* prev = MakeButton(on::PrevGun, canvas, kPrevAt, "", ButtonStyle::Secondary);
    // The icon covers most of the button, so it must not take the pointer itself; the press
    // belongs to the button underneath.
    MakeImage("Icon", &prev->transform(), Placement::Fill(22), ChevronSprite(false))->raycastTarget = false;
    prev->onClick.AddListener(controller, &_UIController::PrevGun);
    engine::Button* next = MakeButton(on::NextGun, canvas, kNextAt, "", ButtonStyle::Secondary);
    MakeImage("Icon", &next->transform(), Placement::Fill(22), ChevronSprite(true))->raycastTarget = false;
    next->onClick.AddListener(controller, &_UIController::NextGun);

    engine::Image* lock = MakePanel(on::lockImage, canvas, kLockAt, Color(0, 0, 0, 0.6f));
    lock->raycastTarget = false;
    MakeIcon(&lock->transform(), Icon::Lock, Placement::At({0, 0.5f}, {24, 0}, {70, 70}));
    // The label stretches with the panel but is narrowed by 110 and shifted right by 45: on the
    // 400-pixel panel it spans x 100 to 390, clear of the padlock at 24 to 94. The unlock banner
    // and the owned badge make room for their icons in the same way.
    MakeText("Text", &lock->transform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {45, 0}, {-110, -10}},
             "LOCKED", 48, engine::TextAnchor::MiddleCenter, Colors().text, true);

    engine::Image* effect = MakePanel(on::AfterBuyEffect, canvas, kEffectAt, Colors().success);
    effect->raycastTarget = false;
    MakeIcon(&effect->transform(), Icon::Check, Placement::At({0, 0.5f}, {24, 0}, {84, 84}));
    MakeText("Text", &effect->transform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-130, -10}},
             kUnlockedLine, 56, engine::TextAnchor::MiddleCenter, Colors().text, true);
    effect->gameObject().SetActive(false);

    // The price with its coin: shown while the gun is locked.
    engine::Text* price = MakeText(on::priceText, canvas, kPriceAt, "0 $", 60, engine::TextAnchor::MiddleLeft,
                                   Colors().coin, true);
    // A child of the price text, so it is shown and hidden with it. Its right edge is pinned 12
    // pixels left of the text's box, which keeps it in place whatever the price's length.
    MakeIcon(&price->transform(), Icon::Coin, Placement{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-12, 0}, {84, 84}});

    // The box, not the button inside it, is what the manager receives as buyButton; the click
    // itself is handled by the inner button.
    engine::RectTransform* buyBox = MakeRect(on::buyButton, canvas, kBuyAt);
    engine::Button* buy =
        MakeButton(on::buyClick, buyBox, Placement::Center({0, 0}, {440, 150}), "BUY", ButtonStyle::Primary);
    buy->onClick.AddListener(controller, &_UIController::buyClick);

    // Holds both the owned badge and the button that goes on, so the manager can show or hide the
    // whole owned state through one object.
    engine::RectTransform* nextBox = MakeRect(on::nextButton, canvas, kOwnedAt);
    engine::Image* owned =
        MakePanel("Owned", nextBox, Placement::At({0.5f, 1}, {0, 0}, {440, 90}), Colors().success);
    owned->raycastTarget = false;
    MakeIcon(&owned->transform(), Icon::Check, Placement::At({0, 0.5f}, {20, 0}, {64, 64}));
    MakeText("Text", &owned->transform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-100, -8}},
             "OWNED", 46, engine::TextAnchor::MiddleCenter, Colors().text, true);
    engine::Button* go =
        MakeButton(on::NextWeaponSelection, nextBox, Placement::At({0.5f, 0}, {0, 0}, {440, 150}), "NEXT",
                   ButtonStyle::Primary);
    MakeIcon(&go->transform(), Icon::Play, Placement::At({1, 0.5f}, {-24, 0}, {70, 70}));
    go->onClick.AddListener(controller, &_UIController::NextWeaponSelection);
    go->firstFocus = true;

    // Drawn last: the panels over everything.
    GameObject* confirm = MakeConfirmPanel(canvas, manager);
    GameObject* noCoins = MakeNoCoinsPanel(canvas, manager);

    manager->gunsArray = showcase.all;
    // The list is moved out here, so `cards` must not be used after this line.
    manager->sniperSprcs = std::move(cards);
    manager->gunsCam = camera;
    manager->AreYouSurePanel = confirm;
    manager->DoNotHaveEnoughCashPanel = noCoins;
    // These three lists, the cards and the prices are all in gun-number order, so one index picks
    // the model, card and price of the same gun.
    manager->snipersArray = showcase.byCategory[static_cast<int>(GunType::Sniper)];
    manager->riflesArray = showcase.byCategory[static_cast<int>(GunType::Rifle)];
    manager->PistolsArray = showcase.byCategory[static_cast<int>(GunType::Pistol)];
    manager->priceText = price;
    manager->nextButton = &nextBox->gameObject();
    manager->lockImage = &lock->gameObject();
    manager->NewTag = &newTag->gameObject();
    manager->totalCoinsText = coins;
    manager->buyButton = &buyBox->gameObject();
    manager->AfterBuyEffect = &effect->gameObject();
    manager->buttonSound = engine::Synth::Click();
    // The table is indexed by GunType value first and by gun number second.
    for (GunType type : {GunType::Pistol, GunType::Sniper, GunType::Rifle})
        manager->gunPrices[static_cast<size_t>(type)] = GunCatalogue::Prices(type);
}

}  // namespace

// Nothing is built by this call: it returns a definition whose function builds the scene when it
// is run. The first member is null and the function ignores its argument, as the build needs no
// data passed in.
engine::SceneDefinition GunSelectionScene() {
    return {nullptr, [](const std::shared_ptr<void>&) { BuildGunSelection(); }};
}

}  // namespace scenes

// Laying out the level's HUD and dialogs on the 1920 × 1080 reference canvas:
// status along the top, the thumb buttons in the lower corners (the movement
// stick left, fire and its neighbours right), dialogs centred over a dimmer.
#include "scenes/level_hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/hud_bindings.h"
#include "game/state/game_ui_controller.h"
#include "game/state/object_names.h"
#include "game/state/player_ui_controller.h"
#include "scenes/level_art.h"
#include "scenes/menu_kit.h"
#include "scenes/settings_screen.h"
#include "scenes/thumb_controls_sheet.h"

namespace on = object_names;

namespace scenes {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

// Builds the widget tree of a level and returns a LevelHud full of pointers into it, through which
// the widgets are reached later. BuildLevelHud makes the canvas and a full-size HUD rectangle,
// then fills it with the sight and scope, the status bar and the thumb controls. The dialogs hang
// from the canvas itself, beside the HUD rectangle, and start hidden. Small helpers give panels,
// labels and buttons a common look and stop decoration from catching touches. The three template
// functions build nothing at once: they return a named recipe whose function creates the effect or
// marker when it is run.
constexpr Color kChip{0, 0, 0, 0.5f};
// Serves both as the colour of the words on the thumb buttons and as the tint of those without a
// colour of their own.
constexpr Color kHudInk{1, 1, 1, 0.95f};

// Where the ammo read-out sits: low on the screen, left of its middle, where no gun in hand
// reaches (they come in from the lower right towards the middle; over the lower right they
// covered it). Its lower edge is a fraction of the screen's height up, its right edge
// reference units left of the middle.
constexpr float kAmmoReadoutBottom = 130.0f / 1080.0f;
constexpr float kAmmoReadoutRight = 130;

// A backing plate for status readouts. With raycastTarget off, a touch on it goes to whatever lies
// beneath.
engine::Image* Chip(const std::string& name, engine::Transform* parent, const Placement& at) {
    engine::Image* chip = MakePanel(name, parent, at, kChip);
    chip->raycastTarget = false;
    return chip;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const Placement& at,
                    const std::string& text, int size, TextAnchor align = TextAnchor::MiddleCenter,
                    Color color = Colors().text, bool bold = false) {
    engine::Text* t = MakeText(name, parent, at, text, size, align, color, bold);
    t->raycastTarget = false;
    return t;
}

// A round thumb button with a word on it, one of the thumb controls (shown to a touch player only).
engine::Button* ThumbButton(HudHandles& hud, const std::string& name, engine::Transform* parent,
                            const Placement& at, const std::string& word, Color tint) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* face = rt->gameObject().AddComponent<engine::Image>();
    face->sprite = HudButtonSprite();
    face->color = tint;
    face->preserveAspect = true;
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    button->navigable = false;  // a thumb's, never the focus ring's
    // The word keeps to the middle of the round face (best fit shrinks a long one): over the
    // whole square RELOAD ran into the rim.
    Label("Text", rt, Placement::Fill(at.size.y * 0.12f), word, static_cast<int>(at.size.y * 0.2f),
          TextAnchor::MiddleCenter, kHudInk, true);
    hud.touchControls.push_back(&rt->gameObject());
    return button;
}

// A row of dialog buttons along the bottom of a panel.
std::vector<engine::Button*> ButtonRow(engine::RectTransform* panel, float panelWidth,
                                       const std::vector<std::pair<std::string, std::string>>& buttons,
                                       ButtonStyle firstStyle) {
    (void)panelWidth;
    std::vector<engine::Button*> made = MakeButtonRow(panel, buttons, firstStyle);
    for (size_t i = 0; i < made.size(); ++i)
        made[i]->firstFocus = i == 0;  // where a pad's focus ring comes up
    return made;
}

// Pause and the per-hit cash total, top right (the first front end's).
void BuildPauseAndCash(HudHandles& hud, engine::RectTransform* root) {
    hud.pause = MakeButton(on::GamePaused, root, Placement::At({1, 1}, {-40, -40}, {130, 130}), "",
                           ButtonStyle::Icon);
    hud.pause->navigable = false;  // the pad pauses with Start
    MakeImage("PauseIcon", &hud.pause->transform(), Placement::Fill(24), IconSprite(Icon::Pause))
        ->raycastTarget = false;
    hud.bindings.push_back(HudBindings::ClickDialogs(hud.pause, &_GameUIController::GamePaused));
    engine::Image* cash = Chip("CashPanel", root, Placement::At({1, 1}, {-200, -50}, {320, 110}));
    MakeImage("CashIcon", &cash->transform(), Placement::At({0, 0.5f}, {14, 0}, {76, 76}),
              IconSprite(Icon::Coin))
        ->raycastTarget = false;
    hud.damageCashText =
        Label("DamageCashText", &cash->transform(), Placement::At({1, 0.5f}, {-18, 0}, {210, 80}), "0 $", 50,
              TextAnchor::MiddleRight, Colors().coin, true);
}

void BuildTopBar(HudHandles& hud, engine::RectTransform* root, bool firstFrontEnd) {
    // Health, top left.
    engine::Image* health = Chip("HealthPanel", root, Placement::At({0, 1}, {40, -40}, {560, 110}));
    MakeImage("HealthIcon", &health->transform(), Placement::At({0, 0.5f}, {18, 0}, {70, 70}),
              HealthIconSprite())
        ->raycastTarget = false;
    hud.healthSlider = MakeSlider(on::playerHealthSlider, &health->transform(),
                                  Placement::At({0, 0.5f}, {104, 0}, {330, 40}), 0, 100, 100);
    if (engine::Transform* handle = hud.healthSlider->transform().Find("Handle Area"))
        handle->gameObject().SetActive(false);
    hud.healthSlider->handleRect = nullptr;
    hud.healthSlider->SetInteractable(false);
    hud.healthSlider->transition = engine::Selectable::Transition::None;
    if (engine::Transform* fill = hud.healthSlider->transform().Find("Fill Area/Fill"))
        if (auto* img = fill->gameObject().GetComponent<engine::Image>()) img->color = Colors().success;
    hud.healthText =
        Label(on::PlayerHealthText, &health->transform(), Placement::At({1, 0.5f}, {-14, 0}, {100, 80}),
              "100", 48, TextAnchor::MiddleRight, Colors().text, true);
    hud.bindings.push_back(HudBindings::HealthReadout(hud.healthText));

    // Kills, top centre; the timer panel under it.
    engine::Image* kills = Chip("KillPanel", root, Placement::At({0.5f, 1}, {0, -30}, {380, 120}));
    Label("KillsLabel", &kills->transform(), Placement::At({0.5f, 1}, {0, -6}, {360, 36}), "KILLS", 30,
          TextAnchor::MiddleCenter, Colors().textDim, true);
    hud.killText = Label(on::cashText, &kills->transform(), Placement::At({0.5f, 0}, {0, 6}, {360, 76}),
                         "0/0", 64, TextAnchor::MiddleCenter, Colors().text, true);
    engine::Image* timer = Chip("TimerPanel", root, Placement::At({0.5f, 1}, {0, -162}, {280, 86}));
    hud.timerText = Label(on::timerText, &timer->transform(), Placement::Fill(6), "0 : 0", 54,
                          TextAnchor::MiddleCenter, Colors().text, true);

    // Pause and the per-hit cash total, top right.
    if (firstFrontEnd) BuildPauseAndCash(hud, root);

    // The animal alert, under the timer.
    engine::Image* alert = MakePanel("alertMessageShoeImage", root,
                                     Placement::At({0.5f, 1}, {0, -270}, {980, 110}), Colors().danger);
    alert->raycastTarget = false;
    Label("Text", &alert->transform(), Placement::Fill(10), "WILD ANIMALS NEARBY - WATCH YOUR BACK", 44,
          TextAnchor::MiddleCenter, Colors().text, true);
    hud.alert = &alert->gameObject();
    hud.alert->SetActive(false);

    // The pad's controls along the bottom, while a pad is used (the thumb controls are away then).
    engine::Image* hints = Chip(on::PadHints, root, Placement::At({0.5f, 0}, {0, 24}, {1280, 64}));
    hud.padHintsText = Label(on::PadHintsText, &hints->transform(), Placement::Fill(6), "", 32,
                             TextAnchor::MiddleCenter, Colors().text, true);
    hud.padHints = &hints->gameObject();
}

void BuildSightAndScope(HudHandles& hud, engine::RectTransform* root) {
    // The scope: the lens in the middle, black to both sides however wide the screen is.
    engine::RectTransform* scope = MakeRect("ZoomImage", root, Placement::Fill());
    engine::Image* lens =
        MakeImage("ScopeLens", scope, Placement::Center({0, 0}, {1080, 1080}), ScopeLensSprite());
    lens->raycastTarget = false;
    for (int side : {0, 1}) {
        engine::RectTransform* band = MakeRect(side ? "ScopeRight" : "ScopeLeft", scope, Placement::Fill());
        band->anchorMin = {side ? 0.5f : 0.0f, 0};
        band->anchorMax = {side ? 1.0f : 0.5f, 1};
        band->pivot = {side ? 1.0f : 0.0f, 0.5f};
        band->anchoredPosition = {0, 0};
        band->sizeDelta = {-540, 0};
        auto* black = band->gameObject().AddComponent<engine::Image>();
        black->color = Color::Black();
        black->raycastTarget = false;
    }
    hud.scope = &scope->gameObject();
    hud.scope->SetActive(false);

    hud.crosshair =
        MakeImage(on::CrossHairImg, root, Placement::Center({0, 0}, {64, 64}), CrosshairSprites()[0]);
    hud.crosshair->raycastTarget = false;
    engine::Image* reloading =
        MakeImage(on::CrossHairReload, root, Placement::Center({0, 0}, {96, 96}), CrosshairReloadSprite());
    reloading->raycastTarget = false;
    hud.crosshairReload = &reloading->gameObject();
    hud.crosshairReload->SetActive(false);  // shown in the crosshair's place while the gun reloads

    engine::RectTransform* hit = MakeRect("HitDirection", root, Placement::Center({0, 0}, {10, 10}));
    hud.hitDirection = &hit->gameObject();
    hud.hitArrow = MakeImage("direction", hit, Placement::Center({0, 0}, {440, 440}), HitArrowSprite());
    hud.hitArrow->raycastTarget = false;
    hud.hitArrow->SetEnabled(false);  // shown for a moment when a shot lands
    hud.bindings.push_back(HudBindings::HitArrow(hud.hitDirection, hud.hitArrow));
}

void BuildThumbControls(HudHandles& hud, engine::RectTransform* root) {
    // Left thumb: the movement stick.
    hud.moveStick = MakeRect(on::MoveStick, root, ThumbPlace(on::MoveStick));
    auto* ring = hud.moveStick->gameObject().AddComponent<engine::Image>();
    ring->sprite = HudButtonSprite();
    ring->color = {1, 1, 1, 0.35f};
    ring->preserveAspect = true;
    hud.moveKnob = MakeRect("Knob", hud.moveStick, Placement::Center({0, 0}, {130, 130}));
    auto* knob = hud.moveKnob->gameObject().AddComponent<engine::Image>();
    knob->sprite = HudButtonSprite();
    knob->color = {1, 1, 1, 0.8f};
    knob->raycastTarget = false;
    hud.bindings.push_back(HudBindings::MoveStick(hud.moveStick, hud.moveKnob));
    hud.touchControls.push_back(&hud.moveStick->gameObject());

    // Right thumb: fire in the corner, the others round it.
    const Vector2 corner{1, 0};
    using C = _PlayerUIController;
    hud.fire = ThumbButton(hud, on::FirePressed, root, ThumbPlace(on::FirePressed), "FIRE",
                           {0.95f, 0.35f, 0.25f, 1});
    hud.bindings.push_back(HudBindings::Held(hud.fire, &C::FirePressed, &C::FireReleased));
    hud.zoom = ThumbButton(hud, on::ZoomPressed, root, ThumbPlace(on::ZoomPressed), "ZOOM", kHudInk);
    hud.bindings.push_back(HudBindings::Held(hud.zoom, &C::ZoomPressed, &C::ZoomReleased));
    hud.jump = ThumbButton(hud, on::JumpPressed, root, ThumbPlace(on::JumpPressed), "JUMP", kHudInk);
    hud.bindings.push_back(HudBindings::Held(hud.jump, &C::JumpPressed, &C::JumpUnPressed));
    hud.run = ThumbButton(hud, on::RunPressed, root, ThumbPlace(on::RunPressed), "RUN", kHudInk);
    hud.bindings.push_back(HudBindings::Held(hud.run, &C::RunPressed, &C::RunReleased));
    hud.gunChange =
        ThumbButton(hud, on::GunChangePressed, root, ThumbPlace(on::GunChangePressed), "GUN", kHudInk);
    hud.bindings.push_back(HudBindings::Held(hud.gunChange, &C::GunChangePressed, &C::GunChangeReleased));
    hud.reload = ThumbButton(hud, on::Reload0, root, ThumbPlace(on::Reload0), "RELOAD", kHudInk);
    hud.bindings.push_back(HudBindings::ClickReload(hud.reload));

    // The ammo read-out low and left of the middle, clear of every gun in hand; its lower edge
    // at the same height of the screen at every aspect, growing up and out with the HUD scale.
    Placement ammoAt = Placement::At({0.5f, kAmmoReadoutBottom}, {-kAmmoReadoutRight, 0}, {240, 96});
    ammoAt.pivot = corner;
    engine::Image* ammo = Chip("AmmoPanel", root, ammoAt);
    hud.ammoText = Label(on::AmmoText, &ammo->transform(), Placement::Fill(6), "25", 50,
                         TextAnchor::MiddleCenter, Colors().text, true);
    hud.bindings.push_back(HudBindings::AmmoReadout(hud.ammoText));

    // The zoom slider (the scoped gun's field of view, degrees), shown while zoomed: above
    // the thumb buttons, clear of RELOAD, and under the cash read-out at every aspect.
    hud.zoomSlider = MakeSlider("ZoomSlider", root, Placement::At(corner, {-90, 800}, {360, 56}), 8, 40, 24);
    hud.zoomSlider->navigable = false;
    hud.bindings.push_back(HudBindings::ZoomChange(hud.zoomSlider));
}

void BuildDialogs(HudHandles& hud, engine::RectTransform* canvas, const LevelHudSheet& sheet) {
    const Palette& c = Colors();
    engine::GameObject* root = nullptr;

    // Objective.
    engine::RectTransform* p = MakeDialog(on::objectiveDialogue, canvas, {1180, 760},
                                          "MISSION " + std::to_string(sheet.level), c.accent, root);
    hud.objective = root;
    Label("Mode", p, Placement::At({0.5f, 1}, {0, -140}, {1000, 56}), sheet.modeName + " MODE", 40,
          TextAnchor::MiddleCenter, c.textDim, true);
    Label("ObjectiveText", p, Placement::At({0.5f, 1}, {0, -210}, {1040, 200}), sheet.objective, 44,
          TextAnchor::MiddleCenter, c.text);
    Label("TargetsLabel", p, Placement::At({0.5f, 0}, {-250, 300}, {400, 60}), "TARGETS", 36,
          TextAnchor::MiddleCenter, c.textDim, true);
    hud.targetText = Label("totalTargetAmountText", p, Placement::At({0.5f, 0}, {-250, 220}, {400, 84}), "0",
                           72, TextAnchor::MiddleCenter, c.text, true);
    Label("TimeLabel", p, Placement::At({0.5f, 0}, {250, 300}, {400, 60}), "TIME LIMIT", 36,
          TextAnchor::MiddleCenter, c.textDim, true);
    hud.objectiveTime = Label("timeTextObjectiveDialogue", p, Placement::At({0.5f, 0}, {250, 220}, {420, 84}),
                              "", 64, TextAnchor::MiddleCenter, c.text, true);
    hud.ok = MakeButton(on::OK, p, Placement::At({0.5f, 0}, {0, 40}, {380, 140}), "OK", ButtonStyle::Primary);
    hud.ok->firstFocus = true;

    // Gun warning: it comes up over the objective, so its panel is the larger on every side.
    p = MakeDialog("GunWarningPanel", canvas, {1240, 840}, "SNIPER RIFLE NEEDED", c.danger, root);
    hud.gunWarning = root;
    Label("WarningText", p, Placement::At({0.5f, 1}, {0, -150}, {1060, 120}),
          "This level is fought at long range. Buy this rifle in the gun shop, or make every shot count.", 40,
          TextAnchor::MiddleCenter, c.text);
    hud.gunWarningImage =
        MakeImage("GunWarningImage", p, Placement::Center({0, -20}, {700, 340}), engine::Sprite{});
    hud.gunWarningImage->preserveAspect = true;
    hud.gunWarningImage->raycastTarget = false;
    hud.warningOk = MakeButton(on::WarningOK, p, Placement::At({0.5f, 0}, {0, 40}, {380, 140}), "GOT IT",
                               ButtonStyle::Primary);

    auto append = [](std::vector<engine::Button*>& to, engine::Button* b) { to.push_back(b); };

    // Pause.
    p = MakeDialog(on::GamePausedDialogue, canvas, {1100, 560}, "PAUSED", c.text, root);
    hud.paused = root;
    Label("Hint", p, Placement::At({0.5f, 1}, {0, -150}, {1000, 60}), "The fight waits for you.", 40,
          TextAnchor::MiddleCenter, c.textDim);
    auto row = ButtonRow(p, 1100, {{on::Resume, "RESUME"}, {on::Restart, "RESTART"}, {on::Home, "HOME"}},
                         ButtonStyle::Primary);
    append(hud.resume, row[0]);
    append(hud.restart, row[1]);
    append(hud.home, row[2]);
    hud.pausedPanel = p;

    // Failed and time-up.
    p = MakeDialog(on::GameFailedDialogue, canvas, {1100, 560}, "MISSION FAILED", c.danger, root);
    hud.failed = root;
    Label("Hint", p, Placement::At({0.5f, 1}, {0, -150}, {1000, 60}),
          "You were taken down. Try another way in.", 40, TextAnchor::MiddleCenter, c.textDim);
    row = ButtonRow(p, 1100, {{on::Restart, "RETRY"}, {on::Home, "HOME"}}, ButtonStyle::Primary);
    append(hud.restart, row[0]);
    append(hud.home, row[1]);

    p = MakeDialog(on::timeUpDialogue, canvas, {1100, 560}, "TIME UP", c.danger, root);
    hud.timeUp = root;
    Label("Hint", p, Placement::At({0.5f, 1}, {0, -150}, {1000, 60}),
          "The clock ran out before the job was done.", 40, TextAnchor::MiddleCenter, c.textDim);
    row = ButtonRow(p, 1100, {{on::Restart, "RETRY"}, {on::Home, "HOME"}}, ButtonStyle::Primary);
    append(hud.restart, row[0]);
    append(hud.home, row[1]);

    // Completed.
    p = MakeDialog(on::GameCompletedDialogue, canvas, {1180, 600}, "MISSION COMPLETE", c.success, root);
    hud.completed = root;
    engine::Image* reward =
        MakePanel("RewardPanel", p, Placement::At({0.5f, 1}, {0, -160}, {620, 110}), kChip);
    reward->raycastTarget = false;
    MakeImage("CoinIcon", &reward->transform(), Placement::At({0, 0.5f}, {20, 0}, {80, 80}),
              IconSprite(Icon::Coin))
        ->raycastTarget = false;
    Label("RewardText", &reward->transform(), Placement::At({1, 0.5f}, {-24, 0}, {480, 90}), sheet.reward, 56,
          TextAnchor::MiddleRight, c.coin, true);
    row = ButtonRow(p, 1180, {{on::Next, "NEXT"}, {on::Restart, "REPLAY"}, {on::Home, "HOME"}},
                    ButtonStyle::Primary);
    append(hud.next, row[0]);
    append(hud.restart, row[1]);
    append(hud.home, row[2]);

    // Rating.
    p = MakeDialog(on::RateUsDialogue, canvas, {1100, 560}, "ENJOYING RIDGEFIRE?", c.accent, root);
    hud.rateUs = root;
    Label("Hint", p, Placement::At({0.5f, 1}, {0, -150}, {1000, 110}),
          "Rate the game and tell us which front to open next.", 40, TextAnchor::MiddleCenter, c.textDim);
    row = ButtonRow(p, 1100, {{on::RateUs, "RATE NOW"}, {on::NoRate, "NOT NOW"}}, ButtonStyle::Primary);
    hud.rateNow = row[0];
    hud.noRate = row[1];

    // Cross promotion: one of these shows below an outcome dialog.
    engine::RectTransform* promos =
        MakeRect("CrossPromo", canvas, Placement::At({0.5f, 0}, {0, 30}, {900, 130}));
    for (size_t i = 0; i < sheet.promos.size(); ++i) {
        engine::Button* b = MakeButton("OpenLink" + std::to_string(i), promos, Placement::Fill(),
                                       sheet.promos[i].label, ButtonStyle::Success);
        MakeImage("PlayIcon", &b->transform(), Placement::At({0, 0.5f}, {24, 0}, {80, 80}),
                  IconSprite(Icon::Play))
            ->raycastTarget = false;
        hud.crossPromos.push_back(&b->gameObject());
        hud.crossPromoButtons.push_back(b);
        b->gameObject().SetActive(false);
    }

    for (engine::GameObject* d :
         {hud.objective, hud.gunWarning, hud.paused, hud.failed, hud.timeUp, hud.completed, hud.rateUs})
        d->SetActive(false);
}

}  // namespace

HudHandles BuildLevelHud(const LevelHudSheet& sheet) {
    HudHandles hud;
    hud.canvas = MakeCanvas("Canvas");
    engine::RectTransform* root = MakeRect("HUD", hud.canvas, Placement::Fill());
    hud.root = root;
    // The enemies' screen markers, the HUD's bottom layer: under its read-outs and every dialog.
    MakeRect(on::EnemyPointers, root, Placement::Fill());
    BuildSightAndScope(hud, root);
    BuildTopBar(hud, root, sheet.firstFrontEnd);
    BuildThumbControls(hud, root);
    if (sheet.firstFrontEnd) {
        BuildDialogs(hud, hud.canvas, sheet);
        // Over every dialog: opened from the pause dialog, it covers it while it is up.
        SettingsPanel* settings = MakeSettingsPanel(hud.canvas);
        MakeSettingsButton(hud.pausedPanel, Placement::At({0.5f, 0}, {0, 196}, {460, 120}), settings,
                           "SETTINGS");
    }
    return hud;
}

engine::Template CashRewardEffectTemplate(engine::RectTransform* layer) {
    engine::Ref<engine::Transform> parent = layer;
    return engine::Template("CashRewardEffect", [parent] {
        engine::RectTransform* root =
            MakeRect("CashRewardEffect", parent.get(), Placement::Center({150, 90}, {260, 80}));
        Label("Amount", root, Placement::Fill(), "10 $", 52, TextAnchor::MiddleLeft, Colors().coin, true);
        return &root->gameObject();
    });
}

engine::Template HeadShotEffectTemplate(engine::RectTransform* layer) {
    engine::Ref<engine::Transform> parent = layer;
    return engine::Template("HeadShotEffect", [parent] {
        engine::Image* banner = MakePanel("HeadShotEffect", parent.get(),
                                          Placement::Center({0, 260}, {760, 150}), Colors().danger);
        banner->raycastTarget = false;
        Label("Text", &banner->transform(), Placement::Fill(8), "HEADSHOT!", 96, TextAnchor::MiddleCenter,
              Colors().text, true);
        return &banner->gameObject();
    });
}

// Unlike the two effects above, the marker is made without a parent, so whoever creates one has to
// attach and place it. The sprite is fetched when a marker is built, not when the template is
// made.
engine::Template EnemyMarkerTemplate() {
    return engine::Template("EnemyMarker", [] {
        // Created with a RectTransform from the start, which is what makes the cast on the next
        // line valid.
        engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>("EnemyMarker");
        auto* rt = static_cast<engine::RectTransform*>(&g->transform());
        rt->sizeDelta = {56, 56};
        auto* img = g->AddComponent<engine::Image>();
        img->sprite = EnemyMarkerSprite();
        img->raycastTarget = false;
        return g;
    });
}

}  // namespace scenes

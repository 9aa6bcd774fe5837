// The level's rules, dialogs and HUD wired to the widgets, in the order the
// level scenes have always made them (components wake in that order).
#include "game/level/level_steps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "fps/camera_control.h"
#include "fps/fps_player.h"
#include "fps/input_control.h"
#include "fps/mouse_look.h"
#include "game/frontend/key_shortcut.h"
#include "game/level/game_controller.h"
#include "game/level/game_ui_manager.h"
#include "game/level/hud_handles.h"
#include "game/level/level_rule_hooks.h"
#include "game/level/pad_hints.h"
#include "game/level/player_key_bindings.h"
#include "game/level/player_settings.h"
#include "game/level/player_ui_manager.h"
#include "game/level/text_pulse.h"
#include "game/level/time_manager.h"
#include "game/level/touch_controls.h"
#include "game/state/game_ui_controller.h"
#include "game/state/player_ui_controller.h"

namespace {

using engine::GameObject;

// Builds a level's rule, dialog and HUD objects and connects them to the widgets in HudHandles.
// AddRules needs no other step's result. AddHud takes what AddDialogs returned, so that the keys
// and the widget bindings can reach the dialog controller, and AddSettings takes what AddHud
// returned for the keys and the thumb controls. The order is therefore dialogs, HUD, settings.
// Each step creates its components first and fills their fields from the handles and its sheet
// afterwards, except the settings, which are filled while their object is switched off.
void FillDialogFields(_GameUIManager& dialogs, const HudHandles& hud, const DialogsStepSheet& sheet) {
    dialogs.GamePausedDialogue = hud.paused;
    dialogs.GameFailedDialogue = hud.failed;
    dialogs.GameCompletedDialogue = hud.completed;
    dialogs.GunWarningPanel = hud.gunWarning;
    dialogs.cashText = hud.killText;
    dialogs.totalTargetAmountText = hud.targetText;
    dialogs.objectiveDialogue = hud.objective;
    dialogs.timeUpDialogue = hud.timeUp;
    dialogs.alertMessageShoeImage = hud.alert;
    dialogs.RateUsDialogue = hud.rateUs;
    for (GameObject* promo : hud.crossPromos) dialogs.CrossPromoBtns.push_back(promo);
    dialogs.HeadShotEffectObj = sheet.headShotEffect;
    dialogs.GunWarningImage = hud.gunWarningImage;
    dialogs.WarningGunSprites = sheet.warningGunSprites;
    dialogs.LevelCompleteClip = sheet.levelComplete;
    dialogs.LevelFailClip = sheet.levelFail;
    dialogs.ContractAssignClip = sheet.contractAssign;
}

// Most clicks go to the controller, while the gun warning's OK and the rate dialog's refusal go
// straight to the manager. A single button that is null is skipped, but the entries of the resume,
// restart, home and next lists are dereferenced without a check, so those lists must not hold
// null.
void BindDialogButtons(const HudHandles& hud, const DialogsStepSheet& sheet, _GameUIManager* dialogs,
                       _GameUIController* buttons) {
    if (hud.ok) {
        hud.ok->onClick.AddListener(buttons, &_GameUIController::OK);
        KeyShortcut::Attach(*hud.ok, engine::KeyCode::Return);
    }
    if (hud.warningOk) {
        hud.warningOk->onClick.AddListener(dialogs, &_GameUIManager::WarningOK);
        KeyShortcut::Attach(*hud.warningOk, engine::KeyCode::Return);
    }
    for (engine::Button* b : hud.resume) {
        b->onClick.AddListener(buttons, &_GameUIController::Resume);
        KeyShortcut::Attach(*b, engine::KeyCode::None, true);
    }
    for (engine::Button* b : hud.restart) b->onClick.AddListener(buttons, &_GameUIController::Restart);
    for (engine::Button* b : hud.home) b->onClick.AddListener(buttons, &_GameUIController::Home);
    for (engine::Button* b : hud.next) {
        b->onClick.AddListener(buttons, &_GameUIController::Next);
        KeyShortcut::Attach(*b, engine::KeyCode::Return);
    }
    if (hud.rateNow) hud.rateNow->onClick.AddListener(buttons, &_GameUIController::RateUs);
    if (hud.noRate) hud.noRate->onClick.AddListener(dialogs, &_GameUIManager::NoRate);
    // The click handlers outlive this call, so they keep a Ref and ask it again at each click;
    // when it gives null, the click does nothing.
    engine::Ref<_GameUIManager> dialogsRef = dialogs;
    // Buttons and links are paired by index and the loop stops at the shorter list: with three
    // buttons and two links, the third button gets no listener.
    for (size_t i = 0; i < hud.crossPromoButtons.size() && i < sheet.promoLinks.size(); ++i) {
        // A copy, captured by value, because the sheet may be gone by the time the button is
        // clicked.
        const std::string url = sheet.promoLinks[i];
        hud.crossPromoButtons[i]->onClick.AddListener([dialogsRef, url] {
            if (_GameUIManager* d = dialogsRef.get()) d->OpenLink(url);
        });
    }
}

// The thumb controls, shown to a player who plays by touch only.
void AddTouchControls(const HudHandles& hud, GameObject& hudObject, LevelHudParts& parts) {
    // Without touch controls no component is made and parts.thumbs stays null, which AddSettings
    // then hands on to the settings.
    if (hud.touchControls.empty()) return;
    parts.thumbs = hudObject.AddComponent<TouchControls>();
    for (GameObject* control : hud.touchControls) parts.thumbs->controls.push_back(control);
    // Dialogs missing from this layout are left out, so the component's list holds no null dialog.
    for (GameObject* dialog :
         {hud.objective, hud.gunWarning, hud.paused, hud.failed, hud.timeUp, hud.completed, hud.rateUs})
        if (dialog) parts.thumbs->dialogs.push_back(dialog);
}

}  // namespace

LevelRules LevelSteps::AddRules(const HudHandles& hud, const RulesStepSheet& sheet) {
    LevelRules rules;
    GameObject* setupObject = GameObject::Create("GameController");
    rules.setup = setupObject->AddComponent<GameController>();
    GameController& setup = *rules.setup;
    setup.HeliCopter = sheet.helicopter;
    setup.HeliWP = sheet.helicopterWayPoints;
    // Both lists are copied in the sheet's order, so an index stands for the same level in the
    // positions and in the enemy groups.
    for (engine::Transform* p : sheet.playerPositions) setup.playerPosiotns.push_back(p);
    for (GameObject* g : sheet.enemyGroups) setup.levelAnimies.push_back(g);
    setup.fps = sheet.player;
    setup.CashRewardEffect = sheet.cashRewardEffect;
    setup.DamageCashText = hud.damageCashText;
    // The hooks get no pointer to the set-up here; they look up GameController::instance each time
    // an event needs it.
    setupObject->AddComponent<LevelRuleHooks>();

    rules.timer = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    rules.timer->levelTime = sheet.levelTime;
    rules.timer->timerText = hud.timerText;
    rules.timer->timeTextObjectiveDialogue = hud.objectiveTime;
    // The pulse starts switched off, so the timer's text stays still until something enables it.
    if (hud.timerText) hud.timerText->gameObject().AddComponent<TextPulse>()->SetEnabled(false);
    return rules;
}

LevelDialogs LevelSteps::AddDialogs(const HudHandles& hud, const DialogsStepSheet& sheet) {
    LevelDialogs made;
    made.managers = GameObject::Create("UIManagers");
    made.jingles = made.managers->AddComponent<engine::AudioSource>();
    made.jingles->playOnAwake = false;
    GameObject* clickObject = GameObject::Create("ButtonSound", &made.managers->transform());
    made.click = clickObject->AddComponent<engine::AudioSource>();
    made.click->playOnAwake = false;
    // Both components must exist before BindDialogButtons runs, since the listeners are registered
    // with their pointers.
    made.manager = made.managers->AddComponent<_GameUIManager>();
    made.buttons = made.managers->AddComponent<_GameUIController>();
    // The manager is given the click source on the child object; the jingles source on its own
    // object is returned to the caller but assigned to no field here.
    made.manager->audioSurce = made.click;
    made.manager->buttonSound = sheet.buttonSound;
    FillDialogFields(*made.manager, hud, sheet);
    BindDialogButtons(hud, sheet, made.manager, made.buttons);
    return made;
}

LevelHudParts LevelSteps::AddHud(const HudHandles& hud, const fps::PlayerRig& rig,
                                 const LevelDialogs& dialogs, const HudStepSheet& sheet,
                                 GameObject* hudObject) {
    LevelHudParts parts;
    // With no hudObject, hud.root is dereferenced, so one of the two must be set.
    GameObject& owner = hudObject ? *hudObject : hud.root->gameObject();
    parts.manager = owner.AddComponent<_PlayerUIManager>();
    parts.controls = owner.AddComponent<_PlayerUIController>();
    parts.manager->playerInputObject = rig.body;
    parts.manager->playerHealthSlider = hud.healthSlider;
    parts.manager->ZoomImage = hud.scope;
    parts.manager->ZoomSlider = hud.zoomSlider;
    parts.manager->CrossHairImg = hud.crosshair;
    parts.manager->CrossHairSprites = sheet.crosshairSprites;
    parts.manager->CrossHairReload = hud.crosshairReload;
    // A default LevelDialogs, as from a scene without dialogs, leaves parts.keys null, and the
    // bindings below then receive a null dialog controller.
    if (dialogs.managers) {
        parts.keys = dialogs.managers->AddComponent<PlayerKeyBindings>();
        parts.keys->controls = parts.controls;
        parts.keys->dialogs = dialogs.buttons;
    }
    // Built after the manager, controller and keys, so a binding can use all three. The ammo,
    // health, arrow and stick parts are not set in this function itself; each stays null unless a
    // binding fills it.
    const HudBindContext context{rig, *parts.controls, dialogs.buttons, sheet, parts};
    for (const HudBinding& bind : hud.bindings)
        if (bind) bind(context);
    AddTouchControls(hud, owner, parts);
    return parts;
}

PlayerSettings* LevelSteps::AddSettings(const HudHandles& hud, const fps::PlayerRig& rig,
                                        const LevelHudParts& parts) {
    // Filled before it wakes: it takes the layout's sizes and places as its defaults.
    GameObject* owner = GameObject::Create("PlayerSettings");
    owner->SetActive(false);
    auto* settings = owner->AddComponent<PlayerSettings>();
    settings->input = rig.input;
    settings->look = rig.look;
    settings->cameraControl = rig.cameraControl;
    settings->keys = parts.keys;
    settings->thumbs = parts.thumbs;
    settings->hudRoot = hud.root;
    // Each control is listed under its object's name. One whose transform is not a RectTransform
    // is left out silently, and a null entry is not allowed, as it is dereferenced.
    for (GameObject* control : hud.touchControls)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&control->transform()))
            settings->controls.push_back({control->name, rt});
    // The component wakes here, so every field and the whole control list must be set above this
    // line.
    owner->SetActive(true);
    // Only a layout with a hint panel gets the component; the text handle is passed on as it is,
    // null included.
    if (hud.padHints) {
        auto* hints = owner->AddComponent<PadHints>();
        hints->panel = hud.padHints;
        hints->text = hud.padHintsText;
    }
    return settings;
}

// The scene "Main_Menu": the second front end's one menu scene. A studio with
// two turning stands (the soldiers', the guns') under the menu camera, and
// over it the panels the classic main menu switches between: the splash, the
// main panel, the character panel, the mode panel, the gun panel with its
// purchase dialogs, the level panel with its 25 missions, the exit prompt and
// the loading overlay; the menu music "MM" and the "Button" click by name, and
// the menu's ad manager. The values a designer would set are the tables at the
// top.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/still_picture.h"
#include "engine/ui/text.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/gun_selection_controller.h"
#include "game/frontend/key_shortcut.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/orbit_camera.h"
#include "game/frontend/turntable.h"
#include "game/settings/settings_panel.h"
#include "game/state/object_names.h"
#include "scenes/ad_sheet.h"
#include "scenes/classic_menu_pictures.h"
#include "scenes/front_end_art.h"
#include "scenes/gun_models.h"
#include "scenes/late_pictures.h"
#include "scenes/level_world.h"
#include "scenes/menu_kit.h"
#include "scenes/panel_stage.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_screen.h"
#include "scenes/showcase_guns.h"
#include "scenes/showroom_studio.h"
#include "scenes/soldier_looks.h"

namespace on = object_names;

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// ---- the designer's sheet ---------------------------------------------------------

constexpr int kLevelCount = 25;
// The 25 levels over 5 columns make 5 rows. MakeLevelButton centres the rows with a fixed 2, the
// index of the middle row, so a change to either count must be carried into that formula too.
constexpr int kLevelColumns = 5;

// The one briefing text of the menu. MakeLevelPanel hands it to Main_Menu as LevelDetails, while
// the text field itself starts with kWords.briefingHint.
constexpr const char* kBriefing =
    "Insurgents hold the ridge road. Move in, clear every hostile in the area and keep your head "
    "down: they watch the open ground. Good hunting, soldier.";

// One row describes one card of the mode panel. The name serves twice: it names the card's button
// object and is the argument the click passes on, so both change together.
struct ModeCardSheet {
    const char* name;  // the button: ModeSelectionBtnAction(name)
    const char* title;
    const char* line;
    // The card prints its index plus one as the key to press, so this must stay the matching
    // number key: the card at index 1 shows "2" and needs Alpha2.
    KeyCode key;
};
// The order counts. MakeModePanel takes a card's place, its printed number and its picture from
// its index here, and the pictures come from a separate local array of three in the same order.
constexpr std::array<ModeCardSheet, 3> kModeCards{{
    {on::levels, "MISSIONS", "25 missions on the ridge", KeyCode::Alpha1},
    {on::snow, "SNOW OPS", "The same fight in deep winter", KeyCode::Alpha2},
    {on::survival, "SURVIVAL", "Hold out against 21 waves", KeyCode::Alpha3},
}};

// The texts of the panels gathered as default values, so a wording is changed here without
// touching the layout code. The button labels are not among them; they stand where the buttons are
// made.
struct Words {
    const char* splashLine = "CLASSIC OPERATIONS";
    const char* tagline = "Pick your soldier, arm up and take the ridge back.";
    const char* characterTitle = "CHOOSE YOUR SOLDIER";
    const char* modeTitle = "CHOOSE YOUR FIGHT";
    const char* gunTitle = "ARMORY";
    const char* levelTitle = "SELECT MISSION";
    const char* briefingTitle = "BRIEFING";
    const char* briefingHint = "Choose a mission to read its briefing.";
    const char* confirmTitle = "BUY THIS GUN?";
    const char* confirmLine = "The price comes off your cash and the gun is yours for good.";
    const char* noCashTitle = "NOT ENOUGH CASH";
    const char* noCashLine = "Complete missions to earn more cash, then come back for it.";
    const char* exitTitle = "LEAVING SO SOON?";
    const char* exitLine = "Do you want to exit Ridgefire? Your cash and guns stay with you.";
    const char* loadingTitle = "MOVING OUT";
    const char* loadingLine = "Loading the operation...";
    const char* loadingTip = "Tip: a head shot ends a fight before it starts.";
    const char* lockedLine = "LOCKED";
    const char* videoLine = "WATCH TO UNLOCK";
};
// A const object may be declared without an initializer here only because each member carries a
// default value. A new member without its own text would stop this line from compiling.
const Words kWords;

// The stands: where the camera looks and how much of the stand stays in view on any screen.
constexpr float kStandTop = 0.0f;
// Upper limits for a gun's x and y extents on the stand. MakeGuns scales each model until it meets
// the tighter of the two, so guns of different sizes fill a similar part of the view.
constexpr float kGunShowLength = 1.1f;
constexpr float kGunShowHeight = 0.48f;

// ---- small builders ------------------------------------------------------------------

template <typename T, typename Arg>
void Bind(engine::Button* button, T* target, void (T::*method)(Arg), Arg value) {
    // The listener keeps a Ref instead of the raw pointer and asks it again at each click, so a
    // click that finds the target gone does nothing.
    Ref<T> ref(target);
    // The method and the value are captured by copy. That matters for callers in a loop: each gun
    // button keeps its own index, and no listener refers to a local that has ended.
    button->onClick.AddListener([ref, method, value] {
        if (T* t = ref.get()) (t->*method)(value);
    });
}

// Turns the literal into a std::string before calling Bind. Bind deduces Arg from both the method
// and the value, so a plain const char* beside a method that takes std::string would be a
// conflicting deduction and fail to compile.
template <typename T>
void BindName(engine::Button* button, T* target, void (T::*method)(std::string), const char* name) {
    Bind(button, target, method, std::string(name));
}

// Gives the arrow picture for one direction. It is painted on the first request and kept in the
// image store by name, so the character panel and the gun panel share the same two textures.
engine::Sprite Chevron(bool right) {
    const std::string name = right ? "classic-menu/chevron-right" : "classic-menu/chevron-left";
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        Painter p(96, 96);
        // The left arrow mirrors the right one within the 96 unit width: the tip at 64 becomes 96
        // - 64 = 32 and the back at 36 becomes 60. Both strokes meet at the tip at height 48, the
        // middle of the picture.
        const float tip = right ? 64.0f : 32.0f, back = right ? 36.0f : 60.0f;
        p.Line({back, 20}, {tip, 48}, 12, Color::White());
        p.Line({tip, 48}, {back, 76}, 12, Color::White());
        h = p.Store(name);
    }
    return engine::ImageStore::WholeSprite(h);
}

// Makes the button, its picture and its arrow key but no click action; the caller binds that. The
// icon is no raycast target, so a press on the picture reaches the button under it.
engine::Button* MakeArrow(const char* name, Transform* parent, const Placement& at, bool right) {
    engine::Button* b = MakeButton(name, parent, at, "", ButtonStyle::Secondary);
    MakeImage("Icon", &b->transform(), Placement::Fill(20), Chevron(right))->raycastTarget = false;
    KeyShortcut::Attach(*b, right ? KeyCode::RightArrow : KeyCode::LeftArrow);
    return b;
}

// The root fills the canvas. The character and gun panels ask for no backdrop, because the turning
// stand seen by the studio camera has to show through behind their controls.
engine::RectTransform* MakePanelRoot(const std::string& name, Transform* canvas, bool backdrop) {
    engine::RectTransform* panel = MakeRect(name, canvas, Placement::Fill());
    if (backdrop) MakeBackdrop(panel);
    return panel;
}

void MakeTitle(Transform* panel, const char* title) {
    MakeText("Title", panel, Placement::At({0.5f, 1}, {0, -50}, {1000, 100}), title, 68,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
}

// ---- the studio ------------------------------------------------------------------------

void SetStudio() {
    // These are static settings, not fields of an object in this scene, so the studio states each
    // value it relies on, including that fog is off.
    engine::RenderSettings::skyTopColor = Color(0.07f, 0.09f, 0.12f);
    engine::RenderSettings::skyHorizonColor = Color(0.30f, 0.25f, 0.19f);
    engine::RenderSettings::ambientLight = Color(0.46f, 0.46f, 0.50f);
    engine::RenderSettings::fog = false;
}

// The pitch limits have to contain the pitches of the stages set in BuildClassicMainMenu, 6 for
// the soldiers and 10 for the guns.
OrbitCamera* MakeCamera(Transform* target) {
    OrbitCamera* orbit = ShowroomStudio::MakeCamera();
    orbit->target = target;
    orbit->minPitch = -5;
    orbit->maxPitch = 40;
    return orbit;
}

void MakeLights() {
    ShowroomStudio::MakeLights({.sunPitch = 40,
                                .sunYaw = -30,
                                .rimPosition = {1.8f, 1.6f, 1.6f},
                                .rimIntensity = 0.8f,
                                .rimRange = 7});
}

// A stand: the floor, the plinth and the turning top that carries the models.
Transform* MakeStand(const std::string& name, GameObject*& root, float radius) {
    // Two objects leave this method. The root goes out through the reference and is what gets
    // shown or hidden as a whole; the returned turntable is the parent for the models. Floor and
    // plinth hang on the root, so they stand still while the turntable's children turn.
    root = GameObject::Create(name);
    GameObject* floor = GameObject::Create("Floor", &root->transform());
    // The heights build on each other. With the top at 0 the floor lies at -0.14, and the plinth,
    // 0.14 high around its centre at -0.07, reaches from the floor up to 0. Change one of them and
    // the others must follow, or a gap or overlap appears.
    floor->transform().SetLocalPosition({0, kStandTop - 0.14f, 0});
    ShowroomStudio::AddMesh(*floor, engine::MeshBuilder::Plane(30, 30), Color(0.16f, 0.15f, 0.14f));
    GameObject* plinth = GameObject::Create("Stand", &root->transform());
    plinth->transform().SetLocalPosition({0, kStandTop - 0.07f, 0});
    ShowroomStudio::AddMesh(*plinth, engine::MeshBuilder::Cylinder(radius + 0.06f, 0.14f, 40),
                            Color(0.22f, 0.23f, 0.25f));
    GameObject* table = GameObject::Create("Turntable", &root->transform());
    // At 16 degrees per second a full turn takes 22.5 seconds.
    table->AddComponent<Turntable>()->degreesPerSecond = 16;
    GameObject* disc = GameObject::Create("StandTop", &table->transform());
    // The disc is 0.02 high around a centre 0.01 above the stand top, so its upper face is at
    // 0.02, the height at which MakeSoldiers sets the soldiers down.
    disc->transform().SetLocalPosition({0, kStandTop + 0.01f, 0});
    ShowroomStudio::AddMesh(*disc, engine::MeshBuilder::Cylinder(radius, 0.02f, 40), Colors().accent);
    return &table->transform();
}

// Makes one model per entry of SoldierLooks, in that order. MakeCharacterPanel walks the same list
// for the portraits, so one index means the same soldier in both lists.
std::vector<Ref<GameObject>> MakeSoldiers(Transform* table) {
    std::vector<Ref<GameObject>> soldiers;
    const std::vector<SoldierLook>& looks = SoldierLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
        GameObject* model = GameObject::Create(on::CharactersModel(static_cast<int>(i)), table);
        model->transform().SetLocalPosition({0, kStandTop + 0.02f, 0});
        model->transform().SetLocalRotation(engine::math::Euler(0, 180, 0));  // facing the camera
        AddSoldierModel(*model, looks[i]);
        model->SetActive(i == 0);  // the panel opens on soldier 0
        soldiers.emplace_back(model);
    }
    return soldiers;
}

// Each entry of ShowcaseGuns gets an object here, even one without a definition, which stays an
// empty object. The list therefore keeps the same indices as the buttons of MakeGunRow.
std::vector<Ref<GameObject>> MakeGuns(Transform* table) {
    std::vector<Ref<GameObject>> guns;
    for (size_t i = 0; i < ShowcaseGuns::All().size(); ++i) {
        GameObject* model = GameObject::Create(on::GunsModel(static_cast<int>(i)), table);
        model->transform().SetLocalPosition({0, kStandTop + 0.22f, 0});
        if (const GunDef* gun = ShowcaseGuns::Def(static_cast<int>(i))) {
            AddGunModel(*model, *gun);
            // The size can only be read once AddGunModel has run, and it relies on that call
            // leaving a MeshRenderer with a mesh on the model object itself: neither pointer is
            // checked.
            const Vector3 size = model->GetComponent<engine::MeshRenderer>()->mesh()->bounds.size();
            // The smaller ratio wins, so neither limit is passed. A mesh 2.2 long and 0.6 high
            // gives min(1.1 / 2.2, 0.48 / 0.6) = min(0.5, 0.8) = 0.5 and is shown 1.1 by 0.3. A
            // flat or empty mesh keeps scale 1, which avoids a division by zero.
            const float scale =
                size.x > 0 && size.y > 0 ? std::min(kGunShowLength / size.x, kGunShowHeight / size.y) : 1.0f;
            // One factor on all three axes keeps the gun's proportions. Depth follows along and is
            // not limited itself.
            model->transform().SetLocalScale({scale, scale, scale});
        }
        model->SetActive(i == 0);
        guns.emplace_back(model);
    }
    return guns;
}

// ---- the panels ------------------------------------------------------------------------

GameObject* MakeSplash(Transform* canvas) {
    // The splash is returned active, unlike the exit prompt and the loading overlay, so it covers
    // the main panel, which also starts active, when the scene opens.
    engine::RectTransform* splash = MakePanelRoot(on::Splash, canvas, true);
    auto* catcher = splash->gameObject().AddComponent<engine::Image>();  // takes every tap while it shows
    // The image is there for its hit area only; with a clear colour it hides nothing of the
    // backdrop.
    catcher->color = Color::Clear();
    splash->gameObject().AddComponent<engine::StillPicture>();  // the window's one-off work waits behind it
    MakeImage("TitleCard", splash, Placement::Center({0, 90}, {1500, 422}), TitleCardSprite())
        ->raycastTarget = false;
    MakeText("Line", splash, Placement::Center({0, -240}, {1400, 90}), kWords.splashLine, 60,
             engine::TextAnchor::MiddleCenter, Colors().accent, true);
    return &splash->gameObject();
}

// The settings button goes out through the reference without an action, since the panel it opens
// does not exist yet. BuildClassicMainMenu adds the listener after it has made the settings panel.
GameObject* MakeMainPanel(Transform* canvas, Main_Menu* menu, engine::Button*& settingsButton) {
    engine::RectTransform* mm = MakePanelRoot(on::MM, canvas, true);
    engine::Image* frame = MakePanel("TitleFrame", mm, Placement::Center({0, 300}, {960, 270}));
    MakeImage("TitleCard", &frame->transform(), Placement::Fill(8), TitleCardSprite())->raycastTarget = false;
    MakeText("Tagline", mm, Placement::Center({0, 125}, {1300, 60}), kWords.tagline, 40,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    engine::Button* play =
        MakeButton(on::play, mm, Placement::Center({0, -20}, {600, 160}), "PLAY", ButtonStyle::Primary);
    MakeIcon(&play->transform(), Icon::Play, Placement::At({0, 0.5f}, {40, 0}, {90, 90}));
    play->onClick.AddListener(menu, &Main_Menu::play);
    KeyShortcut::Attach(*play, KeyCode::Return);
    play->firstFocus = true;  // where a pad's ring comes up
    // What differs between the three lower buttons. The handlers are member pointers without an
    // argument, so they are added as listeners directly and need no Bind.
    struct Row {
        const char* name;
        const char* label;
        float x;
        ButtonStyle style;
        void (Main_Menu::*handler)();
    };
    // The x steps of 430 go with the button width of 400 set in the loop and leave gaps of 30.
    const Row row[] = {{on::rateUs, "RATE US", -430, ButtonStyle::Secondary, &Main_Menu::rateUs},
                       {on::more, "MORE GAMES", 0, ButtonStyle::Secondary, &Main_Menu::more},
                       {on::ShowExit, "EXIT", 430, ButtonStyle::Danger, &Main_Menu::ShowExit}};
    std::vector<engine::Button*> rowButtons;
    for (const Row& r : row) {
        rowButtons.push_back(
            MakeButton(r.name, mm, Placement::Center({r.x, -200}, {400, 130}), r.label, r.style));
        rowButtons.back()->onClick.AddListener(menu, r.handler);
    }
    LetterMenuRow(rowButtons);
    // The gear in the top right corner; the panel it opens is made over every panel.
    settingsButton = MakeSettingsButton(mm, Placement::At({1, 1}, {-40, -40}, {130, 130}), nullptr);
    return &mm->gameObject();
}

// The selection is returned along with the panel because its Characters list is filled in by the
// caller, which owns the list of models.
struct CharacterPanel {
    GameObject* panel = nullptr;
    CharacterSelection* selection = nullptr;
};

// The portraits list is an output: it is filled here, copied into the selection's Specs, and later
// given to Main_Menu as CharacterSprite, so the level panel can show the same pictures.
CharacterPanel MakeCharacterPanel(Transform* canvas, LatePictures& pictures,
                                  std::vector<engine::Sprite>& portraits) {
    engine::RectTransform* panel = MakePanelRoot(on::CharacterSelection, canvas, false);
    auto* selection = panel->gameObject().AddComponent<CharacterSelection>();
    MakeTitle(panel, kWords.characterTitle);
    engine::Button* back = MakeBackButton(on::back, panel);
    BindName(back, selection, &CharacterSelection::BtnActions, on::back);

    for (const SoldierLook& look : SoldierLooks())
        portraits.push_back(pictures.AddWhenShown(SoldierPortraitJob(look), Colors().panel));
    // Taking the front portrait requires at least one soldier look; with an empty list this would
    // be undefined behaviour.
    engine::Image* card =
        MakeImage(on::SpecImage, panel, Placement::At({0, 0.5f}, {240, -20}, {432, 528}), portraits.front());
    card->raycastTarget = false;
    pictures.Watch(card);  // a soldier's portrait is painted when the player first looks at them

    BindName(MakeArrow(on::previous, panel, Placement::Center({-140, -20}, {140, 140}), false), selection,
             &CharacterSelection::BtnActions, on::previous);
    BindName(MakeArrow(on::next, panel, Placement::Center({460, -20}, {140, 140}), true), selection,
             &CharacterSelection::BtnActions, on::next);
    engine::Button* select = MakeButton(on::select, panel, Placement::At({1, 0}, {-270, 120}, {440, 150}),
                                        "SELECT", ButtonStyle::Primary);
    MakeIcon(&select->transform(), Icon::Check, Placement::At({1, 0.5f}, {-30, 0}, {70, 70}));
    BindName(select, selection, &CharacterSelection::BtnActions, on::select);
    KeyShortcut::Attach(*select, KeyCode::Return);
    select->firstFocus = true;

    // Specs is set here, and Characters follows in BuildClassicMainMenu. The two lists must have
    // the same order, or a soldier would stand beside another one's portrait.
    selection->SpecImage = card;
    selection->Specs = portraits;
    panel->gameObject().SetActive(false);
    return {&panel->gameObject(), selection};
}

GameObject* MakeModePanel(Transform* canvas, Main_Menu* menu, LatePictures& pictures) {
    engine::RectTransform* panel = MakePanelRoot(on::ModeSelection, canvas, true);
    MakeTitle(panel, kWords.modeTitle);
    BindName(MakeBackButton(on::back, panel), menu, &Main_Menu::ModeSelectionBtnAction, on::back);
    // Runs parallel to kModeCards: index 0 belongs to the missions, 1 to the snow mode, 2 to
    // survival. A card that is moved or added there needs the same change here, and the array size
    // with it.
    const engine::Sprite art[3] = {ArtworkSprite(Artwork::Classic, false),
                                   pictures.Add(ModePictureJob(ModeArt::Snow), Colors().secondary),
                                   pictures.Add(ModePictureJob(ModeArt::Survival), Colors().secondary)};
    for (size_t i = 0; i < kModeCards.size(); ++i) {
        const ModeCardSheet& m = kModeCards[i];
        // Puts the middle card on the centre line: indices 0, 1 and 2 give x = -600, 0 and 600.
        // With cards 560 wide that leaves 40 between neighbours.
        const float x = (static_cast<float>(i) - 1) * 600;
        engine::Button* card =
            MakeButton(m.name, panel, Placement::Center({x, -40}, {560, 640}), "", ButtonStyle::Secondary);
        Transform* c = &card->transform();
        MakeImage("Picture", c, Placement::At({0.5f, 1}, {0, -20}, {520, 292}), art[i])->raycastTarget =
            false;
        MakeText("Title", c, Placement::At({0.5f, 0}, {0, 200}, {520, 90}), m.title, 60,
                 engine::TextAnchor::MiddleCenter, Colors().text, true);
        MakeText("Line", c, Placement::At({0.5f, 0}, {0, 120}, {520, 80}), m.line, 34,
                 engine::TextAnchor::MiddleCenter, Colors().textDim);
        MakeText("Key", c, Placement::At({0.5f, 0}, {0, 40}, {520, 60}), std::to_string(i + 1), 36,
                 engine::TextAnchor::MiddleCenter, Colors().coin, true);
        BindName(card, menu, &Main_Menu::ModeSelectionBtnAction, m.name);
        KeyShortcut::Attach(*card, m.key);
        card->firstFocus = i == 0;  // a pad starts on the missions
    }
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

// The controller is returned because the purchase dialogs are made later, after the level panel,
// and have to be tied to it.
struct GunPanel {
    GameObject* panel = nullptr;
    GunSelectionController* controller = nullptr;
};

// Both dialogs hang on the canvas instead of the gun panel, so they are drawn over the panels made
// before them. Their buttons report to the same BtnActions as the gun panel's own, told apart by
// name alone.
void MakePurchaseDialogs(Transform* canvas, GunSelectionController* gun) {
    // MakeMessageDialog returns the transform that takes the buttons and sets this pointer to the
    // dialog's root. The root is what gets hidden below and what the controller receives.
    GameObject* confirm = nullptr;
    Transform* d = MakeMessageDialog(
        {on::AreSurePanel, Icon::Coin, kWords.confirmTitle, Colors().text, kWords.confirmLine}, canvas,
        confirm);
    engine::Button* yes = MakeButton(on::yes, d, MessageButtonAt(0, 2), "BUY", ButtonStyle::Primary);
    BindName(yes, gun, &GunSelectionController::BtnActions, on::yes);
    KeyShortcut::Attach(*yes, KeyCode::Return);
    yes->firstFocus = true;
    engine::Button* cancel = MakeButton(on::no, d, MessageButtonAt(1, 2), "CANCEL");
    BindName(cancel, gun, &GunSelectionController::BtnActions, on::no);
    cancel->backButton = true;  // the back key closes the question
    confirm->SetActive(false);

    GameObject* noCash = nullptr;
    d = MakeMessageDialog(
        {on::NotEnoughCashPanel, Icon::Lock, kWords.noCashTitle, Colors().danger, kWords.noCashLine}, canvas,
        noCash);
    engine::Button* ok = MakeButton(on::back, d, MessageButtonAt(0, 1), "OK", ButtonStyle::Primary);
    BindName(ok, gun, &GunSelectionController::BtnActions, on::back);
    KeyShortcut::Attach(*ok, KeyCode::Return);
    ok->firstFocus = true;
    ok->backButton = true;
    noCash->SetActive(false);

    gun->AreSurePanel = confirm;
    gun->NotEnoughCashPanel = noCash;
}

// The row of one button per gun along the bottom.
void MakeGunRow(Transform* panel, GunSelectionController* gun) {
    // The row gets a button for each index, and GunsBtn is filled in the same order, so button i,
    // the argument of SelectGun and model i agree. A gun without a definition is labelled "?"
    // instead of being skipped, which would shift the ones after it.
    const size_t count = ShowcaseGuns::All().size();
    const float width = 250, gap = 20;
    engine::RectTransform* row = MakeRect("GunRow", panel, Placement::Center({0, -430}, {1640, 110}));
    for (size_t i = 0; i < count; ++i) {
        // Centres the row for any count. Six guns would give x from -2.5 * 270 = -675 to 675,
        // which is 1600 wide with the half buttons at the ends and fits the 1640 of the row; a
        // seventh would need 1870 and so a narrower button.
        const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * (width + gap);
        const GunDef* def = ShowcaseGuns::Def(static_cast<int>(i));
        engine::Button* b = MakeButton(on::SelectGun(static_cast<int>(i)), row,
                                       Placement::Center({x, 0}, {width, 100}), def ? def->Name() : "?");
        // The label is a child that MakeButton made, found by name. Both lookups are checked, so a
        // button without such a child simply keeps its look.
        if (Transform* text = b->transform().Find("Text"))
            if (auto* label = text->gameObject().GetComponent<engine::Text>()) {
                label->fontSize = 32;
                label->bestFit = true;
            }
        Bind(b, gun, &GunSelectionController::SelectGun, static_cast<int>(i));
        gun->GunsBtn.emplace_back(b);
    }
    // Made after the buttons, so it is drawn over them where it overlaps the upper edge of the
    // row, and no raycast target, so it takes no press meant for a button.
    engine::Image* mark =
        MakePanel(on::EquippedMark, row, Placement::At({0.5f, 1}, {0, 18}, {170, 40}), Colors().success);
    mark->raycastTarget = false;
    MakeText("Text", &mark->transform(), Placement::Fill(2), "EQUIPPED", 24, engine::TextAnchor::MiddleCenter,
             Colors().text, true);
    gun->EquippedMark = &mark->gameObject();
}

// The controller is filled in three places: MakeGunRow adds the buttons and the equipped mark,
// this method sets the lists and the controls, and MakePurchaseDialogs adds the two dialogs. Only
// after the last of these does it hold all its references.
GunPanel MakeGunPanel(Transform* canvas, LatePictures& pictures, const std::vector<Ref<GameObject>>& guns) {
    engine::RectTransform* panel = MakePanelRoot(on::GunSelection, canvas, false);
    auto* gun = panel->gameObject().AddComponent<GunSelectionController>();
    MakeTitle(panel, kWords.gunTitle);
    BindName(MakeBackButton(on::backMode, panel), gun, &GunSelectionController::BtnActions, on::backMode);
    engine::Text* cash = MakeCoinCounter(on::TotalCash, panel, Placement::At({1, 1}, {-40, -45}, {380, 110}));

    std::vector<engine::Sprite> specs;
    for (size_t i = 0; i < ShowcaseGuns::All().size(); ++i)
        if (const GunDef* def = ShowcaseGuns::Def(static_cast<int>(i)))
            specs.push_back(pictures.AddWhenShown(GunDetailsJob(*def), Colors().panel));
    // Uses the first details picture at once, so at least one gun must have a definition. It also
    // has to come before specs is moved into the controller further down.
    engine::Image* details =
        MakeImage(on::SpecImage, panel, Placement::Center({-620, 90}, {560, 320}), specs.front());
    details->raycastTarget = false;
    pictures.Watch(details);  // a gun's details are painted when the player first looks at it

    // The two arrows stand at x = -200 and 780, with their middle at 290. The locked plate is
    // placed at that same x, so they should be moved together.
    BindName(MakeArrow(on::previous, panel, Placement::Center({-200, 60}, {140, 140}), false), gun,
             &GunSelectionController::BtnActions, on::previous);
    BindName(MakeArrow(on::next, panel, Placement::Center({780, 60}, {140, 140}), true), gun,
             &GunSelectionController::BtnActions, on::next);

    engine::Image* lock =
        MakePanel(on::LockedImage, panel, Placement::Center({290, -200}, {360, 90}), Color(0, 0, 0, 0.6f));
    lock->raycastTarget = false;
    MakeIcon(&lock->transform(), Icon::Lock, Placement::At({0, 0.5f}, {22, 0}, {64, 64}));
    // The text is stretched over the plate and then cut down: 360 - 100 leaves 260 in width, and
    // the shift of 40 puts its left edge at 90. The lock icon ends at 22 + 64 = 86, so the two do
    // not touch.
    MakeText("Text", &lock->transform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-100, -10}},
             kWords.lockedLine, 44, engine::TextAnchor::MiddleCenter, Colors().text, true);

    // The price and buy sit at the lower left, under the details; equip takes the same place.
    engine::Text* price = MakeText(on::TruckCashText, panel, Placement::Center({-570, -130}, {300, 90}), "0",
                                   60, engine::TextAnchor::MiddleLeft, Colors().coin, true);
    // The coin is a child of the price text, pinned by its right edge 14 units left of it, so it
    // moves and hides together with the price.
    MakeIcon(&price->transform(), Icon::Coin, Placement{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-14, 0}, {80, 80}});
    // The controller receives this box, not the button in it, and the equip button below has a box
    // of the same kind. Since both boxes cover the same area, only one should be active at a time.
    engine::RectTransform* buyBox = MakeRect(on::BuyBtn, panel, Placement::Center({-620, -260}, {440, 140}));
    engine::Button* buy = MakeButton(on::buy, buyBox, Placement::Fill(), "BUY", ButtonStyle::Primary);
    BindName(buy, gun, &GunSelectionController::BtnActions, on::buy);
    buy->firstFocus = true;  // buy and equip share a place: the one shown takes the ring
    engine::RectTransform* selectBox =
        MakeRect(on::SelectBtn, panel, Placement::Center({-620, -260}, {440, 140}));
    engine::Button* equip =
        MakeButton(on::select, selectBox, Placement::Fill(), "EQUIP", ButtonStyle::Success);
    BindName(equip, gun, &GunSelectionController::BtnActions, on::select);
    // Return equips the gun on show. Buy has no such shortcut here; Return confirms a purchase
    // only through the YES button of the dialog.
    KeyShortcut::Attach(*equip, KeyCode::Return);
    equip->firstFocus = true;

    MakeGunRow(panel, gun);

    gun->Guns = guns;
    gun->LockedImage = &lock->gameObject();
    gun->BuyBtn = &buyBox->gameObject();
    gun->SelectBtn = &selectBox->gameObject();
    gun->SpecImage = details;
    // Moved rather than copied, as the local list is not used after this point.
    gun->Specs = std::move(specs);
    gun->CashToBuy = ShowcaseGuns::Prices();
    gun->TruckCashText = price;
    gun->TotalCash = cash;
    panel->gameObject().SetActive(false);
    return {&panel->gameObject(), gun};
}

// One level button with its lock picture over it. The lock is itself the button that
// asks for the video unlock, so a tap on a locked mission offers the video.
void MakeLevelButton(Transform* grid, int level, Main_Menu* menu) {
    const Vector2 size{150, 120}, gap{16, 14};
    // Levels count from 1 while columns and rows count from 0, hence the level - 1. Level 7 falls
    // in column 1 and row 1, level 25 in column 4 and row 4.
    const int column = (level - 1) % kLevelColumns, row = (level - 1) / kLevelColumns;
    // Column 2 and row 2 lie at the centre, and y grows upwards, so row 0 is at the top. Level 7
    // gets x = (1 - 2) * 166 = -166 and y = (2 - 1) * 134 = 134. The whole grid measures 814 by
    // 656 and fits the 870 by 700 frame.
    const Vector2 pos{(static_cast<float>(column) - (kLevelColumns - 1) * 0.5f) * (size.x + gap.x),
                      (2 - static_cast<float>(row)) * (size.y + gap.y)};
    const std::string number = std::to_string(level);
    engine::Button* b = MakeButton(on::LevelEntered(level), grid, Placement::Center(pos, size), number,
                                   ButtonStyle::Secondary);
    Bind(b, menu, &Main_Menu::LevelEntered, level);
    b->firstFocus = level == 1;  // a pad starts on the first mission, then on START MISSION
    // The lock is a child that fills the level button. While it is active its own button lies on
    // top and takes the press; once it is hidden the same tap reaches the level button below.
    engine::RectTransform* lock = MakeRect(on::lockedImages(level), &b->transform(), Placement::Fill());
    engine::Button* video =
        MakeButton(on::LevelUnlock_watchvideo(level), lock, Placement::Fill(), "", ButtonStyle::Secondary);
    if (auto* face = video->gameObject().GetComponent<engine::Image>()) face->color = Colors().locked;
    // The marks keep to the corners: a two-digit number reaches 45 units either side of the middle.
    MakeIcon(&video->transform(), Icon::Lock, Placement::At({0, 1}, {8, -8}, {30, 30}));
    MakeIcon(&video->transform(), Icon::Video, Placement::At({1, 0}, {-8, 8}, {32, 32}));
    // The lock's face lies over the label of the level button, so the number is written once more
    // on top of it.
    MakeText("Number", &video->transform(), Placement::Fill(), number, 44, engine::TextAnchor::MiddleCenter,
             Colors().textDim, true);
    Bind(video, menu, &Main_Menu::LevelUnlock_watchvideo, level);
    // Levels are built in rising order and each adds a lock, the first one included, so the lock
    // of level n is at index n - 1.
    menu->lockedImages.emplace_back(&lock->gameObject());
}

GameObject* MakeLevelPanel(Transform* canvas, Main_Menu* menu, LatePictures& pictures) {
    engine::RectTransform* panel = MakePanelRoot(on::LSS, canvas, true);
    MakeTitle(panel, kWords.levelTitle);
    engine::Button* back = MakeBackButton(on::back, panel);
    back->onClick.AddListener(menu, &Main_Menu::back);

    engine::Image* gridFrame = MakePanel("Missions", panel, Placement::Center({-470, -90}, {870, 700}));
    engine::RectTransform* grid = MakeRect("Grid", &gridFrame->transform(), Placement::Fill());
    // The rising order is needed: it decides which place a lock gets in Main_Menu's lockedImages.
    for (int level = 1; level <= kLevelCount; ++level) MakeLevelButton(grid, level, menu);

    // Starts without a sprite, because the picture depends on the soldier chosen. Main_Menu
    // receives this image as LSDetails and the portraits as CharacterSprite.
    engine::Image* portrait =
        MakeImage(on::LSDetails, panel, Placement::Center({190, 40}, {300, 367}), {}, Color::White());
    portrait->raycastTarget = false;
    pictures.Watch(portrait);  // the chosen soldier's portrait, painted when first shown here
    engine::Image* briefing = MakePanel("Briefing", panel, Placement::Center({630, 40}, {540, 470}));
    MakeText("Title", &briefing->transform(), Placement::At({0.5f, 1}, {0, -24}, {470, 60}),
             kWords.briefingTitle, 44, engine::TextAnchor::MiddleLeft, Colors().accent, true);
    // Stretched over the 540 by 470 frame, less 70 and 130, the text is 470 by 340, as wide as the
    // title. Shifted down by 40 its top is at 130 above the middle, just under the title, which
    // ends at 151.
    engine::Text* details = MakeText(on::DetailsTxt, &briefing->transform(),
                                     Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-70, -130}},
                                     kWords.briefingHint, 34, engine::TextAnchor::UpperLeft, Colors().text);
    details->wrap = true;

    engine::RectTransform* selectBox =
        MakeRect(on::SelectBtn, panel, Placement::Center({430, -340}, {620, 150}));
    engine::Button* start =
        MakeButton(on::playLevel, selectBox, Placement::Fill(), "START MISSION", ButtonStyle::Primary);
    start->onClick.AddListener(menu, &Main_Menu::playLevel);
    KeyShortcut::Attach(*start, KeyCode::Return);
    start->firstFocus = true;
    // The start button is hidden at first, in keeping with the hint in the briefing, which asks
    // for a mission to be chosen. Main_Menu holds the box as SelectBtn.
    selectBox->gameObject().SetActive(false);

    menu->SelectBtn = &selectBox->gameObject();
    menu->LSDetails = portrait;
    menu->DetailsTxt = details;
    menu->LevelDetails = kBriefing;
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

// The root comes back through MakeDimmedPanel's last argument and covers the dimmed area as well
// as the dialog, so hiding it removes both.
GameObject* MakeExitPanel(Transform* canvas, Main_Menu* menu) {
    GameObject* root = nullptr;
    Transform* d = MakeDimmedPanel(on::ExitPanel, canvas, {1100, 560}, "Dialog", root);
    MakeText("Title", d, Placement::Center({0, 170}, {1000, 100}), kWords.exitTitle, 64,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    MakeText("Question", d, Placement::Center({0, 40}, {1000, 120}), kWords.exitLine, 40);
    MakeButton(on::yes, d, Placement::Center({-230, -170}, {380, 130}), "YES", ButtonStyle::Danger)
        ->onClick.AddListener(menu, &Main_Menu::yes);
    engine::Button* no =
        MakeButton(on::no, d, Placement::Center({230, -170}, {380, 130}), "NO", ButtonStyle::Primary);
    no->onClick.AddListener(menu, &Main_Menu::No);
    no->firstFocus = true;  // staying is the safe answer
    no->backButton = true;  // and the back key's
    root->SetActive(false);
    return root;
}

// Built like the splash, with a clear image that catches the taps so none reaches the panels below
// while it shows, but it starts hidden.
GameObject* MakeLoading(Transform* canvas) {
    engine::RectTransform* loading = MakePanelRoot(on::Loading, canvas, true);
    auto* catcher = loading->gameObject().AddComponent<engine::Image>();
    catcher->color = Color::Clear();
    loading->gameObject().AddComponent<engine::StillPicture>();
    MakeText("Title", loading, Placement::Center({0, 120}, {1200, 120}), kWords.loadingTitle, 84,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    MakeText("Status", loading, Placement::Center({0, 0}, {1200, 70}), kWords.loadingLine, 44,
             engine::TextAnchor::MiddleCenter, Colors().accent);
    MakeText("Tip", loading, Placement::Center({0, -300}, {1400, 70}), kWords.loadingTip, 36,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    loading->gameObject().SetActive(false);
    return &loading->gameObject();
}

// The menu's sounds by name: the click and the music (made once, kept across scenes).
void RegisterClassicMenuSounds() {
    // The check stands around the synthesis as well as the registration, so a return to this menu
    // does not compute the sounds again or replace ones already registered.
    if (!engine::SoundManager::IsRegistered("Button"))
        engine::SoundManager::Register("Button", engine::Synth::Click());
    if (!engine::SoundManager::IsRegistered("Button1"))
        engine::SoundManager::Register("Button1", engine::Synth::Click());
    if (!engine::SoundManager::IsRegistered("MM")) engine::SoundManager::Register("MM", MenuMusic());
}

// Builds the scene from the bottom up: studio and stands, then the components on UIManagers, then
// the panels, and last the links between them. The components must exist before the panels, whose
// buttons bind to the menu and whose images register with the late pictures. The panel pointers
// are handed to Main_Menu once all of them are made.
void BuildClassicMainMenu() {
    LetTheLastLevelGo();
    RegisterClassicMenuSounds();
    SetStudio();
    MakeAdsManager(kAdSheet.menus);

    // One object is shared by two users: the camera orbits it as its target, and PanelStage gets
    // the same transform as lookAt.
    GameObject* lookAt = GameObject::Create("StageCentre");
    OrbitCamera* orbit = MakeCamera(&lookAt->transform());
    MakeLights();
    GameObject* soldierStand = nullptr;
    GameObject* gunStand = nullptr;
    // MakeStand runs first as the argument: it sets the stand's root and returns the turntable, on
    // which the soldiers are then placed.
    std::vector<Ref<GameObject>> soldiers = MakeSoldiers(MakeStand("SoldierStand", soldierStand, 0.6f));
    std::vector<Ref<GameObject>> guns = MakeGuns(MakeStand("GunStand", gunStand, 0.6f));

    GameObject* managers = GameObject::Create("UIManagers");
    auto* pictures = managers->AddComponent<LatePictures>();
    auto* menu = managers->AddComponent<Main_Menu>();

    engine::RectTransform* canvas = MakeCanvas();
    // Drawn in this order: the panels, the dialogs over them, the loading overlay, the splash over all.
    engine::Button* settingsButton = nullptr;
    GameObject* mm = MakeMainPanel(canvas, menu, settingsButton);
    std::vector<engine::Sprite> portraits;
    CharacterPanel characters = MakeCharacterPanel(canvas, *pictures, portraits);
    characters.selection->Characters = soldiers;
    GameObject* modes = MakeModePanel(canvas, menu, *pictures);
    GunPanel gunPanel = MakeGunPanel(canvas, *pictures, guns);
    GameObject* levels = MakeLevelPanel(canvas, menu, *pictures);
    MakePurchaseDialogs(canvas, gunPanel.controller);
    SettingsPanel* settings = MakeSettingsPanel(canvas);
    // Completes the button that MakeMainPanel left without an action.
    settingsButton->onClick.AddListener(settings, &SettingsPanel::Open);
    GameObject* exit = MakeExitPanel(canvas, menu);
    GameObject* loading = MakeLoading(canvas);
    GameObject* splash = MakeSplash(canvas);

    // These are the panels as a whole. The parts inside the level panel, such as the start box,
    // the portrait, the briefing text and the locks, were already set by MakeLevelPanel.
    menu->LSS = levels;
    menu->MM = mm;
    menu->ModeSelection = modes;
    menu->CharacterSelection = characters.panel;
    menu->GunSelection = gunPanel.panel;
    menu->Splash = splash;
    menu->ExitPanel = exit;
    menu->Loading = loading;
    menu->CharacterSprite = portraits;

    auto* stage = managers->AddComponent<PanelStage>();
    stage->orbit = orbit;
    stage->lookAt = &lookAt->transform();
    // Ties each panel without a backdrop to its stand and camera framing. The other panels need no
    // entry, since they bring a backdrop of their own.
    stage->stages = {
        {.panel = characters.panel,
         .stand = soldierStand,
         .centre = {0, 0.95f, 0},
         .distance = 5.0f,
         .fitWidth = 4.2f,
         .viewShift = {-0.37f, 0.05f},
         .pitch = 6},
        {.panel = gunPanel.panel,
         .stand = gunStand,
         .centre = {0, 0.25f, 0},
         .distance = 3.2f,
         .fitWidth = 3.4f,
         .viewShift = {-0.52f, -0.05f},
         .pitch = 10},
    };
    // Both stands start hidden, as the scene opens on the splash and the main panel. Soldier 0 and
    // gun 0 keep their own active flags, so a stand that is switched on shows a model at once.
    soldierStand->SetActive(false);
    gunStand->SetActive(false);
}

}  // namespace

// Nothing is built when the definition is made; the work happens when the lambda is called. The
// first slot is left null and the lambda ignores its argument, because this menu is built wholly
// in that one step.
engine::SceneDefinition ClassicMainMenuScene() {
    return {nullptr, [](const std::shared_ptr<void>&) { BuildClassicMainMenu(); }};
}

}  // namespace scenes

// The registry side of the markers: the build and its errors, the rebuild when
// places are switched off and on (and when an enemy dies), the countdown line
// that takes its place off the screen, fading with distance and pulsing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "fps/character_damage.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/markers/tracked_place_finder.h"
#include "tests/game/markers/markers_fixture.h"

namespace markers_test {
namespace {

// Builds small scenes of tracked places, steps the engine in frames of 1/64 s and reads back the
// marker objects, the log and the manager's rebuild count. Many cases go through AddMarkers, which
// also runs the frame that the first build needs; some of those about a faulty set-up join a
// LocationManager and a LocationTrackingSystem by hand through Init. A change to a place shows
// partly at once and partly a frame or two later, so where a check stands between the Frames calls
// matters. The fixture fails a test that leaves a warning or an error in the log, which is why
// expected ones are checked and then cleared.
class LocationTest : public MarkersFixture {};

// Disabling the component drops the place's marker reference and deactivates the marker at once,
// but the object itself goes only with the next frame's rebuild. That rebuild replaces B's marker
// as well, so a marker pointer kept across a rebuild is dead and has to be fetched again through
// its place.
TEST_F(LocationTest, SwitchingAPlaceOffTakesItsMarkersAtOnceAndRebuildsTheRestNextFrame) {
    GameObject* a = Place("A", {0, 0, 20});
    GameObject* b = Place("B", {5, 0, 20});
    LevelMarkers made = AddMarkers(Sheet());
    ASSERT_TRUE(OnScreenOf(a) && OnScreenOf(b));
    // A Ref turns false once its object is destroyed, so these two can still be asked after the
    // rebuild.
    const engine::Ref<GameObject> aMarker = a->GetComponent<Location>()->thisOnScreenDisplay;
    const engine::Ref<GameObject> bMarker = b->GetComponent<Location>()->thisOnScreenDisplay;
    // Taken after the first build, so that the checks count from here: one more for switching off,
    // a second for switching on.
    const int rebuilds = made.manager->rebuildCount();

    a->GetComponent<Location>()->SetEnabled(false);
    EXPECT_FALSE(a->GetComponent<Location>()->thisOnScreenDisplay);
    EXPECT_FALSE(aMarker->activeSelf()) << "out of the drawing at once";
    Frames(1);
    EXPECT_FALSE(aMarker);
    EXPECT_EQ(made.manager->rebuildCount(), rebuilds + 1);
    EXPECT_FALSE(bMarker) << "every marker is made again";
    EXPECT_TRUE(OnScreenOf(b));
    EXPECT_EQ(made.manager->NumberOfActiveLocations, 1);
    EXPECT_TRUE(log.Contains("LOCATION MANAGER: rebuilding the markers: 1 places tracked, 2 before"));

    a->GetComponent<Location>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(made.manager->rebuildCount(), rebuilds + 2);
    EXPECT_TRUE(OnScreenOf(a));
    EXPECT_EQ(made.manager->NumberOfActiveLocations, 2);
}

// The flag is cleared only after AddMarkers has run the first build, so both places are registered
// by then. The disabled one stays in NumberOfActiveLocations, still 2 after three frames. The
// count of 0 also shows that the first build is not counted as a rebuild.
TEST_F(LocationTest, WithoutRealtimeUpdatesNothingIsRebuilt) {
    GameObject* a = Place("A", {0, 0, 20});
    Place("B", {5, 0, 20});
    LevelMarkers made = AddMarkers(Sheet());
    made.manager->Realtime_Updates = false;
    a->GetComponent<Location>()->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(made.manager->rebuildCount(), 0);
    EXPECT_EQ(made.manager->NumberOfActiveLocations, 2);
}

// The enemy is made after the markers step, so it is the finder's periodic scan that has to notice
// it and give it a Location.
TEST_F(LocationTest, AnEnemyIsTrackedWhenItArrivesAndItsMarkersGoWhenItDies) {
    LevelMarkers made = AddMarkers(Sheet());
    GameObject* grunt = GameObject::Create("Grunt");
    grunt->tag = "Enemy";
    grunt->transform().SetPosition({0, 0, 15});
    // A place needs a renderer or a collider; without one an error is logged, and TearDown would
    // fail the test for it.
    grunt->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    auto* damage = grunt->AddComponent<fps::CharacterDamage>();
    GameObject* head = GameObject::Create("Head", &grunt->transform());
    head->tag = "Enemy";  // a part below the enemy is not a place of its own
    // A full interval makes sure a scan falls after the enemy's arrival, and the two extra frames
    // leave room for the build that the new place sets off.
    Run(made.finder->scanInterval + 2 * kFrame);

    ASSERT_TRUE(grunt->GetComponent<Location>());
    EXPECT_FALSE(head->GetComponent<Location>());
    EXPECT_TRUE(GameObject::Find("OnScreenDisplay - Grunt"));
    // The "parent > child" path picks this enemy's own Text1. With the camera at the origin and
    // the enemy at z = 15, the line reads "15 m".
    GameObject* line = GameObject::Find("OnScreenDisplay - Grunt > Text1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetComponent<engine::Text>()->text, "15 m");
    GameObject* icon = GameObject::Find("Minimap_Marker - Grunt");
    ASSERT_TRUE(icon);

    damage->ApplyDamage(1000);
    Frames(2);
    EXPECT_FALSE(GameObject::Find("OnScreenDisplay - Grunt"));
    EXPECT_FALSE(GameObject::Find("OffScreenDisplay - Grunt"));
    EXPECT_FALSE(icon->activeSelf()) << "the dead enemy leaves the minimap too";
    // The body lies there, still tagged: it is not tracked again.
    Run(made.finder->scanInterval * 2);
    // Two intervals hold at least one more scan, so an enemy picked up again by its tag alone
    // would have its marker back by now.
    EXPECT_FALSE(GameObject::Find("OnScreenDisplay - Grunt"));
}

// Every kind of enemy takes its markers with it when it dies, not only a soldier: the
// attack dog and a wild animal lie there for seconds before they go.
TEST_F(LocationTest, EveryKindOfEnemysMarkersGoWhenItDies) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform().SetPosition({0, 0, -40});
    // Arming and killing are two steps because the damage part must be there before the scan looks
    // at the enemy, while the kill has to wait until its markers are up. The returned function
    // keeps a bare pointer to that part, so it may be called only while the enemy exists.
    struct Kind {
        const char* name;
        std::function<std::function<void()>(GameObject&)> arm;  // adds the damage part, gives the kill
    };
    const Kind kinds[] = {
        {"Soldier",
         [](GameObject& g) {
             auto* d = g.AddComponent<fps::CharacterDamage>();
             return std::function<void()>([d] { d->ApplyDamage(1000); });
         }},
        {"Dog",
         [](GameObject& g) {
             auto* d = g.AddComponent<EnemyDogAI>();
             return std::function<void()>([d] { d->ApplyDamage(1000); });
         }},
        {"Deer",
         [](GameObject& g) {
             auto* d = g.AddComponent<AnimalDamage>();
             d->animalLife = 50;
             return std::function<void()>([d] { d->AnimalDamaged(1000); });
         }},
    };
    // One manager and one finder serve all three kinds, so each enemy joins a level whose markers
    // are already running, with the earlier bodies still lying there.
    LevelMarkers made = AddMarkers(Sheet());
    float x = -10;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        GameObject* enemy = GameObject::Create(k.name);
        enemy->tag = "Enemy";
        // The step is added before use: from -10 the enemies stand at x = -2, 6 and 14, clear of
        // each other.
        enemy->transform().SetPosition({x += 8, 0, 15});
        enemy->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        const std::function<void()> kill = k.arm(*enemy);
        Run(made.finder->scanInterval + 2 * kFrame);
        const std::string marker = std::string("OnScreenDisplay - ") + k.name;
        ASSERT_TRUE(GameObject::Find(marker)) << "tracked";
        GameObject* icon = GameObject::Find(std::string("Minimap_Marker - ") + k.name);
        ASSERT_TRUE(icon);

        kill();
        Frames(2);
        EXPECT_FALSE(GameObject::Find(marker)) << "the dead enemy's marker stays over its body";
        EXPECT_FALSE(icon->activeSelf()) << "the dead enemy stays on the minimap";

        // One killed before the scan came round is not tracked while its body lies there.
        const std::string corpseName = std::string(k.name) + "Corpse";
        GameObject* corpse = GameObject::Create(corpseName);
        corpse->tag = "Enemy";
        corpse->transform().SetPosition({x, 0, 25});
        corpse->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        // Arms the enemy and calls the returned kill in one statement. No frame runs between its
        // creation and its death, so a scan can never have seen it alive.
        k.arm (*corpse)();
        Run(made.finder->scanInterval + 2 * kFrame);
        EXPECT_FALSE(GameObject::Find("OnScreenDisplay - " + corpseName)) << "a body was tracked";
    }
}

// At 64 exact frames a second the timer has 3.484375 s left after the first frame and loses
// exactly 1 with each Run(1), giving 2.484375, 1.484375 and 0.484375. The line shows these as 3,
// 2, 1 and 0, so the last fraction of a second reads "0" while the place is still on screen.
TEST_F(LocationTest, ATimerLineCountsDownAndTakesItsPlaceOffTheScreenWhenItRunsOut) {
    PlaceLook look = Look(DisplayTypeEnum::Timer);
    look.timer = 3.5f;
    GameObject* beacon = Place("Beacon", {0, 0, 20}, look);
    AddMarkers(Sheet());
    // (The first frame of the markers step has run 1/64 s of the countdown.)
    std::vector<std::string> shown;
    // The first sample is taken before time moves on, so four samples span three seconds and end
    // with the timer still above zero.
    for (int second = 0; second < 4; ++second) {
        if (second > 0) Run(1);
        shown.push_back(OnScreenOf(beacon)->MainTextElement->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    Location* place = beacon->GetComponent<Location>();
    // Zero on the line is not the end: the place is dropped only when the timer itself has gone
    // below zero, about half a second later.
    EXPECT_TRUE(place->DisplayOnScreen);
    while (place->Display_1_Timer >= 0) Frames(1);
    Frames(1);  // the frame whose refresh sees the timer below zero
    EXPECT_FALSE(place->DisplayOnScreen);
    EXPECT_FALSE(place->DisplayOffScreen);
    // The place's two flags change first; the markers follow them a frame later.
    Frames(1);
    EXPECT_FALSE(Shows(OnScreenOf(beacon)));
    EXPECT_FALSE(Shows(OffScreenOf(beacon)));
    // Turning round puts the beacon behind the camera, where a live place would show its
    // off-screen marker. An expired one must not come back that way.
    cameraObject->transform().SetRotation(engine::math::LookRotation({0, 0, -1}));
    Frames(2);
    EXPECT_FALSE(Shows(OffScreenOf(beacon))) << "out of view it stays off too";
}

// A key's position is a fraction of maxFadeDistance, so the keys lie at 0 and 50. At 30 only the
// first is nearer and alpha is 1, with no blending towards the second; at 60 the second is nearer
// and alpha is 0. At exactly 50 the second is not strictly nearer, so the first still holds and
// alpha is 1.
TEST_F(LocationTest, FadingPicksTheLastKeyStrictlyNearerThanThePlace) {
    const struct {
        float distance;
        float alpha;
    } cases[] = {{30, 1}, {60, 0}, {50, 1}};
    for (const auto& c : cases) {
        PlaceLook look = Look();
        look.fade = true;
        look.maxFadeDistance = 100;
        look.fadeKeys = {{0, 1}, {0.5f, 0}};
        GameObject* p = Place("Faded", {0, 0, c.distance}, look);
        AddMarkers(Sheet());
        Frames(1);
        EXPECT_FLOAT_EQ(OnScreenOf(p)->IconColour.a, c.alpha) << c.distance;
        EXPECT_FLOAT_EQ(OnScreenOf(p)->IconElement->color.a, c.alpha) << c.distance;
        // Destroyed, and given a frame to go, so that the next case is not built beside this one's
        // place.
        engine::Destroy(p);
        Frames(1);
    }
}

// The scale turns round only after it has passed a limit, so it overshoots by up to one frame's
// step. At speed 1 that step is a 64th of the scale, which allows a peak of about 1.117 and a low
// of about 0.886. Despite the order in the test's name, the first move is downwards.
TEST_F(LocationTest, APulsingMarkerGrowsPastATenthMoreThenShrinksPastATenthLess) {
    PlaceLook look = Look();
    look.pulse = true;
    look.pulseSpeed = 1;
    GameObject* p = Place("Pulsing", {0, 0, 20}, look);
    AddMarkers(Sheet());
    float highest = 0, lowest = 10;
    bool grewFirst = false;
    float previous = OnScreenOf(p)->transform().localScale().x;
    // Three seconds are 192 frames. A swing from 0.9 to 1.1 takes about 13 of them, so both limits
    // are passed several times.
    for (int i = 0; i < 64 * 3; ++i) {
        Frames(1);
        const float s = OnScreenOf(p)->transform().localScale().x;
        if (i == 0) grewFirst = s > previous;
        highest = std::max(highest, s);
        lowest = std::min(lowest, s);
        previous = s;
    }
    EXPECT_FALSE(grewFirst) << "the pulse starts shrinking";
    EXPECT_GT(highest, 1.1f);
    EXPECT_LT(highest, 1.1f * (1 + kFrame) + 1e-4f) << "and turns as soon as it is past";
    EXPECT_LT(lowest, 0.9f);
    EXPECT_GT(lowest, 0.9f * (1 - kFrame) - 1e-4f);
}

// ---- the set-up's faults ----

TEST_F(LocationTest, NoTrackingSystemMeansNoMarkersAndNoRebuildEveryFrame) {
    GameObject* a = Place("A", {0, 0, 20});
    MarkersStepSheet sheet = Sheet();
    sheet.camera = nullptr;
    LevelMarkers made = AddMarkers(sheet);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LOCATION MANAGER: the level has no player camera"));
    // Cleared here so that TearDown also catches the error being logged again by the later
    // rebuild.
    log.Clear();
    const int built = made.manager->rebuildCount();
    Frames(5);
    EXPECT_FALSE(OnScreenOf(a));
    EXPECT_EQ(made.manager->rebuildCount(), built) << "nothing changed: nothing rebuilt";
    a->GetComponent<Location>()->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(made.manager->rebuildCount(), built + 1) << "one change, one rebuild";
}

TEST_F(LocationTest, NoMinimapTemplateIsLoggedAndTheMarkersStillCome) {
    GameObject* a = Place("A", {0, 0, 20});
    // Set up as a designer would: the fields filled while the camera is still off.
    GameObject* eye = GameObject::Create("Eye");
    // Components added to an inactive object do not start yet, which gives time to fill the
    // fields. The system checks them when the object is switched on, so the error is in the log
    // before a frame has run.
    eye->SetActive(false);
    eye->AddComponent<engine::Camera>();
    auto* system = eye->AddComponent<LocationTrackingSystem>();
    system->OnScreenDisplayPrefab = MarkerTemplates::OnScreen({});
    system->OffScreenDisplayPrefab = MarkerTemplates::OffScreen({});
    // The minimap is asked for but given no template. This is what sets off the error; the rest of
    // the system stays usable.
    system->Display_Minimap = true;
    eye->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "LOCATION MANAGER: Mini Map Display Prefab has not been set on: Eye"));
    log.Clear();
    GameObject* managerObject = GameObject::CreateWith<engine::RectTransform>("LocationManager", hud);
    auto* manager = managerObject->AddComponent<LocationManager>();
    manager->DisplayLayerNames = {"LocationMarkers1"};
    manager->Init(system);
    Frames(1);
    EXPECT_TRUE(OnScreenOf(a));
    EXPECT_FALSE(manager->Minimap);
}

// Init builds at once: the log and the markers are read straight after it, with no frame in
// between. Each tracking system needs a layer of its own, so two systems on one layer leave the
// first with its markers and the second with an error.
TEST_F(LocationTest, TheBuildsFaultsAreLoggedWithTheMarkerSystemsPrefix) {
    struct Case {
        const char* label;
        std::vector<std::string> layers;
        int systems;
        const char* message;
        // Whether the place has a marker in spite of the error.
        bool firstBuilt;
    };
    const Case cases[] = {
        {"no layers",
         {},
         1,
         "LOCATION MANAGER: No Layers have been found please assign some layers to: LocationManager",
         false},
        {"an unknown layer",
         {"Nope"},
         1,
         "LOCATION MANAGER: Layer:  'Nope' not found please add to layer settings.",
         false},
        {"two systems, one layer",
         {"LocationMarkers1"},
         2,
         "LOCATION MANAGER: Not enough layers have been defined to support this many Location systems: 2.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* a = Place("A", {0, 0, 20});
        GameObject* managerObject = GameObject::CreateWith<engine::RectTransform>("LocationManager", hud);
        auto* manager = managerObject->AddComponent<LocationManager>();
        manager->DisplayLayerNames = c.layers;
        std::vector<GameObject*> cameras;
        for (int s = 0; s < c.systems; ++s) {
            GameObject* cam = GameObject::Create("Camera" + std::to_string(s));
            cam->AddComponent<engine::Camera>();
            cameras.push_back(cam);
            manager->Init(cam->AddComponent<LocationTrackingSystem>(
                MarkerTemplates::OnScreen({}), MarkerTemplates::OffScreen({}), engine::Template()));
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_EQ(static_cast<bool>(OnScreenOf(a)), c.firstBuilt);
        if (c.firstBuilt) {
            // The list holds one on-screen marker for each system that built one; a second entry
            // would mean that both systems shared the layer.
            EXPECT_EQ(a->GetComponent<Location>()->thisOnScreenDisplayList.size(), 1u)
                << "the second system built nothing";
            // LocationMarkers1 is layer 24 here, and a camera draws a layer only if that bit is
            // set in its culling mask.
            EXPECT_NE(cameras[0]->GetComponent<engine::Camera>()->cullingMask & (1u << 24), 0u)
                << "the first system's camera draws its marker layer";
        }
        log.Clear();
        // The place, the manager and the cameras all go, and a frame lets them, so that the next
        // case's Init meets nothing of this one.
        engine::Destroy(a);
        engine::Destroy(managerObject);
        for (GameObject* cam : cameras) engine::Destroy(cam);
        Frames(1);
    }
}

// A marker's lines are written into their own storage each frame, not made anew: a named
// place's line ("THE OLD TUSKER - TARGET") is longer than a short string holds by itself.
TEST_F(LocationTest, AMarkersLinesAreWrittenInPlaceEachFrame) {
    PlaceLook look = Look(DisplayTypeEnum::CustomText);
    look.text1 = "THE OLD TUSKER - TARGET";
    GameObject* place = Place("Tusker", {0, 0, 20}, look);
    AddMarkers(Sheet());
    Frames(1);
    OnScreenDisplay* marker = OnScreenOf(place);
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->Display_1_Text, look.text1);
    // Room of a size no string of the line's own length gets, so a new one is told apart
    // even where the allocator hands the same few blocks round.
    marker->Display_1_Text.reserve(256);
    const char* storage = marker->Display_1_Text.data();
    // The line's 23 characters fit the reserved room, so copying them in keeps the buffer, while
    // moving in a newly made string would bring another buffer and change the pointer.
    Frames(3);
    EXPECT_EQ(marker->Display_1_Text, look.text1);
    EXPECT_EQ(marker->Display_1_Text.data(), storage) << "a new string was made for the line";
}

// Neither fault stops the rest. The missing camera is reported as soon as the component is added;
// the place with nothing to measure is reported when its markers are built or updated.
TEST_F(LocationTest, ACameraLessSystemAndAModelLessPlaceAreLogged) {
    GameObject* noCamera = GameObject::Create("Drone");
    noCamera->AddComponent<LocationTrackingSystem>(MarkerTemplates::OnScreen({}),
                                                   MarkerTemplates::OffScreen({}), engine::Template());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "LOCATION MANAGER: Please give Drone a camera component to use the Location Tracking Asset."));
    log.Clear();

    // Made by hand because this place must have neither a renderer nor a collider.
    GameObject* bare = GameObject::Create("Bare");
    bare->transform().SetPosition({0, 0, 20});
    Look().ApplyTo(*bare->AddComponent<Location>());
    AddMarkers(Sheet());
    Frames(5);
    // Said once for the place, not again on every frame its markers look for it.
    const std::string message =
        "LOCATION MANAGER: Bare must have a render or collider attached to use the location tracker.";
    // Gathering the matching lines and comparing with a list of one checks both that the error
    // came and that it did not repeat over the six frames.
    std::vector<std::string> logged;
    for (const engine::LogLine& line : log.Lines())
        if (line.text == message) logged.push_back(line.text);
    EXPECT_EQ(logged, std::vector<std::string>{message});
    log.Clear();
    // The place stands straight ahead at z = 20, but without bounds it cannot be found in view, so
    // it is treated like a place behind the camera.
    EXPECT_FALSE(Shows(OnScreenOf(bare))) << "never in view";
    EXPECT_TRUE(Shows(OffScreenOf(bare))) << "so always off screen";
    log.Clear();
}

TEST_F(LocationTest, AnOffScreenTemplateWithoutArrowIsLoggedOnceAndStillPlaced) {
    GameObject* behind = Place("Behind", {0, 0, -20});
    GameObject* managerObject = GameObject::CreateWith<engine::RectTransform>("LocationManager", hud);
    auto* manager = managerObject->AddComponent<LocationManager>();
    manager->DisplayLayerNames = {"LocationMarkers1"};
    // The template's function makes the object, here with an OffScreenDisplay whose DirectionArrow
    // is never set.
    const engine::Template armless("OffScreenDisplay", [] {
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("OffScreenDisplay");
        g->AddComponent<OffScreenDisplay>();
        return g;
    });
    manager->Init(cameraObject->AddComponent<LocationTrackingSystem>(MarkerTemplates::OnScreen({}), armless,
                                                                     engine::Template()));
    // Several frames, because the missing arrow is met again on each update and must be reported
    // only the first time.
    Frames(4);
    const std::string message =
        "LOCATION MANAGER: OffScreen Prefab doesn't have DirectionArrow hooked up in the inspector.";
    int times = 0;
    for (const engine::LogLine& line : log.Lines()) times += line.text == message ? 1 : 0;
    EXPECT_EQ(times, 1);
    const Vector3 m = OffScreenOf(behind)->markerPosition();
    // One coordinate away from zero is enough to show that the placement ran on past the missing
    // arrow.
    EXPECT_TRUE(m.x != 0 || m.y != 0) << "placed all the same";
    log.Clear();
}

}  // namespace
}  // namespace markers_test

// Level play: dialogs first (they stop the game), then the fight.
#include "app/autoplay/level_pilot.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/cover_finder.h"
#include "app/autoplay/menu_pilot.h"
#include "app/autoplay/play_context.h"
#include "app/autoplay/scene_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_queue.h"
#include "engine/input/key_code.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/prefs/prefs.h"
#include "fps/fps_layers.h"
#include "fps/pickup.h"
#include "fps/pickup_template.h"
#include "game/enemies/animal_behaviour.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/state/object_names.h"
#include "scenes/scene_lists.h"

namespace ridgefire {
namespace {

namespace on = object_names;
namespace ms = object_names::mission_screens;

// The dialogs of a level, and of a mission of the second front end (whose rating prompt
// comes up in the complete dialog's place).
constexpr const char* kCompleted[] = {on::GameCompletedDialogue, ms::LevelComplete, ms::rateDailoug};
constexpr const char* kFailed[] = {on::GameFailedDialogue, on::timeUpDialogue, ms::LevelFailed};
// What a player presses to get a dialog out of the way, most wanted first.
constexpr const char* kDialogButtons[] = {
    on::Next,   on::OK,           on::WarningOK, on::Resume, on::NoRate, ms::next, ms::hide_objectivedailoug,
    ms::resume, ms::notnow_button};
// Dialogs that wait for an answer while game time runs on.
constexpr const char* kAskingDialogs[] = {on::RateUsDialogue, ms::rateDailoug, ms::ObjectiveDailoug};
// The pause dialog and its buttons: the first front end's, then the mission screens'.
struct PauseNames {
    const char* dialog;
    const char* pause;
    const char* restart;
    const char* home;
};
constexpr PauseNames kPauseNames[] = {{on::GamePausedDialogue, on::GamePaused, on::Restart, on::Home},
                                      {ms::PauseDailoug, ms::pauseGameplay, ms::restart, ms::home}};
// The armed machines, flying and driving: they do not count as kills, but their fire
// adds up; they can be shot down or blown up.
constexpr const char* kMachines[] = {on::EnemyHelicopter, on::RaiderGunship, on::EnemyJeep, on::RaiderRover};

bool AnyShown(const auto& names) {
    for (const char* n : names)
        if (SceneReader::IsShown(n)) return true;
    return false;
}

// Yaw (about +Y, 0 along +Z, positive to the right) and pitch (positive up), degrees.
engine::Vector2 AnglesOf(const engine::Vector3& d) {
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float pitch = std::atan2(d.y, flat) * 57.29578f;
    return {yaw, pitch};
}

float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

bool IsEnemyCollider(engine::Transform* t, engine::GameObject& enemy) {
    for (; t; t = t->parent())
        if (&t->gameObject() == &enemy) return true;
    return false;
}

// The distance from `eye` to `point` when a shot that way (reaching `slack` metres
// past it) hits `target` first; nothing when a wall or another body is in the way.
std::optional<float> ClearShot(const engine::Vector3& eye, const engine::Vector3& point,
                               engine::GameObject& target, float slack) {
    const engine::Vector3 d = point - eye;
    const float length = glm::length(d);
    if (length < 0.01f) return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, d / length, hit, length + slack, fps::FpsLayers::kPlayerShotMask,
                                  engine::QueryTriggerInteraction::Ignore) ||
        !IsEnemyCollider(hit.transform, target))
        return std::nullopt;
    return length;
}

// An attack dog, alive or dead.
const EnemyDogAI* DogOf(const engine::GameObject& enemy) {
    return enemy.GetComponent<EnemyDogAI>();
}

// A soldier still on its feet: its head stands well above its feet (a falling
// or lying body has its head down at the ground). A dog counts while it lives;
// its "head" is the middle of its body, the biggest thing to hit.
bool Standing(engine::GameObject& enemy, engine::Vector3& head) {
    if (const EnemyDogAI* dog = DogOf(enemy)) {
        if (dog->isDead) return false;
        const auto* box = enemy.GetComponent<engine::Collider>();
        head = box && box->isInWorld() ? box->bounds().center : enemy.transform().position();
        return true;
    }
    engine::Transform* h = enemy.transform().Find("Head");
    if (!h) return false;
    head = h->position();
    return head.y - enemy.transform().position().y > 1.0f;
}

// Frames in a row a turn must go against the mouse before the bot believes the
// axis is reversed.
constexpr int kReversedAxisFrames = 4;
// Seconds after the trigger goes down that the recoil may still be moving the pitch.
constexpr double kRecoilSeconds = 1.0;

// Folds what one frame's mouse motion did to the view into a learnt figure of
// degrees per pixel. Only larger motions teach, and only half of what they show.
// A turn against the motion is believed only after several frames of it: a single
// frame's recoil or knock can do that, and blending a figure of the other sign in
// leaves one near zero, whose huge motions pin the view at its pitch limit where
// nothing more is learnt (the bot then stares at the ground for the rest of the level).
void LearnTurnRate(float& perPixel, int& framesAgainst, float sentPixels, float turnedDegrees) {
    if (std::fabs(sentPixels) <= 3 || std::fabs(turnedDegrees) <= 0.05f) return;
    const float r = turnedDegrees / sentPixels;
    if (std::fabs(r) <= 0.002f || std::fabs(r) >= 5) return;
    if ((r > 0) == (perPixel > 0)) {
        perPixel += (r - perPixel) * 0.5f;
        framesAgainst = 0;
    } else if (++framesAgainst >= kReversedAxisFrames) {
        perPixel = r;
        framesAgainst = 0;
    }
}

engine::Transform* EyeOf() {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    return camera && camera->activeInHierarchy() ? &camera->transform() : nullptr;
}

constexpr int kW = 0, kA = 1, kS = 2, kD = 3;
constexpr engine::KeyCode kMoveKeys[] = {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                         engine::KeyCode::D};
constexpr float kSightRange = 200;     // metres; further than any level's fight
constexpr float kCloseRange = 20;      // metres: a shooter nearer than this is fought, not fled
constexpr float kMachineRange = 110;   // metres: a helicopter or vehicle further than this is left alone
constexpr float kHeadWaitSeconds = 3;  // seconds on a far soldier before a body shot will do
constexpr float kSafeRange = 30;       // metres: soldiers' shots mostly miss from this far
constexpr float kVantageSearch = 30;   // metres around the bot it looks for a spot to shoot from
constexpr int kGunsToTry = 2;          // gun changes tried in a row while every gun is dry

bool IsMachine(const engine::GameObject& g) {
    for (const char* n : kMachines)
        if (g.name == n) return true;
    return false;
}

// The enemy helicopters in the air and vehicles on the roads (their roots).
std::vector<engine::GameObject*> Machines() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (e->activeInHierarchy() && IsMachine(*e)) out.push_back(e);
    return out;
}

engine::Vector3 CentreOf(engine::GameObject& g) {
    if (auto* c = g.GetComponentInChildren<engine::Collider>(); c && c->isInWorld())
        return c->bounds().center;
    return g.transform().position();
}

// Where the shooters look from: the heads of the soldiers on their feet, the machines.
std::vector<engine::Vector3> ShooterEyes() {
    std::vector<engine::Vector3> eyes;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        engine::Vector3 head{0, 0, 0};
        if (!e->activeInHierarchy() || DogOf(*e)) continue;  // a dog bites, it does not shoot
        if (Standing(*e, head))
            eyes.push_back(head);
        else if (IsMachine(*e))
            eyes.push_back(CentreOf(*e));
    }
    return eyes;
}

// The nearest pickup on the level named `a` or `b` (either may be null).
engine::GameObject* NearestPickup(const engine::Vector3& feet, const char* a, const char* b) {
    engine::GameObject* nearest = nullptr;
    float best = 1e9f;
    for (fps::Pickup* p : engine::GameObject::FindObjectsOfType<fps::Pickup>()) {
        engine::GameObject& g = p->gameObject();
        if (p->pickedUp || !g.activeInHierarchy()) continue;
        if (!(a && g.name == a) && !(b && g.name == b)) continue;
        const float d = glm::length(g.transform().position() - feet);
        if (d < best) {
            best = d;
            nearest = &g;
        }
    }
    return nearest;
}

// The wild animals worth a round, with the point to aim at (the body's middle):
// those whose kill counts toward the level, and attackers close enough to bite.
// Grazers are left to graze.
std::vector<std::pair<engine::GameObject*, engine::Vector3>> AnimalsToShoot(const engine::Vector3& feet) {
    std::vector<std::pair<engine::GameObject*, engine::Vector3>> out;
    for (AnimalDamage* a : engine::GameObject::FindObjectsOfType<AnimalDamage>()) {
        engine::GameObject& g = a->gameObject();
        if (a->dead() || !g.activeInHierarchy()) continue;
        const auto* ai = g.GetComponent<AnimalBehaviour>();
        const bool biter =
            ai && ai->AttackAbleAnimal && glm::length(g.transform().position() - feet) < kCloseRange;
        // A mission counts its target animals itself, through their death call.
        const bool counted = a->targetKilling || static_cast<bool>(a->onDeath);
        if (counted || biter) out.push_back({&g, CentreOf(g)});
    }
    return out;
}

}  // namespace

std::string LevelPilot::OutcomeLine(bool complete) const {
    const char* result = complete ? "complete" : "failed";
    const double seconds = engine::Time::time - startTime_;
    if (engine::SceneManager::GetActiveScene().name() == "SurvivalMode")
        return fmt::format("survival: {} in {:.1f} s, cash {}", result, seconds,
                           engine::Prefs::GetInt("TotalCash", 200));
    if (engine::SceneRegistry::ActiveList() == scenes::kSecondFrontEnd) {
        // The second front end keeps its own progress: the mission chosen, its look, and cash.
        const std::string mode = engine::Prefs::GetString("Mode", "Level");
        return fmt::format("mission {} {}: {} in {:.1f} s, cash {}",
                           engine::Prefs::GetInt("Selected_Level", 1), mode == "Snow" ? "snow" : "battle",
                           result, seconds, engine::Prefs::GetInt("TotalCash", 200));
    }
    return fmt::format("level {} {}: {} in {:.1f} s, coins {}", context_.level, context_.mode, result,
                       seconds, engine::Prefs::GetInt("totalCoins", 0));
}

void LevelPilot::SceneStarted(double gameTime) {
    LetGo();
    startTime_ = gameTime;
    reported_ = false;
    nextReport_ = 0;
    seenId_ = {};
    seenFor_ = 0;
    lastSent_.reset();
    walkCheckTime_ = 0;
    sideStep_ = 0;
    kills_ = -1;
    lastKillAt_ = 0;
    givingUp_ = false;
    goHome_ = false;
    dryFor_ = 0;
    health_ = -1;
    hurtAt_ = -1e9;
    cover_ = Cover::None;
    nextCoverSearch_ = 0;
    vantage_.reset();
    vantageOf_ = {};
    nextVantageSearch_ = 0;
}

void LevelPilot::SetKey(int key, bool down) {
    if (down)
        engine::InputQueue::KeyDown(static_cast<engine::KeyCode>(key));
    else
        engine::InputQueue::KeyUp(static_cast<engine::KeyCode>(key));
}

void LevelPilot::SetFire(bool down) {
    if (down == firing_) return;
    if (down) {
        if (hands_.Hold(on::FirePressed)) {
            fireOnWidget_ = true;
            firing_ = true;
            recoilUntil_ = engine::Time::time + kRecoilSeconds;
            return;
        }
        fireOnWidget_ = false;
        engine::InputQueue::MouseButton(0, true);
    } else if (fireOnWidget_) {
        hands_.Release(on::FirePressed);
    } else {
        engine::InputQueue::MouseButton(0, false);
    }
    firing_ = down;
    if (down) recoilUntil_ = engine::Time::time + kRecoilSeconds;
}

void LevelPilot::SetZoom(bool down) {
    if (down == zoomed_) return;
    if (down) {
        zoomOnWidget_ = hands_.Hold(on::ZoomPressed);
        if (!zoomOnWidget_) engine::InputQueue::MouseButton(1, true);
    } else if (zoomOnWidget_) {
        hands_.Release(on::ZoomPressed);
    } else {
        engine::InputQueue::MouseButton(1, false);
    }
    zoomed_ = down;
}

// The trigger in short presses: a bolt-action rifle fires once per press, and an
// automatic one still fires on every press.
void LevelPilot::PulseFire(bool onTarget) {
    if (!onTarget) {
        SetFire(false);
        fireFrames_ = 0;
        return;
    }
    if (firing_) {
        if (++fireFrames_ >= 3) {
            SetFire(false);
            fireFrames_ = -3;
        }
    } else if (++fireFrames_ >= 0) {
        SetFire(true);
        fireFrames_ = 0;
    }
}

void LevelPilot::StopWalking() {
    for (int k = 0; k < 4; ++k) {
        if (keys_[k]) SetKey(static_cast<int>(kMoveKeys[k]), false);
        keys_[k] = false;
    }
}

void LevelPilot::LetGo() {
    SetFire(false);
    SetZoom(false);
    fireFrames_ = 0;
    StopWalking();
    if (reloadDown_) SetKey(static_cast<int>(engine::KeyCode::R), false);
    reloadDown_ = false;
    if (gunChangeDown_) SetKey(static_cast<int>(engine::KeyCode::Q), false);
    gunChangeDown_ = false;
}

LevelOutcome LevelPilot::Step(float seconds) {
    const bool complete = AnyShown(kCompleted);
    const bool failed = !complete && AnyShown(kFailed);
    LevelOutcome outcome = LevelOutcome::None;
    if ((complete || failed) && !reported_) {
        reported_ = true;
        outcome = complete ? LevelOutcome::Complete : LevelOutcome::Failed;
        context_.say(OutcomeLine(complete));
        // The outcome dialog is looked at first; its buttons wait for the next frames
        // (and for whoever stops the bot here).
        LetGo();
        return outcome;
    }
    if (complete || failed) {
        LetGo();
        if (!hands_.busy()) Dialogs(true);
        return outcome;
    }
    if (givingUp_) {
        GiveUp();
        return outcome;
    }
    // The survival scene's opening: skipped once its button shows (a player who has
    // seen it once does), unless the pilot was told to watch it to the landing.
    if (SceneReader::IsShown(ms::SkipBtn)) {
        LetGo();
        if (!aim.watchCutScene && !hands_.busy()) hands_.Tap(ms::SkipBtn, context_.thinkSeconds);
        return outcome;
    }
    // A dialog holds the game, or asks something while it runs (the rating prompt).
    if (!hands_.busy() && (engine::Time::timeScale == 0 || AnyShown(kAskingDialogs))) {
        LetGo();
        Dialogs(false);
        return outcome;
    }
    Fight(seconds);
    if (givingUp_) outcome = LevelOutcome::GaveUp;
    return outcome;
}

// Pause, then the pause dialog's restart (or home, to go shopping), as a player who
// has had enough does.
void LevelPilot::GiveUp() {
    LetGo();
    if (hands_.busy()) return;
    if (MenuPilot::DismissPopups(hands_)) return;
    for (const PauseNames& p : kPauseNames)
        if (SceneReader::IsShown(p.dialog)) {
            hands_.Tap(goHome_ ? p.home : p.restart, context_.thinkSeconds);
            return;
        }
    for (const PauseNames& p : kPauseNames)
        if (hands_.Tap(p.pause, context_.thinkSeconds)) return;
}

void LevelPilot::Dialogs(bool outcomeShown) {
    if (outcomeShown && AnyShown(kFailed)) {
        if (hands_.Tap(on::Restart, context_.thinkSeconds)) return;
        if (hands_.Tap(ms::restart, context_.thinkSeconds)) return;
    }
    if (MenuPilot::DismissPopups(hands_)) return;
    for (const char* b : kDialogButtons)
        if (hands_.Tap(b, context_.thinkSeconds)) {
            if (outcomeShown && (std::string_view(b) == on::Next || std::string_view(b) == ms::next))
                ++context_.level;
            return;
        }
}

engine::GameObject* LevelPilot::NearestVisibleEnemy(const engine::Vector3& eye, engine::Vector3& aimPoint) {
    engine::GameObject* best = nullptr;
    float bestDistance = kSightRange;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        engine::Vector3 head{0, 0, 0};
        if (!e->activeInHierarchy() || !Standing(*e, head)) continue;
        const engine::Vector3 feet = e->transform().position();
        // The head first (a head shot takes a soldier down at once), else the chest.
        const engine::Vector3 points[] = {head, feet + (head - feet) * 0.65f};
        for (const engine::Vector3& p : points) {
            if (glm::length(p - eye) >= bestDistance) break;
            const std::optional<float> length = ClearShot(eye, p, *e, 1.0f);
            if (!length) continue;
            best = e;
            bestDistance = *length;
            aimPoint = p;
            break;
        }
    }
    for (const auto& [animal, p] : AnimalsToShoot(eye)) {
        if (glm::length(p - eye) >= bestDistance) continue;
        const std::optional<float> length = ClearShot(eye, p, *animal, 1.0f);
        if (!length) continue;
        best = animal;
        bestDistance = *length;
        aimPoint = p;
    }
    return best;
}

void LevelPilot::TurnToward(const engine::Vector3& eye, const engine::Vector3& point, float seconds) {
    engine::Transform* view = EyeOf();
    if (!view) return;
    const engine::Vector2 now = AnglesOf(view->forward());
    // Learn how far last frame's motion turned the view. Recoil kicks the pitch up and
    // eases it back for a while after each shot, so the pitch teaches nothing then.
    if (lastSent_) {
        const float dyaw = WrapDegrees(now.x - lastAngles_.x);
        const float dpitch = now.y - lastAngles_.y;
        LearnTurnRate(yawPerPixel_, yawAgainst_, lastSent_->x, dyaw);
        const bool recoiling = firing_ || engine::Time::time < recoilUntil_;
        if (std::fabs(now.y) < 80 && !recoiling)
            LearnTurnRate(pitchPerPixel_, pitchAgainst_, lastSent_->y, dpitch);
    }
    const engine::Vector2 want = AnglesOf(point - eye);
    const float step = aim.turnDegreesPerSecond * seconds;
    const float yawErr = std::clamp(WrapDegrees(want.x - now.x), -step, step);
    const float pitchErr = std::clamp(want.y - now.y, -step, step);
    const engine::Vector2 pixels{yawErr / yawPerPixel_, pitchErr / pitchPerPixel_};
    if (std::fabs(pixels.x) > 0.01f || std::fabs(pixels.y) > 0.01f) engine::InputQueue::MouseMotion(pixels);
    lastSent_ = pixels;
    lastAngles_ = now;
}

void LevelPilot::Walk(const engine::Vector3& feet, const engine::Vector3& eye, const engine::Vector3& to,
                      float seconds) {
    engine::NavMeshPath path;
    engine::Vector3 next = to;
    if (engine::NavMesh::CalculatePath(feet, to, &path) && path.corners.size() >= 2) {
        next = path.corners[1];
        // A corner underfoot is passed already.
        for (size_t i = 1; i + 1 < path.corners.size() &&
                           glm::length(engine::Vector2{next.x - feet.x, next.z - feet.z}) < 0.6f;
             ++i)
            next = path.corners[i + 1];
    }
    TurnToward(eye, {next.x, eye.y, next.z}, seconds);
    engine::Transform* view = EyeOf();
    const float yawNow = view ? AnglesOf(view->forward()).x : 0;
    const float off = std::fabs(WrapDegrees(AnglesOf(next - feet).x - yawNow));

    // Stuck against something: a side step for a moment.
    walkCheckTime_ += seconds;
    if (walkCheckTime_ > 1.5f) {
        if (glm::length(feet - walkCheckAt_) < 0.5f && keys_[kW]) {
            sideStep_ = 0.6f;
            sideKey_ = sideKey_ == kA ? kD : kA;
        }
        walkCheckAt_ = feet;
        walkCheckTime_ = 0;
    }
    bool want[4] = {off < 50, false, false, false};
    if (sideStep_ > 0) {
        sideStep_ -= seconds;
        want[sideKey_] = true;
        want[kW] = false;
        want[kS] = true;
    }
    for (int k = 0; k < 4; ++k) {
        if (want[k] != keys_[k]) SetKey(static_cast<int>(kMoveKeys[k]), want[k]);
        keys_[k] = want[k];
    }
}

engine::GameObject* LevelPilot::VisibleMachine(const engine::Vector3& eye, engine::Vector3& aimPoint) {
    engine::GameObject* best = nullptr;
    float bestDistance = kMachineRange;
    for (engine::GameObject* h : Machines()) {
        const engine::Vector3 p = CentreOf(*h);
        if (glm::length(p - eye) >= bestDistance) continue;
        const std::optional<float> length = ClearShot(eye, p, *h, 3.0f);
        if (!length) continue;
        best = h;
        bestDistance = *length;
        aimPoint = p;
    }
    return best;
}

void LevelPilot::Engage(engine::GameObject& target, const engine::Vector3& eye, const engine::Vector3& point,
                        float halfWidth, float seconds) {
    engine::Transform* view = EyeOf();
    if (!view) return;
    if (target.id() != seenId_) {
        seenId_ = target.id();
        seenFor_ = 0;
    }
    seenFor_ += seconds;
    StopWalking();
    if (seenFor_ < aim.reactionSeconds) {
        PulseFire(false);
        return;
    }
    const engine::Vector3 d = glm::normalize(point - eye);
    const float off = std::acos(std::clamp(glm::dot(d, view->forward()), -1.0f, 1.0f)) * 57.29578f;
    // Scoped in once close to the target; the shot goes when the body fills the sight.
    const float distance = glm::length(point - eye);
    // The trigger goes once the sight is within about the target's width of the aim point.
    const float cone =
        std::max(0.15f, std::min(aim.fireConeDegrees, std::atan2(halfWidth, distance) * 57.29578f));
    SetZoom(off < 15 && distance > 6);
    zoomedFor_ = zoomed_ ? zoomedFor_ + seconds : 0;
    // The scope takes a moment to come up and steady.
    const bool steady = !zoomed_ || zoomedFor_ > 0.4f;
    // Through a steady scope it sees what the reticle is on: at a soldier far off it waits
    // for the head (one round a kill), and holds the view still for the shot.
    bool onMark = false;
    if (zoomed_ && steady) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(eye, view->forward(), hit, kSightRange, fps::FpsLayers::kPlayerShotMask,
                                     engine::QueryTriggerInteraction::Ignore) &&
            IsEnemyCollider(hit.transform, target)) {
            const bool head = hit.transform && hit.transform->gameObject().tag == "Head";
            onMark = head || IsMachine(target) || distance < kCloseRange || seenFor_ > kHeadWaitSeconds;
        }
    }
    if (onMark) {
        PulseFire(!reloadDown_);
        return;
    }
    TurnToward(eye, point, seconds);
    PulseFire(!zoomed_ && off <= cone && steady && !reloadDown_);
}

bool LevelPilot::TakeCover(const engine::Vector3& feet, const engine::Vector3& eye, bool exposed,
                           bool reloading, float seconds) {
    const double now = engine::Time::time - startTime_;
    if (cover_ == Cover::None || (cover_ == Cover::Holding && exposed)) {
        if (now < nextCoverSearch_) return false;
        const std::vector<engine::Vector3> eyes = ShooterEyes();
        std::optional<engine::Vector3> spot = CoverFinder::Find(feet, eyes);
        if (!spot) {
            nextCoverSearch_ = now + 1.0;  // nowhere to hide here: fight on, and look again soon
            cover_ = Cover::None;
            return false;
        }
        coverSpot_ = *spot;
        cover_ = Cover::Going;
        coverSince_ = now;
    }
    seenId_ = {};
    PulseFire(false);
    SetZoom(false);
    zoomedFor_ = 0;
    const float away = glm::length(engine::Vector2{coverSpot_.x - feet.x, coverSpot_.z - feet.z});
    if (cover_ == Cover::Going) {
        // The run there has a limit: a spot it cannot reach is given up.
        if (away < 0.7f) {
            cover_ = Cover::Holding;
            coverSince_ = now;
        } else if (now - coverSince_ > 10) {
            cover_ = Cover::None;
            nextCoverSearch_ = now + 2.0;
            return false;
        } else {
            Walk(feet, eye, coverSpot_, seconds);
            return true;
        }
    }
    StopWalking();
    // Out again once the rifle is loaded and a while has gone by without a hit.
    if (!reloading && now - coverSince_ >= aim.coverSeconds && now - hurtAt_ >= aim.coverSeconds) {
        cover_ = Cover::None;
        nextCoverSearch_ = now + aim.coverSeconds;  // a while out before it hides again
        return false;
    }
    return true;
}

// A status line now and then, for whoever studies how the bot plays
// (RIDGEFIRE_AUTOPLAY_STATUS=SECONDS of game time between two lines).
void LevelPilot::ReportNow(const engine::Vector3& feet, const engine::GameObject* enemy, int shooters) {
    static const double every = [] {
        const char* v = std::getenv("RIDGEFIRE_AUTOPLAY_STATUS");
        return v ? std::atof(v) : 0.0;
    }();
    const double now = engine::Time::time - startTime_;
    if (every <= 0 || now < nextReport_) return;
    nextReport_ = now + every;
    int standing = 0;
    float nearest = -1;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        engine::Vector3 head{0, 0, 0};
        if (!e->activeInHierarchy() || !Standing(*e, head)) continue;
        ++standing;
        const float d = glm::length(e->transform().position() - feet);
        if (nearest < 0 || d < nearest) nearest = d;
    }
    float heli = -1;
    for (engine::GameObject* h : Machines()) heli = glm::length(CentreOf(*h) - feet);
    const char* plan = cover_ == Cover::Going ? ", to cover" : cover_ == Cover::Holding ? ", in cover" : "";
    engine::Log::Info(
        "AUTOPLAY: {:.0f} s in, health {}, ammo {}, kills {}, at ({:.1f}, {:.1f}, {:.1f}), {} enemies "
        "up, nearest {:.0f} m, helicopter {:.0f} m, {}, seen by {}{}",
        now, SceneReader::TextOf(on::PlayerHealthText), SceneReader::TextOf(on::AmmoText),
        SceneReader::TextOf(on::cashText), feet.x, feet.y, feet.z, standing, nearest, heli,
        enemy ? "one in sight" : "none in sight", shooters, plan);
}

void LevelPilot::Fight(float seconds) {
    engine::Transform* view = EyeOf();
    if (!view) return;
    const engine::Vector3 eye = view->position();
    engine::GameObject* body = engine::GameObject::FindWithTag("Player");
    const engine::Vector3 feet = body ? body->transform().position() : eye;
    const double now = engine::Time::time - startTime_;

    // Progress: a level that gives no kill for a long while is started again.
    if (auto kills = SceneReader::NumberIn(SceneReader::TextOf(on::cashText))) {
        if (*kills != kills_) {
            kills_ = *kills;
            lastKillAt_ = now;
        }
    }
    if (now - lastKillAt_ >= aim.giveUpSeconds) {
        givingUp_ = true;
        context_.say(fmt::format("level {} {}: no kill in {:.0f} s, restarting", context_.level,
                                 context_.mode, now - lastKillAt_));
        LetGo();
        return;
    }
    const auto health = SceneReader::NumberIn(SceneReader::TextOf(on::PlayerHealthText));
    if (health) {
        if (health_ >= 0 && *health < health_) hurtAt_ = now;
        health_ = *health;
    }

    const std::string ammoText = SceneReader::TextOf(on::AmmoText);
    const size_t slash = ammoText.find('/');
    // "rounds / reserve"; -1 for a count not shown.
    const long long rounds = SceneReader::NumberIn(ammoText.substr(0, slash)).value_or(-1);
    const long long reserve =
        slash != std::string::npos ? SceneReader::NumberIn(ammoText.substr(slash + 1)).value_or(-1) : -1;
    const bool dry = rounds == 0 && reserve == 0;
    if (reloadDown_) {
        SetKey(static_cast<int>(engine::KeyCode::R), false);
        reloadDown_ = false;
    } else if (rounds == 0) {
        SetKey(static_cast<int>(engine::KeyCode::R), true);
        reloadDown_ = true;
    }
    const bool reloading = rounds == 0 && !dry;
    dryFor_ = dry ? dryFor_ + seconds : 0;
    if (gunChangeDown_) {
        SetKey(static_cast<int>(engine::KeyCode::Q), false);
        gunChangeDown_ = false;
    }
    if (!dry) dryGunsTried_ = 0;
    if (aim.resupplyWhenDry && dry) {
        // Nothing to shoot with: to the nearest ammunition crate, whatever is in view; with
        // none about, the next gun (the pistol beside the rifle), each tried once.
        SetFire(false);
        SetZoom(false);
        if (engine::GameObject* crate = NearestPickup(feet, nullptr, fps::kAmmoPickupName)) {
            Walk(feet, eye, crate->transform().position(), seconds);
            return;
        }
        if (dryFor_ > 0.5f && dryGunsTried_ < kGunsToTry) {
            SetKey(static_cast<int>(engine::KeyCode::Q), true);
            gunChangeDown_ = true;
            ++dryGunsTried_;
            dryFor_ = 0;
            return;
        }
    }
    // A while dry, so that a last round's kill that ends the level is seen first.
    if (dryFor_ > 2 && !NearestPickup(feet, nullptr, fps::kAmmoPickupName)) {
        // Nothing left to shoot with and nowhere to find more: no kill can come of staying.
        // The gun is not up to the level: home, to earn the coins for a better one.
        givingUp_ = true;
        goHome_ = true;
        context_.outgunnedAt = std::max(context_.outgunnedAt, context_.level);
        context_.say(fmt::format("level {} {}: out of ammunition, leaving for the shop", context_.level,
                                 context_.mode));
        LetGo();
        return;
    }

    engine::Vector3 target{0, 0, 0};
    engine::GameObject* enemy = NearestVisibleEnemy(eye, target);
    engine::Vector3 heliPoint{0, 0, 0};
    // A helicopter or a vehicle costs rounds the soldiers need: it is shot at with rounds to spare
    // for the kills still to come, or once it is what keeps hurting.
    const std::string killText = SceneReader::TextOf(on::cashText);
    const size_t of = killText.find('/');
    const long long toKill = of == std::string::npos
                                 ? 0
                                 : SceneReader::NumberIn(killText.substr(of + 1)).value_or(0) -
                                       SceneReader::NumberIn(killText.substr(0, of)).value_or(0);
    const long long ammoLeft = std::max(rounds, 0LL) + std::max(reserve, 0LL);
    const bool spareRounds =
        ammoLeft >= toKill * 2 + 4 || (health && *health < aim.retreatHealth && ammoLeft >= toKill + 2);
    engine::GameObject* heli = enemy || !spareRounds ? nullptr : VisibleMachine(eye, heliPoint);

    // Who can shoot it where it stands.
    const std::vector<engine::Vector3> eyes = ShooterEyes();
    int seenBy = 0;
    bool closeBy = false;  // a shooter this close outruns any dash for cover: it is fought where it stands
    for (const engine::Vector3& e : eyes) {
        if (!CoverFinder::Exposed(feet, std::span<const engine::Vector3>(&e, 1))) continue;
        ++seenBy;
        if (glm::length(e - eye) < kCloseRange) closeBy = true;
    }
    ReportNow(feet, enemy ? enemy : heli, seenBy);

    // Cover, from shooters at a distance: to reload out of their sight, and to get out
    // of a fire it cannot answer, or of any fire once it is low.
    const bool shotAt = now - hurtAt_ < 1.5;
    const bool low = health && *health < aim.retreatHealth;
    const bool canAnswer = enemy || heli;
    const bool wantCover =
        seenBy > 0 && !closeBy && (reloading || (shotAt && (!canAnswer || low)) || (low && seenBy > 1));
    // A soldier in its sight this close is fought, in cover or not: hiding from it is
    // what gets a player shot. Cover that is hit while held is no cover: another is found.
    const bool closeEnemy = enemy && glm::length(target - eye) < kCloseRange;
    if (closeEnemy) cover_ = Cover::None;
    const bool coverHit = cover_ == Cover::Holding && hurtAt_ > coverSince_ + 0.5;
    if (!closeEnemy && (cover_ != Cover::None || wantCover)) {
        if (TakeCover(feet, eye, seenBy > 0 || coverHit, reloading, seconds)) return;
    }

    if (enemy) {
        Engage(*enemy, eye, target, 0.1f, seconds);
        return;
    }
    if (heli) {
        Engage(*heli, eye, heliPoint, 1.0f, seconds);
        return;
    }
    seenId_ = {};
    PulseFire(false);
    SetZoom(false);
    zoomedFor_ = 0;
    // Nothing in view: a nearly empty magazine is filled now rather than in the next fight.
    if (!reloadDown_ && rounds > 0 && rounds < aim.reloadInLullBelow && reserve > 0) {
        SetKey(static_cast<int>(engine::KeyCode::R), true);
        reloadDown_ = true;
    }

    // Nothing in view: to a health pickup when hurt, to an ammunition pickup when the
    // rounds left are fewer than two for each enemy still to kill, else toward the
    // nearest enemy.
    engine::GameObject* goal = nullptr;
    float best = 1e9f;
    // Between waves (no enemy up at all) it stocks up on what the waves dropped.
    bool lull = aim.stockUpReserveBelow > 0;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        engine::Vector3 head{0, 0, 0};
        if (lull && e->activeInHierarchy() && Standing(*e, head)) lull = false;
    }
    const bool hurt = health && (*health < aim.hurtHealth || (lull && *health < 100));
    const bool short_ = dry || (rounds >= 0 && reserve >= 0 && ammoLeft < toKill * 2) ||
                        (lull && reserve >= 0 && reserve < aim.stockUpReserveBelow);
    if (hurt || short_) {
        if (engine::GameObject* g = NearestPickup(feet, hurt ? fps::kHealthPickupName : nullptr,
                                                  short_ ? fps::kAmmoPickupName : nullptr)) {
            goal = g;
            best = glm::length(g->transform().position() - feet);
        }
    }
    if (goal) {
        Walk(feet, eye, goal->transform().position(), seconds);
        return;
    }
    engine::Vector3 goalHead{0, 0, 0};
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        engine::Vector3 head{0, 0, 0};
        if (!e->activeInHierarchy() || !Standing(*e, head)) continue;
        const float d = glm::length(e->transform().position() - feet);
        if (d < best) {
            best = d;
            goal = e;
            goalHead = head;
        }
    }
    // A target animal is a kill like a soldier: walked to when it is the nearest.
    for (const auto& [animal, centre] : AnimalsToShoot(feet)) {
        const float d = glm::length(animal->transform().position() - feet);
        if (d < best) {
            best = d;
            goal = animal;
            goalHead = centre;
        }
    }
    if (!goal) {
        StopWalking();
        return;
    }
    // A shooter far off misses far more than one close by: the walk goes to the nearest
    // spot that sees the enemy from a distance, and only straight at it when there is none.
    if (goal->id() != vantageOf_ || now >= nextVantageSearch_) {
        CoverFinder::Options o;
        o.eyeHeight = eye.y - feet.y;
        o.searchRadius = kVantageSearch;
        vantage_ = CoverFinder::FindVantage(feet, goalHead, kSafeRange, o);
        vantageOf_ = goal->id();
        nextVantageSearch_ = now + 1.0;
    }
    if (!vantage_) {
        Walk(feet, eye, goal->transform().position(), seconds);
        return;
    }
    if (glm::length(engine::Vector2{vantage_->x - feet.x, vantage_->z - feet.z}) > 0.7f) {
        Walk(feet, eye, *vantage_, seconds);
        return;
    }
    StopWalking();
    TurnToward(eye, goalHead, seconds);
}

}  // namespace ridgefire

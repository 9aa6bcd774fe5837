// Level play: dialogs first (they stop the game), then the fight.
#include "app/autoplay/level_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/menu_pilot.h"
#include "app/autoplay/play_context.h"
#include "app/autoplay/scene_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_queue.h"
#include "engine/input/key_code.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/prefs/prefs.h"
#include "fps/fps_layers.h"

namespace ridgefire {
namespace {

// The dialogs of a level by the objects the level's layout gives them.
constexpr const char* kCompleted[] = {"GameCompletedDialogue", "LevelCompleted", "Completed"};
constexpr const char* kFailed[] = {"GameFailedDialogue", "timeUpDialogue", "LevelFailed", "TimeUp"};
// What a player presses to get a dialog out of the way, most wanted first.
constexpr const char* kDialogButtons[] = {"Next", "next", "OK", "Ok", "ok", "WarningOK", "Resume", "resume",
                                          "NoRate", "Later", "close", "Close", "Skip", "CloseButton"};
// Dialogs that wait for an answer while game time runs on.
constexpr const char* kAskingDialogs[] = {"RateUsDialogue"};
constexpr const char* kRetryButtons[] = {"Restart", "restart", "Retry"};
constexpr const char* kFireButtons[] = {"FirePressed", "Fire", "FireButton"};
constexpr const char* kHealthTexts[] = {"PlayerHealthText", "healthText", "HealthText"};
constexpr const char* kAmmoTexts[] = {"AmmoText", "ammoText"};
constexpr const char* kPickups[] = {"HealthPickup", "AmmoPickup"};

bool AnyShown(const auto& names) {
    for (const char* n : names)
        if (SceneReader::IsShown(n)) return true;
    return false;
}

std::string FirstText(const auto& names) {
    for (const char* n : names) {
        std::string t = SceneReader::TextOf(n);
        if (!t.empty()) return t;
    }
    return {};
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

// A soldier still on its feet: its head stands well above its feet (a falling
// or lying body has its head down at the ground).
bool Standing(engine::GameObject& enemy, engine::Vector3& head) {
    engine::Transform* h = enemy.transform().Find("Head");
    if (!h) return false;
    head = h->position();
    return head.y - enemy.transform().position().y > 1.0f;
}

engine::Transform* EyeOf() {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    return camera && camera->activeInHierarchy() ? &camera->transform() : nullptr;
}

constexpr int kW = 0, kA = 1, kS = 2, kD = 3;
constexpr engine::KeyCode kMoveKeys[] = {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                         engine::KeyCode::D};
constexpr float kSightRange = 200;  // metres; further than any level's fight

}  // namespace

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
        for (const char* b : kFireButtons) {
            if (hands_.Hold(b)) {
                fireOnWidget_ = true;
                firing_ = true;
                return;
            }
        }
        fireOnWidget_ = false;
        engine::InputQueue::MouseButton(0, true);
    } else if (fireOnWidget_) {
        for (const char* b : kFireButtons) hands_.Release(b);
    } else {
        engine::InputQueue::MouseButton(0, false);
    }
    firing_ = down;
}

void LevelPilot::SetZoom(bool down) {
    if (down == zoomed_) return;
    if (down) {
        zoomOnWidget_ = hands_.Hold("ZoomPressed");
        if (!zoomOnWidget_) engine::InputQueue::MouseButton(1, true);
    } else if (zoomOnWidget_) {
        hands_.Release("ZoomPressed");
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
}

LevelOutcome LevelPilot::Step(float seconds) {
    const bool complete = AnyShown(kCompleted);
    const bool failed = !complete && AnyShown(kFailed);
    LevelOutcome outcome = LevelOutcome::None;
    if ((complete || failed) && !reported_) {
        reported_ = true;
        outcome = complete ? LevelOutcome::Complete : LevelOutcome::Failed;
        context_.say(fmt::format("level {} {}: {} in {:.1f} s, coins {}", context_.level, context_.mode,
                                 complete ? "complete" : "failed", engine::Time::time - startTime_,
                                 engine::Prefs::GetInt("totalCoins", 0)));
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
    // A dialog holds the game, or asks something while it runs (the rating prompt).
    if (!hands_.busy() && (engine::Time::timeScale == 0 || AnyShown(kAskingDialogs))) {
        LetGo();
        Dialogs(false);
        return outcome;
    }
    Fight(seconds);
    return outcome;
}

void LevelPilot::Dialogs(bool outcomeShown) {
    if (outcomeShown && AnyShown(kFailed)) {
        for (const char* b : kRetryButtons)
            if (hands_.Tap(b, context_.thinkSeconds)) return;
    }
    if (MenuPilot::DismissPopups(hands_)) return;
    for (const char* b : kDialogButtons)
        if (hands_.Tap(b, context_.thinkSeconds)) {
            if (outcomeShown && std::string_view(b) == "Next") ++context_.level;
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
            const engine::Vector3 d = p - eye;
            const float length = glm::length(d);
            if (length >= bestDistance || length < 0.01f) break;
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(eye, d / length, hit, length + 1.0f, fps::FpsLayers::kPlayerShotMask,
                                          engine::QueryTriggerInteraction::Ignore))
                continue;
            if (!IsEnemyCollider(hit.transform, *e)) continue;
            best = e;
            bestDistance = length;
            aimPoint = p;
            break;
        }
    }
    return best;
}

void LevelPilot::TurnToward(const engine::Vector3& eye, const engine::Vector3& point, float seconds) {
    engine::Transform* view = EyeOf();
    if (!view) return;
    const engine::Vector2 now = AnglesOf(view->forward());
    // Learn how far last frame's motion turned the view (recoil moves it too, so
    // only larger motions teach, and only part of what they show).
    if (lastSent_) {
        const float dyaw = WrapDegrees(now.x - lastAngles_.x);
        const float dpitch = now.y - lastAngles_.y;
        if (std::fabs(lastSent_->x) > 3 && std::fabs(dyaw) > 0.05f) {
            const float r = dyaw / lastSent_->x;
            if (std::fabs(r) > 0.002f && std::fabs(r) < 5) yawPerPixel_ += (r - yawPerPixel_) * 0.5f;
        }
        if (std::fabs(lastSent_->y) > 3 && std::fabs(dpitch) > 0.05f && std::fabs(now.y) < 80) {
            const float r = dpitch / lastSent_->y;
            if (std::fabs(r) > 0.002f && std::fabs(r) < 5) pitchPerPixel_ += (r - pitchPerPixel_) * 0.5f;
        }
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
        for (size_t i = 1; i + 1 < path.corners.size() && glm::length(engine::Vector2{next.x - feet.x, next.z - feet.z}) < 0.6f; ++i)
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

// A status line now and then, for whoever studies how the bot plays
// (RIDGEFIRE_AUTOPLAY_STATUS=SECONDS of game time between two lines).
void LevelPilot::ReportNow(const engine::Vector3& feet, const engine::GameObject* enemy) {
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
    engine::Log::Info("AUTOPLAY: {:.0f} s in, health {}, ammo {}, at ({:.1f}, {:.1f}, {:.1f}), {} enemies up, "
                       "nearest {:.0f} m, {}",
                       now, FirstText(kHealthTexts), FirstText(kAmmoTexts), feet.x, feet.y, feet.z, standing,
                       nearest, enemy ? "one in sight" : "none in sight");
}

void LevelPilot::Fight(float seconds) {
    engine::Transform* view = EyeOf();
    if (!view) return;
    const engine::Vector3 eye = view->position();
    engine::GameObject* body = engine::GameObject::FindWithTag("Player");
    const engine::Vector3 feet = body ? body->transform().position() : eye;

    if (reloadDown_) {
        SetKey(static_cast<int>(engine::KeyCode::R), false);
        reloadDown_ = false;
    } else if (auto ammo = SceneReader::NumberIn(FirstText(kAmmoTexts)); ammo && *ammo == 0) {
        SetKey(static_cast<int>(engine::KeyCode::R), true);
        reloadDown_ = true;
    }

    engine::Vector3 target{0, 0, 0};
    engine::GameObject* enemy = NearestVisibleEnemy(eye, target);
    ReportNow(feet, enemy);
    if (enemy) {
        if (enemy->id() != seenId_) {
            seenId_ = enemy->id();
            seenFor_ = 0;
        }
        seenFor_ += seconds;
        StopWalking();
        if (seenFor_ < aim.reactionSeconds) {
            PulseFire(false);
            return;
        }
        TurnToward(eye, target, seconds);
        const engine::Vector3 d = glm::normalize(target - eye);
        const float off = std::acos(std::clamp(glm::dot(d, view->forward()), -1.0f, 1.0f)) * 57.29578f;
        // Scoped in once close to the target; the shot goes when the body fills the sight.
        const float distance = glm::length(target - eye);
        // The trigger goes once the sight is within about a head's width of the aim point.
        const float cone = std::max(0.15f, std::min(aim.fireConeDegrees, std::atan2(0.1f, distance) * 57.29578f));
        SetZoom(off < 15 && distance > 6);
        zoomedFor_ = zoomed_ ? zoomedFor_ + seconds : 0;
        // The scope takes a moment to come up and steady.
        const bool steady = !zoomed_ || zoomedFor_ > 0.4f;
        PulseFire(off <= cone && steady && !reloadDown_);
        return;
    }
    seenId_ = {};
    PulseFire(false);
    SetZoom(false);
    zoomedFor_ = 0;

    // Nothing in view: to a health pickup when hurt, to an ammunition pickup when the
    // rifle is dry ("0 / 0"), else toward the nearest enemy.
    const auto health = SceneReader::NumberIn(FirstText(kHealthTexts));
    const std::string ammoText = FirstText(kAmmoTexts);
    const size_t slash = ammoText.find('/');
    const bool dry = slash != std::string::npos && SceneReader::NumberIn(ammoText.substr(0, slash)) == 0 &&
                     SceneReader::NumberIn(ammoText.substr(slash + 1)) == 0;
    engine::GameObject* goal = nullptr;
    float best = 1e9f;
    const bool hurt = health && *health < aim.hurtHealth;
    if (hurt || dry) {
        for (const char* p : kPickups) {
            if (!hurt && std::string_view(p) == "HealthPickup") continue;
            engine::GameObject* g = SceneReader::FindAny(p);
            if (!g || !g->activeInHierarchy()) continue;
            const float d = glm::length(g->transform().position() - feet);
            if (d < best) {
                best = d;
                goal = g;
            }
        }
    }
    if (!goal) {
        for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            engine::Vector3 head{0, 0, 0};
            if (!e->activeInHierarchy() || !Standing(*e, head)) continue;
            const float d = glm::length(e->transform().position() - feet);
            if (d < best) {
                best = d;
                goal = e;
            }
        }
    }
    if (goal)
        Walk(feet, eye, goal->transform().position(), seconds);
    else
        StopWalking();
}

}  // namespace ridgefire

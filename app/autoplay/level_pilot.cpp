// Level play: dialogs first (they stop the game), then the fight.
#include "app/autoplay/level_pilot.h"

#include <cmath>
#include <fmt/format.h>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/menu_pilot.h"
#include "app/autoplay/play_context.h"
#include "app/autoplay/scene_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_queue.h"
#include "engine/input/key_code.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"

namespace ridgefire {
namespace {

// The dialogs of a level by the objects the level's layout gives them.
constexpr const char* kCompleted[] = {"GameCompletedDialogue", "LevelCompleted", "Completed"};
constexpr const char* kFailed[] = {"GameFailedDialogue", "timeUpDialogue", "LevelFailed", "TimeUp"};
// What a player presses to get a dialog out of the way, most wanted first.
constexpr const char* kDialogButtons[] = {"Next", "next", "OK", "Ok", "ok", "WarningOk", "Resume", "resume",
                                          "NoRate", "Later", "close", "Close", "Skip", "CloseButton"};
constexpr const char* kRetryButtons[] = {"Restart", "restart", "Retry"};
constexpr const char* kFireButtons[] = {"FirePressed", "Fire", "FireButton"};
constexpr const char* kHealthTexts[] = {"healthText", "HealthText", "health"};
constexpr const char* kAmmoTexts[] = {"ammoText", "AmmoText", "ammo"};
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

}  // namespace

void LevelPilot::SceneStarted(double gameTime) {
    LetGo();
    startTime_ = gameTime;
    reported_ = false;
    seenId_ = {};
    seenFor_ = 0;
    lastSent_.reset();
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

void LevelPilot::LetGo() {
    SetFire(false);
    if (walking_) SetKey(static_cast<int>(engine::KeyCode::W), false);
    if (reloadDown_) SetKey(static_cast<int>(engine::KeyCode::R), false);
    walking_ = false;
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
    }
    if (complete || failed) {
        LetGo();
        if (!hands_.busy()) Dialogs(true);
        return outcome;
    }
    if (!hands_.busy() && engine::Time::timeScale == 0) {
        LetGo();  // a dialog holds the game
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

bool LevelPilot::Visible(const engine::Vector3& eye, engine::GameObject& enemy) {
    // Aim at the chest rather than the feet the root stands on.
    const engine::Vector3 target = enemy.transform().position() + engine::Vector3{0, 1.2f, 0};
    const engine::Vector3 d = target - eye;
    const float length = glm::length(d);
    if (length < 0.01f) return true;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, d, hit, length + 0.5f, engine::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return true;
    return IsEnemyCollider(hit.transform, enemy) || (hit.collider && hit.distance >= length - 0.3f);
}

engine::GameObject* LevelPilot::NearestVisibleEnemy(const engine::Vector3& eye, float& distance) {
    engine::GameObject* best = nullptr;
    distance = 1e9f;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        if (!e->activeInHierarchy()) continue;
        const float d = glm::length(e->transform().position() - eye);
        if (d < distance && Visible(eye, *e)) {
            best = e;
            distance = d;
        }
    }
    return best;
}

void LevelPilot::TurnToward(const engine::Vector3& eye, const engine::Vector3& point, float seconds) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 now = AnglesOf(camera->transform().forward());
    // Learn how far last frame's motion turned the view.
    if (lastSent_) {
        const float dyaw = WrapDegrees(now.x - lastAngles_.x);
        const float dpitch = now.y - lastAngles_.y;
        if (std::fabs(lastSent_->x) > 2 && std::fabs(dyaw) > 0.05f)
            yawPerPixel_ = std::clamp(std::fabs(dyaw / lastSent_->x), 0.005f, 20.0f);
        if (std::fabs(lastSent_->y) > 2 && std::fabs(dpitch) > 0.05f)
            pitchPerPixel_ = std::clamp(std::fabs(dpitch / lastSent_->y), 0.005f, 20.0f);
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

void LevelPilot::WalkToward(const engine::Vector3& from, const engine::Vector3& to) {
    engine::NavMeshPath path;
    engine::Vector3 next = to;
    if (engine::NavMesh::CalculatePath(from, to, &path) && path.corners.size() >= 2) next = path.corners[1];
    TurnToward(from, {next.x, from.y, next.z}, engine::Time::unscaledDeltaTime > 0 ? engine::Time::unscaledDeltaTime : 1 / 60.0f);
    if (!walking_) SetKey(static_cast<int>(engine::KeyCode::W), true);
    walking_ = true;
}

void LevelPilot::Fight(float seconds) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 eye = camera->transform().position();

    if (reloadDown_) {
        SetKey(static_cast<int>(engine::KeyCode::R), false);
        reloadDown_ = false;
    } else if (auto ammo = SceneReader::NumberIn(FirstText(kAmmoTexts)); ammo && *ammo == 0) {
        SetKey(static_cast<int>(engine::KeyCode::R), true);
        reloadDown_ = true;
    }

    float distance = 0;
    engine::GameObject* enemy = NearestVisibleEnemy(eye, distance);
    if (enemy) {
        if (enemy->id() != seenId_) {
            seenId_ = enemy->id();
            seenFor_ = 0;
        }
        seenFor_ += seconds;
        if (walking_) SetKey(static_cast<int>(engine::KeyCode::W), false);
        walking_ = false;
        if (seenFor_ < aim.reactionSeconds) {
            SetFire(false);
            return;
        }
        const engine::Vector3 target = enemy->transform().position() + engine::Vector3{0, 1.2f, 0};
        TurnToward(eye, target, seconds);
        const engine::Vector3 d = glm::normalize(target - eye);
        const float off = std::acos(std::clamp(glm::dot(d, camera->transform().forward()), -1.0f, 1.0f)) * 57.29578f;
        SetFire(off <= aim.fireConeDegrees && !reloadDown_);
        return;
    }
    seenId_ = {};
    SetFire(false);

    // Nothing in view: to a pickup when hurt, else toward the nearest enemy.
    const auto health = SceneReader::NumberIn(FirstText(kHealthTexts));
    engine::GameObject* goal = nullptr;
    float best = 1e9f;
    if (health && *health < aim.hurtHealth) {
        for (const char* p : kPickups) {
            engine::GameObject* g = SceneReader::FindAny(p);
            if (!g || !g->activeInHierarchy()) continue;
            const float d = glm::length(g->transform().position() - eye);
            if (d < best) {
                best = d;
                goal = g;
            }
        }
    }
    if (!goal) {
        for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const float d = glm::length(e->transform().position() - eye);
            if (e->activeInHierarchy() && d < best) {
                best = d;
                goal = e;
            }
        }
    }
    if (goal) {
        WalkToward(eye, goal->transform().position());
    } else if (walking_) {
        SetKey(static_cast<int>(engine::KeyCode::W), false);
        walking_ = false;
    }
}

}  // namespace ridgefire

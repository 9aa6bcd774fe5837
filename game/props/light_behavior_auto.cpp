// Stepping the lamp's intensity along its curve.
#include "game/props/light_behavior_auto.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/light.h"

void LightBehaviorAuto::Awake() {
    lightSource = GetComponent<engine::Light>();
}

void LightBehaviorAuto::OnEnable() {
    startTime = engine::Time::time;
}

void LightBehaviorAuto::Update() {
    const float t = static_cast<float>(engine::Time::time - startTime);
    // The new cycle starts next frame: this frame still reads just past the end.
    if (t > GraphScaleX) startTime = engine::Time::time;
    engine::Light* light = lightSource.get();
    if (!light || GraphScaleX <= 0 || GraphScaleY == 0) return;
    light->intensity = LightCurve.Evaluate(t / GraphScaleX) / GraphScaleY;
}

// The colour fades: the overlay set-up and the three fade sequences.
#include "game/frontend/level_load_fade.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/image_store.h"
#include "game/frontend/screen_overlay.h"

namespace {

constexpr float kFadeTestLength = 2.0f;
constexpr float kHoldAfterFadeOut = 1.0f;  // game seconds the opaque overlay stays after a fade-out

int Channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// One picture per colour: the store keeps pictures for the run, so fades of
// the same colour share theirs instead of adding one each.
std::string TextureName(engine::Color c) {
    return fmt::format("fade/{:02x}{:02x}{:02x}{:02x}", Channel(c.r), Channel(c.g), Channel(c.b),
                       Channel(c.a));
}

void SetAlpha(ScreenOverlay& overlay, float alpha) {
    overlay.color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

LevelLoadFade* LevelLoadFade::Spawn(std::string name) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    auto* fade = object->AddComponent<LevelLoadFade>();
    fade->LevelLoadFadeobj = object;
    return fade;
}

void LevelLoadFade::FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn) {
    if (!SetUpOverlay(color)) return;
    StartSequence(fadeIn ? DoFadeIn(fadeLength, true) : DoFadeOut(fadeLength, true));
}

void LevelLoadFade::FadeTest(engine::Color color, float fadeLength, bool /*fadeIn*/) {
    if (!SetUpOverlay(color)) return;
    StartSequence(DoFadeOut_Test(fadeLength, true));
}

void LevelLoadFade::fadeTest() {
    StartSequence(DoFadeIn(kFadeTestLength, true));
}

bool LevelLoadFade::SetUpOverlay(engine::Color color) {
    engine::GameObject* object = LevelLoadFadeobj.get();
    if (!object) {
        engine::Log::Error("UI: the fade '{}' has no object for its overlay", name());
        return false;
    }
    const engine::TextureHandle texture = engine::ImageStore::Solid(TextureName(color), 1, 1, color);
    object->SetLayer(kOverlayLayer);
    auto* overlay = object->AddComponent<ScreenOverlay>();
    object->transform().SetPosition(kOverlayPosition);
    overlay->texture = texture;
    return true;
}

ScreenOverlay* LevelLoadFade::OwnOverlay() const {
    // The newest overlay: each set-up adds one.
    std::vector<ScreenOverlay*> overlays = gameObject().GetComponents<ScreenOverlay>();
    if (overlays.empty()) {
        engine::Log::Error("UI: the fade '{}' has no overlay on its object", name());
        return nullptr;
    }
    return overlays.back();
}

void LevelLoadFade::Finish(engine::Ref<ScreenOverlay> overlay, bool destroyTexture) {
    if (destroyTexture)
        if (ScreenOverlay* o = overlay.get()) o->texture = {};
    if (engine::GameObject* object = LevelLoadFadeobj.get()) engine::Destroy(object);
}

// The fade loops are written out in each sequence rather than awaited as a
// child sequence: a parent resumes the frame after its child ends, which would
// put every ending one frame late. The alpha is first set once the first
// frame's time is in, so a fade-in starts nearly opaque, a fade-out nearly clear.

engine::Sequence LevelLoadFade::DoFadeIn(float fadeLength, bool destroyTexture) {
    engine::Ref<ScreenOverlay> overlay = OwnOverlay();
    if (!overlay) co_return;
    if (engine::GameObject* object = LevelLoadFadeobj.get()) engine::DontDestroyOnLoad(object);
    SetAlpha(*overlay, 0);
    for (float t = 0; t < fadeLength;) {
        t += engine::Time::deltaTime;
        if (ScreenOverlay* o = overlay.get()) SetAlpha(*o, 1.0f - t / fadeLength);
        co_await engine::NextFrame();
    }
    Finish(overlay, destroyTexture);
}

engine::Sequence LevelLoadFade::DoFadeOut(float fadeLength, bool destroyTexture) {
    engine::Ref<ScreenOverlay> overlay = OwnOverlay();
    if (!overlay) co_return;
    SetAlpha(*overlay, 0);
    for (float t = 0; t < fadeLength;) {
        t += engine::Time::deltaTime;
        if (ScreenOverlay* o = overlay.get()) SetAlpha(*o, t / fadeLength);
        co_await engine::NextFrame();
    }
    // The scene active now, by name, at the end of this frame. Unless this
    // object was kept across loads it goes with the scene, and so does this sequence.
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    engine::SceneManager::LoadScene(scene);
    co_await engine::WaitForSeconds(kHoldAfterFadeOut);
    Finish(overlay, destroyTexture);
}

engine::Sequence LevelLoadFade::DoFadeOut_Test(float fadeLength, bool destroyTexture) {
    engine::Ref<ScreenOverlay> overlay = OwnOverlay();
    if (!overlay) co_return;
    SetAlpha(*overlay, 0);
    for (float t = 0; t < fadeLength;) {
        t += engine::Time::deltaTime;
        if (ScreenOverlay* o = overlay.get()) SetAlpha(*o, t / fadeLength);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kHoldAfterFadeOut);
    Finish(overlay, destroyTexture);
}

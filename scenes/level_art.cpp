// Painting the level's HUD pictures and playing its jingles into clips.
#include "scenes/level_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/synth.h"
#include "engine/render/mesh.h"
#include "scenes/front_end_art.h"
#include "scenes/gun_catalogue.h"
#include "scenes/gun_models.h"
#include "scenes/menu_kit.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;

// Paints the HUD's pictures in code and synthesises three jingles. Recipes() ties each picture's
// store name to its size and paint function, and the rest works from that list. The sprite getters
// go through Picture, which paints a missing picture on the spot, while PaintLevelPictures paints
// ahead into plain values that StoreLevelPictures later adds to the store. The Forget functions
// walk the same list to drop them. A name changed in the list must change in its getter too.
constexpr float kPi = 3.14159265f;

// The crosshair styles, cycled by gun number.
enum class Reticle { Cross, GapCross, Dot, Circle, Chevron, Reticle };

// Offsets are pixels from the centre, not fractions of the canvas. The first five styles reach at
// most 28 out and so fit a 64 canvas (centre 32); the full reticle needs a large one, as its posts
// start 70 out.
void PaintCrosshair(Painter& p, Reticle style) {
    const float c = static_cast<float>(p.width()) * 0.5f;
    const Color ink{1, 1, 1, 1}, rim{0, 0, 0, 0.55f};
    // The darker, wider line goes down first so that it shows as a rim on both sides of the white
    // one.
    auto line = [&](Vector2 a, Vector2 b, float t) {
        p.Line(a, b, t + 2, rim);
        p.Line(a, b, t, ink);
    };
    switch (style) {
        case Reticle::Cross:
            line({c, c - 26}, {c, c + 26}, 3);
            line({c - 26, c}, {c + 26, c}, 3);
            break;
        case Reticle::GapCross:
            // Each arm runs from 8 to 28 pixels out, leaving the aiming point open: with c at 32
            // the right arm spans x 40 to 60.
            for (Vector2 d : {Vector2{0, 1}, Vector2{0, -1}, Vector2{1, 0}, Vector2{-1, 0}})
                line({c + d.x * 8, c + d.y * 8}, {c + d.x * 28, c + d.y * 28}, 3);
            break;
        case Reticle::Dot:
            p.FillCircle(c, c, 6, rim);
            p.FillCircle(c, c, 4, ink);
            p.StrokeCircle(c, c, 22, 2, ink);
            break;
        case Reticle::Circle:
            p.StrokeCircle(c, c, 18, 3, ink);
            line({c, c - 6}, {c, c + 6}, 2);
            line({c - 6, c}, {c + 6, c}, 2);
            break;
        case Reticle::Chevron:
            line({c - 18, c + 12}, {c, c - 4}, 3);
            line({c, c - 4}, {c + 18, c + 12}, 3);
            p.FillCircle(c, c - 12, 3, ink);
            break;
        case Reticle::Reticle:
            // A full scope reticle: thin crossing lines, thick outer posts and range ticks.
            line({c, 8}, {c, static_cast<float>(p.height()) - 8}, 1.5f);
            line({8, c}, {static_cast<float>(p.width()) - 8, c}, 1.5f);
            for (Vector2 d : {Vector2{0, 1}, Vector2{0, -1}, Vector2{1, 0}, Vector2{-1, 0}})
                line({c + d.x * 70, c + d.y * 70}, {c + d.x * (c - 8), c + d.y * (c - 8)}, 6);
            // Rows grow downwards, so the ticks lie below the centre, at 14, 28, 42 and 56, all
            // short of the post that starts at 70.
            for (int i = 1; i <= 4; ++i) line({c - 8, c + 14.0f * i}, {c + 8, c + 14.0f * i}, 1.5f);
            p.StrokeCircle(c, c, c - 6, 2, ink);
            break;
    }
}

// A rising or falling run of notes, each a short square-and-sine chime.
engine::AudioClipHandle Jingle(const char* name, std::initializer_list<float> notes, float noteSeconds,
                               float tail) {
    std::vector<float> out;
    size_t at = 0;
    // Samples between the starts of two notes, which is shorter than a note lasts.
    const size_t step = static_cast<size_t>(noteSeconds * engine::Synth::kSampleRate);
    size_t i = 0;
    for (float hz : notes) {
        const bool last = ++i == notes.size();
        // Every note but the last rings on into the next: with 0.12 s spacing it lasts 0.168 s and
        // overlaps by 0.048 s. The last gets the tail instead, 0.47 s with a tail of 0.35.
        const float length = last ? noteSeconds + tail : noteSeconds * 1.4f;
        std::vector<float> tone = engine::Synth::Tone(engine::Waveform::Square, hz, hz, length, 0.25f);
        engine::Synth::Mix(tone, engine::Synth::Tone(engine::Waveform::Sine, hz * 2, hz * 2, length, 0.2f));
        engine::Synth::ApplyEnvelope(tone, {0.005f, 0.08f, 0.55f, last ? tail : 0.06f});
        // Grows the buffer without clearing it, because the previous note's end is already there
        // and this one is added on top.
        if (out.size() < at + tone.size()) out.resize(at + tone.size(), 0.0f);
        for (size_t k = 0; k < tone.size(); ++k) out[at + k] += tone[k];
        at += step;
    }
    // Overlapping notes are summed, so samples are held to -1..1 before they become a clip.
    for (float& s : out) s = std::fmax(-1.0f, std::fmin(1.0f, s));
    return engine::Synth::ToClip(name, std::move(out));
}

// All coordinates are fixed for a 512 by 512 canvas, so the recipe's size has to change together
// with them.
void PaintScopeLens(Painter& p) {
    const float c = 256, r = 244;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // Distance from the pixel's middle to the centre. The ring darkens over the last 24
            // pixels of the glass: at d = 232 alpha is 12 / 24 * 0.85 = 0.425, at 244 it is 0.85,
            // and beyond that 1.
            const float d = std::sqrt((x + 0.5f - c) * (x + 0.5f - c) + (y + 0.5f - c) * (y + 0.5f - c));
            // Black outside the glass, a soft dark ring at its edge, clear inside.
            const float a = d > r ? 1.0f : (d > r - 24 ? (d - (r - 24)) / 24 * 0.85f : 0.0f);
            if (a > 0) p.Blend(x, y, {0, 0, 0, 1}, a);
        }
    p.Line({c, 40}, {c, 472}, 1.5f, {0, 0, 0, 0.9f});
    p.Line({40, c}, {472, c}, 1.5f, {0, 0, 0, 0.9f});
    for (Vector2 d : {Vector2{0, 1}, Vector2{0, -1}, Vector2{1, 0}, Vector2{-1, 0}})
        p.Line({c + d.x * 90, c + d.y * 90}, {c + d.x * 236, c + d.y * 236}, 7, {0, 0, 0, 1});
    // Ticks at 16 to 80 below the centre, ending before the thick post that begins at 90.
    for (int i = 1; i <= 5; ++i)
        p.Line({c - 7, c + 16.0f * i}, {c + 7, c + 16.0f * i}, 1.5f, {0, 0, 0, 0.9f});
    p.FillCircle(c, c, 2, {0.9f, 0.1f, 0.1f, 1});
}

// The arrow sits in the top-right corner of a clear square and points out of it (up and to
// the right, as the hit arrow expects), so that turning the square about the crosshair
// swings the arrow round the middle of the screen.
void PaintHitArrow(Painter& p) {
    // Both axes are scaled by the width alone, so the canvas has to be square.
    const float s = static_cast<float>(p.width());
    const Vector2 tip{s * 0.93f, s * 0.07f};
    const Vector2 back{s * 0.78f, s * 0.22f};
    const Vector2 side{-0.09f * s, -0.09f * s};  // across the arrow's axis
    const Color red{0.95f, 0.15f, 0.1f, 0.9f};
    p.FillTriangle(tip, back + Vector2{side.x, -side.y}, back + Vector2{-side.x, side.y}, red);
}

// The crosshair's reload form: two arrows chasing each other round a ring.
void PaintReloadRing(Painter& p) {
    const float c = static_cast<float>(p.width()) * 0.5f, r = c - 12;
    const Color ink{1, 0.78f, 0.2f, 1}, rim{0, 0, 0, 0.55f};
    for (int half = 0; half < 2; ++half) {
        // Each arc covers pi - 0.7 radians, about 2.44, which leaves a 0.7 gap before the other
        // begins. The arrow head takes 0.32 of that gap, so it doesn't touch the next arc.
        const float from = kPi * static_cast<float>(half) + 0.35f, to = from + kPi - 0.7f;
        auto at = [&](float a, float radius) {
            return Vector2{c + std::cos(a) * radius, c + std::sin(a) * radius};
        };
        constexpr int kSteps = 16;
        // The whole rim arc is drawn before the ink arc; done segment by segment, each new rim
        // would cover the end of the ink before it.
        for (const auto& [color, width] : {std::pair{rim, 7.0f}, std::pair{ink, 4.0f}})
            for (int i = 0; i < kSteps; ++i) {
                // Both ends are worked out from the index, so neighbouring chords meet exactly and
                // no rounding error builds up.
                const float a0 = from + (to - from) * static_cast<float>(i) / kSteps;
                const float a1 = from + (to - from) * static_cast<float>(i + 1) / kSteps;
                p.Line(at(a0, r), at(a1, r), width, color);
            }
        // The head at the arc's end, pointing on round the ring.
        p.FillTriangle(at(to + 0.32f, r), at(to, r - 9), at(to, r + 9), ink);
    }
}

// Fixed to a 64 by 64 canvas. The half-clear black diamond reaches 6 pixels further at each corner
// than the red one, which leaves a dark edge around it.
void PaintEnemyMarker(Painter& p) {
    p.FillPolygon({{32, 4}, {58, 32}, {32, 60}, {6, 32}}, {0, 0, 0, 0.5f});
    p.FillPolygon({{32, 10}, {52, 32}, {32, 54}, {12, 32}}, {0.95f, 0.2f, 0.12f, 1});
    p.FillCircle(32, 32, 6, {1, 0.9f, 0.8f, 1});
}

// Two 12 by 40 bars crossing at (32, 32), the middle of a 64 by 64 canvas.
void PaintHealthIcon(Painter& p) {
    p.FillRoundedRect(4, 4, 56, 56, 12, {1, 1, 1, 1});
    p.FillRect(26, 12, 12, 40, {0.85f, 0.15f, 0.12f, 1});
    p.FillRect(12, 26, 40, 12, {0.85f, 0.15f, 0.12f, 1});
}

// Drawn for a 128 by 128 canvas; the fill and the ring are both white and differ only in alpha.
void PaintRoundButton(Painter& p) {
    p.FillCircle(64, 64, 62, {1, 1, 1, 0.55f});
    p.StrokeCircle(64, 64, 60, 4, {1, 1, 1, 0.95f});
}

// The rifle the long-range level asks for, seen from its left on a pale plate, with its name.
void PaintWarningRifle(Painter& p, int number) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundedRect(0, 0, w, h, 24, Colors().panel);
    p.VerticalGradient(12, 12, w - 24, h - 80, Color(0.62f, 0.66f, 0.70f), Color(0.40f, 0.43f, 0.47f));
    p.StrokeRoundedRect(1, 1, w - 2, h - 2, 23, 3, Colors().panelEdge);
    const GunDef* gun = GunCatalogue::Find(GunType::Sniper, number);
    // An unknown gun number leaves just the empty plate, with no rifle and no name.
    if (!gun) return;
    const engine::Mesh mesh = BuildGunMesh(gun->model);
    const engine::Vector3 size = mesh.bounds.size();
    // A mesh flat in x or y would divide by zero below, so it is not drawn; the name still is.
    if (size.x > 0 && size.y > 0) {
        const float vw = w - 60, vh = h - 120;
        // The tighter of the two fits, which keeps the gun's proportions. On a 480 by 270 plate
        // the room is 420 by 150, so a gun 1.2 long and 0.3 high gets min(350, 500) = 350 and is
        // drawn 420 by 105.
        const float scale = std::min(vw / size.x, vh / size.y);
        const engine::Vector3 mid = mesh.bounds.center;
        // The middle of the gradient panel, not of the plate, as the strip below it holds the
        // name.
        const Vector2 centre{w / 2, 12 + (h - 80) / 2};
        const engine::Vector3 light = glm::normalize(engine::Vector3{-0.35f, 0.75f, -0.55f});
        struct Face {
            float depth;
            std::array<Vector2, 3> points;
            Color color;
        };
        std::vector<Face> faces;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint32_t k[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
            // The first corner's normal stands for the whole triangle, giving flat shading.
            // Without normals a face counts as turned to the viewer, who looks along +z.
            const engine::Vector3 n =
                mesh.normals.size() > k[0] ? mesh.normals[k[0]] : engine::Vector3{0, 0, -1};
            if (n.z > 0.01f) continue;  // the far side
            Face f;
            f.depth = (mesh.positions[k[0]].z + mesh.positions[k[1]].z + mesh.positions[k[2]].z) / 3;
            for (int i = 0; i < 3; ++i) {
                const engine::Vector3 v = mesh.positions[k[i]] - mid;
                // A flat projection: z is dropped, and y is negated because mesh y points up while
                // picture rows grow downwards.
                f.points[static_cast<size_t>(i)] = {centre.x + v.x * scale, centre.y - v.y * scale};
            }
            const Color base = mesh.colors.size() > k[0] ? mesh.colors[k[0]] : Color{0.2f, 0.2f, 0.2f};
            // Faces turned away from the light keep 0.45 of their colour, and one facing it
            // straight on gets all of it.
            const float lit = 0.45f + 0.55f * std::max(0.0f, glm::dot(n, light));
            f.color = {base.r * lit, base.g * lit, base.b * lit, 1};
            faces.push_back(f);
        }
        // The painter has no depth buffer, so faces are laid down from the farthest (largest z) to
        // the nearest. Sorting by mean depth is approximate where long triangles overlap.
        std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
        for (const Face& f : faces) p.FillTriangle(f.points[0], f.points[1], f.points[2], f.color);
    }
    std::string label;
    // The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
    // which a plain char may hold.
    for (char ch : gun->Name()) label += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const float lh = 34;
    PaintLettering(p, label, (w - LetteringWidth(label, lh)) / 2, h - 58, lh, 5, Colors().text,
                   {0, 0, 0, 0.6f});
}

// Size and paint function belong together, as several painters use fixed coordinates.
struct PictureRecipe {
    std::string name;
    int width, height;
    std::function<void(Painter&)> paint;
    int warningRifle = 0;  // the sniper rifle of a gun warning's picture; 0 for the HUD's
};

// Has to cover every nonzero result of WarningRifleOfLevel, or that level's picture would have no
// recipe.
constexpr int kWarningRifles[] = {2, 3, 4, 5, 6, 7};

// Used both by the recipes and by CrosshairSprites, which keeps their names the same.
std::string CrosshairName(int n) {
    return "hud/crosshair-" + std::to_string(n);
}
std::string WarningRifleName(int n) {
    return "hud/warning-sniper" + std::to_string(n);
}

const std::vector<PictureRecipe>& Recipes() {
    // Built on the first call and constant afterwards. Initialisation of a local static is
    // thread-safe, so a worker and the main thread may both arrive here first.
    static const std::vector<PictureRecipe> recipes = [] {
        std::vector<PictureRecipe> r;
        static constexpr Reticle kStyles[] = {Reticle::Cross, Reticle::GapCross, Reticle::Dot,
                                              Reticle::Circle, Reticle::Chevron};
        for (int n = 0; n <= 12; ++n) {
            // The two guns that show a full reticle at its natural size.
            const bool scope = n == 11 || n == 12;
            // Guns 0 to 10 cycle through the five styles, so gun 7 gets kStyles[2], the dot.
            const Reticle style = scope ? Reticle::Reticle : kStyles[n % 5];
            r.push_back({CrosshairName(n), scope ? 256 : 64, scope ? 256 : 64,
                         [style](Painter& p) { PaintCrosshair(p, style); }});
        }
        r.push_back({"hud/scope-lens", 512, 512, PaintScopeLens});
        r.push_back({"hud/hit-arrow", 256, 256, PaintHitArrow});
        r.push_back({"hud/crosshair-reload", 96, 96, PaintReloadRing});
        r.push_back({"hud/enemy-marker", 64, 64, PaintEnemyMarker});
        r.push_back({"hud/health", 64, 64, PaintHealthIcon});
        r.push_back({"hud/round-button", 128, 128, PaintRoundButton});
        // n is captured by value because the function runs long after this loop, and it is also
        // stored as the tag by which warning pictures are filtered.
        for (int n : kWarningRifles)
            r.push_back({WarningRifleName(n), 480, 270, [n](Painter& p) { PaintWarningRifle(p, n); }, n});
        return r;
    }();
    return recipes;
}

// The stored picture called `name`, painted now from its recipe if the store lacks it.
engine::Sprite Picture(const std::string& name) {
    // A name with no recipe leaves h invalid, and that is what WholeSprite receives.
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid())
        for (const PictureRecipe& r : Recipes())
            if (r.name == name) {
                Painter p(r.width, r.height);
                r.paint(p);
                h = p.Store(name);
                break;
            }
    return engine::ImageStore::WholeSprite(h);
}

}  // namespace

// Wraps a finished canvas as a named texture value without touching the store; adding it is left
// to the caller.
PaintedPicture Painted(const std::string& name, const Painter& painter, bool repeat) {
    PaintedPicture picture;
    picture.texture.name = name;
    picture.texture.width = painter.width();
    picture.texture.height = painter.height();
    picture.texture.pixels = painter.pixels();
    picture.texture.repeat = repeat;
    return picture;
}

// Level 8, for example, gives 5. The 0 for other levels matches no warning recipe, so
// PaintLevelPictures then paints none of them.
int WarningRifleOfLevel(int level) {
    // The long-range levels 5 to 10 ask for Sniper2 to Sniper7.
    return level >= 5 && level <= 10 ? level - 3 : 0;
}

std::vector<PaintedPicture> PaintLevelPictures(int warningRifle) {
    std::vector<PaintedPicture> out;
    for (const PictureRecipe& r : Recipes()) {
        // HUD recipes carry 0 and pass; of the warning pictures only the one asked for does.
        if (r.warningRifle != 0 && r.warningRifle != warningRifle) continue;
        // Stored by an earlier load of a level: nothing to paint (the store is safe to ask from the worker).
        if (engine::ImageStore::Find(r.name).valid()) continue;
        Painter p(r.width, r.height);
        r.paint(p);
        out.push_back(Painted(r.name, p));
    }
    return out;
}

// Looks in the store again because a getter may have painted the same picture since
// PaintLevelPictures ran. Textures that are added are moved out, so the vector's entries are spent
// afterwards.
void StoreLevelPictures(std::vector<PaintedPicture>& pictures) {
    for (PaintedPicture& p : pictures)
        if (!p.texture.pixels.empty() && !engine::ImageStore::Find(p.texture.name).valid())
            engine::ImageStore::Add(std::move(p.texture));
}

// Passing 0 drops every warning picture, since no warning recipe is tagged 0. HUD pictures stay.
void ForgetWarningPicturesBut(int kept) {
    for (const PictureRecipe& r : Recipes()) {
        if (r.warningRifle == 0 || r.warningRifle == kept) continue;
        const engine::TextureHandle h = engine::ImageStore::Find(r.name);
        if (h.valid()) engine::ImageStore::Forget(h);
    }
}

// Drops HUD and warning pictures alike; a getter called afterwards paints its picture again.
void ForgetLevelPictures() {
    for (const PictureRecipe& r : Recipes()) {
        const engine::TextureHandle h = engine::ImageStore::Find(r.name);
        if (h.valid()) engine::ImageStore::Forget(h);
    }
}

const std::vector<engine::Sprite>& CrosshairSprites() {
    // The first sprite's texture is checked on behalf of all 13. The caller gets a reference to
    // this one list, which a later call may clear and refill.
    static std::vector<engine::Sprite> sprites;
    // The store may have been cleared since (tests): look again when a picture has gone.
    if (!sprites.empty() && engine::ImageStore::Get(sprites.front().texture)) return sprites;
    sprites.clear();
    // Pushed in order, so the index into the list is the gun number.
    for (int n = 0; n <= 12; ++n) sprites.push_back(Picture(CrosshairName(n)));
    return sprites;
}

engine::Sprite ScopeLensSprite() {
    return Picture("hud/scope-lens");
}
engine::Sprite HitArrowSprite() {
    return Picture("hud/hit-arrow");
}
engine::Sprite CrosshairReloadSprite() {
    return Picture("hud/crosshair-reload");
}
engine::Sprite EnemyMarkerSprite() {
    return Picture("hud/enemy-marker");
}
engine::Sprite HealthIconSprite() {
    return Picture("hud/health");
}
engine::Sprite HudButtonSprite() {
    return Picture("hud/round-button");
}
// Only the numbers in kWarningRifles have a recipe; for others the sprite depends on the store
// already holding that name.
engine::Sprite WarningRifleSprite(int number) {
    return Picture(WarningRifleName(number));
}

// Synthesised on the first call and the same handle returned from then on. Three rising notes last
// 2 * 0.12 + 0.47 = 0.71 s.
engine::AudioClipHandle ContractAssignJingle() {
    static const engine::AudioClipHandle clip = Jingle("contract-assigned", {392, 523, 659}, 0.12f, 0.35f);
    return clip;
}

// Four rising notes: 3 * 0.14 + 0.74 = 1.16 s in all.
engine::AudioClipHandle LevelCompleteJingle() {
    static const engine::AudioClipHandle clip = Jingle("level-complete", {523, 659, 784, 1047}, 0.14f, 0.6f);
    return clip;
}

// Falls where the other two rise, and is the longest: 3 * 0.18 + 0.88 = 1.42 s.
engine::AudioClipHandle LevelFailJingle() {
    static const engine::AudioClipHandle clip = Jingle("level-failed", {440, 392, 330, 262}, 0.18f, 0.7f);
    return clip;
}

}  // namespace scenes

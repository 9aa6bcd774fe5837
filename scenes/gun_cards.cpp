// Gun cards. The picture and its labels are placed from the same layout (as
// fractions of the card) so the painted bars and the words over them line up
// at any size of the card.
#include "scenes/gun_cards.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/constants.h"
#include "scenes/gun_models.h"
#include "scenes/painter.h"
#include "scenes/picture_warmer.h"
#include "scenes/show_when_painted.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kCardWidth = 480;
constexpr int kCardHeight = 600;

// Rows of the card, as fractions of its height from the top.
constexpr float kNameTop = 0.02f, kNameBottom = 0.13f;
constexpr float kCategoryBottom = 0.19f;
constexpr float kViewTop = 0.21f, kViewBottom = 0.50f;
constexpr float kStatsTop = 0.53f, kStatPitch = 0.115f;
constexpr float kLabelHeight = 0.06f, kBarTop = 0.066f, kBarHeight = 0.026f;
constexpr float kLeft = 0.06f, kRight = 0.94f;

struct Figure {
    const char* label;
    const char* objectName;
    int value;
    int maximum;
    std::string text;
};

std::array<Figure, 4> Figures(const GunDef& gun) {
    const GunStats& max = GunCatalogue::Maxima();
    const GunStats s = gun.Stats();
    return {{
        {"DAMAGE", "damageValue", s.damage, max.damage, std::to_string(s.damage)},
        {"RANGE", "rangeValue", s.range, max.range, fmt::format("{} m", s.range)},
        {"FIRE RATE", "fireRateValue", s.fireRate, max.fireRate, fmt::format("{} rpm", s.fireRate)},
        {"MAGAZINE", "magazineValue", s.magazine, max.magazine, std::to_string(s.magazine)},
    }};
}

// The gun seen from its left side, triangle by triangle, far faces first.
void PaintSideView(Painter& p, const GunDef& gun, float x, float y, float w, float h) {
    const engine::Mesh mesh = BuildGunMesh(gun.model);
    const Vector3 size = mesh.bounds.size();
    if (size.x <= 0 || size.y <= 0) return;
    const float scale = std::min(w / size.x, h / size.y);
    const Vector2 centre{x + w / 2, y + h / 2};
    const Vector3 light = glm::normalize(Vector3{-0.35f, 0.75f, -0.55f});

    struct Face {
        float depth;
        std::array<Vector2, 3> points;
        Color color;
    };
    std::vector<Face> faces;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vector3 n = mesh.normals.empty() ? Vector3{0, 0, -1} : mesh.normals[a];
        if (n.z > 0.01f) continue;  // faces turned away from the viewer at -Z
        Face f;
        f.depth = (mesh.positions[a].z + mesh.positions[b].z + mesh.positions[c].z) / 3;
        const uint32_t corner[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const Vector3& v = mesh.positions[corner[i]];
            f.points[i] = {centre.x + v.x * scale, centre.y - v.y * scale};
        }
        const Color base = mesh.colors.empty() ? Color{0.5f, 0.5f, 0.5f} : mesh.colors[a];
        const float lit = 0.45f + 0.55f * std::max(0.0f, glm::dot(n, light));
        f.color = {base.r * lit, base.g * lit, base.b * lit, 1};
        faces.push_back(f);
    }
    std::sort(faces.begin(), faces.end(), [](const Face& l, const Face& r) { return l.depth > r.depth; });
    for (const Face& f : faces) p.FillTriangle(f.points[0], f.points[1], f.points[2], f.color);
}

engine::RectTransform* AddLabel(const std::string& name, engine::Transform* card, float x0, float y0,
                                float x1, float y1, const std::string& text, int fontSize,
                                engine::TextAnchor align, Color color, bool bold) {
    // Card fractions count from the top; widget anchors count from the bottom.
    Placement at{{x0, 1 - y1}, {x1, 1 - y0}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    return static_cast<engine::RectTransform*>(
        &MakeText(name, card, at, text, fontSize, align, color, bold)->transform());
}

}  // namespace

float StatShare(int value, int maximum) {
    if (maximum <= 0) return 0;
    return engine::math::Clamp01(static_cast<float>(value) / static_cast<float>(maximum));
}

namespace {

std::string CardPictureName(const GunDef& gun) {
    return "gun-card/" + _Constants::GunOwnershipKey(gun.category, gun.number);
}

// The pixels of a card: pure painting, no engine state, so it may run on a worker.
Painter PaintCardPixels(const GunDef& gun) {
    const float W = kCardWidth, H = kCardHeight;
    Painter p(kCardWidth, kCardHeight);
    p.FillRoundedRect(0, 0, W, H, 28, Colors().panel);
    p.VerticalGradient(14, 14, W - 28, H * kCategoryBottom - 10, Colors().secondary, Colors().panel);
    p.FillRoundedRect(14, 14, 10, H * (kNameBottom - 0.02f), 5, Colors().accent);

    // The gun on a soft floor line.
    const float vx = W * kLeft, vy = H * kViewTop, vw = W * (kRight - kLeft),
                vh = H * (kViewBottom - kViewTop);
    // A pale backdrop, so that black steel reads against it.
    p.FillRoundedRect(vx, vy, vw, vh, 18, Color(0.46f, 0.50f, 0.55f));
    p.VerticalGradient(vx + 18, vy + 2, vw - 36, vh - 4, Color(0.62f, 0.66f, 0.70f),
                       Color(0.40f, 0.43f, 0.47f));
    p.FillRect(vx + vw * 0.1f, vy + vh - 14, vw * 0.8f, 3, Color(0, 0, 0, 0.25f));
    PaintSideView(p, gun, vx + 16, vy + 12, vw - 32, vh - 30);

    const std::array<Figure, 4> figures = Figures(gun);
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        const float top = H * (kStatsTop + kStatPitch * static_cast<float>(i) + kBarTop);
        const float bw = W * (kRight - kLeft), bh = H * kBarHeight;
        p.FillRoundedRect(W * kLeft, top, bw, bh, bh / 2, Colors().locked);
        const float share = StatShare(f.value, f.maximum);
        if (share > 0)
            p.FillRoundedRect(W * kLeft, top, std::max(bh, bw * share), bh, bh / 2, Colors().accent);
    }
    p.StrokeRoundedRect(1, 1, W - 2, H - 2, 27, 3, Colors().panelEdge);
    return p;
}

PictureJob CardJob(const GunDef& gun) {
    // The gun sheet outlives the painting (see the picture warmer), so the job may point into it.
    return {CardPictureName(gun), [&gun] { return PaintCardPixels(gun).Texture(); }};
}

}  // namespace

void PrepareGunCards() {
    // The shop opens on each category's first gun; the others are painted as they are shown.
    std::vector<PictureJob> jobs;
    for (GunType type : {GunType::Pistol, GunType::Sniper, GunType::Rifle})
        if (GunCatalogue::CountIn(type) > 0) jobs.push_back(CardJob(*GunCatalogue::Category(type).front()));
    PictureWarmer::Start(std::move(jobs));
}

engine::TextureHandle PaintGunCard(const GunDef& gun) {
    return PictureWarmer::Get(CardJob(gun));
}

engine::RectTransform* MakeGunCard(const std::string& name, engine::Transform* parent, const Placement& at,
                                   const GunDef& gun) {
    // The shop opens at once: a card whose painter has not finished it yet is a
    // plain panel under its labels until the frame it is ready.
    engine::Image* picture = MakePanel(name, parent, at, Colors().panel);
    ShowWhenPainted::Attach(*picture, CardJob(gun), engine::Color::White());
    picture->preserveAspect = false;
    picture->raycastTarget = false;  // the card is for reading; drags over it still turn the showcase
    engine::Transform* card = &picture->transform();

    AddLabel("gunName", card, kLeft + 0.04f, kNameTop, kRight, kNameBottom, gun.Name(), 52,
             engine::TextAnchor::MiddleLeft, Colors().text, true);
    AddLabel("gunCategory", card, kLeft + 0.04f, kNameBottom, kRight, kCategoryBottom,
             GunCatalogue::CategoryTitle(gun.category), 26, engine::TextAnchor::MiddleLeft, Colors().textDim,
             false);
    int row = 0;
    for (const Figure& f : Figures(gun)) {
        const float top = kStatsTop + kStatPitch * static_cast<float>(row++);
        AddLabel(std::string(f.label), card, kLeft, top, 0.6f, top + kLabelHeight, f.label, 28,
                 engine::TextAnchor::MiddleLeft, Colors().textDim, false);
        AddLabel(f.objectName, card, 0.5f, top, kRight, top + kLabelHeight, f.text, 30,
                 engine::TextAnchor::MiddleRight, Colors().text, true);
    }
    return static_cast<engine::RectTransform*>(card);
}

}  // namespace scenes

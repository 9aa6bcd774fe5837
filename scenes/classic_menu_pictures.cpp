// Painting the gun panel's details pictures and the mode pictures.
#include "scenes/classic_menu_pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <random>
#include <string>

#include "scenes/front_end_art.h"
#include "scenes/gun_cards.h"
#include "scenes/menu_kit.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;

std::string Capitals(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct Row {
    const char* label;
    int value;
    int maximum;
    std::string text;
};

Painter PaintGunDetails(const GunDef& gun) {
    const float W = kGunDetailsWidth, H = kGunDetailsHeight;
    Painter p(kGunDetailsWidth, kGunDetailsHeight);
    p.FillRoundedRect(0, 0, W, H, 24, Colors().panel);
    p.VerticalGradient(12, 12, W - 24, 76, Colors().secondary, Colors().panel);
    p.FillRoundedRect(12, 16, 8, 64, 4, Colors().accent);
    const std::string name = Capitals(gun.Name());
    // The name and the kind share the band at the top with a gap between them and a rim under the kind.
    const float nameHeight = std::min(30.0f, 30.0f * (W - 70) / std::max(1.0f, LetteringWidth(name, 30)));
    PaintLettering(p, name, 34, 18 + (30 - nameHeight) / 2, nameHeight, 5, Colors().text);
    // A gun that fires a spread of pellets is told as what it is, whatever its shop category.
    const char* kind =
        gun.weapon && gun.weapon->pellets > 1 ? "SHOTGUN" : GunCatalogue::CategoryTitle(gun.category);
    PaintLettering(p, kind, 34, 64, 16, 3, Colors().coin);

    const GunStats& max = GunCatalogue::Maxima();
    const GunStats s = gun.Stats();
    const std::array<Row, 4> rows{{
        {"DAMAGE", s.damage, max.damage, std::to_string(s.damage)},
        {"RANGE", s.range, max.range, fmt::format("{} M", s.range)},
        {"FIRE RATE", s.fireRate, max.fireRate, std::to_string(s.fireRate)},
        {"MAGAZINE", s.magazine, max.magazine, std::to_string(s.magazine)},
    }};
    const float left = 34, labelWidth = 170, barLeft = left + labelWidth, barWidth = W - barLeft - 136;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float top = 112 + 50 * static_cast<float>(i);
        PaintLettering(p, rows[i].label, left, top + 4, 20, 3, Colors().textDim);
        p.FillRoundedRect(barLeft, top + 6, barWidth, 16, 8, Colors().locked);
        const float share = StatShare(rows[i].value, rows[i].maximum);
        if (share > 0)
            p.FillRoundedRect(barLeft, top + 6, std::max(16.0f, barWidth * share), 16, 8, Colors().accent);
        PaintLettering(p, rows[i].text, barLeft + barWidth + 16, top + 4, 20, 3, Colors().text);
    }
    p.StrokeRoundedRect(1, 1, W - 2, H - 2, 23, 3, Colors().panelEdge);
    return p;
}

// Snow over white ridges under a pale sky, a lone pine on the crest.
Painter PaintSnow() {
    const float W = kArtworkWidth, H = kArtworkHeight;
    Painter p(kArtworkWidth, kArtworkHeight);
    p.VerticalGradient(0, 0, W, H, Color(0.62f, 0.72f, 0.82f), Color(0.86f, 0.90f, 0.94f));
    p.FillPolygon({{0, H * 0.62f}, {W * 0.3f, H * 0.38f}, {W * 0.55f, H * 0.58f}, {W * 0.55f, H}, {0, H}},
                  Color(0.78f, 0.83f, 0.89f));
    p.FillPolygon({{W * 0.35f, H}, {W * 0.72f, H * 0.44f}, {W, H * 0.6f}, {W, H}}, Color(0.9f, 0.93f, 0.96f));
    p.FillPolygon({{0, H}, {0, H * 0.8f}, {W * 0.5f, H * 0.7f}, {W, H * 0.86f}, {W, H}}, Color::White());
    const float tx = W * 0.72f, ty = H * 0.44f;
    for (int tier = 0; tier < 3; ++tier) {
        const float top = ty - 70 + tier * 18.0f, half = 16 + tier * 8.0f;
        p.FillTriangle({tx, top}, {tx - half, top + 34}, {tx + half, top + 34}, Color(0.16f, 0.30f, 0.24f));
    }
    // Its own generator: the painting runs on a worker and must leave the game's random state alone.
    std::mt19937 seed(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 140; ++i) {
        const float x = unit(seed) * W, y = unit(seed) * H, r = 1.2f + unit(seed) * 2.2f;
        p.FillCircle(x, y, r, Color(1, 1, 1, 0.85f));
    }
    return p;
}

// A ring of crosshairs over a dusk ridge with the red glow of a fight.
Painter PaintSurvival() {
    const float W = kArtworkWidth, H = kArtworkHeight;
    Painter p(kArtworkWidth, kArtworkHeight);
    p.VerticalGradient(0, 0, W, H, Color(0.10f, 0.08f, 0.12f), Color(0.62f, 0.20f, 0.10f));
    p.FillPolygon({{0, H * 0.7f},
                   {W * 0.25f, H * 0.56f},
                   {W * 0.5f, H * 0.66f},
                   {W * 0.78f, H * 0.5f},
                   {W, H * 0.64f},
                   {W, H},
                   {0, H}},
                  Color(0.07f, 0.06f, 0.07f));
    const float cx = W / 2, cy = H * 0.42f;
    p.StrokeCircle(cx, cy, 92, 8, Colors().danger);
    p.StrokeCircle(cx, cy, 50, 5, Colors().danger);
    p.Line({cx - 130, cy}, {cx - 60, cy}, 6, Colors().danger);
    p.Line({cx + 60, cy}, {cx + 130, cy}, 6, Colors().danger);
    p.Line({cx, cy - 130}, {cx, cy - 60}, 6, Colors().danger);
    p.Line({cx, cy + 60}, {cx, cy + 130}, 6, Colors().danger);
    p.FillCircle(cx, cy, 7, Colors().coin);
    return p;
}

}  // namespace

PictureJob GunDetailsJob(const GunDef& gun) {
    // The gun sheet outlives the painting, so the job may point into it.
    return {"classic-menu/gun-details/" + gun.Name(), [&gun] { return PaintGunDetails(gun).Texture(); }};
}

PictureJob ModePictureJob(ModeArt art) {
    if (art == ModeArt::Snow) return {"classic-menu/mode/snow", [] { return PaintSnow().Texture(); }};
    return {"classic-menu/mode/survival", [] { return PaintSurvival().Texture(); }};
}

}  // namespace scenes

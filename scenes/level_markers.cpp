// The markers' pictures, palette and looks.
//
// Palette: Okabe and Ito's eight colours, made to stay apart for protanopes,
// deuteranopes and tritanopes and in grey; each kind of place takes one that
// differs from the others in lightness as well as hue, and each kind has its
// own shape, so nothing rests on colour alone:
//   enemy      vermillion  #D55E00  downward triangle
//   vehicle,
//   helicopter sky blue    #56B4E9  diamond (the arrival countdown: a hollow diamond)
//   pickup     bluish green #009E73 circle with a cross
//   objective  yellow      #F0E442  star
#include "scenes/level_markers.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/image_store.h"
#include "fps/player_rig_template.h"
#include "game/level/hud_handles.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kVermillion{213 / 255.0f, 94 / 255.0f, 0, 1};
constexpr Color kSkyBlue{86 / 255.0f, 180 / 255.0f, 233 / 255.0f, 1};
constexpr Color kBluishGreen{0, 158 / 255.0f, 115 / 255.0f, 1};
constexpr Color kYellow{240 / 255.0f, 228 / 255.0f, 66 / 255.0f, 1};
constexpr Color kLabel{1, 1, 1, 1};
constexpr Color kOutline{0.05f, 0.05f, 0.05f, 0.95f};
constexpr Color kWhite{1, 1, 1, 1};

// A stored picture of `size` × `size`, painted on first use (white shapes with a dark
// rim: the marker's colour tints the white and leaves the rim dark on any background).
engine::Sprite Icon(const std::string& name, int width, int height,
                    const std::function<void(Painter&)>& paint) {
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        Painter p(width, height);
        paint(p);
        h = p.Store(name);
    }
    return engine::ImageStore::WholeSprite(h);
}

// A convex polygon with a dark rim `rim` pixels wide (the polygon drawn twice, scaled
// about its centre).
void RimmedPolygon(Painter& p, const std::vector<Vector2>& points, Vector2 centre, float rim) {
    std::vector<Vector2> outer, inner;
    for (const Vector2& q : points) {
        const Vector2 d = q - centre;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        outer.push_back(q + d / len * rim * 0.5f);
        inner.push_back(q - d / len * rim * 0.5f);
    }
    p.FillPolygon(outer, kOutline);
    p.FillPolygon(inner, kWhite);
}

// The vehicle's diamond, which the arrival point's ring is cut from.
void RimmedDiamond(Painter& p) {
    RimmedPolygon(p, {{32, 5}, {59, 32}, {32, 59}, {5, 32}}, {32, 32}, 7);
}

engine::Sprite EnemyIcon() {
    return Icon("markers/enemy", 64, 64, [](Painter& p) {
        RimmedPolygon(p, {{8, 12}, {56, 12}, {32, 56}}, {32, 27}, 7);
    });
}
engine::Sprite VehicleIcon() {
    return Icon("markers/vehicle", 64, 64, [](Painter& p) { RimmedDiamond(p); });
}
engine::Sprite ArrivalIcon() {
    return Icon("markers/arrival", 64, 64, [](Painter& p) {
        RimmedDiamond(p);
        p.FillPolygon({{32, 20}, {44, 32}, {32, 44}, {20, 32}}, kOutline);  // hollow: a ring of a diamond
    });
}
engine::Sprite PickupIcon() {
    return Icon("markers/pickup", 64, 64, [](Painter& p) {
        p.FillCircle(32, 32, 28, kOutline);
        p.FillCircle(32, 32, 24, kWhite);
        p.FillRect(28, 14, 8, 36, kOutline);
        p.FillRect(14, 28, 36, 8, kOutline);
    });
}
engine::Sprite ObjectiveIcon() {
    return Icon("markers/objective", 64, 64, [](Painter& p) {
        // A five-pointed star: the rim, then the white, each as a pentagon and five points.
        auto star = [&p](float outerR, float innerR, Color c) {
            std::vector<Vector2> core;
            for (int i = 0; i < 5; ++i) {
                const float a = (-90 + 72 * i) * 0.0174533f, b = (-90 + 72 * i + 36) * 0.0174533f;
                const float a2 = (-90 + 72 * i - 36) * 0.0174533f;
                const Vector2 tip{32 + outerR * std::cos(a), 34 + outerR * std::sin(a)};
                const Vector2 left{32 + innerR * std::cos(a2), 34 + innerR * std::sin(a2)};
                const Vector2 right{32 + innerR * std::cos(b), 34 + innerR * std::sin(b)};
                p.FillTriangle(tip, right, left, c);
                core.push_back(right);
            }
            p.FillPolygon(core, c);
        };
        star(31, 14, kOutline);
        star(25, 10.5f, kWhite);
    });
}
engine::Sprite ArrowIcon() {
    return Icon("markers/arrow", 32, 56, [](Painter& p) {
        RimmedPolygon(p, {{16, 3}, {29, 52}, {3, 52}}, {16, 36}, 5);
    });
}
engine::Sprite PlayerIcon() {
    return Icon("markers/player", 32, 48, [](Painter& p) {
        RimmedPolygon(p, {{16, 3}, {29, 44}, {16, 36}, {3, 44}}, {16, 30}, 4);
    });
}
engine::Sprite MapBackground() {
    return Icon("markers/map-background", 128, 128, [](Painter& p) {
        p.FillRoundedRect(0, 0, 128, 128, 14, kWhite);
        for (int i = 1; i < 4; ++i) {  // a faint grid of range rings' bearings
            p.FillRect(static_cast<float>(i * 32) - 0.5f, 6, 1, 116, {0.6f, 0.6f, 0.6f, 1});
            p.FillRect(6, static_cast<float>(i * 32) - 0.5f, 116, 1, {0.6f, 0.6f, 0.6f, 1});
        }
    });
}
engine::Sprite MapTrim() {
    return Icon("markers/map-trim", 128, 128, [](Painter& p) {
        p.StrokeRoundedRect(1, 1, 126, 126, 14, 4, {0.92f, 0.92f, 0.88f, 1});
    });
}

markers::PlaceLooks MakeLooks() {
    using markers::DisplayStyleEnum;
    using markers::DisplayTypeEnum;
    markers::PlaceLooks looks;
    const engine::Sprite arrow = ArrowIcon();

    markers::PlaceLook& enemy = looks.enemy;
    enemy.icon = enemy.minimapIcon = EnemyIcon();
    enemy.arrow = arrow;
    enemy.colour = kVermillion;
    enemy.textColour = kLabel;
    enemy.text1 = "ENEMY";
    enemy.text2 = "ENEMY";
    enemy.style = DisplayStyleEnum::EdgeOfScreen;
    // Near ones stand out, far ones step back (never below readable).
    enemy.fade = true;
    enemy.maxFadeDistance = 200;
    enemy.fadeKeys = {{0, 1}, {0.4f, 0.8f}, {0.7f, 0.55f}};

    // The vehicle and the helicopter float the enemy marker above them while in view; their
    // tracked markers show off screen only, on a circle round the crosshair, pulsing.
    markers::PlaceLook& vehicle = looks.vehicle;
    vehicle.icon = vehicle.minimapIcon = VehicleIcon();
    vehicle.arrow = arrow;
    vehicle.colour = kSkyBlue;
    vehicle.textColour = kLabel;
    vehicle.text1 = "VEHICLE";
    vehicle.line2 = DisplayTypeEnum::CustomText;
    vehicle.text2 = "VEHICLE";
    vehicle.style = DisplayStyleEnum::Circular;
    vehicle.onScreen = false;
    vehicle.pulse = true;
    looks.aircraft = vehicle;
    looks.aircraft.text1 = looks.aircraft.text2 = "HELICOPTER";

    markers::PlaceLook& pickup = looks.pickup;
    pickup.icon = pickup.minimapIcon = PickupIcon();
    pickup.arrow = arrow;
    pickup.colour = kBluishGreen;
    pickup.textColour = kLabel;
    pickup.text1 = "SUPPLIES";
    pickup.text2 = "SUPPLIES";
    // The way back to the supplies, in the compass under the crosshair: icon and arrow only,
    // since the crates lie side by side and their lines would print over each other.
    pickup.line1 = DisplayTypeEnum::None;
    pickup.style = DisplayStyleEnum::MiniCompass;

    markers::PlaceLook& objective = looks.objective;
    objective.icon = objective.minimapIcon = ObjectiveIcon();
    objective.arrow = arrow;
    objective.colour = kYellow;
    objective.textColour = kLabel;
    objective.line1 = DisplayTypeEnum::CustomText;
    objective.text1 = "OBJECTIVE";
    objective.line2 = DisplayTypeEnum::Distance;
    objective.text2 = "OBJECTIVE";
    objective.pulse = true;

    markers::PlaceLook& arrival = looks.arrival;
    arrival.icon = arrival.minimapIcon = ArrivalIcon();
    arrival.arrow = arrow;
    arrival.colour = kSkyBlue;
    arrival.textColour = kLabel;
    arrival.line1 = DisplayTypeEnum::Timer;
    arrival.text1 = "HELICOPTER";
    arrival.line2 = DisplayTypeEnum::CustomText;
    arrival.text2 = "HELICOPTER";
    arrival.pulse = true;
    return looks;
}

}  // namespace

const markers::PlaceLooks& LevelPlaceLooks() {
    static markers::PlaceLooks looks;
    // The store may have been cleared since (tests, a fresh run): paint again when a picture went.
    if (!engine::ImageStore::Get(looks.enemy.icon.texture)) looks = MakeLooks();
    return looks;
}

markers::MarkersStepSheet LevelMarkersSheet(const HudHandles& hud, const fps::PlayerRig& rig,
                                            std::vector<markers::ObjectivePlace> objectives) {
    markers::MarkersStepSheet sheet;
    sheet.hudLayer = hud.root;
    sheet.camera = rig.camera;
    sheet.looks = LevelPlaceLooks();
    sheet.objectives = std::move(objectives);
    markers::MarkerTemplateDef& t = sheet.templates;
    t.iconSize = {42, 42};
    t.fontSize = 25;
    t.arrowSize = {22, 38};
    t.arrowOffset = 46;
    t.compassCentre = {0.5f, 0.1f};  // under the crosshair, clear of the stick, the gun and the buttons
    t.minimapBackground = MapBackground();
    t.minimapTrim = MapTrim();
    t.playerIcon = PlayerIcon();
    t.minimapZoom = 1.9f;
    t.minimapScale = 150;
    t.minimapDistanceScale = 0.6f;  // 56 m to the rim
    t.minimapPosition = {10, 330};
    return sheet;
}

}  // namespace scenes

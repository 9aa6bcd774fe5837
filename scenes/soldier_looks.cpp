// The soldiers' rows, their models and their portraits.
#include "scenes/soldier_looks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/front_end_art.h"
#include "scenes/menu_kit.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector3;

// Turns one row of names and colours into both a low-poly figure and a painted card, so the two
// show the same soldier. The rows live in one table built on first use. For the figure, boxes,
// balls and discs are gathered in a Body and merged into a single mesh whose vertex colours carry
// the row's palette. For the card, a Painter layers backdrop, bust, lettering and frame, each over
// the last, and only when the returned job is run. Headgear is shaped separately for figure and
// card, so a change to one needs its match in the other.
const Color kBoots{0.10f, 0.09f, 0.08f};
const Color kMetal{0.14f, 0.15f, 0.16f};

// The placed pieces of one model, merged at the end.
class Body {
  public:
    // `size` is the full extent and `centre` the middle of the box, so a boot 0.14 high centred at
    // y 0.07 stands exactly on the ground. `tiltX` is in degrees.
    void Box(Vector3 centre, Vector3 size, Color color, float tiltX = 0) {
        Add(MeshBuilder::Box(size), centre, color, tiltX);
    }
    void Ball(Vector3 centre, Vector3 scale, Color color) {
        // The sphere has radius 0.5, so its diameter is 1 and `scale` reads directly as the full
        // width, height and depth in metres.
        Matrix4x4 m = glm::scale(glm::translate(Matrix4x4(1.0f), centre), scale);
        pieces_.push_back({MeshBuilder::Sphere(0.5f, 14, 10), m, color});
    }
    void Disc(Vector3 centre, float radius, float height, Color color) {
        Add(MeshBuilder::Cylinder(radius, height, 16), centre, color, 0);
    }
    Mesh Finish() const {
        std::vector<engine::MeshPart> parts;
        // The parts point at the meshes inside `pieces_`, so the loop must take each piece by
        // reference; a copy would leave its pointer dangling before the merge.
        for (const Piece& p : pieces_) parts.push_back({&p.mesh, p.place, p.color});
        Mesh merged = MeshBuilder::Flatten(MeshBuilder::Merge(parts));
        merged.RecalculateBounds();
        return merged;
    }

  private:
    struct Piece {
        Mesh mesh;
        Matrix4x4 place;
        Color color;
    };
    void Add(Mesh mesh, Vector3 centre, Color color, float tiltX) {
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), centre);
        // Rotating after the translate in code means the mesh turns about its own centre first and
        // is then moved, so a tilt never shifts the piece's centre.
        m = glm::rotate(m, glm::radians(tiltX), Vector3{1, 0, 0});
        pieces_.push_back({std::move(mesh), m, color});
    }
    std::vector<Piece> pieces_;
};

// Heights are absolute and fitted to the head ball, which spans y 1.45 to 1.71; moving the head
// means moving these too. The helmet's top comes to 1.70 + 0.2 / 2 = 1.80.
void AddHeadgear(Body& b, const SoldierLook& s) {
    switch (s.headgear) {
        case Headgear::Helmet:
            b.Ball({0, 1.70f, 0}, {0.27f, 0.2f, 0.29f}, s.gear);
            b.Box({0, 1.66f, 0.0f}, {0.28f, 0.03f, 0.30f}, s.gear);
            b.Box({0, 1.60f, -0.11f}, {0.2f, 0.08f, 0.06f}, s.gear);  // the neck guard
            break;
        case Headgear::BoonieHat:
            b.Disc({0, 1.68f, 0}, 0.24f, 0.02f, s.gear);
            b.Disc({0, 1.73f, 0}, 0.13f, 0.1f, s.gear);
            break;
        case Headgear::Hood:
            b.Ball({0, 1.66f, -0.02f}, {0.29f, 0.33f, 0.31f}, s.gear);
            b.Box({0, 1.56f, 0.09f}, {0.19f, 0.08f, 0.06f}, s.vest);  // the face mask
            break;
    }
}

// Neighbouring pieces overlap a little so that no gap shows: the boots end at y 0.14 while the
// legs start at 0.13, and the belt bridges legs and torso.
Mesh BuildSoldier(const SoldierLook& s) {
    Body b;
    // Legs and boots.
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.1f, 0.07f, 0.03f}, {0.13f, 0.14f, 0.28f}, kBoots);
        b.Box({side * 0.1f, 0.5f, 0}, {0.15f, 0.74f, 0.17f}, s.uniform);
        b.Box({side * 0.1f, 0.52f, 0.09f}, {0.16f, 0.1f, 0.04f}, s.gear);    // knee pads
        b.Box({side * 0.17f, 0.68f, 0.02f}, {0.04f, 0.14f, 0.12f}, s.gear);  // thigh pouches
    }
    b.Box({0, 0.91f, 0}, {0.36f, 0.1f, 0.2f}, s.gear);  // the belt
    // Torso, vest and pack.
    b.Box({0, 1.18f, 0}, {0.4f, 0.5f, 0.22f}, s.uniform);
    // Slightly wider and deeper than the torso, so its sides, front and back stand proud instead
    // of sharing a plane and flickering.
    b.Box({0, 1.17f, 0.01f}, {0.43f, 0.38f, 0.26f}, s.vest);
    for (float x : {-0.12f, 0.0f, 0.12f}) b.Box({x, 1.08f, 0.14f}, {0.09f, 0.12f, 0.04f}, s.gear);
    b.Box({0, 1.2f, -0.18f}, {0.32f, 0.38f, 0.14f}, s.gear);
    // Arms bent forward to hold the rifle.
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.26f, 1.25f, 0.02f}, {0.12f, 0.32f, 0.13f}, s.uniform);
        b.Box({side * 0.24f, 1.08f, 0.16f}, {0.11f, 0.11f, 0.3f}, s.uniform);
        b.Box({side * 0.2f, 1.06f, 0.33f}, {0.09f, 0.09f, 0.09f}, s.gear);  // gloves
    }
    // The rifle across the chest.
    b.Box({0.02f, 1.05f, 0.42f}, {0.07f, 0.1f, 0.5f}, kMetal);
    // The barrel starts at z 0.63, inside the rifle's body, which ends at 0.67.
    b.Box({0.02f, 1.04f, 0.78f}, {0.035f, 0.035f, 0.3f}, kMetal);
    // The magazine, tilted so that its lower end swings back towards the soldier.
    b.Box({0.02f, 0.95f, 0.42f}, {0.05f, 0.14f, 0.07f}, kMetal, 10);
    // Neck, head, face.
    b.Box({0, 1.46f, 0}, {0.12f, 0.1f, 0.12f}, s.skin);
    b.Ball({0, 1.58f, 0.01f}, {0.22f, 0.26f, 0.24f}, s.skin);
    if (s.eyes.a > 0) b.Box({0, 1.6f, 0.11f}, {0.2f, 0.05f, 0.04f}, s.eyes);
    AddHeadgear(b, s);
    return b.Finish();
}

// The bust of the portrait: shoulders, vest, head and headgear as flat shapes.
void PaintBust(Painter& p, const SoldierLook& s) {
    // Pixel coordinates with y running down the card; shapes are placed about the centre line
    // `cx`, 180 on a card 360 wide.
    const float W = static_cast<float>(kPortraitWidth), cx = W / 2;
    p.FillRoundedRect(cx - 130, 250, 260, 200, 50, s.uniform);
    p.FillRoundedRect(cx - 95, 262, 190, 190, 24, s.vest);
    for (float x : {-60.0f, 0.0f, 60.0f}) p.FillRoundedRect(cx + x - 22, 300, 44, 50, 8, s.gear);
    p.FillRect(cx - 22, 210, 44, 50, s.skin);
    p.FillCircle(cx, 175, 62, s.skin);
    if (s.eyes.a > 0) p.FillRoundedRect(cx - 52, 160, 104, 22, 10, s.eyes);
    // Painted after the head so that it covers the skin. There is no default case: a new Headgear
    // value draws nothing here or in AddHeadgear until both get a case.
    switch (s.headgear) {
        case Headgear::Helmet:
            p.FillPolygon({{cx - 70, 150},
                           {cx - 60, 112},
                           {cx - 30, 94},
                           {cx + 30, 94},
                           {cx + 60, 112},
                           {cx + 70, 150}},
                          s.gear);
            p.FillRect(cx - 74, 140, 148, 14, s.gear);
            break;
        case Headgear::BoonieHat:
            p.FillRoundedRect(cx - 100, 128, 200, 20, 10, s.gear);
            p.FillRoundedRect(cx - 52, 92, 104, 46, 16, s.gear);
            break;
        case Headgear::Hood:
            // A ring rather than a filled disc, which leaves the face and goggles painted before
            // it in view.
            p.StrokeCircle(cx, 175, 70, 22, s.gear);
            p.FillRoundedRect(cx - 50, 195, 100, 38, 14, s.vest);
            break;
    }
}

Painter PaintPortrait(const SoldierLook& s) {
    const float W = static_cast<float>(kPortraitWidth), H = static_cast<float>(kPortraitHeight);
    Painter p(kPortraitWidth, kPortraitHeight);
    p.FillRoundedRect(0, 0, W, H, 26, Colors().panel);
    p.VerticalGradient(12, 12, W - 24, H * 0.72f, Color(0.34f, 0.40f, 0.46f), Color(0.16f, 0.18f, 0.21f));
    PaintBust(p, s);
    // Lays a plain strip over the lower bust, from y 334 to 428, as the ground for the lettering;
    // it must come after the bust and before the words.
    p.FillRect(12, H * 0.76f, W - 24, H * 0.24f - 12, Colors().panel);
    const float nameHeight = 40;
    PaintLettering(p, s.name, (W - LetteringWidth(s.name, nameHeight)) / 2, H * 0.78f, nameHeight, 6,
                   Colors().accent);
    // A long role ("WOODLAND RIFLEMAN") is lettered smaller so it keeps clear of the card's edges.
    const float roleHeight = std::min(22.0f, 22.0f * (W - 72) / std::max(1.0f, LetteringWidth(s.role, 22)));
    // If the role measured 360 pixels at height 22, the 288 allowed would give a height of 17.6,
    // and half the difference, 2.2, moves it down to stay centred on its line. The floor of 1 on
    // the width keeps an empty role from dividing by zero.
    PaintLettering(p, s.role, (W - LetteringWidth(s.role, roleHeight)) / 2, H * 0.9f + (22 - roleHeight) / 2,
                   roleHeight, 3.5f, Colors().textDim);
    p.StrokeRoundedRect(1, 1, W - 2, H - 2, 25, 3, Colors().panelEdge);
    return p;
}

}  // namespace

// The reference stays good until static objects are destroyed at exit. A row's place in the table
// is its soldier number, so reordering rows changes which soldier a number means.
const std::vector<SoldierLook>& SoldierLooks() {
    static const std::vector<SoldierLook> looks{
        {.name = "HAWK",
         .role = "WOODLAND RIFLEMAN",
         .uniform = {0.30f, 0.37f, 0.22f},
         .vest = {0.19f, 0.24f, 0.14f},
         .gear = {0.36f, 0.40f, 0.26f},
         .skin = {0.86f, 0.67f, 0.52f},
         .eyes = {0, 0, 0, 0},
         .headgear = Headgear::Helmet},
        {.name = "VIPER",
         .role = "DESERT SCOUT",
         .uniform = {0.74f, 0.63f, 0.45f},
         .vest = {0.47f, 0.35f, 0.22f},
         .gear = {0.62f, 0.52f, 0.36f},
         .skin = {0.52f, 0.36f, 0.25f},
         .eyes = {0.06f, 0.06f, 0.07f, 1},
         .headgear = Headgear::BoonieHat},
        {.name = "FROST",
         .role = "ARCTIC RANGER",
         .uniform = {0.86f, 0.88f, 0.90f},
         .vest = {0.40f, 0.45f, 0.50f},
         .gear = {0.95f, 0.96f, 0.97f},
         .skin = {0.93f, 0.78f, 0.66f},
         .eyes = {0.95f, 0.55f, 0.12f, 1},
         .headgear = Headgear::Hood},
    };
    return looks;
}

void AddSoldierModel(engine::GameObject& g, const SoldierLook& look) {
    Mesh mesh = BuildSoldier(look);
    mesh.name = std::string("soldier/") + look.name;
    g.AddComponent<engine::MeshFilter>()->mesh = engine::ShareMesh(std::move(mesh));
    // The material gets no tint, since the colours are already in the mesh.
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(look.name));
}

// Nothing is painted here, only when the job's function is called. The job's name is built from
// the soldier's name, so names must differ between rows.
PictureJob SoldierPortraitJob(const SoldierLook& look) {
    // The job holds its own copy of the look (colours and its letters' literals): a
    // portrait still being painted at exit must not read the rows, which may be gone by
    // then (they are made after the picture warmer when the warmer came first).
    return {std::string("classic-menu/soldier/") + look.name,
            [look] { return PaintPortrait(look).Texture(); }};
}

}  // namespace scenes

// Gun models from recipes. Every part is placed relative to the receiver,
// whose centre is the origin until the finished mesh is centred on its box.
#include "scenes/gun_models.h"

#include <map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector3;

// Rod and Post both use this side count, so raising it adds triangles to every barrel, scope and
// bipod leg at once.
constexpr int kSegments = 12;

// Collects the placed parts; keeps the meshes alive until the merge.
class Parts {
  public:
    // The tilt turns the box about its own centre, so `centre` holds whatever the angle. Only Z is
    // turned: a box leans fore and aft, not sideways.
    void Box(Vector3 centre, Vector3 size, Color color, float tiltDegrees = 0) {
        Add(MeshBuilder::Box(size), Place(centre, tiltDegrees), color);
    }
    /// A cylinder lying along X.
    void Rod(Vector3 centre, float radius, float length, Color color) {
        // Cylinders stand along +Y; a quarter turn about Z lays them along +X.
        Matrix4x4 lay = glm::rotate(Matrix4x4(1.0f), glm::radians(-90.0f), Vector3{0, 0, 1});
        Add(MeshBuilder::Cylinder(radius, length, kSegments), glm::translate(Matrix4x4(1.0f), centre) * lay,
            color);
    }
    /// A cylinder standing along Y, tilted forward about Z and outward about X.
    void Post(Vector3 centre, float radius, float length, Color color, float tiltZ = 0, float tiltX = 0) {
        // Matrices apply right to left: the cylinder tilts about X, then about Z, and is moved
        // last. With the translation on the right instead, the tilts would swing the part around
        // the receiver's centre.
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), centre);
        m = glm::rotate(m, glm::radians(tiltZ), Vector3{0, 0, 1});
        m = glm::rotate(m, glm::radians(tiltX), Vector3{1, 0, 0});
        Add(MeshBuilder::Cylinder(radius, length, kSegments), m, color);
    }

    Mesh Finish() const {
        std::vector<engine::MeshPart> parts;
        parts.reserve(pieces_.size());
        // Each MeshPart points at a mesh inside `pieces_`, so that vector must not grow or go away
        // before Merge returns.
        for (const Piece& p : pieces_) parts.push_back({&p.mesh, p.place, p.color});
        Mesh merged = MeshBuilder::Flatten(MeshBuilder::Merge(parts));
        merged.RecalculateBounds();
        // Known only once the parts are merged. The default recipe runs from x = -0.53 at the butt
        // pad to 0.76 at the muzzle, so its vertices move back by 0.115.
        const Vector3 centre = merged.bounds.center;
        for (Vector3& v : merged.positions) v -= centre;
        merged.MarkModified();
        return merged;
    }

  private:
    struct Piece {
        Mesh mesh;
        Matrix4x4 place;
        Color color;
    };
    static Matrix4x4 Place(Vector3 centre, float tiltDegrees) {
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), centre);
        // A positive tilt swings the part's lower end towards the muzzle.
        return tiltDegrees == 0 ? m : glm::rotate(m, glm::radians(tiltDegrees), Vector3{0, 0, 1});
    }
    void Add(Mesh mesh, Matrix4x4 place, Color color) { pieces_.push_back({std::move(mesh), place, color}); }

    std::vector<Piece> pieces_;
};

// Offsets run backwards from the receiver's rear face at -R/2, and each y is lowered by `drop`, so
// a stock keeps its shape when the drop changes.
void AddStock(Parts& p, const GunModelRecipe& m) {
    const float R = m.receiverLength, H = m.receiverHeight, W = m.receiverWidth;
    const float L = m.stockLength, drop = m.stockDrop;
    const float back = -R / 2;
    switch (m.stock) {
        case StockStyle::None:
            break;
        case StockStyle::Solid:
            p.Box({back - L / 2, -drop - H * 0.15f, 0}, {L, H * 1.35f, W * 0.9f}, m.accent);
            // The cheek piece starts at 0.47 H above the dropped line while the main block ends at
            // 0.525 H, so the two overlap and no gap shows at any receiver height.
            p.Box({back - L * 0.55f, -drop + H * 0.62f, 0}, {L * 0.5f, H * 0.3f, W * 0.8f}, m.accent);
            p.Box({back - L - 0.01f, -drop - H * 0.15f, 0}, {0.02f, H * 1.5f, W}, m.metal);
            break;
        case StockStyle::Skeleton:
            p.Box({back - L / 2, H * 0.2f - drop, 0}, {L, H * 0.3f, W * 0.6f}, m.body);
            p.Box({back - L * 0.55f, -H * 0.9f - drop, 0}, {L * 0.9f, H * 0.3f, W * 0.6f}, m.body, 6);
            p.Box({back - L, -H * 0.35f - drop, 0}, {0.04f, H * 1.7f, W * 0.9f}, m.accent);
            break;
        case StockStyle::Thumbhole:
            // The lower block's top meets this one's underside at -0.225 H. It starts 0.36 L
            // behind the receiver, which leaves the thumb opening: 0.108 m for a stock of 0.30 m.
            p.Box({back - L / 2, H * 0.05f - drop, 0}, {L, H * 0.55f, W * 0.9f}, m.accent);
            p.Box({back - L * 0.68f, -H * 0.7f - drop, 0}, {L * 0.64f, H * 0.95f, W * 0.9f}, m.accent);
            p.Box({back - L - 0.012f, -H * 0.3f - drop, 0}, {0.024f, H * 1.6f, W}, m.metal);
            break;
        case StockStyle::Folding:
            p.Rod({back - L / 2, H * 0.2f - drop, W * 0.3f}, 0.006f, L, m.metal);
            p.Rod({back - L / 2, H * 0.2f - drop, -W * 0.3f}, 0.006f, L, m.metal);
            p.Box({back - L, -H * 0.2f - drop, 0}, {0.03f, H * 1.3f, W * 0.9f}, m.metal);
            p.Box({back - L * 0.7f, H * 0.35f - drop, 0}, {L * 0.3f, H * 0.25f, W * 0.7f}, m.accent);
            break;
    }
}

void AddMagazine(Parts& p, const GunModelRecipe& m) {
    const float R = m.receiverLength, H = m.receiverHeight, W = m.receiverWidth, D = m.magazineDepth;
    switch (m.magazine) {
        case MagazineStyle::None:
            break;
        case MagazineStyle::Box:
            p.Box({R * 0.12f, -H / 2 - D / 2, 0}, {0.06f, D, W * 0.8f}, m.metal);
            break;
        case MagazineStyle::Curved:
            // Two straight boxes stand in for the curve: the lower one is set forward and tilted
            // more, 26 degrees against 8. Their lengths overlap by 0.06 D to cover the joint.
            p.Box({R * 0.12f, -H / 2 - D * 0.27f, 0}, {0.065f, D * 0.56f, W * 0.8f}, m.metal, 8);
            p.Box({R * 0.12f + D * 0.14f, -H / 2 - D * 0.74f, 0}, {0.065f, D * 0.5f, W * 0.8f}, m.metal, 26);
            break;
        case MagazineStyle::Tube: {
            const float length = m.handguardLength + m.barrelLength * 0.7f;
            p.Rod({R / 2 + length / 2, -H * 0.28f, 0}, m.barrelRadius * 1.3f, length, m.metal);
            break;
        }
    }
}

void AddSights(Parts& p, const GunModelRecipe& m, float muzzleX) {
    const float R = m.receiverLength, H = m.receiverHeight, W = m.receiverWidth;
    if (m.scopeLength > 0) {
        const float sl = m.scopeLength, sr = m.scopeRadius;
        // The tube's underside hangs 0.028 above the receiver, exactly the height of the two
        // mounts below. Changing one number without the other leaves the scope floating or sunk.
        const float x = R * 0.05f, y = H / 2 + sr + 0.028f;
        p.Rod({x, y, 0}, sr, sl, m.metal);
        p.Rod({x + sl / 2 - sl * 0.11f, y, 0}, sr * 1.45f, sl * 0.22f, m.metal);
        p.Rod({x - sl / 2 + sl * 0.08f, y, 0}, sr * 1.25f, sl * 0.16f, m.metal);
        p.Post({x, y + sr, 0}, sr * 0.45f, sr * 1.1f, m.body);
        for (float side : {-1.0f, 1.0f})
            p.Box({x + side * sl * 0.25f, H / 2 + 0.014f, 0}, {0.025f, 0.028f, W * 0.7f}, m.body);
        // A scope replaces the iron sights, and the carry handle too: `carryHandle` has no effect
        // on a scoped gun.
        return;
    }
    // The front sight stands on the slide or on top of the barrel. H * 0.1f repeats barrelY of
    // BuildGunMesh, so the two must change together.
    const float top = m.slide ? H / 2 : H * 0.1f + m.barrelRadius;
    p.Box({muzzleX - 0.03f, top + 0.012f, 0}, {0.008f, 0.024f, 0.008f}, m.metal);
    p.Box({m.slide ? -R * 0.42f : R * 0.35f, H / 2 + 0.008f, 0}, {0.016f, 0.016f, W * 0.6f}, m.metal);
    if (m.carryHandle) {
        p.Box({R * 0.05f, H / 2 + 0.045f, 0}, {R * 0.55f, 0.02f, W * 0.5f}, m.body);
        for (float side : {-1.0f, 1.0f})
            p.Box({R * 0.05f + side * R * 0.25f, H / 2 + 0.022f, 0}, {0.02f, 0.045f, W * 0.5f}, m.body);
    }
}

}  // namespace

Mesh BuildGunMesh(const GunModelRecipe& m) {
    Parts p;
    const float R = m.receiverLength, H = m.receiverHeight, W = m.receiverWidth;
    const float barrelY = m.slide ? 0.0f : H * 0.1f;

    // Receiver (or a pistol's slide over its frame).
    p.Box({0, 0, 0}, {R, H, W}, m.body);
    if (m.slide) {
        // The frame fills -0.5 H to -1.1 H: it touches the slide above and ends at the
        // `frameBottom` from which the grip and trigger guard hang.
        p.Box({-R * 0.03f, -H * 0.8f, 0}, {R * 0.9f, H * 0.6f, W * 0.95f}, m.metal);
        p.Box({-R / 2 + 0.006f, H * 0.55f, 0}, {0.014f, 0.02f, W * 0.4f}, m.metal);  // hammer
    }

    // Handguard, barrel and what sits at the muzzle.
    const float HL = m.handguardLength;
    if (HL > 0) p.Box({R / 2 + HL / 2, -H * 0.05f, 0}, {HL, H * 0.75f, W * 1.05f}, m.accent);
    // The brake, suppressor and front sight are placed from this point; with the default recipe it
    // is 0.21 + 0.55 = 0.76.
    const float muzzleX = R / 2 + m.barrelLength;
    p.Rod({R / 2 + m.barrelLength / 2, barrelY, 0}, m.barrelRadius, m.barrelLength, m.metal);
    if (m.muzzleBrake)
        p.Box({muzzleX + 0.025f, barrelY, 0}, {0.06f, m.barrelRadius * 3.2f, m.barrelRadius * 3.2f}, m.metal);
    if (m.suppressor) p.Rod({muzzleX + 0.1f, barrelY, 0}, m.barrelRadius * 2.4f, 0.2f, m.metal);

    // Grip and trigger guard under the receiver.
    const float frameBottom = m.slide ? -H * 1.1f : -H / 2;
    const Color gripColor = m.slide ? m.accent : m.metal;
    const float gripLength = m.slide ? 0.11f : 0.1f;
    // The extra 0.01 pushes the grip's top into the frame, which hides the wedge that the tilt
    // would open. The angle is negated so that the lower end leans back towards the stock.
    p.Box({-R * (m.slide ? 0.3f : 0.22f), frameBottom - gripLength / 2 + 0.01f, 0},
          {0.045f, gripLength, W * 0.88f}, gripColor, -m.gripAngle);
    const float guardX = m.slide ? R * 0.02f : -R * 0.05f;
    p.Box({guardX, frameBottom - 0.035f, 0}, {0.05f, 0.008f, W * 0.5f}, m.metal);
    p.Box({guardX + 0.025f, frameBottom - 0.018f, 0}, {0.008f, 0.035f, W * 0.5f}, m.metal);

    AddMagazine(p, m);
    AddStock(p, m);
    AddSights(p, m, muzzleX);

    if (m.bipod) {
        // The bipod hangs near the front of the handguard, or 30 per cent along a bare barrel: x =
        // 0.414 with the default handguard, 0.375 without one.
        const float x = HL > 0 ? R / 2 + HL * 0.85f : R / 2 + m.barrelLength * 0.3f;
        const float legLength = 0.22f;
        p.Box({x, -H * 0.45f, 0}, {0.03f, 0.02f, W * 0.9f}, m.metal);
        for (float side : {-1.0f, 1.0f})
            p.Post({x + 0.035f, -H * 0.45f - legLength * 0.45f, side * W * 0.45f}, 0.006f, legLength, m.metal,
                   20, side * 10);
    }
    return p.Finish();
}

void AddGunModel(engine::GameObject& g, const GunDef& gun) {
    // Models are made once per gun and shared, as the level scenes may build the same gun often.
    static std::map<std::pair<int, int>, engine::MeshHandle> cache;
    // The key is the gun's identity, not its recipe. A GunDef made by hand with a used category
    // and number gets the mesh built first, even if its recipe differs.
    auto key = std::make_pair(static_cast<int>(gun.category), gun.number);
    auto it = cache.find(key);
    if (it == cache.end()) {
        Mesh mesh = BuildGunMesh(gun.model);
        mesh.name = gun.Name();
        // The static map keeps its handle for the rest of the run, so a gun's mesh is built once
        // and outlives the scene that first asked for it.
        it = cache.emplace(key, engine::ShareMesh(std::move(mesh))).first;
    }
    g.AddComponent<engine::MeshFilter>()->mesh = it->second;
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(gun.Name()));
}

}  // namespace scenes

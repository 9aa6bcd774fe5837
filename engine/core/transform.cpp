// World poses from the parent chain, and the hierarchy operations.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// Works out world poses by walking the parent chain on each call, with nothing cached, and turns
// world values given to the setters back into local ones. Changes to the local pose or parent take
// a new stamp from the shared changeCount_, which ChangedSince compares up the chain. SetParent
// moves a transform between sibling lists, which are a parent's children_ or a scene's roots_, and
// keeps the scene pointers and active state in step with the new place.
Transform::~Transform() = default;

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    // The shared counter goes up first, so the stamp is greater than any count read before this
    // change, as ChangedSince expects.
    changeStamp_ = ++changeCount_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // Takes the parent's turn off the wanted world rotation: 120 degrees under a parent turned 90
    // about the same axis stores 30. Normalizing keeps rounding errors from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    changeStamp_ = ++changeCount_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies axis by axis: a parent of (2, 2, 2) and a local (1, 3, 1) give (2, 6, 2).
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetForward(const Vector3& direction) {
    if (math::Normalized(direction) == math::kZero) return;
    SetRotation(math::LookRotation(direction, math::kUp));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation, the same order as TransformPoint. With
    // scale 2 and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Needs a non-zero scale along the whole chain, since a flattened matrix has no inverse.
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// An axis with zero scale gives 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
static Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto d = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// Undoes TransformPoint in reverse, from the outermost ancestor inwards. With position 5 and scale
// 2 on an axis, world 7 becomes (7 - 5) / 2 = 1.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

// Leaves out the positions, so it suits offsets and not points.
Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * v, localScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // The delta is turned but never scaled, so it is a distance in world units. Under an unrotated
    // parent of scale 2, moving by 3 changes the local position by 1.5.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's.
        localRotation_ = glm::normalize(localRotation_ * q);
        changeStamp_ = ++changeCount_;
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        changeStamp_ = ++changeCount_;
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same angle. Half a turn about
    // up around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // A target at this very position gives no direction, so the rotation is left alone.
    if (math::Normalized(d) == math::kZero) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The list that holds this transform, chosen by the current parent_; null for a root object
// without a scene.
std::vector<Transform*>* Transform::SiblingList() const {
    if (parent_) return &parent_->children_;
    Scene* s = gameObject().scene();
    return s ? &s->roots_ : nullptr;
}

// Ancestors are checked because moving a parent does not stamp its children. With count 5, a child
// stamped 3 under a parent stamped 8 has changed.
bool Transform::ChangedSince(uint64_t count) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changeStamp_ > count) return true;
    return false;
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("ENGINE: cannot put '{}' under '{}': that is inside its own subtree", name(),
                   newParent->name());
        return;
    }
    GameObject& obj = gameObject();
    const bool wasActive = obj.activeInHierarchy();
    // World values are read before the links change, as they depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Must come before parent_ is assigned, because SiblingList follows parent_ to find the old
    // list.
    if (auto* list = SiblingList()) list->erase(std::remove(list->begin(), list->end(), this), list->end());
    parent_ = newParent;
    changeStamp_ = ++changeCount_;
    // Without a new parent the object stays in its scene and becomes one of its roots.
    Scene* targetScene = newParent ? newParent->gameObject().scene() : obj.scene();
    if (newParent) {
        newParent->children_.push_back(this);
    } else if (targetScene) {
        targetScene->roots_.push_back(this);
    }
    if (targetScene != obj.scene()) {
        // Each object stores its own scene pointer, so the whole subtree has to be updated.
        Scene::VisitTree(this, [&](GameObject& g) { g.scene_ = targetScene; });
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : math::kOne;
        // A world scale of 2 under a parent of scale 4 becomes 0.5. With rotated, unevenly scaled
        // parents this is approximate, as lossyScale ignores skew.
        localScale_ = SafeDivide(worldScale, parentScale);
    }

    // Compared last, once links, scene and pose are settled, so the engine is told only of a real
    // flip in the active state. Objects with pendingWake_ set are passed over.
    const bool nowActive = obj.activeInHierarchy();
    if (Engine::Exists() && !obj.pendingWake_) {
        if (!wasActive && nowActive) Engine::Get().Activate(obj);
        if (wasActive && !nowActive) Engine::Get().Deactivate(obj);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("ENGINE: '{}' has no child {} (it has {})", name(), index, childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Descends one name at a time and takes the first matching sibling, without trying later siblings
// of the same name if the rest of the path fails. An empty path gives null, and "Turret/" finds
// the same child as "Turret".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// Also returns 0 when there is no sibling list, so 0 alone does not prove that the object is
// first.
int Transform::GetSiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    // Removed before the index is clamped, so the index is the final position: in A, B, C, moving
    // A to 1 leaves B, C and then gives B, A, C.
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto* list = SiblingList();
    // The size is one past the last position; SetSiblingIndex clamps it after the removal, so 3
    // becomes 2 in a list of three.
    if (list) SetSiblingIndex(static_cast<int>(list->size()));
}

void Transform::DetachChildren() {
    // Works on a copy because each SetParent erases the child from children_.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine

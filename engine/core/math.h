// The vector and rotation types of the game world (glm underneath), the ray
// that aiming, screen taps and ray casts share, and the few helpers the game
// uses on them. The world is left-handed like a classic game editor's: +X
// right, +Y up, +Z forward; angles in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kBack{0, 0, -1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kDown{0, -1, 0};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kLeft{-1, 0, 0};
inline const Vector3 kZero{0, 0, 0};
inline const Vector3 kOne{1, 1, 1};
inline const Quaternion kIdentity{1, 0, 0, 0};

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
/// The matrix that places a model part: scaled, then turned by Euler angles in
/// degrees, then moved to `position` (what a transform's local matrix does).
Matrix4x4 Placed(const Vector3& position, const Vector3& eulerDegrees = kZero, const Vector3& scale = kOne);
/// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into `q`.
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of `degrees` about `axis` (normalised here).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
/// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Angle in degrees between two directions (0 when either is zero).
float Angle(const Vector3& a, const Vector3& b);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

// Inline: pixel loops (the painted pictures) call these millions of times.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
/// The ease in and out at both ends (3t² − 2t³) of `t` held to [0, 1]: a door on its
/// closer, a limb that lunges and comes back, a ground that blends from one height into another.
inline float SmoothStep01(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
/// The unit vector of `v`, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);

}  // namespace math

/// A half-line from an origin along a unit direction: what a tap on the screen
/// becomes (Camera::ScreenPointToRay), and what aiming and ray casts take.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length (a zero direction stays zero)

    constexpr Ray() = default;
    /// `dir` is normalised here.
    Ray(const Vector3& o, const Vector3& dir) : origin(o), direction(math::Normalized(dir)) {}
    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

// Rotation and interpolation helpers of the game world.
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

// Builds, reads back and blends rotations, taking angles in degrees and using radians only inside.
// Euler chains three AngleAxis turns and EulerAngles undoes exactly that order, so the two must
// change together. RotateTowards measures the gap with Angle and hands Slerp a fraction of it.
// Normalized answers kZero for vectors too short to have a direction, which AngleAxis and
// LookRotation test for and turn into the identity.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == kZero) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Euler(const Vector3& d) {
    // Z first, then X, then Y: yaw is applied last so that pitch stays about the local X axis.
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Matrix4x4 Placed(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
    const Matrix4x4 identity(1.0f);
    return glm::translate(identity, position) * glm::mat4_cast(Euler(eulerDegrees)) *
           glm::scale(identity, scale);
}

static float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and the next line lifts it to 330.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 rounds to exactly 360, which must become 0 to stay inside
    // [0, 360).
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of Ry * Rx * Rz; its element (row 1, column 2) is -sin(x).
    Matrix4x4 m = glm::mat4_cast(q);
    // glm is column-major: m[col][row].
    float m12 = m[2][1];
    float sx = -m12;
    // Rounding can push the element just past 1, where asin would give NaN.
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Both atan2 calls take arguments scaled by cos(x), which vanish near straight up or down;
    // 0.9999 is a pitch of about 89.2 degrees.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == kZero) return kIdentity;
    Vector3 r = glm::cross(up, f);
    // Parallel vectors, or a zero `up`, give a cross product too short to normalise.
    if (glm::dot(r, r) < 1e-10f) {
        // Up and forward are parallel: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle: a quarter turn gives 0.707, acos 45, doubled 90.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-8f || lb < 1e-8f) return 0;
    float c = Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-5f) return to;
    // A limit of 30 degrees on a gap of 120 gives t = 0.25; the early return above keeps a zero
    // gap out of the division.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target once it is within reach keeps a step from overshooting and swinging
    // back and forth.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-8f) return target;
    return current + d / len * maxDelta;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
    // line makes -20.
    float d = Wrap360(target - current);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-8f ? v / len : kZero;
}

}  // namespace engine::math

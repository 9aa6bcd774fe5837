// The angle arithmetic of the gun sway, in degrees: the wrapped difference,
// the bounded turn towards a target and the critically damped smoothing that
// lets the weapon lag a little behind the view.
#pragma once

struct SwayAngles {
    /// b − a wrapped into −180 … 180 ((b − a) mod 360 in 0 … 360, less 360 above 180).
    static float Difference(float a, float b);
    /// `a` turned towards `b` along the shorter way by at most `maxStep` degrees.
    static float MoveTowards(float a, float b, float maxStep);
    /// `a` smoothed towards `b` with `velocity` (kept between calls) over `smoothTime`
    /// seconds and a frame of `dt`; never past the target.
    static float SmoothDamp(float a, float b, float& velocity, float smoothTime, float dt);
};

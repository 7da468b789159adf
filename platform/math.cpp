#include "platform/math.h"

#include <initializer_list>
#include <numbers>

namespace gv {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    // fmod can give exactly 360 after the addition for tiny negatives.
    return r >= 360.f ? 0.f : r;
}
}  // namespace

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

bool approximately(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    float len = axis.length();
    if (len == 0) return {};
    axis = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v)
    Vec3 u{q.x, q.y, q.z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.f;
    return v + t * q.w + cross(u, t);
}

Quat Quat::fromEuler(Vec3 e) {
    // Rotations about z, then x, then y (the order the scene's angles are read in).
    Quat qz = angleAxis(e.z, {0, 0, 1});
    Quat qx = angleAxis(e.x, {1, 0, 0});
    Quat qy = angleAxis(e.y, {0, 1, 0});
    Quat q = qy * qx * qz;
    // Whole turns about one axis come out exact, so that "a half turn about y" reads y == 1.
    auto snap = [](float& c) {
        for (float exact : {-1.f, 0.f, 1.f})
            if (std::fabs(c - exact) < 1e-6f) c = exact;
    };
    snap(q.x);
    snap(q.y);
    snap(q.z);
    snap(q.w);
    return q;
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler (y * x * z). Most objects are not turned at all, and the formulas below
    // give exactly zero for them, so they skip the trigonometry.
    if (x == 0 && y == 0 && z == 0) return {0, 0, 0};
    float sinX = 2.f * (w * x - y * z);
    float ex;
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.f, sinX);
        float ey = std::atan2(2.f * (w * y - x * z), 1.f - 2.f * (y * y + z * z)) * kRadToDeg;
        return {wrap360(ex), wrap360(ey), 0.f};
    }
    ex = std::asin(sinX) * kRadToDeg;
    float ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kRadToDeg;
    float ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kRadToDeg;
    auto clean = [](float a) {
        a = wrap360(a);
        float r = std::round(a);
        return std::fabs(a - r) < 1e-3f ? wrap360(r) : a;
    };
    return {clean(ex), clean(ey), clean(ez)};
}

}  // namespace gv

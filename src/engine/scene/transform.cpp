/*
 * Computes the matrices between an object's local space and the world, and caches them. Setters
 * store a local value and call Invalidate, which marks the object and its descendants dirty; the
 * Recompute methods later rebuild a matrix and clear its flag. The world matrix is built from the
 * parent's, so a chain is resolved from the root down. Rotation and LossyScale are not cached and
 * climb the parents on each call.
 */
#include "platform/scene.h"

namespace engine {

// A point is scaled, then rotated, then moved. The quaternion is not normalized here, so it must
// have unit length.
Affine3 Affine3::FromTRS(Vec3 tr, Quaternion q, Vec3 s) {
    // Rotation matrix of a unit quaternion, with the scale applied to its columns.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine3 a;
    // A quarter turn about z has z = w = 0.7071, so this entry is 0 and m[1][0] is s.x: local x
    // ends up along y.
    a.m[0][0] = (1.f - 2.f * (yy + zz)) * s.x;
    a.m[0][1] = 2.f * (xy - wz) * s.y;
    a.m[0][2] = 2.f * (xz + wy) * s.z;
    a.m[1][0] = 2.f * (xy + wz) * s.x;
    a.m[1][1] = (1.f - 2.f * (xx + zz)) * s.y;
    a.m[1][2] = 2.f * (yz - wx) * s.z;
    a.m[2][0] = 2.f * (xz - wy) * s.x;
    a.m[2][1] = 2.f * (yz + wx) * s.y;
    a.m[2][2] = (1.f - 2.f * (xx + yy)) * s.z;
    a.t = tr;
    return a;
}

// The product applies o first and this second, hence parent * local in RecomputeWorld.
Affine3 Affine3::operator*(const Affine3& o) const {
    Affine3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    }
    r.t = Apply(o.t);
    return r;
}

Affine3 Affine3::Inverse() const {
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // inverse.
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    Affine3 r;
    // A zero scale on one axis clears a column and makes det 0; returning here avoids the
    // division.
    if (det == 0.f) {
        r.m[0][0] = r.m[1][1] = r.m[2][2] = 0.f;
        return r;
    }
    const float inv = 1.f / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    // Undoes the translation in the inverted space: scale 2 and offset 6 invert to 0.5 and -3, so
    // 10 maps back to 2.
    r.t = Vec3{} - Vec3{r.m[0][0] * t.x + r.m[0][1] * t.y + r.m[0][2] * t.z,
                        r.m[1][0] * t.x + r.m[1][1] * t.y + r.m[1][2] * t.z,
                        r.m[2][0] * t.x + r.m[2][1] * t.y + r.m[2][2] * t.z};
    return r;
}

namespace {
// The combined rotation applies b first, then a, so the parent's goes on the left.
Quaternion Multiply(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
}  // namespace

SceneObject* Transform::Parent() const {
    return owner_->Parent();
}

void Transform::Invalidate() {
    // A dirty transform has dirty descendants already (a clean child implies clean ancestors), so the
    // walk stops there.
    if (worldDirty_) return;
    worldDirty_ = true;
    inverseDirty_ = true;
    // Counts changes from clean to dirty, so two setters in a row without a recompute between them
    // raise it once.
    ++version_;
    for (const auto& child : owner_->Children()) child->transform().Invalidate();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

void Transform::RecomputeWorld() const {
    const Affine3 local = Affine3::FromTRS(localPosition_, localRotation_, localScale_);
    SceneObject* parent = owner_->Parent();
    // Asking the parent for its matrix first keeps the rule that Invalidate relies on: a clean
    // child has clean ancestors.
    localToWorld_ = parent ? parent->transform().LocalToWorld() * local : local;
    worldDirty_ = false;
}

void Transform::RecomputeInverse() const {
    worldToLocal_ = LocalToWorld().Inverse();
    inverseDirty_ = false;
}

void Transform::SetPosition(Vec3 world) {
    SceneObject* parent = owner_->Parent();
    // The local position is measured in the parent's space: under an unrotated, unscaled parent at
    // x = 10, world x = 12 is stored as 2.
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    SceneObject* parent = owner_->Parent();
    return parent ? Multiply(parent->transform().Rotation(), localRotation_) : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation: under a parent scaled (2, 1, 1), an
// unscaled child turned 90 degrees about z still reports (2, 1, 1), though its y axis is the
// stretched one.
Vec3 Transform::LossyScale() const {
    SceneObject* parent = owner_->Parent();
    if (!parent) return localScale_;
    const Vec3 p = parent->transform().LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace engine

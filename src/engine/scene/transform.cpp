#include "platform/scene.h"

namespace engine {
namespace {

Vec3 Rotate(Quaternion q, Vec3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part of q.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t{2.f * (u.y * v.z - u.z * v.y), 2.f * (u.z * v.x - u.x * v.z), 2.f * (u.x * v.y - u.y * v.x)};
    return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
            v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
}

Quaternion Conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

Quaternion Multiply(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float SafeInverse(float s) { return s == 0.f ? 0.f : 1.f / s; }

}  // namespace

SceneObject* Transform::Parent() const { return owner_->Parent(); }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    const Vec3 p = Rotate(localRotation, scaled) + localPosition;
    SceneObject* parent = owner_->Parent();
    return parent ? parent->transform().TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    SceneObject* parent = owner_->Parent();
    const Vec3 inParent = parent ? parent->transform().InverseTransformPoint(world) : world;
    const Vec3 r = Rotate(Conjugate(localRotation), inParent - localPosition);
    return {r.x * SafeInverse(localScale.x), r.y * SafeInverse(localScale.y), r.z * SafeInverse(localScale.z)};
}

Vec3 Transform::Position() const {
    SceneObject* parent = owner_->Parent();
    return parent ? parent->transform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    SceneObject* parent = owner_->Parent();
    localPosition = parent ? parent->transform().InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    SceneObject* parent = owner_->Parent();
    return parent ? Multiply(parent->transform().Rotation(), localRotation) : localRotation;
}

Vec3 Transform::LossyScale() const {
    SceneObject* parent = owner_->Parent();
    if (!parent) return localScale;
    const Vec3 p = parent->transform().LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace engine

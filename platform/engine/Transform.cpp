// Transform: local-to-world maps and moves within the hierarchy.
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Engine {

namespace {
// Computes world matrices, positions, rotations and scales by walking the parent pointers on each
// call, with nothing cached, and edits the hierarchy. World values are converted into the parent's
// space, and only local values are stored. SetParent and SetSiblingIndex reorder the child or root
// lists and then announce the change. An object's parent_ and the list that holds it must agree,
// because removal and index lookups search that list.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
  Matrix2D m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  // The translation of `o` goes through this map's linear part before this map's own translation
  // is added.
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.sz = sz * o.sz;
  m.tz = sz * o.tz + tz;
  return m;
}

Matrix2D Matrix2D::Inverse() const {
  const float det = a * d - b * c;
  // A z scale of 0 counts as singular too, so x and y also come back unmapped.
  if (det == 0 || sz == 0) return {};
  Matrix2D m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // Uses the inverted linear part, so a to d must be set first.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.sz = 1 / sz;
  m.tz = -tz / sz;
  return m;
}

Matrix2D Matrix2D::TRS(Vector3 t, float rotationDegrees, Vector3 s) {
  const float r = rotationDegrees / kDegrees;
  const float cs = std::cos(r), sn = std::sin(r);
  Matrix2D m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = t.x;
  m.ty = t.y;
  m.sz = s.z;
  m.tz = t.z;
  return m;
}

Matrix2D Transform::localToWorldMatrix() const {
  Matrix2D m = Matrix2D::TRS(localPosition, localRotation, localScale);
  // Each ancestor multiplies from the left, nearest first, so a point meets the object's own map
  // first and the root's last.
  for (const Transform* p = parent_; p; p = p->parent_)
    m = Matrix2D::TRS(p->localPosition, p->localRotation, p->localScale) * m;
  return m;
}

Vector3 Transform::position() const {
  // Only the parent's map matters: an object's own rotation and scale do not move its origin.
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition.get();
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  float r = localRotation;
  // The sum is not wrapped: 270 under 180 gives 450.
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
  return r;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  // Multiplies per axis and ignores rotation: a child turned 90 degrees under a parent scaled (2,
  // 1) reports x as 2, though its x axis is stretched by 1.
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale->x, s.y * p->localScale->y, s.z * p->localScale->z};
  return s;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also holds for the object itself. A cycle would make every walk up the parents
  // endless.
  if (parent &&
      (parent->IsChildOf(*this) || &parent->gameObject().scene() != &gameObject().scene())) {
    Log::Error(
        "Transform::SetParent: the new parent is this object, one of its children or in another "
        "scene");
    return;
  }
  GameObject& self = gameObject();
  Scene& scene = self.scene();
  // Activity and world matrix are read before the move, since both depend on the old parent chain.
  const bool wasActive = self.activeInHierarchy();
  const Matrix2D world = localToWorldMatrix();

  Transform* oldParent = parent_;
  if (oldParent) {
    auto& siblings = oldParent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    scene.RootsChanged(self, false);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    scene.RootsChanged(self, true);
  }

  if (worldPositionStays) {
    const Matrix2D local = parent ? parent->worldToLocalMatrix() * world : world;
    localPosition = {local.tx, local.ty, local.tz};
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    // With a zero x axis no angle can be recovered, so rotation and scale keep their old local
    // values.
    if (sx > 0) {
      localRotation = std::atan2(local.b, local.a) * kDegrees;
      // The determinant over sx gives y its sign, so a mirrored x comes back as a half turn with
      // negative y. Shear is dropped.
      localScale = {sx, (local.a * local.d - local.b * local.c) / sx, local.sz};
    }
  }

  scene.ChildrenChanged(oldParent ? &oldParent->gameObject() : nullptr);
  scene.ChildrenChanged(parent ? &parent->gameObject() : nullptr);
  const bool nowActive = self.activeInHierarchy();
  if (wasActive && !nowActive) scene.Deactivate(self);
  if (!wasActive && nowActive) scene.Activate(self);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = parent_ ? &parent_->children_ : nullptr;
  if (siblings)
    return static_cast<int>(std::find(siblings->begin(), siblings->end(), this) -
                            siblings->begin());
  const auto& roots = gameObject().scene().rootObjects();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    const int from = static_cast<int>(it - list.begin());
    // The item was found, so the list is not empty and the clamp's upper bound is at least 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return false;
    list.erase(it);
    // `to` is the final index, counted after removal: moving A to 2 in A B C D gives B C A D.
    list.insert(list.begin() + to, item);
    return true;
  };
  if (parent_) {
    if (move(parent_->children_, this))
      gameObject().scene().ChildrenChanged(&parent_->gameObject());
  } else {
    if (move(gameObject().scene().roots_, &gameObject())) MarkHierarchyChanged();
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_ ? parent_->childCount() - 1
                          : static_cast<int>(gameObject().scene().rootObjects().size()) - 1);
}

}  // namespace Engine

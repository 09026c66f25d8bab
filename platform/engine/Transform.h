// Where a scene object sits: local position, scale and rotation, parent and children.
#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Tracked.h"

namespace Engine {

class GameObject;

// An affine map of the plane (x' = a x + c y + tx, y' = b x + d y + ty) that carries z along
// (z' = sz z + tz). Objects are drawn flat; z is kept so positions round-trip.
struct Matrix2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float sz = 1, tz = 0;

  Vector3 MultiplyPoint(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z};
  }
  Matrix2D operator*(const Matrix2D& o) const;  // this after o
  Matrix2D Inverse() const;                     // identity when singular
  static Matrix2D TRS(Vector3 translation, float rotationDegrees, Vector3 scale);
};

// Every GameObject has exactly one Transform. The local values are plain fields; world values
// are computed from the parent chain on demand. Rotation is about the axis facing the viewer,
// in degrees, counter-clockwise with y up.
class Transform {
 public:
  Tracked<Vector3> localPosition;
  Tracked<Vector3> localScale{Vector3{1, 1, 1}};
  Tracked<float> localRotation = 0;

  GameObject& gameObject() const { return *gameObject_; }

  Matrix2D localToWorldMatrix() const;
  Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;  // world rotation, degrees
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
  }
  Vector3 TransformVector(Vector3 local) const {
    return localToWorldMatrix().MultiplyVector(local);
  }
  Vector3 InverseTransformVector(Vector3 world) const {
    return worldToLocalMatrix().MultiplyVector(world);
  }

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the scene's roots), as its last child; its
  // present parent leaves it where it is. With
  // `worldPositionStays` the local values change so the world position stays put (rotation
  // and scale are corrected too where the parent chain allows).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

 private:
  friend class GameObject;
  friend class Scene;
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace Engine

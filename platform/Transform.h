// Where an object is: local position (with depth z), Euler rotation in degrees and local scale,
// relative to its parent. The world transform is composed on demand; children keep their order.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace moffles {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}

  GameObject* gameObject() const { return _gameObject; }

  Vec3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  Vec3 localEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vec3 e) { _localEuler = e; }
  Vec3 localScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { _localScale = s; }

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world: the sum of the chain's angles
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // The world map of this object's 2D plane, and world ⇄ local conversion of points.
  Affine2 LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  float worldZ() const;

  Transform* parent() const { return _parent; }
  // Re-parenting keeps the world position unless told otherwise. Null makes the object a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int i) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Transform* Find(std::string_view path) const;  // "Child/Grandchild"
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;
  const std::vector<Transform*>& children() const { return _children; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vec3 _localPosition{};
  Vec3 _localEuler{};
  Vec3 _localScale{1, 1, 1};
};

}  // namespace moffles

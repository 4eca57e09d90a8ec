/*
 * Keeps a tree in which each node stores only local values, and world values are worked out by
 * walking up the parent chain on every call. The setters for world values go the other way, taking
 * the parent's share out before storing. A link is held on both sides, as a parent pointer and an
 * entry in the parent's ordered child list, and SetParent updates the two together.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace moffles {

Affine2 Transform::LocalToWorld() const {
  Affine2 local = Affine2::Make(_localPosition.xy(), _localEuler, _localScale.xy());
  return _parent ? _parent->LocalToWorld() * local : local;
}

float Transform::worldZ() const {
  // Depth simply adds up along the chain; the parents' scale and rotation do not touch it.
  return _localPosition.z + (_parent ? _parent->worldZ() : 0.0f);
}

Vec3 Transform::position() const {
  Vec2 p = _parent ? _parent->LocalToWorld().Apply(_localPosition.xy()) : _localPosition.xy();
  return {p, worldZ()};
}

void Transform::SetPosition(Vec3 world) {
  if (!_parent) {
    _localPosition = world;
    return;
  }
  Vec2 local = _parent->LocalToWorld().Inverse().Apply(world.xy());
  _localPosition = {local, world.z - _parent->worldZ()};
}

Vec3 Transform::eulerAngles() const {
  return _parent ? _parent->eulerAngles() + _localEuler : _localEuler;
}

void Transform::SetEulerAngles(Vec3 world) {
  _localEuler = _parent ? world - _parent->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
  if (!_parent) return _localScale;
  Vec3 p = _parent->lossyScale();
  return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  assert(parent != this);
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before the links change, because these values depend on the old parent.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    if (_parent) {
      Vec3 ps = _parent->lossyScale();
      // Takes out the new parent's scale: a world scale of 6 under a parent of 2 is stored as 3. A
      // zero parent scale cannot be divided out, so the world value is stored as it is.
      auto div = [](float a, float b) { return b == 0 ? a : a / b; };
      _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      _localScale = worldScale;
    }
  }
  _gameObject->_engine->OnActiveChanged(_gameObject);
}

Transform* Transform::GetChild(int i) const {
  assert(i >= 0 && i < childCount());
  if (i < 0 || i >= childCount()) return nullptr;
  return _children[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
  return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& c = _parent->_children;
  std::erase(c, this);
  // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 2 gives B,
  // C, A.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // Each round goes down to the first child bearing the next name; an empty path gives this
  // transform itself.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->_children)
      if (c->_gameObject->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

}  // namespace moffles

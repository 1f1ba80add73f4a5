// Template members of Object; included at the end of object.h.
#pragma once

#include <memory>
#include <vector>

namespace lp {

template <class T>
std::shared_ptr<T> Object::get_shared() const {
  for (const auto& c : components_) {
    if (auto t = std::dynamic_pointer_cast<T>(c)) {
      if (component_alive(*t)) return t;
    }
  }
  return nullptr;
}

template <class T>
T* Object::get_component() const {
  // No shared_ptr made on the way: game code asks for components every frame.
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && component_alive(*t)) return t;
  }
  return nullptr;
}

}  // namespace lp

namespace lp {

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy_) return out;
  if (T* c = get_component<T>()) out.push_back(c);
  for (const ObjectRef& child : children_) {
    if (Object* o = child.get()) {
      auto sub = o->get_components_in_children<T>(include_inactive);
      out.insert(out.end(), sub.begin(), sub.end());
    }
  }
  return out;
}

}  // namespace lp

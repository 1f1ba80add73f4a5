// Template members of Object; included at the end of object.h.
#pragma once

#include <memory>
#include <typeinfo>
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
  // Game code asks for components every frame: the answer for each type asked
  // is kept until the object's components change, sparing the casts.
  const std::type_info* type = &typeid(T);
  for (const auto& [asked, found] : component_cache_) {
    if (asked != type) continue;
    T* t = static_cast<T*>(found);
    if (t == nullptr || component_alive(*t)) return t;
    component_cache_.clear();  // only while the world is taken down
    break;
  }
  T* first = nullptr;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && component_alive(*t)) {
      first = t;
      break;
    }
  }
  component_cache_.push_back({type, first});
  return first;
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

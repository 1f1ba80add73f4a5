// Registry: the component classes a game knows, by name and by type, and
// the object tags its code tells apart.
//
// A component class T provides
//   static constexpr std::string_view kClassName = "T";
//   static void describe(lp::ClassBuilder<T>&);
// and is added once with registry.add<T>(). The app owns the registry and
// hands it to every World it creates.
#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/class_info.h"

namespace lp {

class Component;

class Registry {
 public:
  template <class T>
  void add() {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::string(T::kClassName);
    info->create = [] { return std::shared_ptr<Component>(std::make_shared<T>()); };
    // A class overrides a step when &T::step names its own member, not the base's.
    info->has_update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info->has_late_update = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    info->has_fixed_update = !std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    assert(!find(info->name) && "class registered twice");
    by_type_[std::type_index(typeid(T))] = info.get();
    by_address_[&typeid(T)] = info.get();
    by_name_.emplace(info->name, info.get());
    classes_.push_back(std::move(info));
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  // The same by the type_info's address first, which costs no hash of the type's name: for
  // lookups in every frame (the drawn camera, asked by each fading text).
  const ClassInfo* find(const std::type_info& type) const;
  template <class T>
  const ClassInfo& of() const {
    const ClassInfo* info = find(typeid(T));
    assert(info && "component class not registered");
    return *info;
  }
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

  // Tags that code compares objects with. Once a game declares its tags,
  // the scene loader refuses a scene with a tag that is none of these nor
  // kUntagged: most likely a misspelling, and a trigger rule that never fires.
  template <class Tags>
  void add_tags(const Tags& tags) {
    for (std::string_view t : tags) tags_.emplace(t);
  }
  bool knows_tag(std::string_view tag) const;
  bool declares_tags() const { return !tags_.empty(); }

  // Clears every class-wide reference; the app calls it when it ends, so a
  // restarted app starts with none set.
  void reset_class_refs() const;

  // The class-wide references and values of every class set aside: each empty until the
  // returned object ends, which puts back what they held. A second run of the game (a
  // recorded level played back) runs meanwhile on its own world with its own; the first
  // must run no frame meanwhile.
  class SetAside {
   public:
    SetAside() = default;
    explicit SetAside(std::vector<std::function<void()>> restore) : restore_(std::move(restore)) {}
    SetAside(SetAside&& o) noexcept : restore_(std::exchange(o.restore_, {})) {}
    SetAside& operator=(SetAside&&) = delete;
    SetAside(const SetAside&) = delete;
    ~SetAside() {
      for (auto r = restore_.rbegin(); r != restore_.rend(); ++r) (*r)();
    }

   private:
    std::vector<std::function<void()>> restore_;
  };
  [[nodiscard]] SetAside set_aside() const;

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::unordered_map<std::type_index, const ClassInfo*> by_type_;
  std::unordered_map<const std::type_info*, const ClassInfo*> by_address_;
  // A scene load looks up a class by name for each of its thousand components.
  std::map<std::string, const ClassInfo*, std::less<>> by_name_;
  std::set<std::string, std::less<>> tags_;
};

}  // namespace lp

// Reflection of component classes: bindable fields and the operation table.
//
// Each component class describes itself in one place:
//
//   void Door::describe(lp::ClassBuilder<Door>& c) {
//     c.instance(&Door::Instance);      // class-wide reference
//     c.field("Panel", &Door::Panel);
//     c.op("Open", &Door::Open);
//     c.op("Unlock", &Door::Unlock);    // takes a string
//   }
//
// The scene loader fills fields by these names, buttons and delayed calls
// reach operations through the table, and the automation runner reads and
// writes fields through it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/value.h"

namespace lp {

class Component;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const FieldSource&)> read;  // from a scene file
  std::function<Value(const Component&)> get;
  std::function<void(Component&, const Value&)> set;  // raises a Fault on a wrong kind
  // Run once the whole scene is bound, if set: refuses the scene through the
  // source's fail() (see ClassBuilder::field with a check).
  std::function<void(const Component&, const FieldSource&)> check;
  // It holds a sprite or a list of them: what a shell that draws sprites makes ahead.
  bool names_sprites = false;
};

// Whether a field of type M holds sprites (see FieldInfo::names_sprites).
template <class M>
inline constexpr bool kNamesSprites =
    std::is_same_v<M, SpriteName> || std::is_same_v<M, std::vector<SpriteName>>;

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::kNone;
  std::function<void(Component&, const OpArg&)> call;
};

struct ClassInfo {
  std::string name;
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Which engine steps the class overrides; the others are never called.
  bool has_update = false;
  bool has_late_update = false;
  bool has_fixed_update = false;
  // The class-wide reference (Instance, Intance, instance), if the class has one.
  std::function<std::shared_ptr<Component>()> class_ref;
  std::function<void()> reset_class_ref;
  // Each class-wide reference or value of the class (ClassBuilder::instance, class_wide): sets
  // it to its empty value and returns what puts the value it had back (Registry::set_aside).
  std::vector<std::function<std::function<void()>()>> set_aside;

  const FieldInfo* field(std::string_view n) const;
  // The operation of that name taking that kind of argument.
  const OpInfo* op(std::string_view n, ArgKind arg) const;
  // The operations of that name, whatever they take.
  std::vector<const OpInfo*> ops_named(std::string_view n) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& field(std::string name, M T::*member) {
    using Codec = FieldCodec<M>;
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [member](Component& c, const FieldSource& src) {
          Codec::read(static_cast<T&>(c).*member, src);
        },
        [member](const Component& c) { return Codec::get(static_cast<const T&>(c).*member); },
        [member](Component& c, const Value& v) { Codec::set(static_cast<T&>(c).*member, v); },
        {},
        kNamesSprites<M>});
    return *this;
  }

  // A field that a scene's load checks once every field of the scene is
  // bound - its object's other components, and the objects it refers to,
  // complete. `check(const T&, const FieldSource&)` refuses the scene
  // through the source's fail(), as a read does.
  template <class M, class Check>
  ClassBuilder& field(std::string name, M T::*member, Check check) {
    field(std::move(name), member);
    info_.fields.back().check = [check](const Component& c, const FieldSource& src) {
      check(static_cast<const T&>(c), src);
    };
    return *this;
  }
  // A field behind a getter and a setter, for a class that must hear of every
  // change (scene files, scripts and code all write it through the setter).
  template <class G, class S>
  ClassBuilder& field(std::string name, G (T::*get)() const, void (T::*set)(S)) {
    using M = std::remove_cvref_t<G>;
    using Codec = FieldCodec<M>;
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [get, set](Component& c, const FieldSource& src) {
          T& t = static_cast<T&>(c);
          M value = (t.*get)();
          Codec::read(value, src);
          (t.*set)(value);
        },
        [get](const Component& c) { return Codec::get((static_cast<const T&>(c).*get)()); },
        [get, set](Component& c, const Value& v) {
          T& t = static_cast<T&>(c);
          M value = (t.*get)();
          Codec::set(value, v);
          (t.*set)(value);
        },
        {},
        kNamesSprites<M>});
    return *this;
  }

  ClassBuilder& op(std::string name, void (T::*fn)()) {
    info_.ops.push_back({std::move(name), ArgKind::kNone,
                         [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  ClassBuilder& op(std::string name, void (T::*fn)(A)) {
    using D = std::remove_cvref_t<A>;
    constexpr ArgKind kind = std::is_same_v<D, int>           ? ArgKind::kInt
                             : std::is_same_v<D, float>       ? ArgKind::kFloat
                             : std::is_same_v<D, std::string> ? ArgKind::kString
                                                              : ArgKind::kBool;
    static_assert(std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, std::string> || std::is_same_v<D, bool>,
                  "operations take no argument, or one int, float, string or bool");
    info_.ops.push_back({std::move(name), kind, [fn](Component& c, const OpArg& a) {
                           (static_cast<T&>(c).*fn)(std::get<D>(a));
                         }});
    return *this;
  }

  // The class-wide reference, so that the runner can find "the" instance
  // and the engine can clear it when the app ends.
  template <class R>
  ClassBuilder& instance(std::shared_ptr<R>* ref) {
    info_.class_ref = [ref]() -> std::shared_ptr<Component> { return *ref; };
    info_.reset_class_ref = [ref] { ref->reset(); };
    class_wide(ref);
    return *this;
  }

  // A class-wide value other than the reference (a static count the design keeps), so that
  // Registry::set_aside can keep it from a second game run for a while.
  template <class V>
  ClassBuilder& class_wide(V* value) {
    info_.set_aside.push_back([value]() -> std::function<void()> {
      V kept = std::move(*value);
      *value = V{};
      return [value, kept = std::move(kept)] { *value = kept; };
    });
    return *this;
  }

 private:
  ClassInfo& info_;
};

}  // namespace lp

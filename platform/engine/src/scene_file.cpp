// The scene-file reader. nlohmann-json stays inside this file: it is slow to
// compile and no header of ours exposes it.
#include "platform/engine/scene_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

namespace lp {

namespace {

using json = nlohmann::json;

struct SceneError {
  std::string pointer;
  std::string message;
};

const char* kind_name(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

std::string show(const json& j) {
  if (j.is_string() || j.is_number() || j.is_boolean()) return j.dump();
  return kind_name(j);
}

[[noreturn]] void fail_at(const std::string& pointer, const std::string& expected,
                          const json& got) {
  throw SceneError{pointer, "expected " + expected + ", got " + show(got)};
}

class Builder;

// One JSON value of a component's fields. Its JSON pointer is worked out only
// for an error, from the field's and the array indices on the way down.
class JsonSource final : public FieldSource {
 public:
  // A field's value: `base` is the component's pointer.
  JsonSource(const Builder& b, const json& j, const std::string& base, std::string_view key)
      : b_(b), j_(j), base_(&base), key_(key) {}
  // An element of an array.
  JsonSource(const JsonSource& parent, const json& j, std::size_t index)
      : b_(parent.b_), j_(j), parent_(&parent), index_(index) {}

  Kind kind() const override {
    switch (j_.type()) {
      case json::value_t::null:
        return Kind::kNull;
      case json::value_t::boolean:
        return Kind::kBool;
      case json::value_t::number_integer:
      case json::value_t::number_unsigned:
        return Kind::kInt;
      case json::value_t::number_float:
        return Kind::kFloat;
      case json::value_t::string:
        return Kind::kString;
      case json::value_t::array:
        return Kind::kArray;
      default:
        return Kind::kObject;
    }
  }
  int as_int() const override {
    if (j_.is_number_integer() && j_.get<long long>() >= INT32_MIN &&
        j_.get<long long>() <= INT32_MAX)
      return j_.get<int>();
    if (j_.is_number_unsigned() && j_.get<unsigned long long>() <= INT32_MAX) return j_.get<int>();
    fail("a 32-bit integer");
  }
  float as_float() const override {
    if (!j_.is_number()) fail("a number");
    return j_.get<float>();
  }
  bool as_bool() const override {
    if (!j_.is_boolean()) fail("true or false");
    return j_.get<bool>();
  }
  std::string as_string() const override {
    if (!j_.is_string()) fail("a string");
    return j_.get<std::string>();
  }
  std::size_t size() const override {
    if (!j_.is_array()) fail("an array");
    return j_.size();
  }
  std::unique_ptr<FieldSource> at(std::size_t i) const override {
    return std::make_unique<JsonSource>(*this, j_.at(i), i);
  }
  void each(const std::function<void(std::size_t, const FieldSource&)>& read) const override {
    if (!j_.is_array()) fail("an array");
    for (std::size_t i = 0; i < j_.size(); ++i) read(i, JsonSource(*this, j_[i], i));
  }
  float float_at(std::size_t i) const override {
    if (j_.is_array() && i < j_.size() && j_[i].is_number()) return j_[i].get<float>();
    return at(i)->as_float();  // which fails naming the element
  }
  ObjectRef as_object() const override;
  [[noreturn]] void fail(const std::string& expected) const override {
    fail_at(pointer(), expected, j_);
  }
  std::string pointer() const {
    if (parent_) return parent_->pointer() + "/" + std::to_string(index_);
    return *base_ + "/" + std::string(key_);
  }

 private:
  const Builder& b_;
  const json& j_;
  const JsonSource* parent_ = nullptr;
  const std::string* base_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
};

// What building a scene file did, in order, kept to build the scene again
// without reading or parsing the file: the objects with their names, tags,
// flags and poses, and each component's class with its field values as
// parsed. Object fields keep the object they named, by creation index.
class ScenePrototype {
 public:
  struct Step {
    enum class Kind : std::uint8_t { kCreate, kTag, kActive, kPosition, kRotation, kScale, kAdd };
    Kind kind = Kind::kCreate;
    bool flag = false;  // kActive: the flag; kAdd: whether "enabled" was given
    bool enabled = true;
    int object = -1;   // kCreate: the parent (-1: a root); else the object, by creation index
    std::string text;  // kCreate: the name; kTag: the tag
    glm::vec3 v{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    const ClassInfo* cls = nullptr;  // kAdd
  };
  struct Bound {
    const FieldInfo* field;
    std::string_view key;  // in `node`
    const json* value;     // in `node`
  };
  struct ProtoComponent {
    json node;  // the component as the file gave it; `fields` point into it
    std::string pointer;
    std::vector<Bound> fields;
  };

  std::vector<Step> steps;
  std::size_t objects = 0;                         // the steps that create one
  std::vector<ProtoComponent> components;          // in the order they were added and bound
  std::unordered_map<const json*, int> object_of;  // an object field's value -> creation index
};

class Builder {
 public:
  // Records into `proto` while building from a document, or builds from it.
  Builder(World& w, ScenePrototype& proto, bool recording)
      : world_(w), proto_(proto), recording_(recording) {}

  void build(json& doc) {
    if (!doc.is_object()) fail_at("", "an object with \"objects\"", doc);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() != "objects" && it.key() != "scene") {
        throw SceneError{"/" + it.key(), "expected \"objects\" or \"scene\", got unknown key"};
      }
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
      fail_at("/objects", "an array of objects", doc.value("objects", json()));
    }
    json& objs = doc["objects"];
    for (std::size_t i = 0; i < objs.size(); ++i) {
      create(objs[i], "/objects/" + std::to_string(i), -1, 1);
    }
    for (std::size_t k = 0; k < pending_.size(); ++k) bind_from_file(k);
    // With everything bound, the fields that check what they refer to.
    for (std::size_t k = 0; k < pending_.size(); ++k) check_fields(k);
    // The scene stands: keep each component's JSON and let the rest of the document go.
    // Moving a JSON object keeps its members where they are, and so the fields' pointers.
    for (std::size_t k = 0; k < pending_.size(); ++k) {
      proto_.components[k].node = std::move(*pending_[k]);
    }
  }

  // Builds the scene again from what was recorded.
  void replay() {
    created_.reserve(proto_.objects);
    added_.reserve(proto_.components.size());
    for (const ScenePrototype::Step& s : proto_.steps) {
      using Kind = ScenePrototype::Step::Kind;
      if (s.kind == Kind::kCreate) {
        ObjectRef parent =
            s.object >= 0 ? created_[static_cast<std::size_t>(s.object)] : ObjectRef{};
        ObjectRef ref = world_.create_object(s.text, parent);
        if (!parent) roots_.push_back(ref);
        created_.push_back(ref);
        continue;
      }
      Object& o = *created_[static_cast<std::size_t>(s.object)];
      switch (s.kind) {
        case Kind::kTag:
          o.set_tag(s.text);
          break;
        case Kind::kActive:
          o.set_active(s.flag);
          break;
        case Kind::kPosition:
          o.set_local_position(s.v);
          break;
        case Kind::kRotation:
          o.set_local_rotation(s.q);
          break;
        case Kind::kScale:
          o.set_local_scale(s.v);
          break;
        case Kind::kAdd: {
          Component& c = o.add_component(*s.cls);
          if (s.flag) c.set_enabled(s.enabled);
          added_.push_back(&c);
          break;
        }
        case Kind::kCreate:
          break;
      }
    }
    for (std::size_t k = 0; k < added_.size(); ++k) {
      const ScenePrototype::ProtoComponent& pc = proto_.components[k];
      for (const ScenePrototype::Bound& b : pc.fields) {
        read_field(*added_[k], *b.field, JsonSource(*this, *b.value, pc.pointer, b.key));
      }
    }
  }

  // Objects created so far, for clean-up after a failure.
  const std::vector<ObjectRef>& roots() const { return roots_; }

  ObjectRef object_field(const json& j, const JsonSource& src) const {
    if (auto it = proto_.object_of.find(&j); it != proto_.object_of.end()) {
      return created_[static_cast<std::size_t>(it->second)];
    }
    ObjectRef found = resolve(j.get<std::string>(), src, j);
    if (recording_) proto_.object_of[&j] = creation_index_.at(found.id().index);
    return found;
  }

 private:
  // Scenes nest objects a dozen deep; the loader and the engine's tree walks
  // recurse per level, so a file nested thousands deep would run out of stack.
  static constexpr int kMaxDepth = 128;

  ObjectRef resolve(const std::string& path, const JsonSource& src, const json& j) const {
    const std::vector<ObjectRef>* level = &roots_;
    std::size_t pos = 0;
    while (true) {
      const std::size_t end = path.find('/', pos);
      const std::string_view name = std::string_view(path).substr(
          pos, end == std::string::npos ? std::string::npos : end - pos);
      ObjectRef found;
      int matches = 0;
      for (const ObjectRef& r : *level) {
        if (Object* o = r.get(); o && o->name() == name) {
          if (!matches++) found = r;
        }
      }
      if (matches == 0) fail_at(src.pointer(), "a path to an object of this scene", j);
      if (matches > 1) {
        fail_at(src.pointer(),
                "a path naming one object (\"" + std::string(name) + "\" names " +
                    std::to_string(matches) + ")",
                j);
      }
      if (end == std::string::npos) return found;
      level = &found->children();
      pos = end + 1;
    }
  }

  static glm::vec3 vec3(const json& j, const std::string& pointer) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number())
      fail_at(pointer, "an array of 3 numbers", j);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  ScenePrototype::Step& step(ScenePrototype::Step::Kind kind, int object) {
    ScenePrototype::Step& s = proto_.steps.emplace_back();
    s.kind = kind;
    s.object = object;
    return s;
  }

  // `depth` counts from 1 for a root object; `parent` is a creation index.
  void create(json& j, const std::string& pointer, int parent, int depth) {
    using Kind = ScenePrototype::Step::Kind;
    if (!j.is_object()) fail_at(pointer, "an object", j);
    if (depth > kMaxDepth) {
      throw SceneError{pointer, "expected objects nested at most " + std::to_string(kMaxDepth) +
                                    " deep, got deeper"};
    }
    if (!j.contains("name") || !j["name"].is_string())
      fail_at(pointer + "/name", "a string", j.value("name", json()));
    const std::string name = j["name"].get<std::string>();
    if (name.empty() || name.find('/') != std::string::npos)
      fail_at(pointer + "/name", "a non-empty name without '/'", j["name"]);
    ObjectRef ref = world_.create_object(
        name, parent >= 0 ? created_[static_cast<std::size_t>(parent)] : ObjectRef{});
    if (parent < 0) roots_.push_back(ref);
    const int self = static_cast<int>(created_.size());
    created_.push_back(ref);
    creation_index_[ref.id().index] = self;
    step(Kind::kCreate, parent).text = name;
    ++proto_.objects;
    Object& o = *ref;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const std::string p = pointer + "/" + key;
      json& v = it.value();
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) fail_at(p, "a string", v);
        o.set_tag(v.get<std::string>());
        step(Kind::kTag, self).text = o.tag();
        if (world_.registry().declares_tags() && !world_.registry().knows_tag(o.tag())) {
          fail_at(p, "a tag the game knows (a misspelt rule never fires)", v);
        }
      } else if (key == "active") {
        if (!v.is_boolean()) fail_at(p, "true or false", v);
        o.set_active(v.get<bool>());
        step(Kind::kActive, self).flag = v.get<bool>();
      } else if (key == "position") {
        o.set_local_position(vec3(v, p));
        step(Kind::kPosition, self).v = o.local_position();
      } else if (key == "rotation") {
        o.set_local_rotation(euler_degrees(vec3(v, p)));
        step(Kind::kRotation, self).q = o.local_rotation();
      } else if (key == "scale") {
        o.set_local_scale(vec3(v, p));
        step(Kind::kScale, self).v = o.local_scale();
      } else if (key == "components") {
        if (!v.is_array()) fail_at(p, "an array of components", v);
        for (std::size_t i = 0; i < v.size(); ++i)
          add_component(o, self, v[i], p + "/" + std::to_string(i));
      } else if (key == "children") {
        if (!v.is_array()) fail_at(p, "an array of objects", v);
        for (std::size_t i = 0; i < v.size(); ++i)
          create(v[i], p + "/" + std::to_string(i), self, depth + 1);
      } else {
        throw SceneError{p,
                         "expected name, tag, active, position, rotation, scale, components or "
                         "children, got unknown key \"" +
                             key + "\""};
      }
    }
  }

  void add_component(Object& o, int self, json& j, const std::string& pointer) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      fail_at(pointer + "/type", "a component class name",
              j.is_object() ? j.value("type", json()) : j);
    const std::string type = j["type"].get<std::string>();
    const ClassInfo* cls = world_.registry().find(type);
    if (!cls) fail_at(pointer + "/type", "a known component class", j["type"]);
    Component& c = o.add_component(*cls);
    ScenePrototype::Step& s = step(ScenePrototype::Step::Kind::kAdd, self);
    s.cls = cls;
    if (j.contains("enabled")) {
      if (!j["enabled"].is_boolean()) fail_at(pointer + "/enabled", "true or false", j["enabled"]);
      c.set_enabled(j["enabled"].get<bool>());
      s.flag = true;
      s.enabled = j["enabled"].get<bool>();
    }
    pending_.push_back(&j);
    added_.push_back(&c);
    proto_.components.push_back({json(), pointer, {}});
  }

  void bind_from_file(std::size_t k) {
    const json& node = *pending_[k];
    Component& c = *added_[k];
    ScenePrototype::ProtoComponent& pc = proto_.components[k];
    const ClassInfo& cls = c.class_info();
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      const FieldInfo* f = cls.field(it.key());
      if (!f)
        throw SceneError{
            pc.pointer + "/" + it.key(),
            "expected a field of " + cls.name + ", got unknown field \"" + it.key() + "\""};
      // The key and the value live in the component's JSON, which the prototype keeps.
      pc.fields.push_back({f, it.key(), &it.value()});
      read_field(c, *f, JsonSource(*this, it.value(), pc.pointer, it.key()));
    }
  }

  void check_fields(std::size_t k) const {
    const ScenePrototype::ProtoComponent& pc = proto_.components[k];
    for (const auto& bound : pc.fields) {
      if (!bound.field->check) continue;
      const JsonSource src(*this, *bound.value, pc.pointer, bound.key);
      try {
        bound.field->check(*added_[k], src);
      } catch (const Fault& e) {
        throw SceneError{src.pointer(), e.what()};
      }
    }
  }

  static void read_field(Component& c, const FieldInfo& f, const JsonSource& src) {
    try {
      f.read(c, src);
    } catch (const Fault& e) {
      throw SceneError{src.pointer(), e.what()};
    }
  }

  World& world_;
  ScenePrototype& proto_;
  bool recording_;
  std::vector<ObjectRef> roots_;
  std::vector<ObjectRef> created_;                         // in creation order
  std::unordered_map<std::uint32_t, int> creation_index_;  // object slot -> creation index
  std::vector<json*> pending_;                             // components' JSON, while recording
  std::vector<Component*> added_;                          // in the order added
};

ObjectRef JsonSource::as_object() const {
  if (j_.is_null()) return {};
  if (!j_.is_string()) fail("a path to an object of this scene");
  return b_.object_field(j_, *this);
}

// Where parsing stops, for faults nlohmann raises without a position: a
// number too large for a double (1e999) comes as out_of_range, not as a
// parse_error with its byte offset. Builds nothing; run only after a failure.
class ErrorOffset final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const json::exception&) override {
    byte = position;
    return false;
  }
  std::size_t byte = 0;
};

// The line (from 1) of a byte offset into the text.
std::size_t line_at(std::string_view text, std::size_t byte) {
  return 1 + static_cast<std::size_t>(
                 std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n'));
}

}  // namespace

namespace {

// Parses `text` and builds it into `world`, recording into `proto`; false
// after logging one error line, with nothing of the scene left.
bool build_from_text(World& world, std::string_view text, const std::string& name,
                     ScenePrototype& proto) {
  Builder builder(world, proto, true);
  try {
    json doc;
    try {
      doc = json::parse(text.begin(), text.end());
    } catch (const json::out_of_range&) {
      ErrorOffset where;
      json::sax_parse(text.begin(), text.end(), &where);
      world.log().error(name + ": line " + std::to_string(line_at(text, where.byte)) +
                        ": expected valid JSON, got a number out of range");
      return false;
    }
    builder.build(doc);
    return true;
  } catch (const json::parse_error& e) {
    // e.byte is the offset of the fault; show it as a line number.
    world.log().error(name + ": line " + std::to_string(line_at(text, e.byte)) +
                      ": expected valid JSON, got a syntax error");
  } catch (const SceneError& e) {
    world.log().error(name + ": " + (e.pointer.empty() ? "/" : e.pointer) + ": " + e.message);
  }
  for (const ObjectRef& r : builder.roots()) world.destroy(r);
  return false;
}

std::string read_whole_file(const std::filesystem::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool build_from_file(World& world, const std::filesystem::path& file, ScenePrototype& proto) {
  bool readable = false;
  const std::string text = read_whole_file(file, readable);
  if (!readable) {
    world.log().error(file.string() + ": expected a readable scene file, got none");
    return false;
  }
  return build_from_text(world, text, file.string(), proto);
}

}  // namespace

bool load_scene_text(World& world, std::string_view text, const std::string& name) {
  ScenePrototype proto;
  return build_from_text(world, text, name, proto);
}

bool load_scene_file(World& world, const std::filesystem::path& file) {
  ScenePrototype proto;
  return build_from_file(world, file, proto);
}

SceneBuilder scene_file_builder(std::vector<std::filesystem::path> files) {
  // Each file is read and parsed at its first load that builds; later loads
  // build from what that one kept. A file that failed is read again next time.
  auto kept = std::make_shared<std::vector<std::unique_ptr<ScenePrototype>>>(files.size());
  return [files = std::move(files), kept](World& world, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= files.size()) {
      world.log().error("scene " + std::to_string(index) + ": expected a build index 0.." +
                        std::to_string(files.size() - 1) + ", got none");
      return false;
    }
    const auto i = static_cast<std::size_t>(index);
    std::unique_ptr<ScenePrototype>& proto = (*kept)[i];
    if (proto) {
      Builder builder(world, *proto, false);
      try {
        builder.replay();
        return true;
      } catch (const SceneError& e) {  // the file built before, so it cannot fail now
        world.log().error(files[i].string() + ": " + e.pointer + ": " + e.message);
        for (const ObjectRef& r : builder.roots()) world.destroy(r);
        return false;
      }
    }
    auto fresh = std::make_unique<ScenePrototype>();
    if (!build_from_file(world, files[i], *fresh)) return false;
    proto = std::move(fresh);
    return true;
  };
}

}  // namespace lp

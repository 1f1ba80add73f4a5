// The scene-file reader. nlohmann-json stays inside this file: it is slow to
// compile and no header of ours exposes it.
#include "platform/engine/scene_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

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

class JsonSource final : public FieldSource {
 public:
  JsonSource(const Builder& b, const json& j, std::string pointer)
      : b_(b), j_(j), pointer_(std::move(pointer)) {}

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
    return std::make_unique<JsonSource>(b_, j_.at(i), pointer_ + "/" + std::to_string(i));
  }
  ObjectRef as_object() const override;
  [[noreturn]] void fail(const std::string& expected) const override {
    fail_at(pointer_, expected, j_);
  }

 private:
  const Builder& b_;
  const json& j_;
  std::string pointer_;
};

class Builder {
 public:
  explicit Builder(World& w) : world_(w) {}

  void build(const json& doc) {
    if (!doc.is_object()) fail_at("", "an object with \"objects\"", doc);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() != "objects" && it.key() != "scene") {
        throw SceneError{"/" + it.key(), "expected \"objects\" or \"scene\", got unknown key"};
      }
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
      fail_at("/objects", "an array of objects", doc.value("objects", json()));
    }
    const json& objs = doc["objects"];
    for (std::size_t i = 0; i < objs.size(); ++i) {
      create(objs[i], "/objects/" + std::to_string(i), {}, 1);
    }
    for (const auto& p : pending_) bind(p);
  }

  // Objects created so far, for clean-up after a failure.
  const std::vector<ObjectRef>& roots() const { return roots_; }
  // What a scene that loads may still be told: a tag no code knows, once
  // per tag with its first object.
  const std::vector<SceneError>& warnings() const { return warnings_; }

  ObjectRef resolve(const std::string& path, const std::string& pointer, const json& j) const {
    std::vector<ObjectRef> level = roots_;
    ObjectRef cur;
    std::size_t pos = 0;
    while (true) {
      std::size_t end = path.find('/', pos);
      std::string name = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      ObjectRef found;
      int matches = 0;
      for (const ObjectRef& r : level) {
        if (Object* o = r.get(); o && o->name() == name) {
          if (!matches++) found = r;
        }
      }
      if (matches == 0) fail_at(pointer, "a path to an object of this scene", j);
      if (matches > 1) {
        fail_at(pointer,
                "a path naming one object (\"" + name + "\" names " + std::to_string(matches) + ")",
                j);
      }
      cur = found;
      if (end == std::string::npos) return cur;
      level = found->children();
      pos = end + 1;
    }
  }

 private:
  // Scenes nest objects a dozen deep; the loader and the engine's tree walks
  // recurse per level, so a file nested thousands deep would run out of stack.
  static constexpr int kMaxDepth = 128;

  struct Pending {
    Component* component;
    const json* node;
    std::string pointer;
  };

  static glm::vec3 vec3(const json& j, const std::string& pointer) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number())
      fail_at(pointer, "an array of 3 numbers", j);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  // `depth` counts from 1 for a root object.
  ObjectRef create(const json& j, const std::string& pointer, ObjectRef parent, int depth) {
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
    ObjectRef ref = world_.create_object(name, parent);
    if (!parent) roots_.push_back(ref);
    Object& o = *ref;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const std::string p = pointer + "/" + key;
      const json& v = it.value();
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) fail_at(p, "a string", v);
        o.set_tag(v.get<std::string>());
        if (!world_.registry().knows_tag(o.tag()) && unknown_tags_.insert(o.tag()).second) {
          warnings_.push_back({p, "tag \"" + o.tag() + "\" of " + o.path() +
                                      " is a tag no code knows (a rule that never fires?)"});
        }
      } else if (key == "active") {
        if (!v.is_boolean()) fail_at(p, "true or false", v);
        o.set_active(v.get<bool>());
      } else if (key == "position") {
        o.set_local_position(vec3(v, p));
      } else if (key == "rotation") {
        o.set_local_rotation(euler_degrees(vec3(v, p)));
      } else if (key == "scale") {
        o.set_local_scale(vec3(v, p));
      } else if (key == "components") {
        if (!v.is_array()) fail_at(p, "an array of components", v);
        for (std::size_t i = 0; i < v.size(); ++i)
          add_component(o, v[i], p + "/" + std::to_string(i));
      } else if (key == "children") {
        if (!v.is_array()) fail_at(p, "an array of objects", v);
        for (std::size_t i = 0; i < v.size(); ++i)
          create(v[i], p + "/" + std::to_string(i), ref, depth + 1);
      } else {
        throw SceneError{p,
                         "expected name, tag, active, position, rotation, scale, components or "
                         "children, got unknown key \"" +
                             key + "\""};
      }
    }
    return ref;
  }

  void add_component(Object& o, const json& j, const std::string& pointer) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      fail_at(pointer + "/type", "a component class name",
              j.is_object() ? j.value("type", json()) : j);
    const std::string type = j["type"].get<std::string>();
    if (!world_.registry().find(type))
      fail_at(pointer + "/type", "a known component class", j["type"]);
    Component& c = o.add_component(type);
    if (j.contains("enabled")) {
      if (!j["enabled"].is_boolean()) fail_at(pointer + "/enabled", "true or false", j["enabled"]);
      c.set_enabled(j["enabled"].get<bool>());
    }
    pending_.push_back({&c, &j, pointer});
  }

  void bind(const Pending& p) {
    const ClassInfo& cls = p.component->class_info();
    for (auto it = p.node->begin(); it != p.node->end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      const std::string ptr = p.pointer + "/" + it.key();
      const FieldInfo* f = cls.field(it.key());
      if (!f)
        throw SceneError{
            ptr, "expected a field of " + cls.name + ", got unknown field \"" + it.key() + "\""};
      JsonSource src(*this, it.value(), ptr);
      try {
        f->read(*p.component, src);
      } catch (const Fault& e) {
        throw SceneError{ptr, e.what()};
      }
    }
  }

  World& world_;
  std::vector<ObjectRef> roots_;
  std::vector<Pending> pending_;
  std::vector<SceneError> warnings_;
  std::set<std::string> unknown_tags_;
};

ObjectRef JsonSource::as_object() const {
  if (j_.is_null()) return {};
  if (!j_.is_string()) fail("a path to an object of this scene");
  return b_.resolve(j_.get<std::string>(), pointer_, j_);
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

bool load_scene_text(World& world, std::string_view text, const std::string& name) {
  Builder builder(world);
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
    for (const SceneError& w : builder.warnings()) {
      world.log().warning(name + ": " + w.pointer + ": " + w.message);
    }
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

bool load_scene_file(World& world, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    world.log().error(file.string() + ": expected a readable scene file, got none");
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return load_scene_text(world, ss.str(), file.string());
}

SceneBuilder scene_file_builder(std::vector<std::filesystem::path> files) {
  return [files = std::move(files)](World& world, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= files.size()) {
      world.log().error("scene " + std::to_string(index) + ": expected a build index 0.." +
                        std::to_string(files.size() - 1) + ", got none");
      return false;
    }
    return load_scene_file(world, files[static_cast<std::size_t>(index)]);
  };
}

}  // namespace lp

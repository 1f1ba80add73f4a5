#include "platform/desktop/src/texture_offset.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_codecs.h"

namespace lp::test {
namespace {

// Stands for the media module's material: the drawing reads it only
// through its class description, by these field names.
class Material : public Component {
 public:
  static constexpr std::string_view kClassName = "Material";
  static void describe(ClassBuilder<Material>& c) { c.field("offset", &Material::offset); }
  glm::vec2 offset{0.0f};
};

class MaterialX : public Component {
 public:
  static constexpr std::string_view kClassName = "MaterialX";
  static void describe(ClassBuilder<MaterialX>& c) { c.field("offsetX", &MaterialX::offset_x); }
  float offset_x = 0.75f;
};

TEST(TextureOffset, ComesFromAMaterialComponentWhenThereIsOne) {
  Registry registry;
  registry.add<Material>();
  registry.add<MaterialX>();
  Log log;
  World world(registry, log);
  ObjectRef plain = world.create_object("plain");
  EXPECT_EQ(horizontal_texture_offset(*plain), 0.0f);

  ObjectRef scrolled = world.create_object("scrolled");
  scrolled->add_component<Material>().offset = {-0.6f, 0.3f};
  EXPECT_FLOAT_EQ(horizontal_texture_offset(*scrolled), -0.6f);
  // Only a class named Material counts.
  ObjectRef other = world.create_object("other");
  other->add_component<MaterialX>();
  EXPECT_EQ(horizontal_texture_offset(*other), 0.0f);
}

}  // namespace
}  // namespace lp::test

/*
 * Supplies a waypoint list by walking the object tree depth first when the scene gives none.
 */
#include "levels/traffic/editor_path.h"

#include <functional>

#include "platform/engine/object.h"

namespace lplate {

void EditorPath::describe(lp::ClassBuilder<EditorPath>& c) {
  c.field("rayColor", &EditorPath::rayColor);
  c.field("path_objs", &EditorPath::path_objs);
  c.field("theArray", &EditorPath::theArray);
}

void EditorPath::awake() {
  // A list set in the scene wins over the hierarchy.
  if (path_objs.empty()) rebuild();
}

void EditorPath::rebuild() {
  theArray.clear();
  std::function<void(const lp::Object&)> visit = [&](const lp::Object& o) {
    for (const lp::ObjectRef& child : o.children()) {
      theArray.push_back(child);
      // Children A (holding A1) and B give A, A1, B; the path object itself is not listed.
      visit(*child);
    }
  };
  visit(owner());
  path_objs = theArray;
}

}  // namespace lplate

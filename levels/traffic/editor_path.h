// EditorPath: a path of waypoints for MovePathScript - the objects below the
// path object, in travel order. A scene that lists no waypoints gets every
// descendant of the path object, in hierarchy order, at creation.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/ui_codecs.h"

namespace lplate {

class EditorPath : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "EditorPath";
  static void describe(lp::ClassBuilder<EditorPath>& c);

  lp::Color rayColor{1, 1, 1, 1};        // how the path is drawn while it is edited
  std::vector<lp::ObjectRef> path_objs;  // the waypoints, in travel order
  std::vector<lp::ObjectRef> theArray;   // scratch list of a rebuild

  // Lists every descendant of the path object, in hierarchy order.
  void rebuild();

  void awake() override;
};

}  // namespace lplate

// Scene files: a scene's object tree as JSON under assets/scenes/.
//
//   { "objects": [
//       { "name": "Canvas", "tag": "Untagged", "active": true,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Door", "enabled": true,
//                           "Panel": "Canvas/DoorPanel", "count": 0 } ],
//         "children": [ ... ] } ] }
//
// "rotation" is Euler degrees (see object.h). Component keys other than
// "type" and "enabled" are fields, bound by the names the class describes;
// an object field names another object of the same scene by its path from a
// root ("Canvas/DoorPanel"), or null. The whole tree is created first, then
// fields are bound, so a path may name an object that comes later in the
// file.
//
// A file that does not load - bad JSON, a wrong type, an unknown class or
// field, a path that names no object or several, objects nested more than
// 128 deep, a tag the game does not know once it declares its tags
// (Registry::add_tags) - fails with ONE error line
// "<file>: <JSON pointer>: expected <what>, got <what>" and nothing of the
// scene is left in the world.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/world.h"

namespace lp {

// Builds the scene file into `world` (which must be building a scene).
// Returns false after logging one error line.
bool load_scene_file(World& world, const std::filesystem::path& file);
// The same for text already in memory; `name` stands for the file in errors.
bool load_scene_text(World& world, std::string_view text, const std::string& name);

// A SceneBuilder for World::set_scene_builder: build index i loads files[i].
SceneBuilder scene_file_builder(std::vector<std::filesystem::path> files);

}  // namespace lp

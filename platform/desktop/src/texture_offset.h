// The horizontal texture offset of an object's material, which scrolls the
// stripe pattern of its Mesh (the moving arrow strips).
//
// The material is a media component ("Material") that this module does not
// build on: it is read through its class description, so the drawing
// follows it as soon as it exists. Its field "offset" (a 2-vector; x is
// used) or "offsetX" (a number) is taken; without a Material, or without
// either field, the offset is 0.
#pragma once

namespace lp {

class Object;

float horizontal_texture_offset(const Object& object);

}  // namespace lp

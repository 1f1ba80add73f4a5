// StripeAtlas: every stripe pattern the scene uses, and a patch of plain
// white, in one texture, so that the whole 3D view - plain faces and striped
// ones, in painter's order - goes to SDL in a single SDL_RenderGeometry call
// instead of one call per change between plain and striped (the town of a
// traffic level alternates several hundred times a frame).
//
// Each pattern is a band of its own, ringed by a copy of its edge texels, so
// that smooth scaling at a band's edge reads the band and never its
// neighbour: a face's (u, v) in 0..1 then shows what the pattern's own
// texture, clamped at its edges, showed. Plain faces take the white patch's
// centre, where the vertex colour alone shows. The ground's textures
// (ground_art.h) come as one band per mip level, ringed by the texels of
// the opposite edge where they repeat, so that smooth scaling across a
// repeat's edge reads on into the next repeat and shows no seam.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/desktop/src/sdl_handles.h"

namespace lp {

class StripeAtlas {
 public:
  struct Band {
    int x = 0, y = 0, w = 0, h = 0;  // the pattern's texels, inside its ring
  };

  // The band of `pattern`, drawn (make_stripe_art) and added the first time
  // it is named.
  const Band& band(std::string_view pattern);
  const Band& plain() { return band({}); }
  // A ground texture: its mip levels, level 0 first (none for a name that is not the
  // ground's); whether it is opaque (a surface); what its colour is multiplied by to make
  // up for the texture's mean (1 for lines, white).
  struct Ground {
    std::vector<Band> levels;
    bool opaque = false;
    glm::vec3 gain{1.0f};
  };
  // Added the first time it is named.
  const Ground& ground(std::string_view texture);

  // Where (u, v) of a face (0..1 across one repeat) lies in the atlas.
  glm::vec2 map(const Band& b, glm::vec2 uv) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA, top row first.
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

  // The texture, made again after a band was added (nullptr if SDL refused).
  SDL_Texture* texture(SDL_Renderer* renderer);

 private:
  // Adds a band of w x h texels; its ring repeats the opposite edge across u (left and
  // right) or v (top and bottom) where asked, else its own edge.
  Band add(int w, int h, const std::uint8_t* rgba, bool wrap_u = false, bool wrap_v = false);

  std::unordered_map<std::string, Band> bands_;
  std::unordered_map<std::string, Ground> ground_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
  TextureHandle texture_;
  bool stale_ = true;
};

}  // namespace lp

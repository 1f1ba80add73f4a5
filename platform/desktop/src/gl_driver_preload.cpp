#include "platform/desktop/src/gl_driver_preload.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lp {

namespace {

bool draws_in_software() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::string(forced) != "0") return true;
  std::error_code error;
  return !std::filesystem::exists("/dev/dri", error);
}

// Mesa's software driver: in LIBGL_DRIVERS_PATH's first folder where set, else in dri/ beside
// the system's libraries (the folder SDL was loaded from). Empty where there is none.
std::string software_driver() {
  std::filesystem::path dir;
  if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
    const std::string all = path;
    dir = all.substr(0, all.find(':'));
  } else {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) == 0 || !info.dli_fname) return {};
    dir = std::filesystem::path(info.dli_fname).parent_path() / "dri";
  }
  const std::filesystem::path file = dir / "swrast_dri.so";
  std::error_code error;
  return std::filesystem::exists(file, error) ? file.string() : std::string();
}

}  // namespace

GlDriverPreload::GlDriverPreload() {
  if (!draws_in_software()) return;
  std::string file = software_driver();
  if (file.empty()) return;
  // The handle is never closed: GL opens the same file, and video, once up, stays up.
  loader_ = std::jthread([file = std::move(file)] { dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); });
}

}  // namespace lp

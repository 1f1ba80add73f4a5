/*
 * Asks fontconfig for the closest match to a family name and returns the path of its font file;
 * each step that yields nothing ends the search with `error` set and an empty path.
 */
#include "platform/desktop/src/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace lp {

namespace {
struct FcDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
}  // namespace

std::filesystem::path find_font_file(const std::string& family, std::string& error) {
  // A configuration of our own, not fontconfig's process-wide one, so that
  // nothing of it outlives the call.
  std::unique_ptr<FcConfig, FcDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) {
    error = "fontconfig could not load its configuration";
    return {};
  }
  std::unique_ptr<FcPattern, FcDeleter> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
  if (!pattern) {
    error = "fontconfig could not read the font name \"" + family + "\"";
    return {};
  }
  // Both substitutions have to come before the match: the first applies the configuration's rules,
  // such as aliases, and the second fills in what the pattern still leaves unset.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, FcDeleter> match(FcFontMatch(config.get(), pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
    error = "fontconfig found no font for \"" + family + "\"";
    return {};
  }
  // `file` points into `match`, which owns the string, so it is copied into a path here.
  std::filesystem::path path(reinterpret_cast<const char*>(file));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "fontconfig's match for \"" + family + "\" is not a file: " + path.string();
    return {};
  }
  return path;
}

}  // namespace lp

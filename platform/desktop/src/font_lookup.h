// Finding the UI font: DejaVu Sans, through fontconfig, so that the font is
// the system's (fonts-dejavu-core) and never a copy in the repository.
#pragma once

#include <filesystem>
#include <string>

namespace lp {

// The file of the best match for `family`; empty, with `error` set, when
// fontconfig has no font at all or the match is not a file that exists.
std::filesystem::path find_font_file(const std::string& family, std::string& error);

}  // namespace lp

// Where the game keeps its files on this machine.
#pragma once

#include <filesystem>

namespace lp {

// $XDG_DATA_HOME/lplate when XDG_DATA_HOME is set to an absolute path (the
// XDG rule: a relative one is ignored), else $HOME/.local/share/lplate. Without
// a usable HOME the account's home directory from the password database is
// used, and failing that the system temp directory. The directory may not
// exist yet.
std::filesystem::path default_data_dir();

}  // namespace lp

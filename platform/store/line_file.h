// Appending one line to a text file of records (one JSON object a line, as
// the game's results.jsonl): the line reaches the file whole or not at all.
//
// The line goes out in one write on a file opened for appending; should the
// write stop short (a full disk), the file is cut back to where it was, so a
// reader never meets half a record. The folder is created if needed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lp {

// Appends `line` and a newline to `file`. False, with what went wrong in
// `error` (for one log line), when nothing was appended.
bool append_whole_line(const std::filesystem::path& file, std::string_view line,
                       std::string& error);

}  // namespace lp

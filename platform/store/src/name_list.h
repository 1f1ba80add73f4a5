// Keys and other names in the store's log lines.
#pragma once

#include <string>
#include <vector>

namespace lp {

// 'a', 'b', 'c' (and 3 more): the first dozen named, each in quotes, with
// control bytes written as \xNN so that a name read from the file (a damaged
// key, another program's trigger) keeps the line one line.
std::string quoted(const std::vector<std::string>& names);

}  // namespace lp

/*
 * Loads the bindings file, changes the bindings in memory and saves them once at the end. Problems
 * found while loading are reported but do not stop the command. A bad --bind returns before the
 * save, so good ones earlier on the same line are dropped too.
 */
#include "app/bindings_command.h"

#include <ostream>
#include <vector>

#include "platform/input/bindings.h"
#include "platform/input/key_names.h"
#include "platform/store/data_dir.h"

namespace lplate {

int bindings_command(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  const std::filesystem::path dir =
      cl.data_dir.empty() ? lp::default_data_dir() : std::filesystem::path(cl.data_dir);
  const std::filesystem::path file = dir / lp::kBindingsFile;
  std::vector<std::string> errors;
  lp::Bindings bindings = lp::Bindings::load(file, errors);
  for (const std::string& e : errors) {
    err << "lplate: " << file.string() << ": " << e << " (the default stays)\n";
  }
  for (const std::string& bind : cl.bind) {
    // Splits at the first '=': "A=B=C" gives name "A" and key "B=C". Without '=', the whole text
    // is the name and the key is empty.
    const auto eq = bind.find('=');
    const std::string name = bind.substr(0, eq);
    const std::string key_name = eq == std::string::npos ? "" : bind.substr(eq + 1);
    const auto action = lp::input_action_named(name);
    const auto key = lp::canonical_key_name(key_name);
    if (!action || !key) {
      err << "lplate: --bind " << bind << ": "
          << (!action ? "unknown action \"" + name + "\"" : "unknown key \"" + key_name + "\"")
          << "\n";
      return 2;
    }
    bindings.bind_key(*action, *key);
  }
  if (!cl.bind.empty()) {
    std::error_code ec;
    // The result in `ec` is not read; the save below decides success.
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (!bindings.save(file, error)) {
      err << "lplate: the bindings are not saved: " << error << "\n";
      return 1;
    }
  }
  if (cl.bindings) out << bindings.text();
  return 0;
}

}  // namespace lplate

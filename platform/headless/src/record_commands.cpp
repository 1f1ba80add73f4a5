// expect records FILE COUNT, expect record FILE N POINTER VALUE: the files
// of records a game keeps in its data directory, one JSON object a line
// (results.jsonl, analytics.jsonl).
//
// FILE is a name in the data directory, no folders; N counts lines from 1,
// or from the end when negative (-1 the last). POINTER is a JSON pointer
// into the line's object ("/checks/0/rule"). VALUE is read as JSON where it
// is one (50, 0.5, true, null), else as a string; numbers compare within
// 1e-4, and `absent` says the member is not there.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

using nlohmann::json;

constexpr double kNumberTolerance = 1e-4;

// The lines of FILE, each a JSON value; false with why in `error`.
bool read_records(RunContext& ctx, const std::string& name, std::vector<json>& records,
                  std::string& error) {
  // A name, not a path: the expectation reads nothing outside the data directory.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    error = "FILE must be a file name in the data directory, not " + quote(name);
    return false;
  }
  std::ifstream in(ctx.config().data_dir / name);
  if (!in) {
    error = "no " + name + " in the data directory";
    return false;
  }
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      error = name + " line " + std::to_string(n) + " is not JSON: " + quote(line);
      return false;
    }
    records.push_back(std::move(j));
  }
  return true;
}

bool same(const json& got, const std::string& want) {
  json w = json::parse(want, nullptr, false);
  if (w.is_discarded() || w.is_string() || w.is_object() || w.is_array()) w = want;
  if (got.is_number() && w.is_number()) {
    return std::abs(got.get<double>() - w.get<double>()) <= kNumberTolerance;
  }
  return got == w;
}

Check check_records(RunContext& ctx, const Command& cmd) {
  std::vector<json> records;
  std::string error;
  if (!read_records(ctx, cmd.arg(0).text(), records, error)) {
    return cmd.arg(1).integer == 0 && error.starts_with("no ") ? Check::pass() : Check::fail(error);
  }
  const int n = static_cast<int>(records.size());
  return Check::is(n == cmd.arg(1).integer, std::to_string(n) + (n == 1 ? " line" : " lines"));
}

Check check_record(RunContext& ctx, const Command& cmd) {
  std::vector<json> records;
  std::string error;
  if (!read_records(ctx, cmd.arg(0).text(), records, error)) return Check::fail(error);
  const int count = static_cast<int>(records.size());
  const int n = cmd.arg(1).integer;
  const int index = n > 0 ? n - 1 : count + n;
  if (n == 0 || index < 0 || index >= count) {
    return Check::fail("no line " + std::to_string(n) + " (" + std::to_string(count) + " lines)");
  }
  const json& record = records[static_cast<std::size_t>(index)];
  const std::string& pointer = cmd.arg(2).text();
  if (pointer.empty() || pointer[0] != '/') return Check::fail("POINTER must start with /");
  try {
    const json::json_pointer at(pointer);
    const bool present = record.contains(at);
    const std::string& want = cmd.arg(3).text();
    if (want == "absent")
      return present ? Check::fail("present: " + record.at(at).dump()) : Check::pass();
    if (!present) return Check::fail("absent; the line: " + record.dump());
    return Check::is(same(record.at(at), want), record.at(at).dump());
  } catch (const json::exception& e) {
    return Check::fail("POINTER " + quote(pointer) + ": " + e.what());
  }
}

}  // namespace

std::vector<CommandSpec> record_commands() {
  return {
      expectation("records", "FILE COUNT", check_records),
      expectation("record", "FILE N TEXT TEXT", check_record),
  };
}

}  // namespace lp

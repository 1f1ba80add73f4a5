// libFuzzer target: the input is a replay file, read as `--replay` reads it. Beyond the
// sanitizers it checks what playing back relies on: a refusal says why, and a file that
// reads is written back to bytes that read to the same run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/replay/replay.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "replay reader contract broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lp::Replay run;
  std::string error;
  if (lp::decode_replay(bytes, run, error) != lp::ReplayRead::kOk) {
    if (error.empty()) broken("a refusal without a reason");
    return 0;
  }
  lp::Replay again;
  if (lp::decode_replay(lp::encode_replay(run), again, error) != lp::ReplayRead::kOk) {
    broken("a run read does not read again once written");
  }
  if (again.steps != run.steps || again.checks != run.checks || !(again.end == run.end)) {
    broken("a run written and read again is another run");
  }
  return 0;
}

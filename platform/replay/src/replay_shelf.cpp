/*
 * Keeps replays as files in one folder: a numbered series of recent runs and one best run per mode
 * and level. Saving encodes the run once, writes it under the next number, prunes the oldest, and
 * then, for a finished run, may write the same bytes as the new best. Both kinds go through a
 * temporary file and a rename, so a failed write leaves the earlier file in place. The folder's
 * file names are the only index, read again on each save.
 */
#include "platform/replay/replay_shelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace lp {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr std::string_view kRunPrefix = "run-";
constexpr std::string_view kSuffix = ".lpr";

// The number of a run file, or 0 for any other name.
long run_number(const fs::path& file) {
  const std::string name = file.filename().string();
  // The length test keeps the subtraction below from wrapping when prefix and suffix would
  // overlap. For "run-000042.lpr", 14 characters less 4 and 4 leave six digits, giving 42.
  if (name.size() <= kRunPrefix.size() + kSuffix.size() || !name.starts_with(kRunPrefix) ||
      !name.ends_with(kSuffix)) {
    return 0;
  }
  const std::string digits =
      name.substr(kRunPrefix.size(), name.size() - kRunPrefix.size() - kSuffix.size());
  // Nine digits fit even a 32-bit long, so std::stol cannot throw out of range.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  return std::stol(digits);
}

// Sorted by number, lowest first: save() takes the last as the highest and prune() deletes from
// the front. A folder that cannot be opened gives an empty list.
std::vector<std::pair<long, fs::path>> runs_in(const fs::path& dir) {
  std::vector<std::pair<long, fs::path>> runs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (const long n = run_number(entry.path()); n > 0) runs.emplace_back(n, entry.path());
  }
  std::sort(runs.begin(), runs.end());
  return runs;
}

bool sync_fd(int fd) {
  return ::fsync(fd) == 0;
}

}  // namespace

// Fewer hits win, and time decides only between equal hits. A full tie returns false, so the best
// already saved stays.
bool better_run(const ReplayEnd& a, const ReplayEnd& b) {
  if (a.hits != b.hits) return a.hits < b.hits;
  return a.real_time < b.real_time;
}

bool read_file_bytes(const fs::path& file, std::string& bytes, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    error = "it is a directory";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  bytes.clear();
  char buf[1 << 14];
  // The last block is usually short, which makes read() fail although gcount() still holds bytes
  // to keep.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    // Checked while reading, so an oversized file is dropped after at most one buffer past the
    // limit.
    if (bytes.size() > kMaxFileBytes) {
      error = "it is too large for a replay";
      return false;
    }
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  return true;
}

ReplayShelf::ReplayShelf(fs::path dir, Log& log) : dir_(std::move(dir)), log_(log) {}

fs::path ReplayShelf::best_path(int mode, int level) const {
  char name[40];
  // Modes count from 0 in code and from 1 in names: mode 0, level 3 is "best-m1-l03.lpr".
  std::snprintf(name, sizeof name, "best-m%d-l%02d.lpr", mode + 1, level);
  return dir_ / name;
}

std::optional<Replay> ReplayShelf::best(int mode, int level) const {
  std::string bytes, error;
  // A best file that cannot be read or decoded counts as none, so the next finished run replaces
  // it.
  if (!read_file_bytes(best_path(mode, level), bytes, error)) return std::nullopt;
  Replay run;
  if (decode_replay(bytes, run, error) != ReplayRead::kOk) return std::nullopt;
  return run;
}

bool ReplayShelf::write(const fs::path& file, const std::string& bytes) {
  // The temporary sits in the same folder because a rename is atomic only within one file system.
  const fs::path temp = dir_ / (".tmp-" + file.filename().string());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal can interrupt a write before it moves a byte; that is retried, not counted as a
    // failure.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  const std::string why = ok ? std::string() : std::strerror(errno);
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  ok = ok && sync_fd(fd);
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  if (ok) fs::rename(temp, file, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    log_.warning("replays: cannot write " + file.string() + ": " +
                 (why.empty() ? std::string(std::strerror(errno)) : why));
    return false;
  }
  // The rename itself lasts once the folder is synced.
  if (const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    sync_fd(dfd);
    ::close(dfd);
  }
  return true;
}

void ReplayShelf::save(const Replay& run) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    log_.warning("replays: cannot make " + dir_.string() + ": " + ec.message());
    return;
  }
  const std::string bytes = encode_replay(run);
  const auto runs = runs_in(dir_);
  // Counts on from the highest number, not from how many files there are, so gaps left by pruning
  // do not cause a name to be reused.
  const long next = runs.empty() ? 1 : runs.back().first + 1;
  char name[32];
  std::snprintf(name, sizeof name, "run-%06ld.lpr", next);
  if (!write(dir_ / name, bytes)) return;
  prune();
  if (run.end.outcome != ReplayOutcome::kFinished) return;
  const auto best_now = best(run.header.mode, run.header.level);
  if (!best_now || better_run(run.end, best_now->end)) {
    write(best_path(run.header.mode, run.header.level), bytes);
  }
}

void ReplayShelf::prune() {
  std::error_code ec;
  auto runs = runs_in(dir_);
  // Adding to i avoids an unsigned wrap when there are fewer runs than the limit. Best files are
  // not in this list, since their names lack the run prefix.
  for (std::size_t i = 0; i + kKeptRuns < runs.size(); ++i) fs::remove(runs[i].second, ec);
  // Temporaries a crash left behind.
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    // save() prunes after its own write has renamed its temporary, so that one is not caught here.
    if (entry.path().filename().string().starts_with(".tmp-")) fs::remove(entry.path(), ec);
  }
}

}  // namespace lp

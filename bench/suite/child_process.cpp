/*
 * Forks and execs a program with its stdout and stderr sent to a temporary file, then polls for
 * its end and collects exit status and peak memory in the same call. A `pid_` above 0 with
 * `status_` below 0 marks a child not yet reaped, the one state in which terminate() and the
 * destructor send signals. cpu_seconds() reads the child's /proc entry, so it has to be called
 * before wait() reaps the child.
 */
#include "bench/suite/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace lplate::bench {
namespace {

[[noreturn]] void exec_in_child(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only if execvp failed; _exit keeps the child from running the parent's exit handlers
  // or flushing its copied stdio buffers.
  _exit(127);
}

void set_cpus(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The core mask is inherited through fork and kept by exec, so a pinned parent's child needs it
  // widened explicitly, to cores 0 to n - 1.
  if (cpus.empty()) {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < n; ++i) CPU_SET(static_cast<int>(i), &set);
  } else {
    for (int c : cpus) CPU_SET(c, &set);
  }
  sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<int>& cpus) {
  char name[] = "/tmp/lp_suite_child_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return;
  output_file_ = name;
  exec_ = Clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    set_cpus(cpus);
    exec_in_child(argv);
  }
  close(fd);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (!output_file_.empty()) std::remove(output_file_.c_str());
}

double ChildProcess::cpu_seconds() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields 14 and 15 (utime, stime) follow the command name in parentheses.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  // Skips the parenthesis and the space, so the text starts at field 3 and eleven reads discard
  // fields 3 to 13.
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;
  double utime = 0.0, stime = 0.0;
  fields >> utime >> stime;
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ChildProcess::terminate() {
  if (pid_ > 0 && status_ < 0) kill(pid_, SIGTERM);
}

bool ChildProcess::wait(double seconds) {
  if (pid_ <= 0) return false;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
      // Death by a signal is stored as 128 plus its number, so SIGTERM (15) gives 143.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      peak_rss_kib_ = usage.ru_maxrss;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // On a time-out the child keeps running and `status_` stays -1, so wait() can be called again.
  return false;
}

std::string ChildProcess::output() const {
  std::ifstream in(output_file_);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool run_program(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    exec_in_child(argv);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace lplate::bench

// ChildProcess: the game run as a program of its own, as a player starts it,
// for the figures only a whole process shows (start-up from exec, memory,
// CPU while idle). Its output goes to a file, read once it has ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace lplate::bench {

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `argv` on the `cpus` given (all of the machine's if empty).
  ChildProcess(const std::vector<std::string>& argv, const std::vector<int>& cpus);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Taken just before the exec.
  Clock::time_point exec_time() const { return exec_; }
  // CPU seconds the process and its threads have used so far.
  double cpu_seconds() const;
  // Asks it to end (SIGTERM: the window closes as if the player closed it).
  void terminate();
  // Waits for the end; false if it did not end well within `seconds`.
  bool wait(double seconds);
  long peak_rss_kib() const { return peak_rss_kib_; }
  int exit_status() const { return status_; }
  // Everything it wrote to stdout and stderr.
  std::string output() const;

 private:
  pid_t pid_ = -1;
  Clock::time_point exec_;
  std::string output_file_;
  long peak_rss_kib_ = 0;
  int status_ = -1;
};

// Runs a program to its end (a helper such as xdotool); true if it exited 0.
bool run_program(const std::vector<std::string>& argv);

}  // namespace lplate::bench

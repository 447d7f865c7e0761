#pragma once
// A pseudo-terminal of 80 x 25 whose output a thread reads and counts, as a
// terminal would show it, for benchmarks of the terminal host.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/terminal_host.h"

class DrainedTerminal {
 public:
  DrainedTerminal() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ok_ = ::openpty(&master_, &slave_, nullptr, nullptr, &ws) == 0;
    if (ok_) reader_ = std::thread([this] { drain(); });
  }
  ~DrainedTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (ok_) {
      ::close(master_);
      ::close(slave_);
    }
  }
  DrainedTerminal(const DrainedTerminal&) = delete;
  DrainedTerminal& operator=(const DrainedTerminal&) = delete;

  bool ok() const { return ok_; }
  int slave() const { return slave_; }
  long bytes() const { return bytes_.load(); }

  // Waits until the terminal has taken everything written so far.
  long settled_bytes() {
    long before = -1;
    while (before != bytes_.load()) {
      before = bytes_.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return before;
  }

  // Options for a terminal host on this pseudo-terminal.
  zirpo::TerminalOptions host_options() const {
    zirpo::TerminalOptions options;
    options.in_fd = slave_;
    options.out_fd = slave_;
    options.guard_signals = false;
    options.term = "xterm-256color";
    return options;
  }

 private:
  void drain() {
    char buf[65536];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, 10) <= 0) continue;
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) bytes_ += n;
    }
  }
  int master_ = -1, slave_ = -1;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
  std::thread reader_;
};

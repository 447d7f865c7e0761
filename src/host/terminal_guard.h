#pragma once
// The guard that always gives the terminal back. Signal handlers are
// process-wide, so this is one small piece of global state: the saved
// terminal modes, a precomputed reset string, and the self-pipe that turns
// SIGWINCH into something poll() can wait for.

#include <string_view>

namespace zirpo {

enum class SignalGuard { off, on };

// Saves the terminal modes of tty_fd (before curses changes them) and
// installs the SIGWINCH handler; with SignalGuard::on also the handlers for
// SIGTERM, SIGHUP, SIGQUIT, SIGINT and the crash signals, which write the
// reset string, restore the modes, and re-raise the signal.
// Must come before curses starts, so that curses keeps its hands off them.
bool install_terminal_guard(int tty_fd, SignalGuard signals);

// The bytes that take the terminal out of full-screen mode; computed once,
// written by the signal handlers with a single write().
void set_terminal_reset(std::string_view reset);

// Restores the previous handlers and closes the self-pipe.
void remove_terminal_guard();

// The read end of the self-pipe: readable after a SIGWINCH.
int resize_wake_fd();

// True once after each SIGWINCH; empties the self-pipe.
bool take_resize_signal();

}  // namespace zirpo

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include "terminal/terminal.h"

namespace veruda::terminal {

namespace {

// What the signal handlers may touch: set while the program has the terminal, read by
// handlers that can only use write(2), tcsetattr(3) and sigaction(2). Like the quit flag,
// this is process state by nature (a signal reaches the process, not an object).
struct RestoreState {
    char leave[512] = {};
    std::size_t leaveLength = 0;
    termios shellModes{};
    termios programModes{};
    volatile std::sig_atomic_t armed = 0;
    volatile std::sig_atomic_t resumed = 0;
    volatile std::sig_atomic_t leftScreen = 0;
};
RestoreState restore;
volatile std::sig_atomic_t quitSignal = 0;

void WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The terminal as the shell wants it: out of the alternate screen, mouse reports off,
// cursor shown, line discipline back.
void GiveTerminalBack() {
    if (!restore.armed) return;
    WriteAll(restore.leave, restore.leaveLength);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &restore.shellModes);
}

extern "C" void OnQuitSignal(int) {
    quitSignal = 1;
}

extern "C" void OnFault(int signal) {
    GiveTerminalBack();
    restore.armed = 0;
    // The default action (a core dump for most) when the handler returns or the signal is
    // raised again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked poll wakes up
    sigaction(signal, &action, nullptr);
}

extern "C" void OnStop(int) {
    const int savedErrno = errno;
    const bool armed = restore.armed != 0;
    if (armed) {
        GiveTerminalBack();
        restore.leftScreen = 1;
    }
    // Stop for real, then carry on here once continued.
    Handle(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    Handle(SIGTSTP, OnStop);
    if (armed) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &restore.programModes);
    restore.resumed = 1;
    errno = savedErrno;
}

extern "C" void OnContinue(int) {
    // Also after a SIGSTOP, which no handler sees: the screen may have been overwritten.
    restore.resumed = 1;
}

}  // namespace

void InstallQuitSignals() {
    Handle(SIGTERM, OnQuitSignal);
    Handle(SIGHUP, OnQuitSignal);
    Handle(SIGINT, OnQuitSignal);
    for (int fault : {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) Handle(fault, OnFault);
    Handle(SIGTSTP, OnStop);
    Handle(SIGCONT, OnContinue);
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool QuitSignalled() {
    return quitSignal != 0;
}

void ArmTerminalRestore(const std::string& leave, const termios& shellModes,
                        const termios& programModes) {
    restore.armed = 0;
    restore.leaveLength = std::min(leave.size(), sizeof restore.leave);
    std::memcpy(restore.leave, leave.data(), restore.leaveLength);
    restore.shellModes = shellModes;
    restore.programModes = programModes;
    restore.leftScreen = 0;
    restore.resumed = 0;
    restore.armed = 1;
}

void DisarmTerminalRestore() {
    restore.armed = 0;
}

namespace {
// The signals a command's moment in raw mode must not outlive.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGABRT, SIGBUS,  SIGFPE, SIGTSTP};
}  // namespace

TerminalModeGuard::TerminalModeGuard(const termios& shellModes, const termios& programModes) {
    static_assert(std::size(kEndingSignals) == std::size(decltype(previous_){}));
    ArmTerminalRestore({}, shellModes, programModes);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = kEndingSignals[i] == SIGTSTP ? OnStop : OnFault;
        sigemptyset(&action.sa_mask);
        sigaction(kEndingSignals[i], &action, &previous_[i]);
    }
}

TerminalModeGuard::~TerminalModeGuard() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &previous_[i], nullptr);
    DisarmTerminalRestore();
}

bool TakeResumed(bool& leftScreen) {
    if (!restore.resumed) return false;
    restore.resumed = 0;
    leftScreen = restore.leftScreen != 0;
    restore.leftScreen = 0;
    return true;
}

}  // namespace veruda::terminal

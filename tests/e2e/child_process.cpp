/*
 * Starts programs with fork and execvp and follows them by their process id, either as a
 * long-lived child or as a single command whose output is captured. Both routes share one
 * child-side function that sets the environment, redirects output and runs the program. For a
 * long-lived child, every question about its state goes through Reap, which records the end once;
 * waiting, killing and destruction build on it. RunCommand keeps its own pid and pipe, reads first
 * and collects the exit status afterwards, under one time limit.
 */
#include "tests/e2e/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long MillisecondsSince(Clock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    // execvp finds the end of the argument list by this null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

// In the child after fork: the environment, the output, then the program.
[[noreturn]] void ExecChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment, int outputFd)
{
    for (const std::string& entry : environment) {
        const size_t equals = entry.find('=');
        // An entry without '=' is skipped; "A=b=c" sets A to "b=c", since only the first '='
        // splits.
        if (equals != std::string::npos)
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    if (outputFd >= 0 && dup2(outputFd, STDOUT_FILENO) < 0)
        _exit(127);
    std::vector<char*> pointers = ArgumentPointers(argv);
    execvp(pointers[0], pointers.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied from
    // the test, and the parent sees status 127.
    _exit(127);
}

}  // namespace

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment)
{
    // m_pid stays set after the child ends, so one object starts at most one child.
    if (argv.empty() || m_pid > 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
        ExecChild(argv, environment, -1);
    m_pid = pid;
    m_ended = false;
    m_exitStatus = -1;
    return true;
}

bool ChildProcess::Reap(bool block)
{
    // Once reaped, the pid may belong to another process, so it is not waited for again.
    if (m_pid <= 0 || m_ended)
        return m_ended;
    int status = 0;
    const pid_t result = waitpid(m_pid, &status, block ? 0 : WNOHANG);
    if (result == m_pid) {
        m_ended = true;
        // Exit code 3 gives 3; death by a signal gives -1.
        m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return m_ended;
}

bool ChildProcess::WaitForExit(long timeoutMs)
{
    const Clock::time_point start = Clock::now();
    while (!Reap(false)) {
        if (m_pid <= 0 || MillisecondsSince(start) > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool ChildProcess::Running()
{
    return m_pid > 0 && !Reap(false);
}

void ChildProcess::Kill()
{
    // Reaping first keeps the real exit status of a child that has already ended.
    if (m_pid > 0 && !Reap(false)) {
        kill(m_pid, SIGKILL);
        Reap(true);
    }
}

CommandResult RunCommand(const std::vector<std::string>& argv, long timeoutMs)
{
    CommandResult result;
    int pipeFds[2];
    if (argv.empty() || pipe(pipeFds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return result;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        ExecChild(argv, {}, pipeFds[1]);
    }
    // While the parent held this end open, read would never report end of file.
    close(pipeFds[1]);

    // Read until the command closes its output or the time is up.
    const Clock::time_point start = Clock::now();
    bool open = true;
    while (open) {
        const long left = timeoutMs - MillisecondsSince(start);
        if (left <= 0)
            break;
        pollfd readable = {pipeFds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left));
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        char buffer[512];
        const ssize_t count = read(pipeFds[0], buffer, sizeof(buffer));
        if (count <= 0)
            open = false;
        else
            result.output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeFds[0]);

    int status = 0;
    pid_t ended = 0;
    // Waiting uses what reading left over: with 5000 ms allowed and output closed after 4200, 800
    // remain. waitpid runs at least once even when none do.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && MillisecondsSince(start) < timeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (ended == pid) {
        result.finished = true;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return result;
}

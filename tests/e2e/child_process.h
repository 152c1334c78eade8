#ifndef PITMAZE_TESTS_E2E_CHILD_PROCESS_H
#define PITMAZE_TESTS_E2E_CHILD_PROCESS_H

// Programs that the end-to-end test starts: the editor itself, which runs
// beside the test, and short commands (xdotool) whose output it reads.
// Every wait has a bound; a child that outlives its owner is killed.

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess
{
public:
    ChildProcess() = default;
    // Kills the child if it still runs, and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (looked up in PATH when it has no slash) with the
    // test's environment plus `environment` ("NAME=value" entries) and its
    // standard streams. False when it could not be started.
    bool Start(const std::vector<std::string>& argv,
               const std::vector<std::string>& environment = {});

    // Waits up to timeoutMs for the child to end; true when it has ended.
    bool WaitForExit(long timeoutMs);

    bool Running();
    pid_t Pid() const { return m_pid; }
    // The exit status once the child has ended normally, else -1.
    int ExitStatus() const { return m_exitStatus; }

    // Kills the child (SIGKILL) and reaps it.
    void Kill();

private:
    bool Reap(bool block);

    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitStatus = -1;
};

struct CommandResult {
    bool finished = false;  // ended within the time allowed
    int status = -1;        // exit status when it ended normally
    std::string output;     // what it wrote on its standard output
};

// Runs a command to its end, for at most timeoutMs (then it is killed),
// and collects its standard output. Its standard error is the test's.
CommandResult RunCommand(const std::vector<std::string>& argv, long timeoutMs);

#endif

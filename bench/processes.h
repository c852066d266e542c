#pragma once

// What the benchmarks read of running processes in /proc: the tree of processes under one, a
// process's status text and its named figures, its command line.

#include <sys/types.h>

#include <cstddef>

#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

// Every process alive now that descends from `root` (its children, their children, ...), `root`
// itself not included.
std::vector<pid_t> descendantsOf(pid_t root);

// The parent of the process; 0 when it is gone.
pid_t parentOf(pid_t pid);

// The text of /proc/<pid>/status ("self" for 0); empty when the process is gone.
std::string processStatus(pid_t pid = 0);

// A "Name:   123 kB" figure of a status text, in MB; 0 when the text has no such line.
double statusMegabytes(const std::string& status, const char* name);

// The process's command-line arguments; empty when the process is gone.
std::vector<std::string> commandLine(pid_t pid);

// User and system time of the process, in seconds; 0 when it is gone.
double cpuSeconds(pid_t pid);

// User and system time of each thread of the process, in seconds, with the thread's name.
std::vector<std::pair<std::string, double>> threadCpuSeconds(pid_t pid);

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string loadAverage();

// The number of entries in a folder (e.g. "/proc/self/task" or "/proc/self/fd"); 0 when it cannot
// be read.
int folderEntries(const char* folder);

// The bytes this process's heap has handed out and not had back (small blocks and mapped ones).
std::size_t heapInUseBytes();

}  // namespace benchsupport

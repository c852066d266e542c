/*
 * Answers questions about processes by reading /proc text files afresh on each call, with nothing
 * cached. The stat parsers anchor on the last ')' so that a command name with spaces or
 * parentheses cannot shift the fields. descendantsOf builds a map of every process to its parent
 * from each /proc/<pid>/stat, then walks up from each process. A file that cannot be read gives
 * empty text, so a process that has gone turns into 0 or an empty result rather than an error.
 */
#include "processes.h"

#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace benchsupport {

namespace {

// An unopenable file leaves the iterators equal at once, so the result is an empty string.
std::string readWhole(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The parent in the text of /proc/<pid>/stat; 0 when it cannot be read.
pid_t parentInStat(const std::string& stat) {
    // Only the last ')' ends the name, since the name itself may hold ')'; `close + 2` skips ") ".
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // After the name: the state, then the parent.
    std::istringstream fields(stat.substr(close + 2));
    std::string state;
    long parent = 0;
    // A short or malformed remainder fails extraction and gives 0.
    return fields >> state >> parent ? static_cast<pid_t>(parent) : 0;
}

// The parent of every process alive now.
std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> parentOf;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return parentOf;
    }
    // Names that are not wholly digits, such as "self", are skipped, and a process that ends
    // before its stat is read has a parent of 0 and is left out.
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') {
            continue;
        }
        const pid_t parent =
            parentInStat(readWhole("/proc/" + std::string(entry->d_name) + "/stat"));
        if (parent > 0) {
            parentOf[static_cast<pid_t>(pid)] = parent;
        }
    }
    closedir(proc);
    return parentOf;
}

// User and system time in the text of /proc/<pid>/stat (or of one of its tasks), in seconds.
double cpuSecondsInStat(const std::string& stat) {
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // Fields after the name: state (3), ..., utime (14), stime (15).
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    // The counting starts at 3 because the state is the first field after the name; utime 250 and
    // stime 50 at 100 ticks a second give 3.0 s.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

std::vector<pid_t> descendantsOf(pid_t root) {
    const std::map<pid_t, pid_t> parentOf = parents();
    std::vector<pid_t> found;
    for (const auto& [pid, parent] : parentOf) {
        // The walk goes up through ancestors until it reaches pid 1 or an unknown parent; with
        // parents 40→30→20 and root 20, pid 40 is found at its second step.
        for (pid_t at = parent; at > 1;) {
            if (at == root) {
                found.push_back(pid);
                break;
            }
            const auto up = parentOf.find(at);
            // An ancestor that has no entry in the map ends the walk with 0.
            at = up == parentOf.end() ? 0 : up->second;
        }
    }
    return found;
}

pid_t parentOf(pid_t pid) {
    return parentInStat(readWhole("/proc/" + std::to_string(pid) + "/stat"));
}

std::string processStatus(pid_t pid) {
    return readWhole(pid == 0 ? std::string("/proc/self/status")
                              : "/proc/" + std::to_string(pid) + "/status");
}

double statusMegabytes(const std::string& status, const char* name) {
    const auto at = status.find(name);
    // atof skips the spaces after the name and stops at " kB", so "VmRSS:   204800 kB" gives 200
    // MB.
    return at == std::string::npos ? 0
                                   : std::atof(status.c_str() + at + std::strlen(name)) / 1024.0;
}

std::vector<std::string> commandLine(pid_t pid) {
    const std::string text = readWhole("/proc/" + std::to_string(pid) + "/cmdline");
    std::vector<std::string> arguments;
    // Arguments are separated by NUL, with one after the last, so "mpv\0-v\0" gives two arguments
    // and no empty third.
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\0', from), text.size());
        arguments.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return arguments;
}

double cpuSeconds(pid_t pid) {
    return cpuSecondsInStat(readWhole("/proc/" + std::to_string(pid) + "/stat"));
}

std::vector<std::pair<std::string, double>> threadCpuSeconds(pid_t pid) {
    std::vector<std::pair<std::string, double>> threads;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (auto it = std::filesystem::directory_iterator(tasks, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string stat = readWhole(it->path().string() + "/stat");
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        // The thread name is the text between the first '(' and the last ')'.
        if (open != std::string::npos && close != std::string::npos && open < close) {
            threads.emplace_back(stat.substr(open + 1, close - open - 1), cpuSecondsInStat(stat));
        }
    }
    return threads;
}

std::string loadAverage() {
    std::istringstream fields(readWhole("/proc/loadavg"));
    std::string one, five, fifteen;
    fields >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

int folderEntries(const char* folder) {
    std::error_code error;
    int count = 0;
    // An error while opening leaves the count at 0; an error while stepping stops the loop with
    // the count so far.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}

std::size_t heapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    // This sums the bytes in use in malloc's arenas and those in blocks that malloc mapped
    // separately.
    return info.uordblks + info.hblkhd;
}

}  // namespace benchsupport

#pragma once

// KinoraCore's crash reports: installs the process's crash handler on a dump folder and, after
// each dump "<id>.dmp", writes "<id>.txt" beside it: the dump file's path, the extra argument,
// the application name Qt reports, the given application name and the program's path, one per
// line, then "StartTime:" (when the handler was installed) and "CurrentTime:" (the crash), both
// local "yyyy-MM-dd HH:mm:ss". It can also run a reporter program with those five texts as its
// arguments.
//
// All texts are prepared at installation; at crash time only async-signal-safe calls are made.
// The crash time uses the local time's UTC offset of the installation.

#include <QString>

#include <memory>

#include <crash/crashhandler.h>

class NQExceptionHandler {
public:
    // Called after the text file is written, inside the signal handler: it may only make
    // async-signal-safe calls.
    using UserCallback = void (*)();

    // Installs the handler on `dumpFolder` (made with its missing parents, itself accessible to
    // its owner only; the dump and its text are 0600). Without a folder,
    // or when it can't be made, writes "NQExceptionHandler initialization failed!" to Qt's debug
    // output and answers no handler. Deleting the handler uninstalls it.
    static std::unique_ptr<crash::CrashHandler> createCrashHandler(
        const QString& dumpFolder, const QString& reporterProgram, bool reporterStart,
        const QString& applicationName, const QString& extraArgument, UserCallback userCallback);

private:
    static bool onMinidumpWritten(const char* dumpFolder, const char* dumpId, void* context,
                                  bool succeeded);
    static void writeCrashInfo(const char* file);
    static bool runReporter();
};

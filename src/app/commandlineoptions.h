#pragma once

// KinoraCore's command line: 13 options, each with one name and a value, read into the start
// record of the first play and the window settings.
//
// Options may be given with one dash or two (-x 10, --x 10). There is no help option: -h is the
// window height. Unknown options, a missing value and --version are handled by the parser,
// which prints its message and ends the process (exit code 1 on errors, 0 after the version).

#include <QCommandLineParser>
#include <QStringList>

#include <string>

#include <showrunner/base/playdatainfo.h>

class CommandLineOptions {
public:
    CommandLineOptions();

    // Processes `arguments` (the program name first) and reads the options into the members.
    // False when processing or reading threw.
    bool parse(const QStringList& arguments);

    // Takes the title option ("-title" or "--title" and the value after it) out of the command
    // line before the application object is made, and answers what it took, in order. Qt's X11
    // platform takes "-title TEXT" and "--title TEXT" for itself (the title of its first
    // top-level window) and hides them from the application's arguments; the player's window
    // gets its title from this option only. `argc` and `argv` are left without it, argv still
    // ending with a null pointer.
    static QStringList takeTitleOption(int& argc, char** argv);

    // Whether processing `argc` and `argv` would print the version: the command line parses
    // and names --version. Needs no application object, so that the version is answered before
    // the window system is reached, on a machine without a display too.
    static bool asksForVersion(int argc, char** argv);

    QCommandLineParser parser;
    lw::PlayDataInfo playData;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool preview = false;
    bool overLength = false;
    std::string title;
    std::string programBarInfo;
    std::string logPath;
    std::string fontPath;

private:
    void read();
};

/*
 * Builds a command-line parser from a table of thirteen options, each taking a value, and reads
 * what it finds into the public members: the start record in playData and the window settings. The
 * constructor registers the options and --version, and parse() then processes a full argument list
 * and calls read(). The two static helpers work on raw argc and argv before any application object
 * exists: one removes the title option, the other checks for --version.
 */
#include "commandlineoptions.h"

#include <QCommandLineOption>

#include <exception>
#include <string_view>

#include <common/spdlogger.h>

namespace {

const char* const kDefaultPlanlistPath = "D:\\lumo\\program\\4k\\planlist.json";

struct OptionSpec {
    const char* name;
    const char* description;
    const char* valueName;
    const char* defaultValue;
};

// In the order they are registered.
const OptionSpec kOptions[] = {
    {"planlistPath", "Path to planlist file", "path", ""},
    {"mediaPath", "Path to media directory", "path", ""},
    {"x", "X coordinate of window", "value", "0"},
    {"y", "Y coordinate of window", "value", "0"},
    {"w", "Width of window", "value", "0"},
    {"h", "Height of window", "value", "0"},
    {"preview", "Enable preview mode", "value", "0"},
    {"overLength", "Enable over length mode", "value", "0"},
    {"title", "Window title", "text", ""},
    {"startPage", "Start page number", "value", "0"},
    {"programBarInfo", "Program bar information", "text", ""},
    {"logPath", "Path to log directory", "path", ""},
    {"fontPath", "Path to font file", "path", ""},
};

// Base 10; anything that is not a number gives 0.
int toInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

CommandLineOptions::CommandLineOptions() {
    parser.setApplicationDescription(QStringLiteral("Lumo Player Application"));
    // Single-dash words are read as whole options, so "-planlistPath p" names planlistPath rather
    // than a run of one-letter options. This is what lets -x, -title and the other names work with
    // one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addVersionOption();
    for (const auto& option : kOptions) {
        QCommandLineOption commandLineOption(QString::fromLatin1(option.name),
                                             QString::fromLatin1(option.description),
                                             QString::fromLatin1(option.valueName));
        // An empty default in the table means no default is set, so such an option reads as an
        // empty string when absent; read() checks isSet before copying it.
        if (option.defaultValue[0] != '\0') {
            commandLineOption.setDefaultValue(QString::fromLatin1(option.defaultValue));
        }
        parser.addOption(commandLineOption);
    }
}

QStringList CommandLineOptions::takeTitleOption(int& argc, char** argv) {
    QStringList taken;
    if (argc <= 0) {
        return taken;
    }
    // Slot 0 stays as it is, and later arguments are packed down over the removed ones. Example:
    // prog -x 1 -title T -y 2 becomes prog -x 1 -y 2, with argc 5 and argv[5] null, and the answer
    // is -title, T.
    int kept = 1;  // the program name
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-title" || argument == "--title") {
            taken.append(QString::fromLocal8Bit(argv[i]));
            // A title option at the very end has no value and is taken alone.
            if (i + 1 < argc) {
                taken.append(QString::fromLocal8Bit(argv[++i]));
            }
            continue;
        }
        argv[kept++] = argv[i];
    }
    if (kept < argc) {
        argv[kept] = nullptr;
    }
    argc = kept;
    return taken;
}

bool CommandLineOptions::asksForVersion(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    // As processing does: a command line that doesn't parse is an error before it is a version.
    CommandLineOptions options;
    // parse() reports errors without printing or exiting, unlike process(), so a bad line gives
    // false here instead of ending the program.
    return options.parser.parse(arguments) && options.parser.isSet(QStringLiteral("version"));
}

bool CommandLineOptions::parse(const QStringList& arguments) {
    try {
        parser.process(arguments);
        read();
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("CommandLineOptions::parse exception: {}", e.what());
        return false;
    }
}

void CommandLineOptions::read() {
    // The strings and flags are reset before reading, so a later parse doesn't keep them from an
    // earlier one. The planlist path falls back to the built-in default.
    playData.planlistPath = kDefaultPlanlistPath;
    preview = false;
    overLength = false;
    title.clear();
    programBarInfo.clear();
    logPath.clear();
    fontPath.clear();

    const auto value = [this](const char* name) { return parser.value(QString::fromLatin1(name)); };
    const auto isSet = [this](const char* name) { return parser.isSet(QString::fromLatin1(name)); };

    if (isSet("planlistPath")) {
        playData.planlistPath = value("planlistPath").toStdString();
    }
    if (isSet("mediaPath")) {
        playData.mediaPath.push_back(value("mediaPath").toStdString());
    }
    // An absent numeric option uses its registered default "0". Text that isn't a base-10 number
    // also gives 0, so -w abc yields w = 0.
    x = toInt(value("x"));
    y = toInt(value("y"));
    w = toInt(value("w"));
    h = toInt(value("h"));
    preview = toInt(value("preview")) != 0;
    overLength = toInt(value("overLength")) != 0;
    if (isSet("title")) {
        title = value("title").toStdString();
    }
    if (isSet("programBarInfo")) {
        programBarInfo = value("programBarInfo").toStdString();
    }
    if (isSet("logPath")) {
        logPath = value("logPath").toStdString();
    }
    playData.startPage = toInt(value("startPage"));
    if (isSet("fontPath")) {
        // Every occurrence of the text "&#160" in the font path becomes a plain space.
        fontPath =
            value("fontPath").replace(QStringLiteral("&#160"), QStringLiteral(" ")).toStdString();
    }
}

/*
 * Checks CommandLineOptions: the defaults when only a log path is given, how each option's value
 * is read, and how takeTitleOption lifts title options out of a writable argv before the rest is
 * parsed. Each parse gets the program name first, as parse expects the whole command line.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "commandlineoptions.h"

namespace {

TEST(CommandLineOptionsTest, OnlyALogPathGivesTheDefaults) {
    CommandLineOptions options;
    ASSERT_TRUE(options.parse({"KinoraCore", "-logPath", "C:/logs"}));
    // Without -planlistPath the parser gives this fixed path; the other fields stay empty or zero.
    EXPECT_EQ(options.playData.planlistPath, "D:\\lumo\\program\\4k\\planlist.json");
    EXPECT_TRUE(options.playData.mediaPath.empty());
    EXPECT_EQ(options.playData.startPage, 0);
    EXPECT_TRUE(options.playData.pluginPath.empty());
    EXPECT_TRUE(options.playData.extraInfoPath.empty());
    EXPECT_EQ(std::vector<int>({options.x, options.y, options.w, options.h}),
              std::vector<int>({0, 0, 0, 0}));
    EXPECT_FALSE(options.preview);
    EXPECT_FALSE(options.overLength);
    EXPECT_EQ(options.logPath, "C:/logs");
    EXPECT_TRUE(options.title.empty());
    EXPECT_TRUE(options.programBarInfo.empty());
    EXPECT_TRUE(options.fontPath.empty());
}

TEST(CommandLineOptionsTest, ReadsEachOptionAsItsTableSays) {
    struct Case {
        QStringList arguments;
        std::function<void(const CommandLineOptions&)> check;
    };
    // As the cases show, numbers parse only as plain decimal integers ("0x20", "12.5" and "x7"
    // give 0). -preview is true for any nonzero integer and false for 0, "true" or empty. "&#160"
    // is replaced wherever it stands, and a following ';' is kept. A repeated -mediaPath keeps
    // only the last value, and -overLength leaves preview false.
    const Case cases[] = {
        {{"-x", "0x20"}, [](const auto& o) { EXPECT_EQ(o.x, 0); }},
        {{"-x", "12", "-y", "-5", "-w", "1920", "-h", "1080"},
         [](const auto& o) {
             EXPECT_EQ(std::vector<int>({o.x, o.y, o.w, o.h}),
                       std::vector<int>({12, -5, 1920, 1080}));
         }},
        // Two dashes work as well as one; -h is the height, not help.
        {{"--x", "7", "--h", "9"},
         [](const auto& o) {
             EXPECT_EQ(o.x, 7);
             EXPECT_EQ(o.h, 9);
         }},
        {{"-w", "12.5"}, [](const auto& o) { EXPECT_EQ(o.w, 0); }},
        {{"-preview", "1"}, [](const auto& o) { EXPECT_TRUE(o.preview); }},
        {{"-preview", "2"}, [](const auto& o) { EXPECT_TRUE(o.preview); }},
        {{"-preview", "-1"}, [](const auto& o) { EXPECT_TRUE(o.preview); }},
        {{"-preview", "0"}, [](const auto& o) { EXPECT_FALSE(o.preview); }},
        {{"-preview", "true"}, [](const auto& o) { EXPECT_FALSE(o.preview); }},
        {{"-preview", ""}, [](const auto& o) { EXPECT_FALSE(o.preview); }},
        {{"-overLength", "1"},
         [](const auto& o) {
             EXPECT_TRUE(o.overLength);
             EXPECT_FALSE(o.preview);
         }},
        {{"-startPage", "x7"}, [](const auto& o) { EXPECT_EQ(o.playData.startPage, 0); }},
        {{"-startPage", "3"}, [](const auto& o) { EXPECT_EQ(o.playData.startPage, 3); }},
        {{"-fontPath", "/fonts/A&#160;B&#160;C.ttf"},
         [](const auto& o) { EXPECT_EQ(o.fontPath, "/fonts/A ;B ;C.ttf"); }},
        // The replacement is exact: other spellings stay.
        {{"-fontPath", "/fonts/A&#160B&nbsp;C&#161.ttf"},
         [](const auto& o) { EXPECT_EQ(o.fontPath, "/fonts/A B&nbsp;C&#161.ttf"); }},
        {{"-mediaPath", "A", "-mediaPath", "B"},
         [](const auto& o) { EXPECT_EQ(o.playData.mediaPath, std::vector<std::string>{"B"}); }},
        {{"-planlistPath", "/solutions/hall/planlist.json", "-mediaPath", "/media/hall"},
         [](const auto& o) {
             EXPECT_EQ(o.playData.planlistPath, "/solutions/hall/planlist.json");
             EXPECT_EQ(o.playData.mediaPath, std::vector<std::string>{"/media/hall"});
         }},
        {{"-title", "Hall 1 \u5927\u5385", "-programBarInfo", "{\"nextBtn\":\"Next\"}"},
         [](const auto& o) {
             EXPECT_EQ(o.title, "Hall 1 \u5927\u5385");
             EXPECT_EQ(o.programBarInfo, "{\"nextBtn\":\"Next\"}");
         }},
        {{"-title", ""}, [](const auto& o) { EXPECT_TRUE(o.title.empty()); }},
    };
    for (const auto& c : cases) {
        // Names the arguments of a failing case in the test output.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CommandLineOptions options;
        // parse is to succeed for each case; the check then looks only at the fields that case
        // sets.
        ASSERT_TRUE(options.parse(QStringList{"KinoraCore"} + c.arguments));
        c.check(options);
    }
}

// A writable argc and argv, as main gets them: the program name, `arguments`, a null pointer.
struct CommandLine {
    // The program name goes first, so argv[0] is the program name, and argc counts it but not the
    // final null.
    explicit CommandLine(const std::vector<std::string>& arguments) : storage{"KinoraCore"} {
        storage.insert(storage.end(), arguments.begin(), arguments.end());
        for (auto& argument : storage) {
            // Pointers are taken only after all inserts, because growing storage could move the
            // strings and leave earlier pointers dangling.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        argc = static_cast<int>(storage.size());
    }
    std::vector<std::string> storage;
    std::vector<char*> argv;
    int argc = 0;
};

// The title option is set aside before the application object sees the command line (Qt's X11
// platform would take it), and parsing the rest with it gives the same options.
TEST(CommandLineOptionsTest, TheTitleOptionIsSetAsideBeforeTheApplicationObject) {
    struct Case {
        std::vector<std::string> arguments;  // after the program name
        std::vector<std::string> left;
        QStringList taken;
    };
    // Both "-title" and "--title" are taken with the argument after them, even one that looks like
    // an option ("-title -w" takes "-w"). Every repetition is taken, in order.
    const Case cases[] = {
        {{"-x", "0", "--title", "Hall 1", "-w", "5"},
         {"-x", "0", "-w", "5"},
         {"--title", "Hall 1"}},
        {{"-title", "-w", "-w", "5"}, {"-w", "5"}, {"-title", "-w"}},
        {{"-title", "A", "--title", "B"}, {}, {"-title", "A", "--title", "B"}},
        // Forms Qt leaves alone stay where they are.
        {{"--title=Hall", "-titles", "x"}, {"--title=Hall", "-titles", "x"}, {}},
        // A title option without a value goes too; the parser then reports it.
        {{"-w", "5", "-title"}, {"-w", "5"}, {"-title"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        CommandLine line(c.arguments);
        EXPECT_EQ(CommandLineOptions::takeTitleOption(line.argc, line.argv.data()), c.taken);
        // takeTitleOption lowers argc by the count taken, so argv[1..argc) is what remains.
        const std::vector<std::string> left(line.argv.begin() + 1, line.argv.begin() + line.argc);
        EXPECT_EQ(left, c.left);
        // The shortened argv must still end with a null pointer at argc, as main's does.
        EXPECT_EQ(line.argv[line.argc], nullptr);
    }

    // What is left, with what was taken after it, reads as the whole command line.
    CommandLine line({"-title", "Hall 1", "-w", "640"});
    const QStringList taken = CommandLineOptions::takeTitleOption(line.argc, line.argv.data());
    QStringList left;
    // The loop starts at 0, so the program name heads the list that parse expects.
    for (int i = 0; i < line.argc; ++i) {
        left.append(QString::fromLocal8Bit(line.argv[i]));
    }
    CommandLineOptions options;
    // The taken options are appended after the rest; parse then reads the title and width as it
    // would from the original line.
    ASSERT_TRUE(options.parse(left + taken));
    EXPECT_EQ(options.title, "Hall 1");
    EXPECT_EQ(options.w, 640);
}

}  // namespace

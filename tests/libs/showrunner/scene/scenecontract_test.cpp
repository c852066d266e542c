/*
 * Reads the scene's QML sources with a small scanner. It blanks out comments and strings, finds
 * the root object's type and its direct body, and collects from that body the function arities,
 * signal parameter types and property names. check compares these declarations against a Needs
 * entry built from the scenecontract symbols. For a root of type BaseMedia, it also accepts
 * signals, properties and the "empty" functions that the widget base declares. The tests compare
 * the widget table with the type table in WidgetContainer.qml, then check every widget, skeleton
 * and fixture root against its needs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "node/scenecontract.h"

// The scene's QML files read against the scene contract: every file the region makes a widget
// item from (its type table), the root, task, page and region files, and the tests' stand-in
// root each declare, with the contract's names and numbers of arguments, the functions, signals
// and properties that the nodes and the player front use on them. The tree's own tests run on a
// stand-in scene declared from the contract, so a name changed in one QML file alone is found
// here only.

namespace {

// What the root object of a QML file declares itself.
struct Declarations {
    // The last dotted word before the first brace, for example "Item" or "Controls.Button".
    QString rootType;
    std::map<QString, int> functions;              // name, number of parameters
    std::map<QString, QStringList> signalsByName;  // name, parameter types
    std::set<QString> properties;
};

// The text with comments and string literals blanked out (string quotes kept), so that only
// the code's own braces count.
QString blankCommentsAndStrings(const QString& text) {
    QString out = text;
    enum class State { Code, LineComment, BlockComment, String } state = State::Code;
    QChar quote;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
            case State::Code:
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    out[i] = ' ';
                } else if (c == '"' || c == '\'' || c == '`') {
                    state = State::String;
                    quote = c;
                }
                break;
            case State::LineComment:
                if (c == '\n') {
                    state = State::Code;
                } else {
                    out[i] = ' ';
                }
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    out[i] = ' ';
                    out[i + 1] = ' ';
                    ++i;
                    state = State::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case State::String:
                if (c == '\\') {
                    out[i] = ' ';
                    if (i + 1 < out.size()) {
                        out[++i] = ' ';
                    }
                } else if (c == quote) {
                    state = State::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

// An unreadable path gives an empty string. declarationsOf then finds no brace and check reports
// "no root object".
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The declarations of the file's root object: its type and what stands directly in its body.
std::optional<Declarations> declarationsOf(const QString& path) {
    const QString code = blankCommentsAndStrings(readText(path));
    const int open = code.indexOf('{');
    if (open < 0) {
        return std::nullopt;
    }
    Declarations found;
    static const QRegularExpression lastWord(QStringLiteral("([\\w.]+)\\s*$"));
    const QRegularExpressionMatch type = lastWord.match(code.left(open));
    if (!type.hasMatch()) {
        return std::nullopt;
    }
    found.rootType = type.captured(1);
    // The root's body without its nested blocks.
    QString body;
    // Depth 1 is the root's body. Entering depth 2 writes one " {} " in place of the block, and
    // anything deeper is dropped. A method "function f(a, b) { … }" therefore stays as "function
    // f(a, b) {}", while child objects lose their own declarations. The walk stops at the brace
    // that closes the root.
    int depth = 0;
    for (int i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '{') {
            ++depth;
            if (depth == 2) {
                body += QStringLiteral(" {} ");
            }
        } else if (c == '}') {
            --depth;
            if (depth == 0) {
                break;
            }
        } else if (depth == 1) {
            body += c;
        }
    }
    static const QRegularExpression function(
        QStringLiteral("\\bfunction\\s+(\\w+)\\s*\\(([^)]*)\\)"));
    for (auto it = function.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The arity is the comma count plus one, so "(a, b)" gives 2 and "()" gives 0.
        const QString parameters = m.captured(2).trimmed();
        found.functions[m.captured(1)] =
            parameters.isEmpty() ? 0 : static_cast<int>(parameters.count(',')) + 1;
    }
    // The parentheses are optional. "signal done(string name, int code)" gives ["string", "int"],
    // and a bare "signal done" gives an empty list.
    static const QRegularExpression signal(
        QStringLiteral("\\bsignal\\s+(\\w+)\\s*(?:\\(([^)]*)\\))?"));
    for (auto it = signal.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QStringList types;
        for (const QString& parameter : m.captured(2).split(',', Qt::SkipEmptyParts)) {
            types << parameter.trimmed().section(' ', 0, 0);
        }
        found.signalsByName[m.captured(1)] = types;
    }
    // The word before the name may hold dots and angle brackets, as in list<Item>. "readonly
    // property" also matches, because \b sits before "property".
    static const QRegularExpression property(QStringLiteral("\\bproperty\\s+[\\w<>.]+\\s+(\\w+)"));
    for (auto it = property.globalMatch(body); it.hasNext();) {
        found.properties.insert(it.next().captured(1));
    }
    return found;
}

// A contract function with its number of arguments.
struct Call {
    const char* name;
    int arguments;
};

// The number of arguments comes from the contract type's template parameter, not from any value at
// run time.
template <int N>
Call call(scenecontract::Function<N> function) {
    return {function.name, N};
}

// A contract signal's parameter types as QML writes them.
QStringList qmlTypes(const scenecontract::Signal& signal) {
    const QString signature = QString::fromLatin1(signal.signature);
    const QString inner = signature.section('(', 1).chopped(1);
    QStringList types;
    for (const QString& type : inner.split(',', Qt::SkipEmptyParts)) {
        types << (type == QStringLiteral("QString") ? QStringLiteral("string") : type);
    }
    return types;
}

// What a scene file must declare.
struct Needs {
    // Below qrc:/qml, without ".qml"; or a path of the tests' fixtures.
    QString file;
    // Functions with a behaviour of the file's own.
    std::vector<Call> functions;
    // Functions that do nothing there: the file may take them from the widget base.
    std::vector<Call> empty;
    // Signals that the node connects to. Their QML parameter types must equal the contract's,
    // either on the file or on the widget base.
    std::vector<scenecontract::Signal> heard;
    // A property is found if either the file or the widget base declares it.
    std::vector<scenecontract::Property> properties = {};
};

const QString kWidgetBase = QStringLiteral(":/qml/base/BaseMedia.qml");

// The failures of one file against its needs; empty when it answers them all.
QStringList check(const QString& path, const Needs& needs) {
    const std::optional<Declarations> own = declarationsOf(path);
    if (!own) {
        return {path + QStringLiteral(": no root object")};
    }
    // The widget base's declarations, for a file built on it.
    Declarations inherited;
    if (own->rootType == QStringLiteral("BaseMedia")) {
        if (const auto base = declarationsOf(kWidgetBase)) {
            inherited = *base;
        }
    }
    QStringList failures;
    // One end iterator, own->functions.end(), marks "not found". If the base lookup fails, found
    // is set back to that iterator, so the single test below covers both maps. A function found in
    // either place must take the contract's exact number of arguments.
    const auto checkCall = [&](const Call& c, bool mayInherit) {
        const QString name = QString::fromLatin1(c.name);
        auto found = own->functions.find(name);
        if (found == own->functions.end() && mayInherit) {
            found = inherited.functions.find(name);
            if (found == inherited.functions.end()) {
                found = own->functions.end();
            }
        }
        if (found == own->functions.end()) {
            failures << QStringLiteral("%1: no function %2()%3")
                            .arg(path, name,
                                 mayInherit ? QString() : QStringLiteral(" of its own"));
        } else if (found->second != c.arguments) {
            failures << QStringLiteral("%1: %2() takes %3 arguments, the contract passes %4")
                            .arg(path, name)
                            .arg(found->second)
                            .arg(c.arguments);
        }
    };
    for (const Call& c : needs.functions) {
        checkCall(c, false);
    }
    for (const Call& c : needs.empty) {
        checkCall(c, true);
    }
    // Signals may always come from the base, whether or not they appear among the file's own
    // needs.
    for (const scenecontract::Signal& s : needs.heard) {
        const QString name = QString::fromLatin1(s.name);
        auto found = own->signalsByName.find(name);
        if (found == own->signalsByName.end()) {
            found = inherited.signalsByName.find(name);
            if (found == inherited.signalsByName.end()) {
                failures << QStringLiteral("%1: no signal %2").arg(path, name);
                continue;
            }
        }
        if (found->second != qmlTypes(s)) {
            failures << QStringLiteral("%1: signal %2(%3), the contract hears %4")
                            .arg(path, name, found->second.join(QStringLiteral(", ")),
                                 QString::fromLatin1(s.signature));
        }
    }
    for (const scenecontract::Property& p : needs.properties) {
        const QString name = QString::fromLatin1(p.name);
        if (own->properties.count(name) == 0 && inherited.properties.count(name) == 0) {
            failures << QStringLiteral("%1: no property %2").arg(path, name);
        }
    }
    return failures;
}

// For example, "text/Rss" gives ":/qml/text/Rss.qml" inside the Qt resource.
QString sceneFile(const QString& file) {
    return QStringLiteral(":/qml/") + file + QStringLiteral(".qml");
}

// The widget files of the region's type table ("mediamap" and the platform's replacements in
// WidgetContainer.qml); types that name no file ("AUDIO", "BORDER") are left out.
QSet<QString> widgetFilesOfTheTypeTable() {
    const QString text = readText(sceneFile(QStringLiteral("WidgetContainer")));
    QSet<QString> files;
    const int start = text.indexOf(QStringLiteral("property var mediamap:"));
    const int end = text.indexOf(QStringLiteral("})"), start);
    if (start < 0 || end < 0) {
        return files;
    }
    static const QRegularExpression entry(QStringLiteral("\"\\w+\"\\s*:\\s*\"([\\w/]+)\""));
    for (auto it = entry.globalMatch(text.mid(start, end - start)); it.hasNext();) {
        files.insert(it.next().captured(1));
    }
    static const QRegularExpression replacement(
        QStringLiteral("mediamap\\[\"\\w+\"\\]\\s*=([^\\n]*)"));
    static const QRegularExpression quoted(QStringLiteral("\"([\\w/]+)\""));
    for (auto it = replacement.globalMatch(text); it.hasNext();) {
        const QString right = it.next().captured(1);
        for (auto q = quoted.globalMatch(right); q.hasNext();) {
            files.insert(q.next().captured(1));
        }
    }
    QSet<QString> named;
    for (const QString& file : files) {
        if (file.contains('/')) {
            named.insert(file);
        }
    }
    return named;
}

namespace sc = scenecontract;

// The five calls that most widget kinds share.
const std::vector<Call> kPlayback = {call(sc::play), call(sc::pause), call(sc::resume),
                                     call(sc::restart), call(sc::setVisible)};

// Takes its argument by value and appends the extra calls after the shared playback five.
std::vector<Call> playbackAnd(std::vector<Call> more) {
    std::vector<Call> all = kPlayback;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The widget files, by what the node calls on the widgets of each kind.
const std::vector<Needs> kWidgets = {
    {"text/Picture",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaVisible, sc::baseMediaError,
      sc::baseMediaWaringReport}},
    {"video/mdkvideo",
     {call(sc::play), call(sc::pause), call(sc::resume), call(sc::restart), call(sc::setVolume)},
     {call(sc::setVisible), call(sc::networkChange)},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished}},
    {"video/vlcvideo",
     {call(sc::play), call(sc::pause), call(sc::resume), call(sc::restart)},
     {call(sc::setVisible), call(sc::networkChange)},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished}},
    {"video/VideoPlayer",
     {call(sc::play), call(sc::pause), call(sc::resume), call(sc::restart),
      call(sc::restartTimeout), call(sc::setVideoProgress), call(sc::getVideoPosition)},
     {call(sc::setVisible)},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaWaringReport,
      sc::baseMediaFinished}},
    {"streamVideo/VideoPlayer",
     playbackAnd({call(sc::networkChange)}),
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished}},
    {"html/Web",
     playbackAnd({call(sc::networkChange)}),
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaVisible, sc::baseMediaError,
      sc::baseMediaWaringReport, sc::childViewCreated}},
    {"text/RichText",
     playbackAnd({call(sc::setLayerEnabled)}),
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished},
     {sc::isMovable, sc::sendFinished}},
    {"analogclock/AnalogClock",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError}},
    {"digitalclock/DIGITAL_CLOCK",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError}},
    {"text/Rss", kPlayback, {}, {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError}},
    {"text/Weather",
     playbackAnd({call(sc::setLayerEnabled)}),
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished}},
    {"text/ColorText",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished},
     {sc::isMovable}},
    {"text/Office",
     playbackAnd({call(sc::controlPageSwitch)}),
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaWaringReport,
      sc::baseMediaFinished},
     {sc::isMovable, sc::sendFinished}},
    {"text/Rt_media",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished},
     {sc::isMovable, sc::sendFinished}},
    {"countTime/CountTime",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError}},
    {"text/Table",
     kPlayback,
     {},
     {sc::baseMediaPrePared, sc::baseMediaStart, sc::baseMediaError, sc::baseMediaFinished},
     {sc::isMovable, sc::sendFinished}},
};

// Shared by main_preview and by the fixture root that stands in for it, so both are checked
// against the same front calls.
const std::vector<Call> kPreviewRootCalls = {
    call(sc::createItem),   call(sc::setVisible),       call(sc::setColor),
    call(sc::startMapping), call(sc::setPageInfo),      call(sc::setPlayRect),
    call(sc::setScale),     call(sc::setScalePrecent),  call(sc::setProgramProgress),
    call(sc::setProgress),  call(sc::setZoomBarEnable),
};

// KINORA_SCENE_ROOT_SIGNALS applies the given macro once per root signal in the contract. Adding a
// signal there extends this list with no edit here. childViewCreated is placed first.
std::vector<sc::Signal> rootSignals() {
    std::vector<sc::Signal> all = {sc::childViewCreated};
#define KINORA_TEST_ROOT_SIGNAL(name, ...) all.push_back(scenecontract::name);
    KINORA_SCENE_ROOT_SIGNALS(KINORA_TEST_ROOT_SIGNAL)
#undef KINORA_TEST_ROOT_SIGNAL
    return all;
}

// The tree's skeleton: root, task, page and region.
const std::vector<Needs> kSkeleton = {
    {"main",
     {call(sc::createItem), call(sc::setVisible), call(sc::setColor), call(sc::startMapping)},
     {},
     {sc::childViewCreated, sc::setQuickViewVisible, sc::viewClose, sc::viewCaptureFinish},
     {sc::titleString}},
    {"main_preview", kPreviewRootCalls, {}, rootSignals(), {sc::showProgramBar, sc::scaleNumber}},
    {"Task",
     {call(sc::createItem), call(sc::setVisible), call(sc::setColor), call(sc::readyCreateSpot)},
     {},
     {sc::childViewCreated}},
    {"page",
     {call(sc::createItem), call(sc::setVisible), call(sc::raiseZ), call(sc::setVolume),
      call(sc::pause), call(sc::resume), call(sc::restart)},
     {},
     {sc::childViewCreated}},
    {"WidgetContainer",
     {call(sc::createItem), call(sc::pause), call(sc::resume), call(sc::restart),
      call(sc::setPageMediaCounts), call(sc::setVolume)},
     {},
     {sc::childViewCreated}},
};

// Set equality fails in both directions: for a widget file in the type table with no needs entry,
// and for an entry whose file the table no longer names.
TEST(SceneContract, TheWidgetFilesOfTheTypeTableAreTheOnesChecked) {
    QSet<QString> checked;
    for (const Needs& needs : kWidgets) {
        checked.insert(needs.file);
    }
    EXPECT_EQ(widgetFilesOfTheTypeTable(), checked);
}

TEST(SceneContract, EveryWidgetFileAnswersItsMediaNode) {
    for (const Needs& needs : kWidgets) {
        // Every failure of every file is reported, instead of stopping at the first file that
        // fails.
        for (const QString& failure : check(sceneFile(needs.file), needs)) {
            ADD_FAILURE() << failure.toStdString();
        }
    }
}

TEST(SceneContract, TheRootTaskPageAndRegionFilesAnswerTheTreeAndTheFront) {
    for (const Needs& needs : kSkeleton) {
        for (const QString& failure : check(sceneFile(needs.file), needs)) {
            ADD_FAILURE() << failure.toStdString();
        }
    }
}

// The stand-in for the scene's root that the player front's tests load.
TEST(SceneContract, TheTestsStandInRootAnswersTheFront) {
    // The path is a fixture on disk rather than a resource. It has to declare the properties of
    // both the main and the preview root.
    const Needs needs{QStringLiteral(KINORA_FIXTURES_DIR "/front/fakeroot.qml"),
                      kPreviewRootCalls,
                      {},
                      rootSignals(),
                      {sc::titleString, sc::showProgramBar, sc::scaleNumber}};
    for (const QString& failure : check(needs.file, needs)) {
        ADD_FAILURE() << failure.toStdString();
    }
}

// The reader sees what a root object declares itself, not what its nested objects declare.
TEST(SceneContract, OnlyTheRootObjectsOwnDeclarationsCount) {
    // WidgetContainer.qml holds nested objects that declare play and getVideoPosition. Seeing
    // neither here shows that the depth walk leaves out nested bodies, while the root's own
    // createItem is still read with its single parameter.
    const auto widgetContainer = declarationsOf(sceneFile(QStringLiteral("WidgetContainer")));
    ASSERT_TRUE(widgetContainer.has_value());
    EXPECT_EQ(widgetContainer->rootType, QStringLiteral("CoverRectangle"));
    EXPECT_EQ(widgetContainer->functions.at(QStringLiteral("createItem")), 1);
    // Declared by the stand-in widget inside the region file, not by the region.
    EXPECT_EQ(widgetContainer->functions.count(QStringLiteral("getVideoPosition")), 0u);
    EXPECT_EQ(widgetContainer->functions.count(QStringLiteral("play")), 0u);
}

}  // namespace

/*
 * Checks the scene's Qt resource collection in four ways. Its file set must equal a hand-written
 * list. A separate probe process must see that list appear only after it loads the built shared
 * library. Both root documents and every QML file used on this platform must compile. QML and
 * script files must be taken from compiled forms shipped with the library, not from source or an
 * on-disk cache. The suite fixture creates the application and registers the program's QML types
 * once, before any engine is made; bundledFiles feeds the comparison, compile and compiled-form
 * tests alike.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <mutex>

#include "scene/qmltypes.h"
#include "support/guiapp.h"
#include "support/scopedenvironment.h"

namespace {

// Every file of the scene's resource collection, written out by hand.
const QStringList kBundledFiles = {
    ":/picture/escBtn.png",
    ":/picture/extend.png",
    ":/picture/mute.png",
    ":/picture/nextBtn.png",
    ":/picture/onetoone.png",
    ":/picture/pause.png",
    ":/picture/play.png",
    ":/picture/previousBtn.png",
    ":/picture/sound.png",
    ":/picture/svg/ai_watermark.svg",
    ":/picture/svg/esc.svg",
    ":/picture/svg/hdmi_in.svg",
    ":/picture/zoomin.png",
    ":/picture/zoomout.png",
    ":/qml/CoverRectangle.qml",
    ":/qml/RightMenu.qml",
    ":/qml/Task.qml",
    ":/qml/WidgetContainer.qml",
    ":/qml/audio/LumoAudio.qml",
    ":/qml/audio/audio.qml",
    ":/qml/audio/mdkaudio.qml",
    ":/qml/base/BaseMedia.qml",
    ":/qml/base/widgetrecord.js",
    ":/qml/border/border.qml",
    ":/qml/main.qml",
    ":/qml/main_preview.qml",
    ":/qml/page.qml",
    ":/qml/programBar/ProgramBar.qml",
    ":/qml/programBar/SoundSlider.qml",
    ":/qml/programBar/ZoomBar.qml",
    ":/qml/streamVideo/VideoPlayer.qml",
    ":/qml/streamVideo/playercom.qml",
    ":/qml/text/ColorText.qml",
    ":/qml/text/Picture.qml",
    ":/qml/text/RichText.qml",
    ":/qml/text/Table.qml",
    ":/qml/text/baseScheme/FoldRichText.qml",
    ":/qml/text/baseScheme/PageSwitch.qml",
    ":/qml/text/baseScheme/RevolveLamp.qml",
    ":/qml/text/baseScheme/com/ComFColorBK.qml",
    ":/qml/text/baseScheme/com/ComFoldView.qml",
    ":/qml/text/baseScheme/com/ComHScrollFold.qml",
    ":/qml/text/baseScheme/com/ComMoveAnima.qml",
    ":/qml/text/baseScheme/com/ComOBOTimer.qml",
    ":/qml/text/baseScheme/com/ComScrollFoldAnimator.qml",
    ":/qml/text/baseScheme/com/ComTextureBk.qml",
    ":/qml/text/baseScheme/com/ComTwinkleTimer.qml",
    ":/qml/text/baseScheme/com/ComVScrollFold.qml",
    ":/qml/text/baseScheme/com/InOutEffect.qml",
    ":/qml/text/baseScheme/com/LumoColumn.qml",
    ":/qml/text/baseScheme/com/LumoRow.qml",
    ":/qml/text/baseScheme/com/LumoText.qml",
    ":/qml/text/baseScheme/com/ScrollTableCom.qml",
    ":/qml/text/baseScheme/com/VirtualTableContainer.qml",
    ":/qml/text/baseScheme/effect/Cleavage.qml",
    ":/qml/text/baseScheme/effect/Cumulate.qml",
    ":/qml/text/baseScheme/effect/Dentine.qml",
    ":/qml/text/baseScheme/effect/EffectCommon.qml",
    ":/qml/text/baseScheme/effect/Extend.qml",
    ":/qml/text/baseScheme/effect/FadeInOut.qml",
    ":/qml/text/baseScheme/effect/Indent.qml",
    ":/qml/text/baseScheme/effect/Laser.qml",
    ":/qml/text/baseScheme/effect/Louver.qml",
    ":/qml/text/baseScheme/effect/Move.qml",
    ":/qml/text/baseScheme/effect/NWEffect.qml",
    ":/qml/text/baseScheme/effect/ReelButton.qml",
    ":/qml/text/baseScheme/effect/ReelTop.qml",
    ":/qml/text/baseScheme/effect/Wheel.qml",
    ":/qml/text/baseScheme/effect/ZoomFullScreen.qml",
    ":/qml/text/baseScheme/effect/glsl/qsb/backshader.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/cleavage.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/culmulateExtend.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/culmulateMove.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/culmulateMove.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/dentineDown.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/dentineDown.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/dentineUp.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/dentineUp.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/extend.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/fadeinout.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/indent.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/laserExtend.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/laserStretch.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/laserStretch.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/louver.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/move.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/reelbuttonExtend.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/reelbuttonMove.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/reeltopExtend.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/reeltopMove.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/texturebk.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/wheel.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/zoomfullscreenLeft.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/zoomfullscreenLeft.vert.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/zoomfullscreenRight.frag.qsb",
    ":/qml/text/baseScheme/effect/glsl/qsb/zoomfullscreenRight.vert.qsb",
    ":/qml/text/baseScheme/js/fold.js",
    ":/qml/text/baseScheme/js/jFoldConverters.js",
    ":/qml/text/baseScheme/js/jOverLengtScreenConverter.js",
    ":/qml/text/baseScheme/js/jRichText.js",
    ":/qml/text/baseScheme/js/jcolorfulTextfun.js",
    ":/qml/text/baseScheme/js/jtexthandle.js",
    ":/qml/text/baseScheme/js/protocolhelper.js",
    ":/qml/utils/CusTips.qml",
    ":/qml/utils/coverhelper.js",
    ":/qml/utils/ImageButton.qml",
    ":/qml/utils/LumoScrollBar.qml",
    ":/qml/utils/Tips.qml",
    ":/qml/video/VideoPlayer.qml",
    ":/qml/video/mdkvideo.qml",
    ":/qml/video/playercom.qml",
    ":/qml/video/playercom4K.qml",
    ":/qml/video/vlcvideo.qml",
    ":/picture/network_disconnected.png",
    ":/qml/analogclock/AnalogClock.qml",
    ":/qml/countTime/CountTime.qml",
    ":/qml/digitalclock/DIGITAL_CLOCK.qml",
    ":/qml/html/Web.qml",
    ":/qml/html/deskwebcom.qml",
    ":/qml/html/errorweb.qml",
    ":/qml/html/mobilewebcom.qml",
    ":/qml/text/Office.qml",
    ":/qml/text/Rss.qml",
    ":/qml/text/Weather.qml",
    ":/qml/text/baseScheme/js/jzonetime.js",
    ":/qml/text/Rt_media.qml",
    ":/qml/text/baseScheme/js/rt_media.js",
    ":/qml/text/baseScheme/com/ComRtMediaJni.qml",
};

// Files the scene chooses only on other platforms ("android", an "AMD" card): they import
// modules this system does not have (Qt Multimedia, Qt WebView, the Android and VLC players),
// so they are bundled and checked for syntax only (showrunner_qmllint).
const QStringList kOtherPlatformFiles = {
    ":/qml/audio/audio.qml",           ":/qml/streamVideo/VideoPlayer.qml",
    ":/qml/streamVideo/playercom.qml", ":/qml/video/VideoPlayer.qml",
    ":/qml/video/playercom.qml",       ":/qml/video/playercom4K.qml",
    ":/qml/video/vlcvideo.qml",        ":/qml/html/mobilewebcom.qml",
};

// Walks both resource roots recursively and returns each regular file's resource path, such as
// ":/qml/main.qml", in the same form as kBundledFiles; files under any other root are never seen,
// so the collection test compares these two roots only.
QStringList bundledFiles() {
    QStringList files;
    for (const QString& root : {QStringLiteral(":/qml"), QStringLiteral(":/picture")}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next());
        }
    }
    // Sorted because QDirIterator gives no fixed order; each test that compares against
    // kBundledFiles sorts that list too.
    files.sort();
    return files;
}

// SetUpTestSuite runs once before the suite's first test: the engines below need the application
// object, and components that use the program's own types compile only once those types are
// registered.
class SceneResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::ensureGuiApplication();
        registerShowrunnerQmlTypes();
    }
};

TEST_F(SceneResourcesTest, TheCollectionHoldsExactlyTheSceneFiles) {
    // The hand list is not in order (the entries from network_disconnected.png on come last), so
    // it is sorted before comparing; a name listed twice would stay twice and fail, since the walk
    // yields each file once.
    QStringList expected = kBundledFiles;
    expected.sort();
    EXPECT_EQ(bundledFiles(), expected);
}

// The built shared library brings the scene with it: a process without one has it once the
// library is loaded.
TEST_F(SceneResourcesTest, LoadingTheBuiltLibraryRegistersTheScene) {
    // The probe runs in its own process, so the resources already visible in this one cannot be
    // counted; it gets the library's path as its only argument.
    QProcess probe;
    probe.start(QStringLiteral(RESOURCE_PROBE_PATH), {QStringLiteral(SHOWRUNNER_LIBRARY_PATH)});
    // Waits at most 60000 ms; the wait also returns false when the probe could not start, and
    // either case ends the test here.
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, so only real lines remain.
    QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // takeFirst removes the header line, which must report 0 before the library is loaded, leaving
    // only file names.
    EXPECT_EQ(lines.takeFirst(), "before:0");
    QStringList expected = kBundledFiles;
    expected.sort();
    // The probe's remaining lines are compared as they come, so the probe must print them already
    // sorted.
    EXPECT_EQ(lines, expected);
}

TEST_F(SceneResourcesTest, BothRootsLoadFromTheCollection) {
    // Each root gets a fresh engine, so one root's imports and cached types cannot help the other
    // compile.
    for (const char* url : {"qrc:/qml/main.qml", "qrc:/qml/main_preview.qml"}) {
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl(QString::fromLatin1(url)));
        // root is declared after engine and component, so it is destroyed first, while the engine
        // that made it still exists.
        std::unique_ptr<QObject> root(component.create());
        ASSERT_NE(root, nullptr) << url << component.errorString().toStdString();
        EXPECT_EQ(root->objectName(), "rootqml");
        // Both roots must report the same object name and a width of 400.
        EXPECT_EQ(root->property("width").toInt(), 400);
    }
}

// Every scene file compiles against the registered types and Qt's own modules.
TEST_F(SceneResourcesTest, EverySceneFileCompiles) {
    // One engine serves every file, so imports resolved for one file are reused by the next.
    QQmlEngine engine;
    for (const QString& file : bundledFiles()) {
        // Pictures, shader files and scripts are skipped, as are the other-platform files; scripts
        // are compiled only through the import in the compiled-form test.
        if (!file.endsWith(".qml") || kOtherPlatformFiles.contains(file)) {
            continue;
        }
        // "qrc" prefixed to ":/qml/main.qml" gives "qrc:/qml/main.qml". The component is never
        // created, so only compilation and import resolution are checked, not what the objects do
        // at run time.
        QQmlComponent component(&engine, QUrl("qrc" + file));
        EXPECT_FALSE(component.isError()) << component.errorString().toStdString();
    }
}

// What Qt says, from any thread, about where it takes compiled QML from.
std::mutex diskCacheMutex;
// Filled by keepDiskCacheMessage and cleared at the start of the compiled-form test; every access
// holds diskCacheMutex.
QStringList diskCacheMessages;
// The handler installed before keepDiskCacheMessage; it receives every message outside the
// disk-cache category and is reinstalled afterwards.
QtMessageHandler previousHandler = nullptr;

// Keeps the text of each message from the "qt.qml.diskcache" category and passes any other message
// on; when no previous handler was recorded, those other messages are dropped.
void keepDiskCacheMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The category is checked for null before qstrcmp compares its name, since a message may come
    // without one.
    if (context.category != nullptr && qstrcmp(context.category, "qt.qml.diskcache") == 0) {
        std::lock_guard<std::mutex> lock(diskCacheMutex);
        diskCacheMessages.append(text);
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    }
}

// The scene's QML and scripts come compiled with the library: the engine takes each from there,
// neither compiling it from source nor looking for a compiled copy in the cache folder (it
// looks there, and says so, only for a file the library brings no compiled form of).
TEST_F(SceneResourcesTest, EveryQmlAndScriptFileComesCompiledWithTheLibrary) {
    // An empty temporary folder becomes the cache home, so any compiled copy the engine writes can
    // be found there afterwards, and nothing left by earlier runs can be read back.
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const testsupport::ScopedEnvironment cacheHome("XDG_CACHE_HOME",
                                                   QFile::encodeName(cache.path()).toStdString());
    diskCacheMessages.clear();
    // The category's debug output must be enabled, or the engine would emit no disk-cache messages
    // for the handler to keep.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.diskcache.debug=true"));
    // The list is cleared before the handler goes in, so only this test's messages are checked.
    previousHandler = qInstallMessageHandler(keepDiskCacheMessage);

    // Every URL handed to the engine, whether or not its load finished or succeeded; load errors
    // are left to the compile test.
    QStringList loaded;
    {
        // The engine lives in this inner scope so that it is destroyed, and anything it logs on
        // the way out captured, before the handler is removed.
        QQmlEngine engine;
        for (const QString& file : bundledFiles()) {
            const QString url = "qrc" + file;
            QQmlComponent component(&engine);
            // A .qml file loads by URL; pictures and shader files have no QML form and are
            // skipped.
            if (file.endsWith(".qml")) {
                component.loadUrl(QUrl(url));
            } else if (file.endsWith(".js")) {
                // A script cannot be a component itself, so a three-line document importing it
                // under the qualifier S is compiled instead: ":/qml/utils/coverhelper.js" becomes
                // import "qrc:/qml/utils/coverhelper.js" as S. The document's own base URL is not
                // a file of the collection.
                component.setData(
                    "import QtQml\nimport \"" + url.toUtf8() + "\" as S\nQtObject {}\n",
                    QUrl(QStringLiteral("qrc:/scriptimport.qml")));
            } else {
                continue;
            }
            // Loading may be asynchronous: events are processed in 50 ms slices for at most 30 s
            // per file, and the URL is recorded even when the deadline passes.
            const QDeadlineTimer deadline(30000);
            while (component.isLoading() && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            loaded.append(url);
        }
    }

    // The handler and filter rules are restored before any assertion, since a failing ASSERT
    // returns at once and would leave them in place.
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::setFilterRules(QString());

    // Guards against an empty walk, which would otherwise pass with nothing checked.
    ASSERT_FALSE(loaded.isEmpty());
    // Takes the same lock the handler uses while the collected messages are read.
    std::lock_guard<std::mutex> lock(diskCacheMutex);
    QStringList notCompiled;
    // A loaded URL counts as not compiled when some disk-cache message names it in double quotes;
    // the quotes let only the whole URL match, and the first such message is kept as the reason.
    for (const QString& url : loaded) {
        for (const QString& message : diskCacheMessages) {
            if (message.contains("\"" + url + "\"")) {
                notCompiled.append(url + ": " + message);
                break;
            }
        }
    }
    EXPECT_TRUE(notCompiled.isEmpty()) << notCompiled.join('\n').toStdString();
    // No .qmlc or .jsc file may exist anywhere under the temporary cache. The streamed next() is
    // evaluated only when the expectation fails, naming the first compiled file written.
    QDirIterator written(cache.path(), {QStringLiteral("*.qmlc"), QStringLiteral("*.jsc")},
                         QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(written.hasNext()) << written.next().toStdString();
}

}  // namespace

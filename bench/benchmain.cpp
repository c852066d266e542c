// The benchmark programs' main: the application object lives on main's stack, so that it and
// Qt's clean-up routines (Qt Sql's connections among them) are gone before the process's
// static objects are destroyed. kinora_bench runs headless (offscreen unless QT_QPA_PLATFORM
// says otherwise, Qt Quick's software renderer); the media benchmarks (KINORA_BENCH_DISPLAY)
// need a display and OpenGL (run them under xvfb-run); the web benchmarks
// (KINORA_BENCH_WEBENGINE) also set Qt WebEngine up before the application object, as the
// player does.
#include <QGuiApplication>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#ifdef KINORA_BENCH_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

int main(int argc, char** argv) {
#ifdef KINORA_BENCH_DISPLAY
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#endif
#ifdef KINORA_BENCH_WEBENGINE
    QtWebEngineQuick::initialize();
#endif
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

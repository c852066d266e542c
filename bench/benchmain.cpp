// The benchmark programs' main: the application object lives on main's stack, so that it and
// Qt's clean-up routines (Qt Sql's connections among them) are gone before the process's
// static objects are destroyed. kinora_bench runs headless (offscreen unless QT_QPA_PLATFORM
// says otherwise, Qt Quick's software renderer); the media benchmarks (KINORA_BENCH_DISPLAY)
// need a display and OpenGL (run them under xvfb-run); the web benchmarks
// (KINORA_BENCH_WEBENGINE) also set Qt WebEngine up before the application object, as the
// player does. The benchmarks that run programs as processes under a display
// (KINORA_BENCH_PROCESSES: KinoraCore against the mpv program, the ticker against Chromium) run
// themselves again under xvfb-run on a 1920x1080 screen when there is no display.
#ifdef KINORA_BENCH_PROCESSES
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <QCoreApplication>
#else
#include <QGuiApplication>
#include <QQuickWindow>
#endif

#include <benchmark/benchmark.h>
#ifdef KINORA_BENCH_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

int main(int argc, char** argv) {
#ifdef KINORA_BENCH_PROCESSES
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::vector<char*> wrapped{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"),
                                   const_cast<char*>("-screen 0 1920x1080x24 -nolisten tcp")};
        for (int i = 0; i < argc; ++i) {
            wrapped.push_back(argv[i]);
        }
        wrapped.push_back(nullptr);
        execvp("xvfb-run", wrapped.data());
        std::perror("xvfb-run");
        return 1;
    }
    QCoreApplication app(argc, argv);
#else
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
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

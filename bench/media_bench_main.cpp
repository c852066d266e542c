// The media and web benchmarks need a GUI application on a display (run them under xvfb-run).
// The web benchmarks (KINORA_BENCH_WEBENGINE) set Qt WebEngine up before the application
// object, as the player does.
#include <QGuiApplication>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#ifdef KINORA_BENCH_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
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

#pragma once

// The root-context properties the embedded scene reads, set in one place for the player's
// window and the scene test harness: "quickView" (the window), the four machine-type names the
// scene compares the configured machine type with, "weatherApiAddress" (the cloud server's
// weather API, "<server>/api/weather/integration?"), and, when a registry is given (preview),
// "aiWatermarkRegistry" (left undefined otherwise).

class QObject;
class QQmlContext;
class QQuickView;

void setSceneContextProperties(QQmlContext* context, QQuickView* view, QObject* watermarkRegistry);

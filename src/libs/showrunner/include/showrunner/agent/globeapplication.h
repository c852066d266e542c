#pragma once

// The application object of a host that drives the player by posted commands (VEvent): it
// runs each command on its own thread against the one player manager it keeps, made by the
// first command 0 (configuration), 1 (create) or 8 (start mapping). A host that uses the player
// agent or the exported C functions makes one of these its application object, after
// QtWebEngineQuick::initialize, as it would a QApplication.

#include <QApplication>

#include "showrunner/showrunner_global.h"

class LumoPlayerManager;
class QEvent;

class SHOWRUNNER_EXPORT GlobalApplication : public QApplication {
    Q_OBJECT

public:
    GlobalApplication(int& argc, char** argv);
    // Deletes the player manager, so that its schedule thread ends before the process does.
    ~GlobalApplication() override;

    // Null until a command made it. Read and written on the application object's thread only.
    LumoPlayerManager* playerManager() const { return m_manager; }

protected:
    // Logs every event ("eventType:{}") and runs the commands; then Qt's core handling.
    bool event(QEvent* event) override;

private:
    LumoPlayerManager* m_manager = nullptr;
};

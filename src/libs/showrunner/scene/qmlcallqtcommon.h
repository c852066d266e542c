#pragma once

// The service object through which the scene's scripts reach native facilities: font names,
// text measurement, rich text turned into pages of HTML, daylight saving, the machine type and
// play-area offset, file checks, the right-click menu text and fresh UUIDs. QML makes it as
// "QmlCallQtProvider" of module "com.lumo.qmlCallQtCommon" 1.0. Instances hold nothing; the
// right-click text and the fight-time id are process-wide texts set from native code, guarded
// by a lock (the schedule thread writes the fight-time id while the scene reads it).

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>

class QmlCallQtCommon : public QObject {
    Q_OBJECT

public:
    explicit QmlCallQtCommon(QObject* parent = nullptr);

    Q_INVOKABLE QString getFightTimeId();
    // The sync-play flag of the global player configuration.
    Q_INVOKABLE bool isSync();
    Q_INVOKABLE bool isOverLength();
    // Pages of a rich text as JSON text (see RichTextPaginator); "null" when there is none or
    // the input is unusable.
    Q_INVOKABLE QString jsonToXml(QString paragraph, QString attrs, int width, int height);
    // Whether the IANA zone is in daylight-saving time now; an unknown zone answers for UTC.
    Q_INVOKABLE bool isDstZone(QString strZone);
    Q_INVOKABLE bool isFileExist(QString fileStr);
    // The stored right-click text, or the word "Hide" in the interface language.
    Q_INVOKABLE QString initMouseRightContext();
    Q_INVOKABLE bool needUseVlc();
    Q_INVOKABLE QString createUuid();
    Q_INVOKABLE QPoint getWindowOffset();
    Q_INVOKABLE QString getMachineType();
    // The folder of `mediaPath` that holds `fileName`: the last such folder in sorted order;
    // empty when none does.
    Q_INVOKABLE QString getFilePathByAllmediaPath(QString fileName, QStringList mediaPath);
    // The family registered for a font name, "Alibaba PuHuiTi 2.0" when none is.
    Q_INVOKABLE QString getFontName(QString fontFileName);
    Q_INVOKABLE QRect getTextRect(QFont font, QString str, int pixelSize);

    // Process-wide right-click menu text; an empty text brings back the language's word.
    static void setRightMenuContent(const std::string& text);
    // Process-wide fight-time id, a text of the plan that started last.
    static void setFightTimeId(const std::string& id);
};

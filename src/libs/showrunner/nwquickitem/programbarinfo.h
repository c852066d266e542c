#pragma once

// The captions and shortcut names of the preview control bar, and the playback volume: one
// object per process, read by the scene as the singleton "ProgramBarInfo" of module
// "com.lumo.programBarInfo" 1.0. The player front sets the captions from its programme-bar
// settings, possibly after the scene is up, and the volume from the bar's sound slider; every
// property announces its changes so the scene's bindings follow. GUI thread only.

#include <QObject>
#include <QString>

class ProgramBarInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString prviousBtnText READ prviousBtnText WRITE setPrviousBtnText NOTIFY
                   prviousBtnTextChanged)
    Q_PROPERTY(QString prviousBtnKeyText READ prviousBtnKeyText WRITE setPrviousBtnKeyText NOTIFY
                   prviousBtnKeyTextChanged)
    Q_PROPERTY(QString nextBtnText READ nextBtnText WRITE setNextBtnText NOTIFY nextBtnTextChanged)
    Q_PROPERTY(QString nextBtnKeyText READ nextBtnKeyText WRITE setNextBtnKeyText NOTIFY
                   nextBtnKeyTextChanged)
    Q_PROPERTY(QString escBtnText READ escBtnText WRITE setEscBtnText NOTIFY escBtnTextChanged)
    Q_PROPERTY(
        QString escBtnKeyText READ escBtnKeyText WRITE setEscBtnKeyText NOTIFY escBtnKeyTextChanged)
    Q_PROPERTY(QString playBtnText READ playBtnText WRITE setPlayBtnText NOTIFY playBtnTextChanged)
    Q_PROPERTY(
        QString pauseBtnText READ pauseBtnText WRITE setPauseBtnText NOTIFY pauseBtnTextChanged)
    Q_PROPERTY(QString playControlBtnkeyText READ playControlBtnkeyText WRITE
                   setPlayControlBtnkeyText NOTIFY playControlBtnkeyTextChanged)
    Q_PROPERTY(
        QString zoomInBtnText READ zoomInBtnText WRITE setZoomInBtnText NOTIFY zoomInBtnTextChanged)
    Q_PROPERTY(QString zoomOutBtnText READ zoomOutBtnText WRITE setZoomOutBtnText NOTIFY
                   zoomOutBtnTextChanged)
    Q_PROPERTY(QString oneToOneBtnText READ oneToOneBtnText WRITE setOneToOneBtnText NOTIFY
                   oneToOneBtnTextChanged)
    Q_PROPERTY(
        QString extendBtnText READ extendBtnText WRITE setExtendBtnText NOTIFY extendBtnTextChanged)
    Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)

public:
    // The one instance, made on first use and destroyed at process exit.
    static ProgramBarInfo* getInstance();

    QString prviousBtnText() const { return m_prviousBtnText; }
    void setPrviousBtnText(const QString& text);
    QString prviousBtnKeyText() const { return m_prviousBtnKeyText; }
    void setPrviousBtnKeyText(const QString& text);
    QString nextBtnText() const { return m_nextBtnText; }
    void setNextBtnText(const QString& text);
    QString nextBtnKeyText() const { return m_nextBtnKeyText; }
    void setNextBtnKeyText(const QString& text);
    QString escBtnText() const { return m_escBtnText; }
    void setEscBtnText(const QString& text);
    QString escBtnKeyText() const { return m_escBtnKeyText; }
    void setEscBtnKeyText(const QString& text);
    QString playBtnText() const { return m_playBtnText; }
    void setPlayBtnText(const QString& text);
    QString pauseBtnText() const { return m_pauseBtnText; }
    void setPauseBtnText(const QString& text);
    QString playControlBtnkeyText() const { return m_playControlBtnkeyText; }
    void setPlayControlBtnkeyText(const QString& text);
    QString zoomInBtnText() const { return m_zoomInBtnText; }
    void setZoomInBtnText(const QString& text);
    QString zoomOutBtnText() const { return m_zoomOutBtnText; }
    void setZoomOutBtnText(const QString& text);
    QString oneToOneBtnText() const { return m_oneToOneBtnText; }
    void setOneToOneBtnText(const QString& text);
    QString extendBtnText() const { return m_extendBtnText; }
    void setExtendBtnText(const QString& text);
    // 1.0 is full volume, 0 silent.
    float volume() const { return m_volume; }
    void setVolume(float volume);

signals:
    void prviousBtnTextChanged();
    void prviousBtnKeyTextChanged();
    void nextBtnTextChanged();
    void nextBtnKeyTextChanged();
    void escBtnTextChanged();
    void escBtnKeyTextChanged();
    void playBtnTextChanged();
    void pauseBtnTextChanged();
    void playControlBtnkeyTextChanged();
    void zoomInBtnTextChanged();
    void zoomOutBtnTextChanged();
    void oneToOneBtnTextChanged();
    void extendBtnTextChanged();
    void volumeChanged();

private:
    ProgramBarInfo() = default;

    QString m_prviousBtnText = QStringLiteral("上一页");
    QString m_prviousBtnKeyText = QStringLiteral("左");
    QString m_nextBtnText = QStringLiteral("下一页");
    QString m_nextBtnKeyText = QStringLiteral("右");
    QString m_escBtnText = QStringLiteral("退出预览");
    QString m_escBtnKeyText = QStringLiteral("Esc键");
    QString m_playBtnText = QStringLiteral("播放");
    QString m_pauseBtnText = QStringLiteral("暂停");
    QString m_playControlBtnkeyText = QStringLiteral("空格键");
    QString m_zoomInBtnText = QStringLiteral("放大");
    QString m_zoomOutBtnText = QStringLiteral("缩小");
    QString m_oneToOneBtnText = QStringLiteral("点对点");
    QString m_extendBtnText = QStringLiteral("自适应");
    float m_volume = 1.0f;
};

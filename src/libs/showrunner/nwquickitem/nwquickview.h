#pragma once

// A Qt Quick window for a frameless player: a left press in the title item moves the window
// with the system's own move, a close is reported to a callback the owner registers, and
// turning the mouse wheel with Ctrl held is reported as "up" or "down".

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QString>

class NWQuickView : public QQuickView {
    Q_OBJECT

public:
    using CloseCallback = void (*)(void* user);

    explicit NWQuickView(QWindow* parent = nullptr);

    // Written by the owner; called on a close only when both are set.
    CloseCallback m_closeCallback = nullptr;
    void* m_callbackUser = nullptr;

public slots:
    void setTitleItem(QQuickItem* item);

signals:
    void mouseWheelChanged(QString direction);

protected:
    bool event(QEvent* e) override;
    // Starts the system's window move; answers whether it started.
    virtual bool startWindowMove();

private:
    bool pressIsOnTitle(const QPointF& windowPos) const;

    QPointer<QQuickItem> m_titleItem;
};

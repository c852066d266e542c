#pragma once

// The painted transition item of the scene (QML type NWEffectDisplay, module "com.lumo.effect"):
// it grabs its source item once (start()), scales the picture to its own size and reveals it
// with a painted effect as `percent` goes from 0 to 1. The only effect is the wheel (type
// 144). imageReady() tells QML that the picture is in place and the progress may run.

#include <QObject>
#include <QQuickPaintedItem>

#include <memory>

class NWEffectDisplayPrivate;

class NWEffectDisplay : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QObject* source READ source WRITE setSource)
    Q_PROPERTY(EffectType type READ type WRITE setType)
    Q_PROPERTY(float percent READ percent WRITE setPercent)

public:
    enum EffectType : int { Wheel = 144 };
    Q_ENUM(EffectType)

    explicit NWEffectDisplay(QQuickItem* parent = nullptr);
    ~NWEffectDisplay() override;

    // Anything that is not a Qt Quick item is stored as null.
    QObject* source() const;
    void setSource(QObject* source);
    EffectType type() const;
    // Any value is kept; only 144 makes an effect, and an existing effect stays.
    void setType(EffectType type);
    float percent() const;
    // Stored and handed to the effect (the wheel is made if there is none), then repainted.
    void setPercent(float percent);

    // Grabs the source item; imageReady() follows once its picture is the effect's.
    Q_INVOKABLE void start();

    // Nothing until a grab has arrived.
    void paint(QPainter* painter) override;

signals:
    void imageReady();

public slots:
    void onImageReady();

private:
    std::shared_ptr<NWEffectDisplayPrivate> d;
};

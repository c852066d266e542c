#pragma once

// The scene contract: every name by which the schedule tree and the player front call the
// scene's QML items, the signals of the items they hear and the properties they read and
// write. The QML side of each name is in the scene's files (qml/qml: the root, task, page and
// region files, and the widget files built on base/BaseMedia.qml); the C++ side takes the names
// from here only: the nodes through the typed calls of SceneItemRef, the player front through
// `invoke` and `connect` below, and the stand-in scene of the tests declares its functions and
// signals from the lists below. A test reads the scene's files against these lists.
//
// A QML function takes untyped parameters: every argument travels as a QVariant, and a QML
// function's C++ form is `QVariant name(const QVariant&, ...)`.

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

// Functions of the items of the tree's nodes, as X(name, number of arguments). Called queued
// on the item's thread unless noted.
//   createItem(json)                  root, task, page, region: make one child item from the
//                                     child's record; the root's is a blocking call
//   setVisible(visible)               every item
//   setColor(colour)                  root (player front), task (urgent spot)
//   raiseZ()                          page
//   setPageMediaCounts(count)         region
//   pause(), resume(), restart()      page, region, widget
//   setVolume(volume)                 page, region, video widget
//   play()                            widget
//   controlPageSwitch(type)           picture-group widget
//   setVideoProgress(progress, time)  video widget
//   getVideoPosition()                video widget: a direct call that answers the position
//   networkChange(online)             widget
//   restartTimeout()                  video widget: the restart after a play ended by time-out
//   setLayerEnabled()                 rich-text and weather widgets, in preview
// The background music's object answers pause() and resume() too.
#define KINORA_SCENE_ITEM_FUNCTIONS(X) \
    X(createItem, 1)                   \
    X(setVisible, 1)                   \
    X(setColor, 1)                     \
    X(raiseZ, 0)                       \
    X(setPageMediaCounts, 1)           \
    X(pause, 0)                        \
    X(resume, 0)                       \
    X(restart, 0)                      \
    X(setVolume, 1)                    \
    X(play, 0)                         \
    X(controlPageSwitch, 1)            \
    X(setVideoProgress, 2)             \
    X(getVideoPosition, 0)             \
    X(networkChange, 1)                \
    X(restartTimeout, 0)               \
    X(setLayerEnabled, 0)

// Functions of the scene's root that only the player front calls: startMapping(state) on the
// root (Qt's automatic connection type); readyCreateSpot(taskJson, width, height) on the root
// of a spot view; the preview root's tool bar: setZoomBarEnable(enable), setPlayRect(x, y,
// width, height), setScale(factor), setScalePrecent(text), setPageInfo(index, count),
// setProgramProgress(text), setProgress(fraction).
#define KINORA_SCENE_ROOT_FUNCTIONS(X) \
    X(startMapping, 1)                 \
    X(readyCreateSpot, 3)              \
    X(setZoomBarEnable, 1)             \
    X(setPlayRect, 4)                  \
    X(setScale, 1)                     \
    X(setScalePrecent, 1)              \
    X(setPageInfo, 2)                  \
    X(setProgramProgress, 1)           \
    X(setProgress, 1)

// Signals of the items that the nodes hear, as X(name, parameter types): a root, task, page or
// region item names the child it made; a widget reports its media (each with a free text that
// the node only logs).
#define KINORA_SCENE_ITEM_SIGNALS(X)  \
    X(childViewCreated, QString)      \
    X(baseMediaPrePared, QString)     \
    X(baseMediaStart, QString)        \
    X(baseMediaVisible, QString)      \
    X(baseMediaError, QString)        \
    X(baseMediaWaringReport, QString) \
    X(baseMediaFinished, QString)

// Signals of the scene's root that the player front hears; the preview root's tool bar and
// keys give the ones from nextPageButtonClicked on.
#define KINORA_SCENE_ROOT_SIGNALS(X) \
    X(setQuickViewVisible)           \
    X(viewClose)                     \
    X(viewCaptureFinish)             \
    X(nextPageButtonClicked)         \
    X(previousButtonClicked)         \
    X(zoomInButtonClicked)           \
    X(zoomOutButtonClicked)          \
    X(onetooneButtonClicked)         \
    X(extendButtonClicked)           \
    X(setPlayState, int)             \
    X(soundChanged, int)

// Properties of scene items, as X(name): a widget's isMovable (read by its region's node) and
// sendFinished (written true by it); the root's showProgramBar and titleString (written by the
// player front) and the preview root's scaleNumber (read by it).
#define KINORA_SCENE_PROPERTIES(X) \
    X(isMovable)                   \
    X(sendFinished)                \
    X(showProgramBar)              \
    X(titleString)                 \
    X(scaleNumber)

// The C++ form of the lists, for a stand-in of the scene's items: with
//   KINORA_SCENE_ITEM_FUNCTIONS(KINORA_SCENE_DECLARE_FUNCTION)
//   signals: KINORA_SCENE_ITEM_SIGNALS(KINORA_SCENE_DECLARE_SIGNAL)
// in a QObject class, its meta-object offers what the QML items offer.
#define KINORA_SCENE_PARAMETERS_0 ()
#define KINORA_SCENE_PARAMETERS_1 (const QVariant&)
#define KINORA_SCENE_PARAMETERS_2 (const QVariant&, const QVariant&)
#define KINORA_SCENE_PARAMETERS_3 (const QVariant&, const QVariant&, const QVariant&)
#define KINORA_SCENE_PARAMETERS_4 \
    (const QVariant&, const QVariant&, const QVariant&, const QVariant&)
#define KINORA_SCENE_DECLARE_FUNCTION(name, arguments) \
    Q_INVOKABLE QVariant name KINORA_SCENE_PARAMETERS_##arguments;
#define KINORA_SCENE_DECLARE_SIGNAL(name, ...) void name(__VA_ARGS__);

namespace scenecontract {

// A function of a scene item and its number of arguments.
template <int Arguments>
struct Function {
    const char* name;
};

// A signal of a scene item: its name and its normalised signature.
struct Signal {
    const char* name;
    const char* signature;
};

struct Property {
    const char* name;
};

#define KINORA_SCENE_FUNCTION_NAME(name, arguments) \
    inline constexpr Function<arguments> name{#name};
KINORA_SCENE_ITEM_FUNCTIONS(KINORA_SCENE_FUNCTION_NAME)
KINORA_SCENE_ROOT_FUNCTIONS(KINORA_SCENE_FUNCTION_NAME)
#undef KINORA_SCENE_FUNCTION_NAME

#define KINORA_SCENE_SIGNAL_NAME(name, ...) \
    inline constexpr Signal name{#name, #name "(" #__VA_ARGS__ ")"};
KINORA_SCENE_ITEM_SIGNALS(KINORA_SCENE_SIGNAL_NAME)
KINORA_SCENE_ROOT_SIGNALS(KINORA_SCENE_SIGNAL_NAME)
#undef KINORA_SCENE_SIGNAL_NAME

#define KINORA_SCENE_PROPERTY_NAME(name) inline constexpr Property name{#name};
KINORA_SCENE_PROPERTIES(KINORA_SCENE_PROPERTY_NAME)
#undef KINORA_SCENE_PROPERTY_NAME

// Calls `function` of `item` with `arguments`, each wrapped in a QVariant, with the connection
// `type` (a direct call only on the item's thread). False when the item has no such function
// (Qt warns) or a queued call could not be posted.
template <int N, class... Arguments>
requires(sizeof...(Arguments) == N) bool invoke(QObject* item, Function<N> function,
                                                Qt::ConnectionType type,
                                                const Arguments&... arguments) {
    return QMetaObject::invokeMethod(item, function.name, type,
                                     Q_ARG(QVariant, QVariant(arguments))...);
}

// On the item's thread: the answer of `function` of `item`; invalid when the item has no such
// function (Qt warns).
template <int N, class... Arguments>
requires(sizeof...(Arguments) == N) QVariant
    ask(QObject* item, Function<N> function, const Arguments&... arguments) {
    QVariant answer;
    QMetaObject::invokeMethod(item, function.name, Qt::DirectConnection,
                              Q_RETURN_ARG(QVariant, answer),
                              Q_ARG(QVariant, QVariant(arguments))...);
    return answer;
}

// Whether `item` has `signal`.
inline bool hasSignal(const QObject* item, const Signal& signal) {
    return item->metaObject()->indexOfSignal(signal.signature) >= 0;
}

// Connects `signal` of `item` to `receiver`'s `method` (a SLOT() or SIGNAL() text): the
// string form, as the signal is QML's.
inline QMetaObject::Connection connect(const QObject* item, const Signal& signal,
                                       const QObject* receiver, const char* method,
                                       Qt::ConnectionType type = Qt::AutoConnection) {
    const QByteArray code = QByteArray::number(QSIGNAL_CODE) + signal.signature;
    return QObject::connect(item, code.constData(), receiver, method, type);
}

}  // namespace scenecontract

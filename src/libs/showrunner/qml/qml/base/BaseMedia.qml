import QtQuick
import "widgetrecord.js" as WidgetRecord

// The base of the widget items: what a widget's media node calls on it and hears from it.
// A region makes the item from one widget record, the JSON text in `widgetStr`; the widget
// reads it when it initialises, with readRecord() and readMetadata().
//
// Functions. The node starts the item with play(), shows or hides it with setVisible(visible)
// and passes pause(), resume() and restart() on to it: each widget gives these its own
// behaviour; here they do nothing. Widgets of some kinds answer more: setVolume(volume),
// setVideoProgress(progress, time), getVideoPosition() and restartTimeout() (videos),
// controlPageSwitch(type) (picture groups), networkChange(online) (web pages, videos),
// setLayerEnabled() (rich text and weather, which the node asks in preview). A function that a
// widget does not declare fails in the node's call with Qt's warning and nothing else.
//
// Signals, each with a free text that the node only logs: baseMediaPrePared (the media is
// ready), baseMediaStart (it plays), baseMediaVisible (to be shown now, before its start),
// baseMediaError (it cannot play: the play ends), baseMediaWaringReport (a warning),
// baseMediaFinished (its own end, heard where the node waits for it). baseMediaRestart is the
// widget's own report of a restart, which no node hears.
//
// Properties the region's node uses, declared by the widgets that move on their own:
// `isMovable` (read) and `sendFinished` (set true when the page plays every widget to its end).
Rectangle {
    id: media

    property string widgetStr: ""
    // The record read from `widgetStr`, and its metadata.
    property var widget
    property var metadata
    // Whether the record's zOrder stacks the item among its region's children (a widget whose
    // kind keeps its place clears it).
    property bool takesZOrder: true

    color: "#00000000"

    signal baseMediaPrePared(string name)
    signal baseMediaStart(string name)
    signal baseMediaVisible(string name)
    signal baseMediaError(string name)
    signal baseMediaWaringReport(string name)
    signal baseMediaFinished(string name)
    signal baseMediaRestart(string name)

    // Reads `widgetStr` into `widget` (throws when it is not JSON), names the item after the
    // record's id and, with `takesZOrder`, stacks it at the record's zOrder. Answers the record.
    function readRecord() {
        widget = WidgetRecord.read(widgetStr)
        objectName = String(widget.id)
        if (takesZOrder)
            z = parseInt(widget.zOrder)
        return widget
    }

    // Reads the record's metadata into `metadata` (throws when its text is not JSON; `fallback`
    // when the record has none). Answers the metadata.
    function readMetadata(fallback) {
        metadata = WidgetRecord.metadataOf(widget, fallback)
        return metadata
    }

    function play() {}
    function setVisible(visible) {}
    function pause() {}
    function resume() {}
    function restart() {}
}

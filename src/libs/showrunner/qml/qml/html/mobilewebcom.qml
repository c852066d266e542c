import QtQuick
import QtWebView
import com.lumo.qmlCallQtCommon 1.0

// The mobile web component (Android only): a native web view placed at the window's offset,
// its address set 100 ms after creation.
Item {
    id: mobile

    property string url: ""
    property var widget
    property bool isLoadStatus: true
    property bool stopped: false

    signal onPlay(string text)
    signal onError(string text)

    anchors.fill: parent

    QmlCallQtProvider {
        id: qmlCall
    }

    WebView {
        id: view
        x: qmlCall.getWindowOffset().x
        y: qmlCall.getWindowOffset().y
        width: Math.round(mobile.width)
        height: Math.round(mobile.height)

        onLoadingChanged: function (request) {
            if (mobile.stopped)
                return
            if (request.status === WebView.LoadSucceededStatus) {
                if (mobile.isLoadStatus)
                    mobile.onPlay("onPlaying")
            } else if (request.status === WebView.LoadFailedStatus) {
                mobile.isLoadStatus = false
                mobile.onError("onError")
            }
        }
    }

    Timer {
        interval: 100
        running: true
        repeat: false
        onTriggered: view.url = mobile.url
    }

    function restart() {
        stopped = false
        isLoadStatus = true
        view.reload()
    }

    function stop() {
        stopped = true
        isLoadStatus = false
        view.stop()
    }

    function setVisible(v) {
        mobile.visible = v
    }
}

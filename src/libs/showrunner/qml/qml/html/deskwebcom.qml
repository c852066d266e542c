import QtQuick
import QtWebEngine

// The desktop web component: a web engine view filling the web item. Certificate errors are
// logged and refused; no native object is exposed to the page.
Item {
    id: desk

    property string url: ""
    property var widget
    property bool isLoadStatus: true

    signal onPlay(string text)
    signal onError(string text)

    anchors.fill: parent

    WebEngineView {
        id: view
        objectName: "webView"
        anchors.fill: parent
        backgroundColor: "transparent"
        settings.pluginsEnabled: true
        zoomFactor: Screen.desktopAvailableWidth > 0 ? desk.width / Screen.desktopAvailableWidth : 1
        url: desk.url

        onLoadingChanged: function (request) {
            if (request.status === WebEngineView.LoadSucceededStatus) {
                if (desk.widget && desk.widget.type === "PLUGIN_H5") {
                    var metadata = {}
                    try {
                        metadata = JSON.parse(desk.widget.metadata)
                    } catch (error) {
                        console.log("H5 metadata parse error " + error)
                    }
                    view.runJavaScript("getCompAttr(" + JSON.stringify(metadata.modelData) + ")")
                }
                if (desk.isLoadStatus)
                    desk.onPlay("onPlaying")
            } else if (request.status === WebEngineView.LoadFailedStatus) {
                desk.isLoadStatus = false
                desk.onError("onError")
            }
        }

        onCertificateError: function (error) {
            console.log("web certificate error, refused: " + error.description)
            error.rejectCertificate()
        }
    }

    function restart() {
        isLoadStatus = true
    }

    function reload() {
        view.reload()
    }

    function setVisible(v) {
        desk.visible = v
    }
}

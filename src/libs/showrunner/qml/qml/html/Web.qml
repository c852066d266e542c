import QtQuick
import "../base"
import com.lumo.jnihelper 1.0
import "../text/baseScheme/js/protocolhelper.js" as Protocol

// A web page ("HTML") or an H5 plug-in page ("PLUGIN_H5"). The page is shown by the web
// component of the platform; an address that may not be shown, a page that fails to load and a
// lost network show the offline view instead. The start is reported once: 300 ms after the page
// loaded or failed, or when the overtime timer fires.
BaseMedia {
    id: web

    property string url: ""
    property var webcom
    property var errorweb
    property bool isH5Plugin: false
    property bool urlisvilid: false
    property bool isPrepared: false
    property int mduration: 0
    property int updatePeriod: 30000
    property int webtoAndroidId: -1

    // The web page does not take the record's z order: it stays at z 0.
    takesZOrder: false
    color: "#00000000"

    signal childViewCreated(string name)

    Timer {
        id: prepareTimer
        objectName: "prepareTimer"
        interval: 300
        repeat: false
        onTriggered: {
            if (!web.isPrepared) {
                web.isPrepared = true
                web.baseMediaStart("start after 300ms")
            }
        }
    }

    Timer {
        id: overtimeTimer
        objectName: "overtimeTimer"
        repeat: false
        onTriggered: {
            if (!web.isPrepared) {
                web.isPrepared = true
                web.baseMediaStart("overtime")
            }
        }
    }

    Timer {
        id: updateTimer
        objectName: "updateTimer"
        repeat: true
        onTriggered: {
            if (Protocol.isWindowsRoad()) {
                if (web.webcom && web.webcom.reload)
                    web.webcom.reload()
            } else {
                web.updateWeb()
            }
        }
    }

    Component.onCompleted: {
        readRecord()
        color = widget.backgroundColor ? widget.backgroundColor : "#00000000"
        url = widget.dataSource ? String(widget.dataSource) : ""
        mduration = Number(widget.duration) || 0
        isH5Plugin = widget.type === "PLUGIN_H5"
        if (!isH5Plugin) {
            try {
                var metadata = readMetadata()
                var period = Number(metadata.refreshPeriod)
                updatePeriod = isNaN(period) ? 30000 : period
            } catch (error) {
                console.log("parse error " + error)
                updatePeriod = mduration
            }
        }
        updateTimer.interval = updatePeriod > 0 ? updatePeriod : 30000
        if (isH5Plugin) {
            // A plug-in page lives in the first media folder; a path that climbs out of it is
            // refused like an address that may not be shown.
            var source = url.replace(/\\/g, "/")
            var folders = widget.mediaPath ? widget.mediaPath : []
            var climbs = source.split("/").indexOf("..") !== -1
            urlisvilid = !climbs && folders.length > 0
            if (urlisvilid) {
                var folder = String(folders[0]).replace(/\\/g, "/")
                url = Protocol.localFileUrl(folder + source)
            } else {
                console.log("H5 plug-in path refused: " + source)
            }
        } else {
            urlisvilid = /^(http(s)?:\/\/|data:).+/.test(url)
        }
    }

    Component.onDestruction: {
        if (Protocol.isAndroid() && webtoAndroidId !== -1)
            jni.removeWebZOrder(webtoAndroidId)
    }

    JniHelper {
        id: jni
    }

    function play() {
        if (urlisvilid) {
            baseMediaPrePared("play")
            createItem()
            overtimeTimer.interval = mduration - 1000 > 0 ? mduration - 1000 : mduration
            overtimeTimer.start()
            if (!isH5Plugin)
                updateTimer.start()
        } else {
            showError()
            prepareTimer.start()
        }
    }

    function createItem() {
        var file = "deskwebcom.qml"
        if (Protocol.isAndroid()) {
            webtoAndroidId = jni.insertWebZOrder(parseInt(widget.zOrder))
            file = "mobilewebcom.qml"
        }
        var component = Qt.createComponent(file, Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log(" create Media error:" + component.errorString())
            return
        }
        webcom = component.createObject(web, { url: url, widget: widget })
        if (!webcom) {
            console.log(" create Media error:" + component.errorString())
            return
        }
        webcom.onPlay.connect(web.pagePlayed)
        webcom.onError.connect(web.pageFailed)
    }

    function pagePlayed(text) {
        overtimeTimer.stop()
        prepareTimer.start()
        showPage()
    }

    function pageFailed(text) {
        if (!isH5Plugin)
            showError()
        prepareTimer.start()
    }

    function showPage() {
        if (webcom)
            webcom.setVisible(true)
        if (errorweb)
            errorweb.visible = false
    }

    function showError() {
        if (!errorweb) {
            var component = Qt.createComponent("errorweb.qml", Component.PreferSynchronous)
            if (component.status !== Component.Ready) {
                console.log(" create Media error:" + component.errorString())
                return
            }
            errorweb = component.createObject(web)
        }
        if (webcom) {
            webcom.setVisible(false)
            if (webcom.stop)
                webcom.stop()
        }
        errorweb.visible = true
    }

    function updateWeb() {
        if (webcom && webcom.isLoadStatus === false)
            webcom.restart()
    }

    function networkChange(isOnline) {
        if (isOnline) {
            if (!webcom) {
                console.warn("networkChange,but web.webcom is null")
                return
            }
            showPage()
            webcom.restart()
        } else if (!isH5Plugin) {
            showError()
        }
    }

    function restart() {
        console.log("web restart")
        if (webcom)
            webcom.restart()
    }

    function pause() {
        console.log("web pause")
    }

    function resume() {
        console.log("web resume")
    }

    function setVisible(v) {
        web.visible = v
    }
}

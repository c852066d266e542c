import QtQuick
import "../base"
import com.lumo.rssProvider 1.0
import com.lumo.qmlCallQtCommon 1.0

// An RSS widget: its provider checks the network, downloads the feed and turns its items into
// rich-text paragraphs (plain text only), which one of the text displays shows. A failed
// download is retried every 30 s, and the feed is refreshed at its update period (at least a
// minute).
BaseMedia {
    id: rss

    property var metedata
    property string m_strRssLink: ""
    property var textShowInfo
    property var jsonData
    property bool hasInterNet: true
    property bool m_bRssState: true
    property bool m_bIsloading: false
    property int updatePeriod: 30000

    visible: false

    QmlCallQtProvider {
        id: qmlCall
    }

    RssProvider {
        id: provider
        objectName: "rssProvider"
        onNetcheckResult: rss.netChecked()
        onLoadError: rss.loadFailed()
        onLoadSuccess: rss.loaded()
    }

    Loader {
        id: displayLoader
        objectName: "displayLoader"
        anchors.fill: parent
        asynchronous: false
        onLoaded: rss.displayLoaded()
    }

    Timer {
        id: paintTimer
        objectName: "paintTimer"
        repeat: true
        running: false
        onTriggered: rss.paintTick()
    }

    Timer {
        id: updateTimer
        objectName: "updateTimer"
        repeat: true
        running: false
        onTriggered: rss.updateTick()
    }

    Component.onCompleted: {
        try {
            readRecord()
            if (parent && parent.color !== undefined && widget.backgroundColor)
                parent.color = widget.backgroundColor
            metedata = readMetadata()
            updateTimer.interval = 30000
            init()
        } catch (error) {
            console.log("Rss init error: " + error)
        }
    }

    function init() {
        m_strRssLink = widget.dataSource
        var period = parseInt(metedata.updatePeriod)
        paintTimer.interval = isNaN(period) || period < 60000 ? 60000 : period
        updateTimer.start()
    }

    function play() {
        provider.checkInternet()
    }

    function netChecked() {
        hasInterNet = provider.netResult
        if (!hasInterNet) {
            console.log("current device has no internet!")
            baseMediaError("current device has no internet!")
            return
        }
        requestData()
        baseMediaPrePared("play")
        baseMediaStart("play")
    }

    function requestData() {
        if (m_bIsloading)
            return
        m_bIsloading = true
        m_bRssState = true
        provider.requestNetData(widget.dataSource, metedata.titleEnable === true,
                                metedata.pubTimeEnable === true, metedata.bodyEnable === true)
    }

    function loadFailed() {
        console.log("onLoadError " + provider.errorString)
        m_bIsloading = false
        m_bRssState = false
    }

    function alignmentName(value, names) {
        return names[value] !== undefined ? names[value] : value
    }

    function loaded() {
        m_bIsloading = false
        jsonData = JSON.parse(provider.result)
        var paragraphs = jsonData.paragraphs ? jsonData.paragraphs : []
        if (qmlCall.getMachineType() === "rk312x")
            paragraphs = paragraphs.slice(0, 5)
        for (var i = 0; i < paragraphs.length; ++i) {
            paragraphs[i].horizontalAlignment = alignmentName(paragraphs[i].horizontalAlignment,
                                                              { 0: "LEFT", 2: "RIGHT" })
            paragraphs[i].verticalAlignment = alignmentName(paragraphs[i].verticalAlignment,
                                                            { 1: "CENTER" })
        }
        var attributes = metedata.textAttributes
        var style = JSON.parse(widget.metadata).displayStyle
        textShowInfo = {
            paragraphs: paragraphs,
            textAttrMap: attributes ? { 1: attributes.title, 2: attributes.pubTime,
                                        3: attributes.body } : {},
            displayStyle: style ? style : {},
            bkMusic: jsonData.backgroundMusic,
            mediaType: "RSS",
            meidaDuration: widget.duration,
            sendFinished: false
        }
        displayLoader.source = ""
        if (widget.fold && widget.fold.enable === true) {
            textShowInfo.fold = widget.fold
            displayLoader.source = "baseScheme/FoldRichText.qml"
        } else if (textShowInfo.displayStyle.type === "SCROLL") {
            displayLoader.source = "baseScheme/RevolveLamp.qml"
            if (displayLoader.item)
                displayLoader.item.setVisible()
        } else {
            displayLoader.source = "baseScheme/PageSwitch.qml"
        }
    }

    function displayLoaded() {
        displayLoader.item.init(textShowInfo)
        if (rss.visible)
            displayLoader.item.setVisible()
    }

    function paintTick() {
        requestData()
        updateTimer.restart()
    }

    function updateTick() {
        if (!m_bRssState)
            requestData()
    }

    function setVisible(v) {
        rss.visible = v
        if (hasInterNet && displayLoader.item)
            displayLoader.item.setVisible()
        paintTimer.start()
    }

    function pause() {
        if (hasInterNet && displayLoader.item)
            displayLoader.item.pause()
        paintTimer.stop()
    }

    function resume() {
        paintTimer.start()
        if (hasInterNet && displayLoader.item)
            displayLoader.item.resume()
    }

    function stop() {
        paintTimer.stop()
    }

    function restart() {
        requestData()
        updateTimer.restart()
        if (displayLoader.item)
            displayLoader.item.restart()
    }
}

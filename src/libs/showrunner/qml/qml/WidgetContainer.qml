import QtQuick
import com.lumo.qmlCallQtCommon 1.0
import "base"
import "text/baseScheme/js/protocolhelper.js" as Protocol
import "text/baseScheme/js/jFoldConverters.js" as FoldConverter
import "text/baseScheme/js/jOverLengtScreenConverter.js" as OverLengthConverter

// A region of a page: placed by its record's layout, with its border and its own music; it
// makes one widget item per widget record, from the scene file of the widget's type.
CoverRectangle {
    id: container

    property string cinfo: ""
    property var audioPlayer
    property var audio
    property var m_border
    property int borderWidth: 0
    property int pageMeidaCounts: 0
    property var mediamap: ({
        "PICTURE": "text/Picture",
        "GIF": "text/Picture",
        "HDMI": "text/Picture",
        "VIDEO": "video/VideoPlayer",
        "STREAM_VIDEO": "streamVideo/VideoPlayer",
        "STREAM_MEDIA": "streamVideo/VideoPlayer",
        "AUDIO": "AUDIO",
        "HTML": "html/Web",
        "PLUGIN_H5": "html/Web",
        "RICH_TEXT": "text/RichText",
        "ARCH_TEXT": "text/RichText",
        "ANALOG_CLOCK": "analogclock/AnalogClock",
        "DIGITAL_CLOCK": "digitalclock/DIGITAL_CLOCK",
        "SIMPLE_RSS": "text/Rss",
        "SIMPLE_WEATHER": "text/Weather",
        "BORDER": "BORDER",
        "COLORFUL_TEXT": "text/ColorText",
        "PICTURE_GROUP": "text/Office",
        "RT_MEDIA": "text/Rt_media",
        "COUNT_TIMER": "countTime/CountTime",
        "TABLE": "text/Table"
    })

    backgroundColor: "#00000000"
    visible: true
    clip: true
    z: 0

    signal childViewCreated(string name)

    QmlCallQtProvider {
        id: qmlCall
    }

    // Stands in for a widget whose scene file cannot be made: it is announced like the widget,
    // and its play() reports an error so that its node ends it.
    Component {
        id: placeholderComponent
        BaseMedia {
            id: placeholder
            property string reason: ""
            visible: false
            function play() { baseMediaError(reason) }
            function stop() {}
            function controlPageSwitch(type) {}
            function setVideoProgress(position, time) {}
            function getVideoPosition() { return 0 }
            function setVolume(volume) {}
            function networkChange(isOnline) {}
            function restartTimeout() {}
        }
    }

    Component.onCompleted: {
        var record = JSON.parse(cinfo)
        var layout = record.layout
        x = Protocol.layoutLength(layout.x, parent.width)
        y = Protocol.layoutLength(layout.y, parent.height)
        width = Protocol.layoutLength(layout.width, parent.width)
        height = Protocol.layoutLength(layout.height, parent.height)
        z = record.zOrder
        objectName = String(record.id)
        audio = record.audio
        if (!Protocol.isAndroid()) {
            mediamap["VIDEO"] = qmlCall.needUseVlc() ? "video/vlcvideo" : "video/mdkvideo"
            mediamap["STREAM_VIDEO"] = "video/mdkvideo"
            mediamap["STREAM_MEDIA"] = "video/mdkvideo"
        }
        playMusic()
        if (record.border)
            drawBorder(record.border)
    }

    function drawBorder(border) {
        if (!border.style) {
            console.debug("no border m_border.")
            return
        }
        borderWidth = border.width
        var component = Qt.createComponent("border/border.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log(" create Media error:" + component.errorString())
            return
        }
        m_border = component.createObject(container, { m_border: border, borderWidth: borderWidth,
                                                       z: container.z })
        if (m_border)
            m_border.play()
    }

    function playMusic() {
        console.log("playMusic")
        if (!audio || !audio.audioList || audio.audioList.length === 0)
            return
        if (!audioPlayer) {
            var file = Protocol.isAndroid() ? "audio/audio.qml" : "audio/mdkaudio.qml"
            var component = Qt.createComponent(file, Component.PreferSynchronous)
            if (component.status !== Component.Ready) {
                console.log("container audio error: " + component.errorString())
                return
            }
            audioPlayer = component.createObject(container)
            if (!audioPlayer)
                return
        }
        if (!Protocol.isAndroid()) {
            audioPlayer.playAudio(JSON.stringify(audio))
            console.log("windows playAudio")
            return
        }
        audioPlayer.stop()
        var sources = []
        for (var i = 0; i < audio.audioList.length; ++i) {
            if (qmlCall.isFileExist(audio.audioList[i].dataSource))
                sources.push(Protocol.localFileUrl(audio.audioList[i].dataSource))
        }
        for (var j = 0; j < sources.length; ++j)
            audioPlayer.appendSource(sources[j])
        if (audio.playPolicy === 1 || audio.playPolicy === "RANDOM")
            audioPlayer.shuffleArray()
        audioPlayer.play()
    }

    function createItem(info) {
        var widget = JSON.parse(info)
        if (2 * borderWidth >= width || 2 * borderWidth >= height)
            borderWidth = 0
        var fold = widget.fold
        if (fold && fold.enable === true && fold.sourceRect && fold.sourceRect.width !== 0) {
            if (qmlCall.isOverLength())
                widget.fold = OverLengthConverter.overLengthScreenNewDisPlay(fold, container,
                                                                              container.parent)
            else
                widget.fold = FoldConverter.foldConvert(fold, container, container.parent.width)
            info = JSON.stringify(widget)
        }

        var properties = {
            widgetStr: info,
            x: borderWidth,
            y: borderWidth,
            width: width - 2 * borderWidth,
            height: height - 2 * borderWidth
        }
        var item = null
        var name = mediamap.hasOwnProperty(widget.type) ? mediamap[widget.type] : undefined
        if (name === undefined) {
            console.log("create widget:error no scene file for type " + widget.type)
        } else {
            var component = Qt.createComponent(name + ".qml", Component.PreferSynchronous)
            if (component.status !== Component.Ready) {
                console.log("create widget:error " + component.errorString())
            } else {
                if (widget.type === "PICTURE")
                    properties.pageMeidaCounts = pageMeidaCounts
                if (widget.type === "HDMI")
                    properties.isHdmi = true
                item = component.createObject(container, properties)
                if (item === null)
                    console.log("create widget:error " + component.errorString())
            }
        }
        if (item === null) {
            properties.reason = "no scene item for widget type " + widget.type
            item = placeholderComponent.createObject(container, properties)
            item.objectName = String(widget.id)
        }
        if (m_border)
            m_border.z = item.z + 1
        childViewCreated(item.objectName)
    }

    function pause() {
        if (audioPlayer)
            audioPlayer.pause()
        if (m_border)
            m_border.pause()
    }

    function resume() {
        if (audioPlayer)
            audioPlayer.resume()
        if (m_border)
            m_border.resume()
    }

    function restart() {
        if (audioPlayer) {
            audioPlayer.destroy()
            audioPlayer = undefined
        }
        playMusic()
    }

    function setPageMediaCounts(counts) {
        pageMeidaCounts = counts
    }

    function setVolume(value) {
        if (audioPlayer)
            audioPlayer.setVolume(value)
    }
}

import QtQuick
import com.lumo.programBarInfo 1.0

// A page of a task: a rectangle over the whole task, hidden until its node shows it, with the
// page's own music when its border carries an audio list.
CoverRectangle {
    id: page

    property string pinfo: ""
    property var audioPlayer

    visible: false

    signal childViewCreated(string name)

    Component.onCompleted: {
        x = 0
        y = 0
        width = parent.width
        height = parent.height
        var record = JSON.parse(pinfo)
        objectName = String(record.id)
        if (record.backgroundColor)
            backgroundColor = record.backgroundColor
        var music = record.border ? record.border.AudioListData : undefined
        if (music && music.audioList && music.audioList.length > 0)
            playMusic(music)
    }

    function playMusic(music) {
        var component = Qt.createComponent("audio/mdkaudio.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("page audio error: " + component.errorString())
            return
        }
        audioPlayer = component.createObject(page)
        if (!audioPlayer)
            return
        for (var i = 0; i < music.audioList.length; ++i)
            music.audioList[i].dataSource = music.audioList[i].originalDataSource
        audioPlayer.playAudio(JSON.stringify(music))
        audioPlayer.setVolume(ProgramBarInfo.volume)
    }

    function createItem(info) {
        var component = Qt.createComponent("WidgetContainer.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("create WidgetContainer:error " + component.errorString())
            return
        }
        var container = component.createObject(page, { cinfo: info })
        if (container !== null)
            childViewCreated(container.objectName)
    }

    function setVisible(v) {
        if (visible === v)
            return
        visible = v
    }

    function raiseZ() {
        z = 1
    }

    function setVolume(vol) {
        if (audioPlayer)
            audioPlayer.setVolume(vol)
        else
            console.warn("page slotVolume: audioPlayer is undefined")
    }

    function pause() {
        if (audioPlayer)
            audioPlayer.pause()
    }

    function resume() {
        if (audioPlayer)
            audioPlayer.resume()
    }

    function restart() {
        if (audioPlayer)
            audioPlayer.restart()
    }
}

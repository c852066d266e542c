import QtQuick
import com.lumo.programBarInfo 1.0
import com.lumo.qmlCallQtCommon 1.0

// A page of a task: a rectangle over the whole task, hidden until its node shows it, with the
// page's own music when its border carries an audio list. Each track is the entry's
// "originalDataSource", played like any other track: an address as it stands (the player
// plays only those of a network streaming scheme), any other name as its file name found in
// the media folders of the page's widgets; a name not found there is left out.
CoverRectangle {
    id: page

    property string pinfo: ""
    property var audioPlayer

    visible: false

    signal childViewCreated(string name)

    QmlCallQtProvider {
        id: qmlCall
    }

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
            playMusic(music, mediaFolders(record))
    }

    // The folders the page's widgets find their files in (a plug-in's own folder aside).
    function mediaFolders(record) {
        var folders = []
        var containers = Array.isArray(record.widgetContainers) ? record.widgetContainers : []
        for (var i = 0; i < containers.length; ++i) {
            var contents = containers[i] ? containers[i].contents : undefined
            var widgets = contents && Array.isArray(contents.widgets) ? contents.widgets : []
            for (var j = 0; j < widgets.length; ++j) {
                var paths = widgets[j] && widgets[j].type !== "PLUGIN_H5" ? widgets[j].mediaPath
                                                                           : undefined
                for (var k = 0; Array.isArray(paths) && k < paths.length; ++k) {
                    if (typeof paths[k] === "string" && folders.indexOf(paths[k]) < 0)
                        folders.push(paths[k])
                }
            }
        }
        return folders
    }

    // The source a track plays from: an address as it stands, any other name as its file
    // name in the media folder holding it; "" when no folder holds it.
    function trackSource(name, folders) {
        if (name.indexOf("://") >= 0)
            return name
        var file = name.substring(Math.max(name.lastIndexOf("/"), name.lastIndexOf("\\")) + 1)
        if (file === "" || file === "." || file === "..")
            return ""
        var folder = qmlCall.getFilePathByAllmediaPath(file, folders)
        return folder === "" ? "" : folder + "/" + file
    }

    function playMusic(music, folders) {
        var component = Qt.createComponent("audio/mdkaudio.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("page audio error: " + component.errorString())
            return
        }
        audioPlayer = component.createObject(page)
        if (!audioPlayer)
            return
        var tracks = []
        for (var i = 0; i < music.audioList.length; ++i) {
            var entry = music.audioList[i]
            var name = entry && typeof entry.originalDataSource === "string"
                    ? entry.originalDataSource : ""
            var source = trackSource(name, folders)
            if (source === "") {
                console.warn("page music: " + name.substring(0, 200)
                             + " is in none of the media folders, left out")
                continue
            }
            entry.dataSource = source
            tracks.push(entry)
        }
        music.audioList = tracks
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

// The background music of a play solution, run by LumoBackgroundAudio in an engine of its own
// (no window). It reads the list file's text ("audioList") and plays its files from the media
// folder ("mediaFolder") as one endless queue: the files in order up to the first one missing,
// shuffled once unless the list's playPolicy is exactly "ORDER".
import QtQml
import com.lumo.audioPlayer 1.0
import com.lumo.qmlCallQtCommon 1.0

QtObject {
    id: lumoAudio

    readonly property QtObject audioPlayer: QMLAudio {}
    readonly property QtObject qmlcallqt: QmlCallQtProvider {}

    function pause() {
        console.log("audio pause")
        audioPlayer.pause()
    }
    function resume() {
        console.log("audio resume")
        audioPlayer.resume()
    }
    function play() {
        console.log("audio play")
    }
    function restart() {
        console.log("audio restart")
        audioPlayer.restart()
    }

    // A file name that stays inside the media folder: not absolute, no ".." part.
    function insideMediaFolder(name) {
        if (typeof name !== "string" || name.length === 0 || name[0] === "/" || name[0] === "\\")
            return false
        return name.split(/[\\/]/).indexOf("..") < 0
    }

    Component.onCompleted: {
        var list
        try {
            list = JSON.parse(audioList)
        } catch (e) {
            console.log("The audio list is not JSON: " + e)
            return
        }
        var entries = (list && Array.isArray(list.audioList)) ? list.audioList : []
        var paths = []
        for (var i = 0; i < entries.length; ++i) {
            var name = entries[i] ? entries[i].dataSource : undefined
            var path = mediaFolder + name
            if (!insideMediaFolder(name) || !qmlcallqt.isFileExist(path)) {
                console.log("Audio media path is null")
                break
            }
            paths.push({"dataSource": path})
            console.log("LumoAudio add audio " + path)
        }
        var policy = list && list.playPolicy === "ORDER" ? "ORDER" : "RANDOM"
        audioPlayer.playAudio(JSON.stringify({"audioList": paths, "playPolicy": policy}))
    }
}

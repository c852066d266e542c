// A video or stream widget played by the media kit: one QMLVideo filling a transparent area.
import QtQuick
import "../base"
import com.lumo.videoPlayer 1.0
import com.lumo.programBarInfo 1.0

BaseMedia {
    id: root

    property string name: ""
    property string url: ""
    property bool isStream: false
    property bool keepAspectRatio: false
    property string foldText: "{}"
    // The widget's own volume (metadata "volume" / 100) and the one given to the player.
    property real realVolume: 1.0
    property real playerVolume: 1.0
    property bool played: false
    property bool errorReported: false
    // The kit may announce one end twice (its end, then its stop): a play ends once.
    property bool endReported: false
    // Over all of the widget an opaque picture, once the kit has drawn a frame: what lies beneath
    // (the region's, page's and task's colours) need not be drawn.
    readonly property bool opaqueCover: visible && opacity === 1 && radius === 0
                                        && (color.a === 1 || video.hasFrame)

    // A video does not take the record's z order: it stays at z 0.
    takesZOrder: false
    color: "transparent"

    QMLVideo {
        id: video
        anchors.fill: parent
        onMediaStatusChanged: root.mediaStatusChanged(mediaStatus)
    }

    // The file name of a data source: what follows its last "/" or "\".
    function fileName(source) {
        var cut = Math.max(source.lastIndexOf("/"), source.lastIndexOf("\\"));
        return source.substring(cut + 1);
    }

    function mediaStatusChanged(status) {
        if (status === QMLVideo.Prepared) {
            if (played) {
                return;
            }
            if (!isStream) {
                baseMediaPrePared("baseMediaPrePared id:" + name);
            }
            baseMediaStart("baseMediaStart id:" + name);
            played = true;
        } else if (status === QMLVideo.End) {
            if (isStream) {
                video.restart(true);
            } else if (!endReported) {
                endReported = true;
                baseMediaFinished("baseMediaStart id:" + name);
            }
        } else if (status === QMLVideo.Invalid) {
            if (!played && !errorReported) {
                errorReported = true;
                baseMediaError("onError");
            }
        }
    }

    function play() {
        if (url === "") {
            baseMediaError("url is null!");
            return;
        }
        if (isStream) {
            baseMediaPrePared("baseMediaPrePared id:" + name);
        }
        endReported = false;
        video.play();
    }

    function stop() {
        video.stop();
    }

    function pause() {
        video.pause();
    }

    function resume() {
        video.resume();
    }

    function restart() {
        if (!isStream) {
            endReported = false;
            video.restart();
        }
    }

    // The node ended the play because the video ran past its time; the video plays on, so it
    // starts again from its beginning just as at a restart.
    function restartTimeout() {
        restart();
    }

    function setVolume(volume) {
        video.setVolume(volume * realVolume);
    }

    function networkChange(isOnline) {
    }

    function setVisible(visible) {
    }

    Component.onCompleted: {
        readRecord();
        name = objectName;
        if (widget.backgroundColor !== undefined && widget.backgroundColor !== "") {
            color = widget.backgroundColor;
        }
        var folder = (widget.mediaPath !== undefined && widget.mediaPath.length > 0)
                ? widget.mediaPath[0] : "";
        url = folder + "/" + fileName(widget.dataSource !== undefined ? widget.dataSource : "");
        var metadata = null;
        if (typeof widget.metadata === "string" && widget.metadata !== "") {
            try {
                metadata = readMetadata();
            } catch (e) {
                console.warn("mdkvideo: metadata is not JSON:", e);
            }
        }
        if (metadata !== null) {
            if (widget.type === "VIDEO") {
                realVolume = metadata.volume / 100;
            } else if (widget.type === "STREAM_MEDIA") {
                isStream = true;
                url = metadata.modelData.src;
                realVolume = metadata.modelData.volume / 100;
            }
            playerVolume = ProgramBarInfo.volume * realVolume;
        }
        keepAspectRatio = widget.displayRatio === "ORIGINAL_SIZE";
        if (widget.fold !== undefined) {
            foldText = JSON.stringify(widget.fold);
        }
        if (keepAspectRatio) {
            video.setKeepAspectRatio();
        }
        // A stream's source plays only as an address of a network streaming scheme; the item
        // refuses any other at play, which reports an error.
        video.stream = isStream;
        video.init(playerVolume, url, foldText);
    }
}

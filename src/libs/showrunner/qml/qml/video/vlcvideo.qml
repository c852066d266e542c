// A video widget played by the VLC-based player, chosen where the graphics card is "AMD".
// Its two modules are provided by no part of this system, so the component fails to load.
import QtQuick
import "../base"
import QtMultimedia
import com.lumo.VLCQmlVideo 1.0
import com.lumo.FrameProvider 1.0

BaseMedia {
    id: root

    property string name: ""
    property string url: ""
    property string foldText: "{}"
    property int duration: 0
    property int volume: 100
    property bool played: false
    property bool errorReported: false

    // A video does not take the record's z order: it stays at z 0.
    takesZOrder: false

    VLCQmlVideo {
        id: player
        width: root.width
        height: root.height
        onMediaStatusChanged: root.mediaStatusChanged(mediaStatus)
        Component.onCompleted: {
            player.frameAVailable.connect(provider.onNewVideoContentReceived);
            player.setDefaultSize(root.width, root.height);
            player.init(root.duration, root.volume, root.url, root.foldText);
        }
    }

    FrameProvider {
        id: provider
        Component.onCompleted: provider.setFormat(root.width, root.height)
    }

    VideoOutput {
        anchors.fill: parent
        source: provider
        fillMode: VideoOutput.Stretch
    }

    function fileName(source) {
        var cut = Math.max(source.lastIndexOf("/"), source.lastIndexOf("\\"));
        return source.substring(cut + 1);
    }

    function mediaStatusChanged(status) {
        if (status === VLCQmlVideo.Prepared) {
            if (!played) {
                played = true;
                baseMediaPrePared("baseMediaPrePared id:" + name);
                baseMediaStart("baseMediaStart id:" + name);
            }
        } else if (status === VLCQmlVideo.End) {
            baseMediaFinished("baseMediaStart id:" + name);
        } else if (status === VLCQmlVideo.Invalid) {
            if (!played && !errorReported) {
                errorReported = true;
                baseMediaError("onError");
            }
        }
    }

    function play() {
        player.play();
    }

    function stop() {
        player.stop();
    }

    function restart() {
        player.restart();
    }

    function pause() {
        player.pause();
    }

    // The player's pause toggles: it also resumes.
    function resume() {
        player.pause();
    }

    function networkChange(isOnline) {
    }

    function setVisible(visible) {
    }

    Component.onCompleted: {
        readRecord();
        name = objectName;
        color = widget.backgroundColor !== undefined ? widget.backgroundColor : "transparent";
        var folder = (widget.mediaPath !== undefined && widget.mediaPath.length > 0)
                ? widget.mediaPath[0] : "";
        url = folder + "/" + fileName(widget.dataSource !== undefined ? widget.dataSource : "");
        duration = widget.duration !== undefined ? widget.duration : 0;
        if (typeof widget.metadata === "string" && widget.metadata !== "") {
            var metadata = readMetadata();
            if (metadata.volume !== undefined) {
                volume = metadata.volume;
            }
        }
        if (widget.fold !== undefined) {
            foldText = JSON.stringify(widget.fold);
        }
    }
}

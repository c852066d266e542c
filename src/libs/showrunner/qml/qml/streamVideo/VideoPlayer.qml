// The Android stream widget: each (re)start makes a child player; the next child replaces
// the previous one once it plays. Used only where the platform is "android".
import QtQuick
import "../base"

BaseMedia {
    id: root

    property string name: ""
    property string url: ""
    property real volume: 1.0
    property string displayRatio: ""
    property int duration: 0
    property bool online: true
    property bool started: false
    property var previousChild: null
    property var currentChild: null

    // A video does not take the record's z order: it stays at z 0.
    takesZOrder: false

    state: "Idle"
    states: [
        State { name: "Idle" },
        State { name: "Play" },
        State { name: "Offline" }
    ]

    // The user part of an rtsp address (before its last "@") with "%", "@" and "?" escaped.
    function escapeRtsp(address) {
        if (address.indexOf("rtsp") !== 0) {
            return address;
        }
        var at = address.lastIndexOf("@");
        if (at < 0) {
            return address;
        }
        var scheme = address.indexOf("://") + 3;
        var user = address.substring(scheme, at);
        user = user.replace(/%/g, "%25").replace(/@/g, "%40").replace(/\?/g, "%3F");
        return address.substring(0, scheme) + user + address.substring(at);
    }

    function dropPrevious() {
        if (previousChild !== null) {
            previousChild.destroy();
            previousChild = null;
        }
    }

    function onChildPlaying(childName) {
        if (!started) {
            started = true;
            baseMediaStart("baseMediaStart id:" + name);
        } else {
            dropPrevious();
        }
    }

    function createItem() {
        if (state === "Play") {
            return;
        }
        state = "Play";
        var component = Qt.createComponent("playercom.qml", Component.Asynchronous);
        var make = function() {
            if (component.status !== Component.Ready) {
                console.warn("stream VideoPlayer create error:", component.errorString());
                root.state = "Idle";
                return;
            }
            dropPrevious();
            previousChild = currentChild;
            currentChild = component.createObject(root, {
                "url": url, "volume": volume, "name": name, "displayRatio": displayRatio,
                "duration": duration, "online": online, "width": root.width,
                "height": root.height
            });
            currentChild.playing.connect(root.onChildPlaying);
            currentChild.timeout.connect(root.dropPrevious);
            currentChild.play();
            root.state = "Idle";
        };
        if (component.status === Component.Loading) {
            component.statusChanged.connect(make);
        } else {
            make();
        }
    }

    function play() {
        createItem();
        baseMediaPrePared("baseMediaPrePared id:" + name);
    }

    function stop() {
        if (currentChild !== null) {
            currentChild.stop();
        }
    }

    function restart() {
        if (state === "Offline") {
            return;
        }
        stop();
        createItem();
    }

    function pause() {
        if (currentChild !== null) {
            currentChild.pause();
        }
    }

    function resume() {
        if (currentChild !== null) {
            currentChild.resume();
        }
    }

    function networkChange(isOnline) {
        online = isOnline;
        if (currentChild !== null) {
            currentChild.networkChange(isOnline);
        }
        if (isOnline) {
            state = "Idle";
            createItem();
        } else {
            state = "Offline";
        }
    }

    function setVisible(visible) {
        root.visible = visible;
    }

    function deletePlayer() {
        console.log("stream VideoPlayer deletePlayer");
    }

    Component.onCompleted: {
        readRecord();
        name = objectName;
        displayRatio = widget.displayRatio !== undefined ? widget.displayRatio : "";
        duration = widget.duration !== undefined ? widget.duration : 0;
        if (typeof widget.metadata === "string" && widget.metadata !== "") {
            var metadata = readMetadata();
            url = escapeRtsp(metadata.modelData.src);
            volume = metadata.volume / 100;
        }
    }
}

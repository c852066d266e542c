// The Android video widget: each play makes a child player (playercom.qml, or playercom4K.qml
// for 4K media and synchronised play on "rk312x"); folded video is shown through one view per
// strip. Used only where the platform is "android".
import QtQuick
import "../base"
import com.lumo.qmlCallQtCommon 1.0
import "../text/baseScheme/js/fold.js" as Fold

BaseMedia {
    id: root

    property string name: ""
    property string url: ""
    property real volume: 1.0
    property string displayRatio: ""
    property bool sourceMissing: false
    property bool is4K: false
    property bool started: false
    property var foldInfo: null
    property bool foldEnabled: false
    property bool horizontalFold: true
    property int foldWidth: 0
    property int foldHeight: 0
    property var lastPlayer: null
    property var currentPlayer: null
    property bool currentPlaying: false
    property var foldViews: []
    property int startInterval: 2000

    // A video does not take the record's z order: it stays at z 0.
    takesZOrder: false

    QmlCallQtProvider {
        id: helper
    }

    Timer {
        id: startTimer
        repeat: false
        onTriggered: {
            if (!root.started) {
                root.started = true;
                root.baseMediaStart("baseMediaStart id:" + root.name);
            }
        }
    }

    function fileName(source) {
        var cut = Math.max(source.lastIndexOf("/"), source.lastIndexOf("\\"));
        return source.substring(cut + 1);
    }

    function useFourKPlayer() {
        return is4K || (helper.isSync() && helper.getMachineType() === $ANDROID_MACHINE_TYPE_T312X);
    }

    function on_Playing(childName) {
        startTimer.stop();
        currentPlaying = true;
        if (!started) {
            started = true;
            baseMediaStart("baseMediaStart id:" + name);
        } else if (lastPlayer !== null) {
            lastPlayer.deletePlayer();
            lastPlayer = null;
        }
    }

    function createItem() {
        if (currentPlayer !== null && !currentPlaying) {
            if (lastPlayer !== null) {
                lastPlayer.deletePlayer();
            }
            currentPlayer.deletePlayer();
            lastPlayer = null;
            currentPlayer = null;
        }
        lastPlayer = currentPlayer;
        currentPlaying = false;
        var fourK = useFourKPlayer();
        if (fourK && !is4K) {
            root.color = "#00000000";
        }
        var component = Qt.createComponent(fourK ? "playercom4K.qml" : "playercom.qml");
        if (component.status !== Component.Ready) {
            console.warn("VideoPlayer.qml create player error:", component.errorString());
            return;
        }
        var childWidth = root.width;
        var childHeight = root.height;
        if (foldEnabled && horizontalFold) {
            childWidth = 3840;
            childHeight = foldInfo.lays[0].height;
        }
        currentPlayer = component.createObject(root, {
            "url": url, "volume": volume, "name": name, "displayRatio": displayRatio,
            "width": childWidth, "height": childHeight, "visible": !foldEnabled
        });
        currentPlayer.error.connect(function(n) { root.baseMediaError(n); });
        currentPlayer.finished.connect(function(n) { root.baseMediaFinished(n); });
        if (foldEnabled && foldViews.length > 0) {
            for (var i = 0; i < foldViews.length; ++i) {
                foldViews[i].sourceItem = currentPlayer;
            }
        }
        currentPlayer.play();
    }

    function buildFoldViews() {
        if (!foldEnabled || foldViews.length > 0) {
            return;
        }
        root.color = "#FF000000";
        var views = [];
        var sourceX = 0;
        for (var i = 0; i < foldInfo.lays.length; ++i) {
            var lay = foldInfo.lays[i];
            var part = horizontalFold ? lay.width / foldWidth * currentPlayer.width : lay.width;
            var view = Qt.createQmlObject(
                'import QtQuick; ShaderEffectSource { live: true; hideSource: true }', root);
            view.x = lay.x;
            view.y = lay.y;
            view.width = lay.width;
            view.height = lay.height;
            view.sourceItem = currentPlayer;
            view.sourceRect = horizontalFold ? Qt.rect(sourceX, 0, part, lay.height)
                                             : Qt.rect(0, lay.starty, lay.width, lay.height);
            sourceX += part;
            views.push(view);
        }
        foldViews = views;
    }

    function play() {
        if (sourceMissing) {
            baseMediaError("vedio source is null");
            baseMediaWaringReport("vedio source is null");
            return;
        }
        startTimer.interval = startInterval;
        startTimer.start();
        createItem();
        buildFoldViews();
        baseMediaPrePared("baseMediaPrePared id:" + name);
    }

    function stop() {
        if (currentPlayer !== null) {
            currentPlayer.deletePlayer();
            currentPlayer = null;
        }
    }

    function deletePlayer() {
        stop();
        if (lastPlayer !== null) {
            lastPlayer.deletePlayer();
            lastPlayer = null;
        }
    }

    function restart() {
        if (is4K) {
            deletePlayer();
            recreateTimer.start();
        } else if (helper.isSync()) {
            createItem();
        } else if (currentPlayer !== null && currentPlayer.canRestart()) {
            currentPlayer.restart();
        }
    }

    function restartTimeout() {
        deletePlayer();
        recreateTimer.start();
    }

    Timer {
        id: recreateTimer
        interval: 800
        repeat: false
        onTriggered: root.createItem()
    }

    function pause() {
        startTimer.stop();
        if (currentPlayer !== null) {
            currentPlayer.pause();
        }
    }

    function resume() {
        if (!started) {
            startTimer.start();
        }
        if (currentPlayer !== null) {
            currentPlayer.resume();
        }
    }

    function setVisible(visible) {
    }

    function setVideoProgress(position, time) {
    }

    function getVideoPosition() {
        return 0;
    }

    Component.onCompleted: {
        readRecord();
        name = objectName;
        displayRatio = widget.displayRatio !== undefined ? widget.displayRatio : "";
        var file = fileName(widget.dataSource !== undefined ? widget.dataSource : "");
        var folder = helper.getFilePathByAllmediaPath(file, widget.mediaPath);
        sourceMissing = folder === "";
        url = "file:///" + folder + "/" + file;
        if (typeof widget.metadata === "string" && widget.metadata !== "") {
            var metadata = readMetadata();
            volume = metadata.volume / 100;
        }
        if (widget.duration !== undefined && widget.duration > 0) {
            startInterval = widget.duration;
        }
        if (widget.fold !== undefined && widget.fold.enable) {
            foldEnabled = true;
            foldInfo = Fold.initfoldInfo(widget.fold);
            horizontalFold = foldInfo.isHFold;
            if (horizontalFold) {
                foldWidth = foldInfo.totalLen;
                foldHeight = foldInfo.lays[0].height;
            } else {
                foldWidth = foldInfo.lays[0].width;
                foldHeight = foldInfo.totalLen;
            }
        }
        is4K = widget.videoSpec === 0 && helper.getMachineType() === $ANDROID_MACHINE_TYPE_T3328;
    }
}

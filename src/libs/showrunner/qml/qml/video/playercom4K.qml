// One play instance of the Android video widget for 4K media and synchronised play on
// "rk312x": the platform's 4K player drawing into a remote view at the widget's place. Its
// module is provided by no part of this system, so the component fails to load.
import QtQuick
import com.lumo.android4KMediaPlayer 1.0
import com.lumo.jnihelper 1.0
import com.lumo.qmlCallQtCommon 1.0

Item {
    id: root

    property string url: ""
    property real volume: 1.0
    property string name: ""
    property string displayRatio: ""
    property bool played: false
    property bool errorReported: false
    property int playerId: 0
    // Positions of the region and of the task, added to the window offset.
    property point regionPos: Qt.point(0, 0)
    property point taskPos: Qt.point(0, 0)

    signal playing(string name)
    signal error(string name)
    signal finished(string name)

    QmlCallQtProvider {
        id: helper
    }

    JniHelper {
        id: jni
    }

    Android4KMediaPlayer {
        id: player
        onSurfaceCreated: {
            player.setVolume(root.volume);
            player.setDataSourceAndPrepare(root.url.replace("file:///", ""));
        }
        onPlayingChanged: {
            if (player.isPlaying() && !root.played) {
                root.played = true;
                root.parent.on_Playing(root.name);
                root.playing(root.name);
            }
        }
        onErrorChanged: {
            if (!root.played && !root.errorReported) {
                root.errorReported = true;
                root.error(root.name);
            }
        }
        onCompletion: root.finished(root.name)
    }

    function play() {
        player.play();
    }

    function pause() {
        if (played) {
            player.pause();
        }
    }

    function resume() {
        player.play();
    }

    function canRestart() {
        return played && !player.isPlaying();
    }

    function restart() {
        player.play();
    }

    function deletePlayer() {
        player.deletePlayer();
    }

    Component.onCompleted: {
        playerId = jni.insertQtMediaPlayer();
        var offset = helper.getWindowOffset();
        player.createRemoteView(Qt.rect(offset.x + regionPos.x + taskPos.x,
                                        offset.y + regionPos.y + taskPos.y, width, height));
    }

    Component.onDestruction: jni.removeQtMediaPlayer(playerId)
}

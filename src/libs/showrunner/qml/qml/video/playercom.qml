// One play instance of the Android video widget: the platform media player with a video
// output, played once.
import QtQuick
import QtMultimedia

Item {
    id: root

    property string url: ""
    property real volume: 1.0
    property string name: ""
    property string displayRatio: ""
    property bool paused: false
    property bool played: false
    property bool errorReported: false

    signal playing(string name)
    signal error(string name)
    signal finished(string name)

    MediaPlayer {
        id: player
        source: root.url
        loops: 1
        audioOutput: AudioOutput {
            volume: root.volume
        }
        videoOutput: output
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia) {
                player.play();
            } else if (mediaStatus === MediaPlayer.EndOfMedia && root.played) {
                root.finished(root.name);
            }
        }
        onPlaybackStateChanged: {
            if (playbackState === MediaPlayer.PlayingState && !root.played) {
                if (root.paused) {
                    player.pause();
                    return;
                }
                root.played = true;
                root.parent.on_Playing(root.name);
                root.playing(root.name);
            }
        }
        onErrorOccurred: {
            if (!root.played && !root.errorReported) {
                root.errorReported = true;
                root.error(root.name);
            }
        }
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: (root.displayRatio === "ORIGINAL_SIZE" || root.displayRatio === "ORIGINAL_RATIO")
                  ? VideoOutput.PreserveAspectFit : VideoOutput.Stretch
    }

    function play() {
        player.play();
    }

    function pause() {
        paused = true;
        player.pause();
    }

    function resume() {
        paused = false;
        if (player.playbackState === MediaPlayer.PausedState) {
            player.play();
        }
    }

    function restart() {
        player.setPosition(0);
        player.play();
    }

    function canRestart() {
        return played;
    }

    function deletePlayer() {
        player.stop();
        root.destroy();
    }

    Component.onDestruction: player.stop()
}

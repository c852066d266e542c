// One play instance of the Android stream widget: the platform media player, playing the
// stream again at its end unless stopped or offline.
import QtQuick
import QtMultimedia

Item {
    id: root

    property string url: ""
    property real volume: 1.0
    property string name: ""
    property string displayRatio: ""
    property int duration: 0
    property bool online: true
    property bool stopped: false
    property bool played: false

    signal playing(string name)
    signal timeout(string name)

    MediaPlayer {
        id: player
        source: root.url
        audioOutput: AudioOutput {
            volume: root.volume
        }
        videoOutput: output
        onPlaybackStateChanged: {
            if (playbackState === MediaPlayer.PlayingState) {
                timeoutTimer.stop();
                if (!root.played) {
                    root.played = true;
                    root.playing(root.name);
                }
            }
        }
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.EndOfMedia && !root.stopped && root.online) {
                player.play();
            }
        }
        onErrorOccurred: console.warn("stream playercom error:", errorString)
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: (root.displayRatio === "ORIGINAL_SIZE" || root.displayRatio === "ORIGINAL_RATIO")
                  ? VideoOutput.PreserveAspectFit : VideoOutput.Stretch
    }

    Timer {
        id: timeoutTimer
        repeat: false
        onTriggered: {
            if (player.playbackState !== MediaPlayer.PlayingState) {
                root.timeout(root.name);
            }
        }
    }

    function play() {
        var wait = duration - 2000;
        timeoutTimer.interval = wait > 0 ? wait : duration;
        timeoutTimer.start();
        player.play();
    }

    function stop() {
        stopped = true;
    }

    function networkChange(isOnline) {
        online = isOnline;
    }

    function pause() {
        player.pause();
    }

    function resume() {
        player.play();
    }
}

// Page and region music on Android: the platform media player over a play list of sources.
import QtQuick
import QtMultimedia

Item {
    id: root

    property bool played: false
    property var playOrder: []
    property int currentIndex: 0
    property string currentSource: ""

    visible: false

    ListModel {
        id: playList
    }

    MediaPlayer {
        id: player
        audioOutput: AudioOutput {
            volume: 1.0
        }
        videoOutput: output
        onPlaybackStateChanged: {
            if (playbackState === MediaPlayer.PlayingState) {
                root.played = true;
            }
        }
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.EndOfMedia && root.played) {
                root.playNext();
            }
        }
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.Stretch
        visible: player.hasVideo
    }

    function getRandomOrder() {
        if (playOrder.length === 0) {
            var order = [];
            for (var i = 0; i < playList.count; ++i) {
                order.push(i);
            }
            playOrder = order;
        }
    }

    function shuffleArray() {
        getRandomOrder();
        var order = playOrder.slice();
        for (var k = order.length - 1; k > 0; --k) {
            var j = Math.floor(Math.random() * (k + 1));
            var swap = order[k];
            order[k] = order[j];
            order[j] = swap;
        }
        playOrder = order;
    }

    function playAt(index) {
        if (playOrder.length === 0) {
            return;
        }
        currentIndex = index;
        currentSource = playList.get(playOrder[index]).source;
        player.source = currentSource;
        player.play();
    }

    function play() {
        getRandomOrder();
        playAt(0);
    }

    function stop() {
        player.stop();
    }

    function pause() {
        currentSource = player.source;
        player.stop();
    }

    function resume() {
        player.source = currentSource;
        player.play();
    }

    function appendSource(item) {
        playList.append({"source": item});
    }

    function playNext() {
        playAt((currentIndex + 1) % playOrder.length);
    }

    function playPrevious() {
        playAt((currentIndex - 1 + playOrder.length) % playOrder.length);
    }
}

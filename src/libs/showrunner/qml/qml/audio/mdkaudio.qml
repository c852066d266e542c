// Page and region music, played by the media kit.
import QtQuick
import com.lumo.audioPlayer 1.0

QMLAudio {
    id: audioPlayer
}

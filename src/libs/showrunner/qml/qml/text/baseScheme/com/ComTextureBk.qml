import QtQuick
import "../js/protocolhelper.js" as Protocol

// A picture fill: a web address as it is, otherwise a local file.
Image {
    property string texturePath: ""

    fillMode: Image.Stretch
    source: texturePath.indexOf("http") === 0 ? texturePath : Protocol.localFileUrl(texturePath)
}

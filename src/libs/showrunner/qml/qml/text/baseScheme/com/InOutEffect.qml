import QtQuick
import "../js/protocolhelper.js" as Protocol

// The entry transition of a page of text or a picture: made once per widget with the
// transition record ("type", the transition code; "duration" in milliseconds, already cut to
// the page time by the caller), it loads the effect of the code and runs it on each page.
// Code 1 picks a new effect at every start. A code without an effect leaves the host empty and
// every call says so in the log.
Item {
    id: host

    property var inAnimation
    property int effType: inAnimation ? Number(inAnimation.type) : 0
    property var effectObj
    // The texture view of the content item, made on the first item start.
    property var itemView: null
    property bool isPainted: false

    signal effectEnd()

    // The codes a random transition (code 1) chooses from, in order.
    readonly property var randomCodes: [16, 17, 18, 19, 20, 21, 22, 32, 33, 34, 35,
        48, 49, 50, 51, 52, 53, 64, 65, 96, 97, 112, 144, 160, 176,
        192, 193, 194, 195, 208, 209, 210, 211, 240, 241, 242, 243, 244, 245]

    Component {
        id: viewComponent
        ShaderEffectSource {
            visible: false
            hideSource: true
            live: true
            format: ShaderEffectSource.RGBA
        }
    }

    Component.onCompleted: createEffect(effType)

    // The effect file of a transition code; empty for a code without one.
    function effectFile(code) {
        if (code === 1 || code === 177 || (code >= 240 && code <= 245))
            return "Cleavage.qml"
        if (code >= 16 && code <= 22)
            return "Extend.qml"
        if (code >= 32 && code <= 35)
            return "Move.qml"
        if (code >= 48 && code <= 53)
            return "Indent.qml"
        if (code === 64)
            return "ReelTop.qml"
        if (code === 65)
            return "ReelButton.qml"
        if (code === 96 || code === 97)
            return "Louver.qml"
        if (code === 112)
            return "ZoomFullScreen.qml"
        if (code === 144)
            return "Wheel.qml"
        if (code === 160)
            return "Dentine.qml"
        if (code === 176)
            return "FadeInOut.qml"
        if (code >= 192 && code <= 195)
            return "Cumulate.qml"
        if (code >= 208 && code <= 211)
            return "Laser.qml"
        return ""
    }

    function paintsWheel() {
        var machine = Protocol.helper().getMachineType()
        return machine === "rk312x" || machine === "rk3368" || machine === "rk3328"
    }

    function createEffect(code) {
        console.log("effect type =" + code)
        var file = effectFile(code)
        if (file === "")
            return
        isPainted = code === 144 && paintsWheel()
        var duration = inAnimation && inAnimation.duration > 0 ? inAnimation.duration : 0
        var component = Qt.createComponent(isPainted ? "../effect/NWEffect.qml" : "../effect/" + file,
                                           Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("load component error" + component.errorString())
            return
        }
        var properties = isPainted ? { duration: duration } : { inAnimation: inAnimation }
        effectObj = component.createObject(host, properties)
        if (!effectObj) {
            console.log("load component error" + component.errorString())
            return
        }
        effectObj.objectName = "effect"
        effectObj.anchors.centerIn = host
        effectObj.animationEnd.connect(host.effectEnd)
    }

    // Code 1: a code drawn uniformly from 16 to 245 (or `draw`), moved to the nearest code of
    // the list (the earlier one on a tie).
    function randomCode(draw) {
        var n = draw !== undefined ? draw : 16 + Math.floor(Math.random() * (245 - 16 + 1))
        var best = randomCodes[0]
        for (var i = 1; i < randomCodes.length; ++i) {
            if (Math.abs(randomCodes[i] - n) < Math.abs(best - n))
                best = randomCodes[i]
        }
        return best
    }

    function chooseRandomEffect() {
        if (effectObj) {
            effectObj.stop()
            effectObj.destroy()
            effectObj = undefined
        }
        var code = randomCode()
        inAnimation.type = code
        createEffect(code)
    }

    function hasEffect() {
        if (effectObj)
            return true
        console.warn("InOutEffect: effectObj is undefined!")
        return false
    }

    // Runs the transition on a live view of `item`, which is hidden from then on.
    function startItemEffect(item) {
        if (effType === 1)
            chooseRandomEffect()
        if (!hasEffect())
            return
        if (!itemView)
            itemView = viewComponent.createObject(host)
        itemView.sourceItem = item
        effectObj.startItemEffect(itemView)
    }

    // Runs the transition on an image item (a texture of its own).
    function startEffect(image) {
        if (effType === 1)
            chooseRandomEffect()
        if (!hasEffect())
            return
        effectObj.start(image)
    }

    function pause() {
        if (hasEffect())
            effectObj.pause()
    }

    function resume() {
        if (hasEffect())
            effectObj.resume()
    }

    function stop() {
        if (hasEffect())
            effectObj.stop()
    }

    function getEffectObj() {
        return effectObj
    }
}

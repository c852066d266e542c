import QtQuick
import QtTest

// The transition host: which effect a code loads, the random code and a code without effect.
// (The effects' pictures are checked under Xvfb, tests/libs/showrunner/qml/gl.)
Item {
    id: root
    width: 400
    height: 200

    Rectangle {
        id: content
        width: 100
        height: 50
        color: "red"
    }

    TestCase {
        name: "InOutEffect"
        when: windowShown

        readonly property var listed: [16, 17, 18, 19, 20, 21, 22, 32, 33, 34, 35, 48, 49, 50,
            51, 52, 53, 64, 65, 96, 97, 112, 144, 160, 176, 192, 193, 194, 195, 208, 209, 210, 211,
            240, 241, 242, 243, 244, 245]

        function init() {
            sceneTest.setMachineType("rk356x")
        }

        function createHost(type) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/InOutEffect.qml")
            compare(component.status, Component.Ready, component.errorString())
            var host = createTemporaryObject(component, root, {
                width: 100, height: 50, inAnimation: { type: type, duration: 1000 } })
            verify(host)
            return host
        }

        function fileOf(host) {
            var effect = host.getEffectObj()
            return effect ? String(effect).split("_")[0].split("(")[0] : ""
        }

        function test_eachCodeLoadsItsEffect_data() {
            return [
                { tag: "16", code: 16, type: "Extend" }, { tag: "22", code: 22, type: "Extend" },
                { tag: "32", code: 32, type: "Move" }, { tag: "35", code: 35, type: "Move" },
                { tag: "48", code: 48, type: "Indent" }, { tag: "53", code: 53, type: "Indent" },
                { tag: "64", code: 64, type: "ReelTop" }, { tag: "65", code: 65, type: "ReelButton" },
                { tag: "96", code: 96, type: "Louver" }, { tag: "97", code: 97, type: "Louver" },
                { tag: "112", code: 112, type: "ZoomFullScreen" },
                { tag: "144", code: 144, type: "Wheel" }, { tag: "160", code: 160, type: "Dentine" },
                { tag: "176", code: 176, type: "FadeInOut" },
                { tag: "177", code: 177, type: "Cleavage" }, { tag: "240", code: 240, type: "Cleavage" },
                { tag: "245", code: 245, type: "Cleavage" }, { tag: "1", code: 1, type: "Cleavage" },
                { tag: "192", code: 192, type: "Cumulate" }, { tag: "195", code: 195, type: "Cumulate" },
                { tag: "208", code: 208, type: "Laser" }, { tag: "211", code: 211, type: "Laser" }
            ]
        }

        function test_eachCodeLoadsItsEffect(data) {
            var host = createHost(data.code)
            compare(fileOf(host), data.type)
            compare(host.getEffectObj().dir, data.code)
            compare(host.isPainted, false)
        }

        function test_theWheelIsPaintedOnSomeMachines_data() {
            return [{ tag: "rk312x", machine: "rk312x", painted: true },
                    { tag: "rk3368", machine: "rk3368", painted: true },
                    { tag: "rk3328", machine: "rk3328", painted: true },
                    { tag: "rk356x", machine: "rk356x", painted: false }]
        }

        function test_theWheelIsPaintedOnSomeMachines(data) {
            sceneTest.setMachineType(data.machine)
            var wheel = createHost(144)
            compare(wheel.isPainted, data.painted)
            compare(fileOf(wheel), data.painted ? "NWEffect" : "Wheel")
            if (data.painted)
                compare(wheel.getEffectObj().duration, 1000)
            // Any other code keeps its shader effect.
            compare(fileOf(createHost(96)), "Louver")
        }

        function test_code1PicksAListedCodeAtEveryStart() {
            var host = createHost(1)
            compare(host.effType, 1)
            var codes = {}
            for (var i = 0; i < 40; ++i) {
                host.startItemEffect(content)
                var code = host.inAnimation.type
                verify(listed.indexOf(code) >= 0, "code " + code)
                compare(host.getEffectObj().dir, code)
                codes[code] = true
            }
            verify(Object.keys(codes).length > 5)
            compare(host.effType, 1)
        }

        function test_theRandomCodeIsTheNearestListedOne_data() {
            return [{ tag: "16", draw: 16, code: 16 }, { tag: "30", draw: 30, code: 32 },
                    { tag: "tie 27", draw: 27, code: 22 }, { tag: "100", draw: 100, code: 97 },
                    { tag: "130", draw: 130, code: 144 }, { tag: "tie 128", draw: 128, code: 112 },
                    { tag: "200", draw: 200, code: 195 }, { tag: "245", draw: 245, code: 245 }]
        }

        function test_theRandomCodeIsTheNearestListedOne(data) {
            compare(createHost(1).randomCode(data.draw), data.code)
        }

        function test_aCodeWithoutEffectSaysSoOnEveryCall() {
            var host = createHost(99)
            compare(host.getEffectObj(), undefined)
            var calls = [function () { host.startItemEffect(content) },
                         function () { host.startEffect(content) },
                         function () { host.pause() }, function () { host.resume() },
                         function () { host.stop() }]
            for (var i = 0; i < calls.length; ++i) {
                ignoreWarning(new RegExp("InOutEffect: effectObj is undefined!"))
                calls[i]()
            }
        }

        function test_theItemStartHidesTheItemBehindAView() {
            var host = createHost(176)
            host.startItemEffect(content)
            verify(host.itemView)
            compare(host.itemView.sourceItem, content)
            verify(host.itemView.hideSource)
            var effect = host.getEffectObj()
            compare(effect.width, 100)
            compare(effect.height, 50)
            verify(effect.running)
            var view = host.itemView
            host.stop()
            host.startItemEffect(content)
            compare(host.itemView, view)
        }
    }
}

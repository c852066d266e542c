import QtQuick
import QtTest
import "qrc:/qml/text/baseScheme/js/jRichText.js" as RichText

// Rich text as HTML and its pages, measured with DejaVu Sans.
Item {
    id: root
    width: 800
    height: 200

    Text {
        id: measure
        visible: false
        textFormat: Text.RichText
        wrapMode: Text.WrapAnywhere
    }

    // What the rich-text engine shows of a record's HTML, and a picture it loads, for the test
    // of hostile values.
    TextEdit {
        id: shown
        width: 400
        readOnly: true
        textFormat: TextEdit.RichText
    }

    Text {
        id: control
        textFormat: Text.RichText
    }

    TestCase {
        name: "RichTextHtml"
        when: windowShown

        function format(size, style, underline) {
            return { backgroundColor: "#112233", textColor: "#ffffff",
                     font: { family: ["DejaVu Sans"], size: size, style: style || "NORMAL",
                             isUnderline: underline === true } }
        }

        function paragraph(lines, extra) {
            var p = { horizontalAlignment: "LEFT", verticalAlignment: "TOP", lineSpacing: 0,
                      letterSpacing: 0, backgroundColor: "#000000", lines: [] }
            for (var i = 0; i < lines.length; ++i) {
                var segs = []
                var line = Array.isArray(lines[i]) ? lines[i] : [lines[i]]
                for (var j = 0; j < line.length; ++j)
                    segs.push({ attributeKey: 1, content: line[j] })
                p.lines.push({ segs: segs })
            }
            for (var key in extra)
                p[key] = extra[key]
            return p
        }

        function plain(html) {
            return html.replace(/<[^>]*>/g, "").replace(/&#32;/g, " ")
        }

        function test_theLineFactorOfAParagraphHead_data() {
            return [
                { tag: "no spacing", spacing: 0, factor: "1" },
                { tag: "negative", spacing: -5, factor: "1" },
                { tag: "15", spacing: 15, factor: "1.50" },
                { tag: "30", spacing: 30, factor: "2.00" }
            ]
        }

        function test_theLineFactorOfAParagraphHead(data) {
            var head = RichText.getParagHtmlHead(paragraph([], { lineSpacing: data.spacing,
                                                                 letterSpacing: 3,
                                                                 horizontalAlignment: "CENTER" }))
            compare(head, "<p style=\"margin:" + data.factor + ";line-height:" + data.factor
                    + ";letter-spacing:3px;white-space:pre-wrap;\"  align = \"CENTER\">")
        }

        function test_anRssParagraphHasNoMargin() {
            var p = paragraph([], { lineSpacing: 15, mediaType: "RSS" })
            verify(RichText.getParagHtmlHead(p).indexOf("margin:0;line-height:1.50;") > 0)
        }

        function test_spansOfFormatsAndSpaces_data() {
            return [
                { tag: "underlined words", text: "a b", style: "NORMAL", underline: true,
                  inner: "<u>a&#32;b</u>" },
                { tag: "a single underlined space", text: " ", style: "NORMAL", underline: true,
                  inner: "&#32;" },
                { tag: "bold italic", text: "x", style: "BOLD_ITALIC", underline: true,
                  inner: "<i><b><u>x</u></b></i>" },
                { tag: "tab and newline", text: "a\tb\nc", style: "ITALIC", underline: false,
                  inner: "<i>a&#32;b&#32;c</i>" },
                { tag: "markup in the content", text: "<b>x</b> & \"q\"", style: "NORMAL",
                  underline: false,
                  inner: "&lt;b&gt;x&lt;/b&gt;&#32;&amp;&#32;&quot;q&quot;" }
            ]
        }

        function test_spansOfFormatsAndSpaces(data) {
            var span = RichText.getSpanHtml(format(20, data.style, data.underline), data.text)
            compare(span, "<span style=\"background-color:#112233; color:#ffffff;font-family:"
                    + "'DejaVu Sans';font-size:20px\">" + data.inner + "</span>")
        }

        function test_theWholeTextBreaksLinesOnlyWhenNotOnOneLine() {
            var attrs = { 1: format(20) }
            var parags = [paragraph(["one", "two"]), paragraph(["three"])]
            var html = RichText.getHtmltext(parags, attrs, false, "Rich")
            compare(html.split("<br>").length, 2)
            compare(html.split("<p style").length, 3)
            compare(plain(html), "onetwothree")
            var oneLine = RichText.getHtmltext(parags, attrs, true, "Rich")
            compare(oneLine.indexOf("<br>"), -1)
            compare(oneLine.split("<p style").length, 2)
            compare(plain(oneLine), "onetwothree")
            var empty = RichText.getHtmltext([paragraph([""])], attrs, false, "Rich")
            compare(plain(empty), " ")
        }

        function test_theWholeTextEscapesMarkup() {
            var html = RichText.getHtmltext([paragraph(["<img src=x>", "</p><b>"])],
                                            { 1: format(20) }, false, "Rich")
            compare(html.indexOf("<img"), -1)
            compare(html.indexOf("<b>"), -1)
            verify(html.indexOf("&lt;img&#32;src=x&gt;") > 0)
        }

        function pagesOf(paragraphs, attrs, width, height) {
            measure.width = width
            return new RichText.PagesText(paragraphs, attrs, measure, width, height).getPages()
        }

        function test_aTextThatFitsIsOnePage() {
            var pages = pagesOf([paragraph(["one", "two"]), paragraph(["three"])],
                                { 1: format(20) }, 400, 200)
            compare(pages.length, 1)
            compare(plain(pages[0].htmltext), "onetwothree")
            compare(pages[0].width, 0)
            compare(pages[0].height, 0)
        }

        function test_linesOfAParagraphAreNotBrokenOnPages() {
            var pages = pagesOf([paragraph(["one", "two"])], { 1: format(20) }, 400, 200)
            compare(pages[0].htmltext.indexOf("<br>"), -1)
        }

        function test_noPunctuationStartsAPageAfterASplit_data() {
            return [{ tag: "156", width: 156 }, { tag: "180", width: 180 },
                    { tag: "210", width: 210 }, { tag: "255", width: 255 }]
        }

        // Narrow characters first, so the first guess of each split falls short and the page is
        // filled character by character.
        function test_noPunctuationStartsAPageAfterASplit(data) {
            var text = ""
            for (var i = 0; i < 80; ++i)
                text += i % 2 ? "|" : "i"
            for (i = 0; i < 40; ++i)
                text += "W"
            var pages = pagesOf([paragraph([text])], { 1: format(20) }, data.width, 30)
            verify(pages.length > 3)
            var joined = ""
            for (var p = 0; p < pages.length; ++p) {
                var pageText = plain(pages[p].htmltext)
                verify(pageText.charAt(0) !== "|", "page " + p + " starts with " + pageText)
                joined += pageText
            }
            compare(joined, text)
        }

        // How many 40 px "W" fit on one row 100 px wide.
        function charactersPerRow() {
            measure.width = 100
            measure.text = RichText.getSpanHtml(format(40), "W")
            var oneRow = measure.contentHeight
            var perRow = 0
            for (var n = 1; n < 20; ++n) {
                measure.text = RichText.getSpanHtml(format(40), "WWWWWWWWWWWWWWWWWWWW".substring(0, n))
                if (measure.contentHeight > oneRow)
                    break
                perRow = n
            }
            return perRow
        }

        function test_veryLargeCharactersMoveOnRowByRow() {
            // One 40 px row is higher than the 20 px page: each page takes the first row and the
            // character that starts the next one.
            var perRow = charactersPerRow()
            verify(perRow >= 1)
            var text = "WWWWWWWWWWWW"
            var pages = pagesOf([paragraph([text])], { 1: format(40) }, 100, 20)
            var joined = ""
            for (var p = 0; p < pages.length; ++p) {
                var pageText = plain(pages[p].htmltext)
                if (p < pages.length - 1)
                    compare(pageText.length, perRow + 1)
                joined += pageText
            }
            compare(joined, text)
        }

        function test_aLargeCharacterKeepsTheIdeographicSpaceOffAPageStart() {
            var perRow = charactersPerRow()
            // The character after the first page's share is the ideographic space.
            var text = "WWWWWWWWWWWWWWWWWWWW".substring(0, perRow + 1) + "\u3000WWW"
            var pages = pagesOf([paragraph([text])], { 1: format(40) }, 100, 20)
            compare(plain(pages[0].htmltext).length, perRow)
            compare(plain(pages[1].htmltext).charAt(0), "W")
        }

        function test_anEmptyLineIsASpaceOnATransparentBackground() {
            var attrs = { 1: format(20) }
            var pages = pagesOf([paragraph(["one", " ", "two"])], attrs, 400, 200)
            compare(pages.length, 1)
            compare(attrs[1].backgroundColor, "#00000000")
            verify(pages[0].htmltext.indexOf("background-color:#00000000; color:#ffffff;font-family:"
                                             + "'DejaVu Sans';font-size:20px\">&#32;</span>") > 0)
            compare(plain(pages[0].htmltext), "one two")
        }

        function test_anEmptyLineThatDoesNotFitStartsTheNextPage() {
            var lines = []
            for (var i = 0; i < 30; ++i)
                lines.push("")
            var paragraphs = []
            for (i = 0; i < 30; ++i)
                paragraphs.push(paragraph([""]))
            var pages = pagesOf(paragraphs, { 1: format(20) }, 400, 60)
            verify(pages.length > 1)
            for (var p = 0; p < pages.length; ++p) {
                measure.width = 400
                measure.text = pages[p].htmltext
                verify(measure.contentHeight <= 60 + 30, "page " + p + " " + measure.contentHeight)
            }
        }

        function test_singleLineTextIsNeverSplitByHeight() {
            var text = ""
            for (var i = 0; i < 200; ++i)
                text += "a"
            var split = pagesOf([paragraph([text])], { 1: format(20) }, 100, 30)
            verify(split.length > 1)
            var paragraphs = [paragraph([text])]
            paragraphs.singleLine = true
            var whole = pagesOf(paragraphs, { 1: format(20) }, 100, 30)
            compare(whole.length, 1)
            compare(plain(whole[0].htmltext), text)
        }

        // A colour is "#RRGGBB", "#AARRGGBB" or a colour name and a size a number; any other
        // value is dropped with a log line, so nothing of it reaches the HTML.
        function test_aFormatsValuesAreWrittenOnlyInTheirOwnForm_data() {
            return [
                { tag: "colour", key: "textColor", value: "#ff0000", written: "color:#ff0000;" },
                { tag: "colour with alpha", key: "textColor", value: "#80ff0000",
                  written: "color:#80ff0000;" },
                { tag: "colour name", key: "textColor", value: "LightGoldenRodYellow",
                  written: "color:LightGoldenRodYellow;" },
                { tag: "transparent background", key: "backgroundColor", value: "#00000000",
                  written: "background-color:#00000000; " },
                { tag: "markup after a colour", key: "textColor",
                  value: "#ff0000\"><img src=\"x.png\">" },
                { tag: "a declaration after a colour", key: "textColor",
                  value: "red;background-image:url(x.png)" },
                { tag: "a word that is no colour", key: "textColor", value: "expression" },
                { tag: "three digits", key: "backgroundColor", value: "#f00" },
                { tag: "a number for a colour", key: "backgroundColor", value: 255 },
                { tag: "size", key: "size", value: 22, written: "font-size:22px" },
                { tag: "size as text", key: "size", value: "18", written: "font-size:18px" },
                { tag: "markup after a size", key: "size", value: "20px\"><img src=\"x.png\">" },
                { tag: "infinite size", key: "size", value: Infinity }
            ]
        }

        function test_aFormatsValuesAreWrittenOnlyInTheirOwnForm(data) {
            var f = format(20)
            if (data.key === "size")
                f.font.size = data.value
            else
                f[data.key] = data.value
            if (data.written === undefined)
                ignoreWarning(new RegExp("^rich text: the .* is not one, dropped$"))
            var span = RichText.getSpanHtml(f, "x")
            if (data.written !== undefined)
                verify(span.indexOf(data.written) > 0, span)
            else
                compare(span.indexOf(String(data.value)), -1, span)
            compare(span.split("\"").length, 3, span)
            compare(span.indexOf("<img"), -1)
        }

        function test_aParagraphsSpacingAndAlignmentAreWrittenOnlyInTheirOwnForm_data() {
            return [
                { tag: "good", spacing: 3, align: "CENTER", head: "letter-spacing:3px;",
                  written: "align = \"CENTER\">" },
                { tag: "markup after a spacing", spacing: "3px\"><img src=x.png>",
                  align: "RIGHT", head: "letter-spacing:0px;", written: "align = \"RIGHT\">",
                  warned: 1 },
                { tag: "markup after an alignment", spacing: 1, align: "LEFT\" onclick=\"x",
                  head: "letter-spacing:1px;", written: "align = \"\">", warned: 1 },
                { tag: "an alignment in other letters", spacing: 2, align: "center",
                  head: "letter-spacing:2px;", written: "align = \"\">", warned: 1 }
            ]
        }

        function test_aParagraphsSpacingAndAlignmentAreWrittenOnlyInTheirOwnForm(data) {
            if (data.warned)
                ignoreWarning(new RegExp("^rich text: the .* is not one, dropped$"))
            var head = RichText.getParagHtmlHead(paragraph([], { letterSpacing: data.spacing,
                                                                 horizontalAlignment: data.align }))
            verify(head.indexOf(data.head) > 0, head)
            verify(head.indexOf(data.written) > 0, head)
            compare(head.split("\"").length, 5, head)
        }

        function test_theFontFamilyIsWrittenEscaped_data() {
            return [
                { tag: "plain", family: "Noto Sans", written: "font-family:'Noto Sans';" },
                { tag: "breaking out", family: "a'\"><img src=x.png>;color:red\\",
                  written: "font-family:'a\\'&quot;&gt;&lt;img src=x.png&gt;;color:red\\\\';" },
                { tag: "control characters", family: "Noto\nSans\u0000",
                  written: "font-family:'NotoSans';" }
            ]
        }

        function test_theFontFamilyIsWrittenEscaped(data) {
            var f = format(20)
            f.font.family = [data.family]
            var span = RichText.getSpanHtml(f, "x")
            verify(span.indexOf(data.written) > 0, span)
            compare(span.indexOf("<img"), -1)
        }

        // A record whose every value ends in markup that loads a picture: the engine shows the
        // text and loads nothing (a picture given as such it does load).
        function test_hostileValuesMakeTheEngineLoadNothing() {
            var port = sceneTest.startFeedServer("rss")
            verify(port > 0)
            var img = "\"><img src=\"http://127.0.0.1:" + port + "/file/"
            var hostile = { backgroundColor: "#000000" + img + "background.png\">",
                            textColor: "#ffffff" + img + "colour.png\">",
                            font: { family: ["DejaVu Sans'" + img + "family.png\">"],
                                    size: "20" + img + "size.png\">", style: "NORMAL" } }
            var p = paragraph(["shown"], { letterSpacing: "1" + img + "spacing.png\">",
                                           horizontalAlignment: "LEFT" + img + "align.png\">" })
            for (var i = 0; i < 5; ++i)
                ignoreWarning(new RegExp("^rich text: the .* is not one, dropped$"))
            shown.text = RichText.getHtmltext([p], { 1: hostile }, false, "Rich")
            control.text = "<img src=\"http://127.0.0.1:" + port + "/file/control.png\">"
            tryVerify(function() {
                return sceneTest.feedRequests(port).indexOf("/file/control.png") >= 0
            }, 10000)
            compare(sceneTest.feedRequests(port), ["/file/control.png"])
            compare(shown.getText(0, shown.length), "shown")
        }

        function test_aParagraphWithoutLinesIsSkipped() {
            ignoreWarning(new RegExp("no line in paragraph!"))
            var pages = pagesOf([paragraph([]), paragraph(["x"])], { 1: format(20) }, 400, 200)
            compare(pages.length, 1)
            compare(plain(pages[0].htmltext), "x")
        }
    }
}

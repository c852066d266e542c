// The plain text of feed markup: what the rich-text engine shows for ordinary markup, and
// markup that is cut short or hostile ends the text or stays text.

#include <gtest/gtest.h>

#include <QTextDocumentFragment>

#include "scene/htmlplaintext.h"
#include "support/guiapp.h"

namespace {

class HtmlPlainTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }
};

TEST_F(HtmlPlainTextTest, OrdinaryMarkupReadsAsTheRichTextEngineShowsIt) {
    const char* const cases[] = {
        "plain words",
        "  leading and   inner \t spaces \n and a line feed  ",
        "<b>Bold</b>\tnews<br/>today",
        "first line<br/><br/>&nbsp;&nbsp;second line&nbsp;",
        "<p>one</p><p>two</p>three",
        "<div>a<div>b</div></div>c",
        "<ul><li>first</li><li>second</li></ul>after",
        "<h1>Head</h1>body <i>text</i> <a href=\"http://example.com/?a=1&amp;b=2\">link</a>",
        "Fish &amp; chips &lt;3 &quot;quoted&quot; &#39;single&#39; &eacute;t&eacute; &euro;5",
        "&#65;&#x42;&#x1F600; &copy; &hellip; &mdash; &laquo;&raquo;",
        "<img src=\"http://example.com/x.png\">Picture-free body",
        "a<br>b<br/>c<br />d",
        "<span style=\"color:red\">red</span> <font color=blue>blue</font>",
        "<!-- a comment -->visible",
        "AT&T and &unknown; and &amp more",
        "<p>a </p><p> b</p>",
        "<div>c</div>  <div>d</div>",
        "a <br> b a&nbsp; &#32;&#32;c ",
        "<pre>  kept\n  as is</pre>after",
    };
    for (const char* html : cases) {
        const QString text = QString::fromUtf8(html);
        EXPECT_EQ(htmlToPlainText(text).toStdString(),
                  QTextDocumentFragment::fromHtml(text).toPlainText().toStdString())
            << html;
    }
}

TEST_F(HtmlPlainTextTest, CutShortOrHostileMarkupEndsTheTextOrStaysText) {
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"before<b class=\"x", "before"},       // an unclosed quote
        {"before<b", "before"},                 // an unclosed tag
        {"before<!-- never closed", "before"},  // an unclosed comment
        {"before<script>alert(1)</script>after", "beforeafter"},
        {"before<style>p{color:red}</style>after", "beforeafter"},
        {"before<title>hidden", "before"},
        {"<b title='a>b'>quoted</b>", "quoted"},
        {"&#0;&#x110000;&#xD800;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&#;&#x;&#12a;", "&#;&#x;&#12a;"},
        {"&averyveryverylongname;", "&averyveryverylongname;"},
        // A "<" that opens no tag is text, as in a browser (the engine drops up to a ">").
        {"x < y and y > z, x<3", "x < y and y > z, x<3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlToPlainText(QString::fromUtf8(c.html)).toStdString(), c.text) << c.html;
    }
}

}  // namespace

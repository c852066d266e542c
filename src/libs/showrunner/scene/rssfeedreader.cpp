/*
 * Walks an RSS document with a streaming XML reader and builds rich-text content from it. read
 * finds each "rss" element, readRss each "channel" in it, readChannel each "item", and readItem
 * turns the chosen title, pubDate and description children into paragraphs through add. The counts
 * of items, characters, lines and cut texts run across the whole walk. m_full, set once a bound is
 * met, ends every reading loop at once. Every segment refers to one of the three attribute keys
 * that feedTextAttributes sets up.
 */
#include "scene/rssfeedreader.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <common/spdlogger.h>

#include "scene/htmlplaintext.h"

namespace {

constexpr int kTitleKey = 1;
constexpr int kPubTimeKey = 2;
constexpr int kBodyKey = 3;
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kFontStyleNormal = 1;

lw::TextProperty feedFormat(const char* colour) {
    lw::TextProperty format;
    format.textColor = colour;
    format.font.style = kFontStyleNormal;
    format.font.size = 14;
    return format;
}

// The three looks every feed's segments refer to, under the keys 1, 2 and 3.
std::vector<lw::TextAttribute> feedTextAttributes() {
    std::vector<lw::TextAttribute> attributes;
    // The three records differ only in their key; each carries the title, publication time and
    // body looks.
    for (int key : {kTitleKey, kPubTimeKey, kBodyKey}) {
        lw::TextAttribute attribute;
        attribute.key = key;
        attribute.title = feedFormat("#FFFF0000");
        attribute.pubTime = feedFormat("#FFFFFF00");
        attribute.body = feedFormat("#FF90EE90");
        attribute.attributes.backgroundColor = "#00000000";
        attribute.attributes.textColor.insert(1, "FF");
        attributes.push_back(attribute);
    }
    return attributes;
}

lw::Paragraph feedParagraph(int horizontalAlignment) {
    lw::Paragraph paragraph;
    paragraph.lineSpacing = 0;
    paragraph.letterSpacing = 0;
    paragraph.verticalAlignment = 1;
    paragraph.backgroundColor = "#00000000";
    paragraph.horizontalAlignment = horizontalAlignment;
    return paragraph;
}

class Reader {
public:
    Reader(const std::string& feed, const RssFeedReader::Switches& switches)
        : m_switches(switches) {
        // The text up to its first zero byte, as UTF-8.
        m_xml.addData(QString::fromUtf8(feed.c_str()));
    }

    lw::RichTextContent read() {
        m_content.textAttributes = feedTextAttributes();
        // Stops at the end of the data, on a reader error (the reader then reports atEnd as well),
        // or once a bound has ended reading.
        while (!m_xml.atEnd() && !m_full) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == QLatin1String("rss")) {
                readRss();
            }
        }
        if (m_xml.hasError()) {
            LOG_WARN("rss feed read until error: {}", m_xml.errorString().toStdString());
        }
        // Logged only when something was left out or cut, once per feed.
        if (m_full || m_cutTexts > 0) {
            LOG_WARN(
                "rss feed bounded: {} items, {} characters in {} lines read{}; {} texts cut "
                "to {} characters",
                m_items, m_characters, m_lines, m_full ? ", the rest left out" : "", m_cutTexts,
                RssFeedReader::kMaxElementCharacters);
        }
        // m_content is moved out, so each Reader gives its content once.
        return std::move(m_content);
    }

private:
    // Reads until the end of the element `name`, handing each child element's start to
    // `child`, or until reading is to end.
    template <class Child>
    void readUntilEndOf(QLatin1String name, Child child) {
        while (!m_xml.atEnd() && !m_full) {
            m_xml.readNext();
            // Children that `child` ignores are not skipped: the loop walks into them, so the
            // starts of their descendants reach `child` too.
            if (m_xml.isEndElement() && m_xml.name() == name) {
                return;
            }
            if (m_xml.isStartElement()) {
                child();
            }
        }
    }

    void readRss() {
        readUntilEndOf(QLatin1String("rss"), [this] {
            if (m_xml.name() == QLatin1String("channel")) {
                readChannel();
            }
        });
    }

    void readChannel() {
        readUntilEndOf(QLatin1String("channel"), [this] {
            if (m_xml.name() != QLatin1String("item")) {
                return;
            }
            // With kMaxItems at 300, items 1 to 300 are read; the start of the 301st ends the
            // whole reading, not only this channel.
            if (m_items == RssFeedReader::kMaxItems) {
                m_full = true;
                return;
            }
            ++m_items;
            readItem();
        });
    }

    void readItem() {
        bool cutShort = false;  // an element cut short by a fault is not shown
        readUntilEndOf(QLatin1String("item"), [&] {
            // An element cut short leaves the reader in error, so no further child of the item is
            // shown.
            if (cutShort) {
                return;
            }
            const auto name = m_xml.name();
            if (name == QLatin1String("title") && m_switches.title) {
                QString title = shownText(cutShort);
                if (!cutShort && !title.isEmpty()) {
                    // Tabs and newlines are removed so the title stays one line.
                    title.remove(QLatin1Char('\t'));
                    title.remove(QLatin1Char('\n'));
                    add(kAlignLeft, kTitleKey, {title});
                }
            } else if (name == QLatin1String("pubDate") && m_switches.pubTime) {
                // Publication times are shown as their raw text, without the HTML-to-plain
                // conversion.
                const QString pubTime = elementText(cutShort);
                if (!cutShort && !pubTime.isEmpty()) {
                    add(kAlignRight, kPubTimeKey, {pubTime});
                }
            } else if (name == QLatin1String("description") && m_switches.body) {
                QString body = shownText(cutShort);
                if (cutShort) {
                    return;
                }
                body.remove(QLatin1Char('\t'));
                QStringList lines;
                // Empty pieces are dropped before trimming, so a piece of only spaces still gives
                // an empty line: "a\n \nb" gives "a", "" and "b".
                for (const QString& piece : body.split(QLatin1Char('\n'))) {
                    if (!piece.isEmpty()) {
                        lines.append(piece.trimmed());
                    }
                }
                // Called even when no line is left, which adds a paragraph without lines.
                add(kAlignLeft, kBodyKey, lines);
            }
        });
    }

    // The element's text, cut to its first kMaxElementCharacters characters.
    QString elementText(bool& cutShort) {
        // Under the reader's default behaviour a child element inside the text is also an error,
        // so it too marks the element cut short.
        QString text = m_xml.readElementText();
        cutShort = m_xml.hasError();
        // The cut is made on the raw text, before HTML becomes plain text: a 40000-character
        // element keeps 32768 and counts once in m_cutTexts.
        if (text.size() > RssFeedReader::kMaxElementCharacters) {
            cut(text, RssFeedReader::kMaxElementCharacters);
            ++m_cutTexts;
        }
        return text;
    }

    QString shownText(bool& cutShort) { return htmlToPlainText(elementText(cutShort)); }

    bool boundReached() const {
        // With >=, reaching exactly 262144 characters or 4096 lines already ends reading.
        return m_characters >= RssFeedReader::kMaxFeedCharacters ||
               m_lines >= RssFeedReader::kMaxFeedLines;
    }

    // One paragraph of `lines`, each one segment of `key` (a description's paragraph also
    // without a line). Reading ends once the paragraphs reach the feed's bounds; the line that
    // reaches them is cut there.
    void add(int alignment, int key, const QStringList& lines) {
        // Checked before the paragraph is made, so no empty paragraph is added once the bounds are
        // met.
        if (boundReached()) {
            m_full = true;
            return;
        }
        lw::Paragraph paragraph = feedParagraph(alignment);
        for (QString text : lines) {
            if (boundReached()) {
                m_full = true;
                break;
            }
            // Cut to what is left of the character budget: with 262000 taken, a 500-character line
            // keeps 144 and brings the total to the bound, so the next line ends reading.
            cut(text, RssFeedReader::kMaxFeedCharacters - m_characters);
            // Sizes count UTF-16 code units, as QString holds them.
            m_characters += text.size();
            ++m_lines;
            lw::Line line;
            line.segs.push_back(lw::Seg{key, text.toStdString()});
            paragraph.lines.push_back(std::move(line));
        }
        // A paragraph stopped part way is still added with the lines taken so far.
        m_content.paragraphs.push_back(std::move(paragraph));
    }

    // Cuts `text` to at most `size` characters, never inside a surrogate pair.
    static void cut(QString& text, qsizetype size) {
        if (text.size() <= size) {
            return;
        }
        // When the last kept unit starts a surrogate pair, one less is kept: cutting "ab", an
        // emoji and "c" to 3 gives "ab".
        if (size > 0 && text.at(size - 1).isHighSurrogate()) {
            --size;
        }
        text.truncate(size);
    }

    RssFeedReader::Switches m_switches;
    QXmlStreamReader m_xml;
    lw::RichTextContent m_content;
    int m_items = 0;
    int m_cutTexts = 0;
    qsizetype m_characters = 0;
    int m_lines = 0;
    bool m_full = false;  // reading ends
};

}  // namespace

// A new Reader for each call, so no state passes from one feed to the next.
lw::RichTextContent RssFeedReader::read(const std::string& feed, const Switches& switches) {
    return Reader(feed, switches).read();
}

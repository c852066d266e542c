/*
 * Turns rich text, given as a JSON array of paragraphs and a JSON object of numbered character
 * formats, into pages of HTML that fit a box of given pixel size. paginate parses and checks both
 * inputs, builds a head for each paragraph and passes each line's first segment, with its format,
 * to a Pager. The Pager estimates each line's height from font metrics and appends whole lines
 * while they fit. When only part of a line fits, it splits the line at a code-point boundary;
 * otherwise it starts a new page. Any failure while reading gives the text null.
 */
#include "scene/richtextpaginator.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/settings/playersettings.h"

namespace {

using nlohmann::json;

// Indices into kStyleNames; an unknown style name maps to index 0, BOLD.
enum Style { BOLD = 0, NORMAL = 1, ITALIC = 2, BOLD_ITALIC = 3 };

const std::vector<std::string> kStyleNames{"BOLD", "NORMAL", "ITALIC", "BOLD_ITALIC"};
const std::vector<std::string> kHorizontalNames{"LEFT", "CENTER", "RIGHT"};
const std::vector<std::string> kVerticalNames{"TOP", "CENTER", "BOTTOM"};

// The index of `name` in `names`: the last equal entry wins, an unknown name gives 0.
int indexOfName(const std::vector<std::string>& names, const std::string& name) {
    int index = 0;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (names[i] == name) {
            index = i;
        }
    }
    return index;
}

// Values of the records go into the HTML only in their own form (sizes and spacings are read
// as numbers): a colour as "#RRGGBB", "#AARRGGBB" or a colour name, an alignment as one of its
// names; any other value is dropped with a log line. The font family is written as it is, or
// as an escaped text when it holds a character that would end the value.

void logDropped(const char* what, const std::string& value) {
    // Values longer than 64 bytes are logged cut, followed by an ellipsis and the full byte count,
    // so a huge value cannot flood the log.
    constexpr std::size_t kShown = 64;
    LOG_WARN("rich text: the {} {}{} is not one, dropped", what, value.substr(0, kShown),
             value.size() > kShown ? "\u2026 (" + std::to_string(value.size()) + " bytes)" : "");
}

// `value` when it is a colour, else empty (and logged).
std::string colourOf(const std::string& value, const char* what) {
    // Both patterns are anchored: the whole value must be a hex colour or letters only, and a
    // letter-only name must also be known to QColor, so quotes or semicolons never reach the style
    // attribute.
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    const QString text = QString::fromStdString(value);
    if (hex.match(text).hasMatch() ||
        (name.match(text).hasMatch() && QColor::isValidColorName(text))) {
        return value;
    }
    logDropped(what, value);
    return {};
}

// The index of an alignment name; an unknown name gives 0 (left), logged.
int alignmentOf(const std::string& name) {
    if (std::find(kHorizontalNames.begin(), kHorizontalNames.end(), name) ==
        kHorizontalNames.end()) {
        logDropped("alignment", name);
    }
    return indexOfName(kHorizontalNames, name);
}

// The family as a CSS value inside a quoted HTML attribute.
QString cssFontFamily(const QString& family) {
    // Characters that could close the quoted attribute, the CSS declaration or the markup, plus
    // control characters; a family free of them is written bare.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\'\";<>&{}\\x00-\\x1f\\x7f]"));
    if (!unsafe.match(family).hasMatch()) {
        return family;
    }
    QString text = family;
    // Control characters are removed, and backslash and single quote are backslash-escaped for the
    // CSS string; HTML escaping then covers the double quote and angle brackets, so a family a"b
    // becomes 'a&quot;b'.
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text.toHtmlEscaped() + QLatin1Char('\'');
}

struct SegmentInfo {
    int attributeKey = 0;
    QString content;
};

struct ParagraphInfo {
    // Defaults only; readParagraphs overwrites every field, since each key it reads is required.
    int verticalAlignment = 1;
    int horizontalAlignment = 1;
    std::string backgroundColor = "#000000FF";
    float lineSpacing = 0;
    int letterSpacing = 0;
    std::vector<std::vector<SegmentInfo>> lines;
};

struct TextAttributeInfo {
    // Defaults for a format; readAttributes always sets the colours, shadowEnable, shadowDy and
    // the font, and sets stroke, letter spacing, shadow radius and shadowDx only when present.
    std::string backgroundColor = "#00000000";
    std::string textColor = "#ffffff";
    std::vector<QString> fontFamily{QStringLiteral("Arial")};
    int style = BOLD;
    int fontSize = 16;
    bool isUnderline = false;
    bool shadowEnable = false;
    int shadowRadius = 0;
    int shadowDx = 2;
    int shadowDy = 2;
    std::string shadowColor;
    bool strokeEnable = false;
    int strokeWidth = 2;
    int letterSpacing = 1;
};

// A number (or boolean) as an int; a number beyond the range of an int is refused, not cast.
int integerOf(const json& value) {
    std::int32_t out = 0;
    lw::bind::convert(value, out);
    return out;
}

std::vector<ParagraphInfo> readParagraphs(const json& array) {
    // A non-array input throws, which paginate turns into null.
    if (!array.is_array()) {
        throw std::invalid_argument("the paragraphs are not a JSON array");
    }
    std::vector<ParagraphInfo> paragraphs;
    for (const json& p : array) {
        ParagraphInfo info;
        // at() throws on a missing key and get throws on a wrong type, so one malformed paragraph
        // rejects the whole input.
        info.verticalAlignment =
            indexOfName(kVerticalNames, p.at("verticalAlignment").get<std::string>());
        info.horizontalAlignment = alignmentOf(p.at("horizontalAlignment").get<std::string>());
        info.backgroundColor = p.at("backgroundColor").get<std::string>();
        info.lineSpacing = p.at("lineSpacing").get<float>();
        info.letterSpacing = integerOf(p.at("letterSpacing"));
        for (const json& line : p.at("lines")) {
            std::vector<SegmentInfo> segments;
            for (const json& seg : line.at("segs")) {
                segments.push_back({integerOf(seg.at("attributeKey")),
                                    QString::fromStdString(seg.at("content").get<std::string>())});
            }
            info.lines.push_back(std::move(segments));
        }
        paragraphs.push_back(std::move(info));
    }
    return paragraphs;
}

template <class T>
void readIfPresent(const json& j, const char* key, T& value) {
    if (j.contains(key)) {
        j.at(key).get_to(value);
    }
}

// This overload routes int fields through integerOf, so out-of-range numbers are refused instead
// of being read by the generic get_to.
void readIfPresent(const json& j, const char* key, int& value) {
    if (j.contains(key)) {
        value = integerOf(j.at(key));
    }
}

std::map<int, TextAttributeInfo> readAttributes(const json& object) {
    if (!object.is_object()) {
        throw std::invalid_argument("the character formats are not a JSON object");
    }
    std::map<int, TextAttributeInfo> attributes;
    const int count = static_cast<int>(object.size());
    // Formats are looked up by the keys "1" to "N", where N is the member count: an object with
    // keys 1 and 3 throws at "2".
    for (int k = 1; k <= count; ++k) {
        const json& a = object.at(std::to_string(k));
        TextAttributeInfo info;
        info.backgroundColor =
            colourOf(a.at("backgroundColor").get<std::string>(), "background colour");
        info.shadowColor = a.at("shadowColor").get<std::string>();
        info.textColor = colourOf(a.at("textColor").get<std::string>(), "text colour");
        info.shadowEnable = a.at("shadowEnable").get<bool>();
        info.shadowDy = integerOf(a.at("shadowDy"));
        readIfPresent(a, "strokeEnable", info.strokeEnable);
        readIfPresent(a, "strokeWidth", info.strokeWidth);
        readIfPresent(a, "letterSpacing", info.letterSpacing);
        // Both spellings are accepted; when both appear, the lower-case one is read second and
        // wins.
        readIfPresent(a, "ShadowRadius", info.shadowRadius);
        readIfPresent(a, "shadowRadius", info.shadowRadius);
        readIfPresent(a, "ShadowDx", info.shadowDx);
        readIfPresent(a, "shadowDx", info.shadowDx);
        const json& font = a.at("font");
        info.fontSize = integerOf(font.at("size"));
        info.style = indexOfName(kStyleNames, font.at("style").get<std::string>());
        info.isUnderline = font.at("isUnderline").get<bool>();
        const json& family = font.at("family");
        // An empty family list falls back to the default family; only the first entry is kept,
        // mapped through htmlFontFamily.
        const QString first = family.empty()
                                  ? QStringLiteral("Arial")
                                  : QString::fromStdString(family.at(0).get<std::string>());
        info.fontFamily = {RichTextPaginator::htmlFontFamily(first)};
        attributes[k] = std::move(info);
    }
    return attributes;
}

QFont measuringFont(const TextAttributeInfo& a) {
    // Fallback family for a format with none; otherwise the first family goes through the player's
    // font-name conversion before the font is built.
    QString family = QStringLiteral("Microsoft YaHei");
    if (!a.fontFamily.empty()) {
        family = a.fontFamily.front();
        PlayerSettings::getInstance().convertFontFamily(family);
    }
    QFont font(family);
    // A non-positive size keeps QFont's default.
    if (a.fontSize > 0) {
        font.setPixelSize(a.fontSize);
    }
    font.setLetterSpacing(QFont::AbsoluteSpacing, a.letterSpacing);
    if (a.style == BOLD || a.style == BOLD_ITALIC) {
        font.setWeight(QFont::Bold);
    }
    font.setItalic(a.style == ITALIC || a.style == BOLD_ITALIC);
    return font;
}

// Segment text as HTML: the characters that would otherwise open markup or end an attribute.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString paragraphHead(const ParagraphInfo& p) {
    float factor = 1.0f;
    if (p.lineSpacing > 0) {
        // Line spacing in pixels becomes a CSS multiplier with 30 as the unit. The next line
        // rounds it to two decimals: 15 gives 1.5, and 10 gives 1.3333, plus 0.005 is 1.3383,
        // times 100 truncated to 133, so 1.33.
        factor = p.lineSpacing / 30.0f + 1.0f;
    }
    factor = static_cast<float>(static_cast<int>((factor + 0.005f) * 100.0f)) / 100.0f;
    QString head = QStringLiteral("<p style=\"margin:0;line-height:%1;letter-spacing:%2px\"")
                       .arg(QString::number(static_cast<double>(factor), 'g', 6))
                       .arg(p.letterSpacing);
    switch (p.horizontalAlignment) {
        case 0:
            head += QStringLiteral(" align=\"LEFT\">");
            break;
        case 1:
            head += QStringLiteral(" align=\"CENTER\">");
            break;
        case 2:
            head += QStringLiteral(" align=\"RIGHT\">");
            break;
        default:
            LOG_INFO("QmlCallQtCommon::jsonToXml switch (vecParagraph[i].horizontalAlignment) no");
            break;
    }
    // The head ends inside an open span tag; addLine completes it with the style attribute.
    head += QStringLiteral("<span ");
    return head;
}

// Code-point boundaries of `text`: a surrogate pair is never cut.
std::vector<int> boundaries(const QString& text) {
    // The cuts always start at 0 and end at the text length, so the binary search in addLine
    // always has the empty head to fall back on.
    std::vector<int> cuts{0};
    for (int i = 0; i < text.size();) {
        // A lone high surrogate at the end counts as one unit.
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        cuts.push_back(i);
    }
    return cuts;
}

// Collects HTML lines into pages of at most m_height estimated pixels; m_used is the height
// already taken on the current page and m_current holds that page's HTML.
class Pager {
public:
    Pager(int width, int height) : m_width(width), m_height(height) {}

    void addLine(const QString& head, const TextAttributeInfo& a, const QString& content) {
        QString open;
        QString close;
        // Tags open as bold, italic, underline and close in reverse, because prepend builds the
        // closing string backwards.
        if (a.style == BOLD || a.style == BOLD_ITALIC) {
            open += QStringLiteral("<b>");
            close.prepend(QStringLiteral("</b>"));
        }
        if (a.style == ITALIC || a.style == BOLD_ITALIC) {
            open += QStringLiteral("<i>");
            close.prepend(QStringLiteral("</i>"));
        }
        if (a.isUnderline) {
            open += QStringLiteral("<u>");
            close.prepend(QStringLiteral("</u>"));
        }
        QString style;
        // A colour dropped by colourOf is empty, so its declaration is left out.
        if (!a.backgroundColor.empty()) {
            style += QStringLiteral("background-color:%1; ")
                         .arg(QString::fromStdString(a.backgroundColor));
        }
        if (!a.textColor.empty()) {
            style += QStringLiteral("color:%1;").arg(QString::fromStdString(a.textColor));
        }
        style += QStringLiteral("font-family:%1;font-size:%2px")
                     .arg(cssFontFamily(a.fontFamily.front()), QString::number(a.fontSize));
        const QString prefix =
            head + QStringLiteral("style=\"") + style + QStringLiteral("\">") + open;
        const QString tail = close + QStringLiteral("</span></p>");
        // Each line is its own paragraph and span, so a page is a plain concatenation of lines.
        const QString lineHtml = prefix + escaped(content) + tail;

        const QFontMetrics metrics(measuringFont(a));
        const int maxWidth = metrics.maxWidth();
        // The text advance is padded by two widest glyphs, and rows is how many box widths that
        // covers: advance 500, maxWidth 20 and width 300 give 540/300+1 = 2 rows.
        const int textWidth = 2 * maxWidth + metrics.horizontalAdvance(content);
        const int rows = textWidth / m_width + 1;
        // A row is the font's line spacing plus a quarter of the pixel size by integer division,
        // so size 18 adds 4.
        const float rowHeight = static_cast<float>(a.fontSize / 4 + metrics.lineSpacing());
        const float lineHeight = static_cast<float>(rows) * rowHeight;
        const int newUsed = static_cast<int>(static_cast<float>(m_used) + lineHeight);
        if (newUsed <= m_height) {
            m_current += lineHtml;
            m_used = newUsed;
            return;
        }
        // The number of whole rows still free on this page; none means the line moves entirely to
        // a new page.
        const int fit = static_cast<int>(static_cast<float>(m_height - m_used) / rowHeight);
        if (fit <= 0) {
            finishPage();
            m_current = lineHtml;
            m_used = static_cast<int>(lineHeight);
            return;
        }
        // The longest head of the content whose advance stays within the free rows.
        const int limit = fit * m_width - 2 * maxWidth;
        const std::vector<int> cuts = boundaries(content);
        std::size_t low = 0;
        std::size_t high = cuts.size() - 1;
        // Mid rounds up, so low always advances and the loop ends. A negative limit leaves low at
        // 0, the empty head.
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (metrics.horizontalAdvance(content.left(cuts[mid])) <= limit) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        const QString taken = content.left(cuts[low]);
        const QString rest = content.mid(cuts[low]);
        // The fitting head closes the current page and the rest opens the next one with the same
        // prefix; the rest's height is estimated without the two-glyph padding.
        m_current += prefix + escaped(taken) + tail;
        finishPage();
        m_current = prefix + escaped(rest) + tail;
        m_used = static_cast<int>(
            static_cast<float>(metrics.horizontalAdvance(rest) / m_width + 1) * rowHeight);
    }

    // Called on each overflow and once more by paginate at the end, so the last page is always
    // appended, even when empty.
    void finishPage() { m_pages.append(m_current); }
    const QStringList& pages() const { return m_pages; }

private:
    int m_width;
    int m_height;
    int m_used = 0;
    QString m_current;
    QStringList m_pages;
};

}  // namespace

// Maps names as the solution writes them to the family names the fonts report; an unknown name
// passes through unchanged and an empty one gets the default family.
QString RichTextPaginator::htmlFontFamily(const QString& name) {
    static const QHash<QString, QString> families{
        {QStringLiteral("FZKTJW"), QStringLiteral("FZKai-Z03S")},
        {QStringLiteral("FZFSJW"), QStringLiteral("FZFangSong-Z02S")},
        {QStringLiteral("FZHTJW"), QStringLiteral("FZHei-B01S")},
        {QStringLiteral("FZSSJW"), QStringLiteral("FZShuSong-Z01S")},
        {QStringLiteral("AlibabaPuHui"), QStringLiteral("Alibaba PuHuiTi 2.0")},
        {QStringLiteral("等线"), QStringLiteral("DengXian")},
        {QStringLiteral("等线 Light"), QStringLiteral("DengXian")},
        {QStringLiteral("方正粗黑宋简体"), QStringLiteral("FZCuHeiSongS-B-GB")},
        {QStringLiteral("方正舒体"), QStringLiteral("FZShuTi")},
        {QStringLiteral("方正姚体"), QStringLiteral("FZYaoTi")},
        {QStringLiteral("仿宋"), QStringLiteral("FangSong")},
        {QStringLiteral("黑体"), QStringLiteral("SimHei")},
        {QStringLiteral("华文彩云"), QStringLiteral("STCaiyun")},
        {QStringLiteral("华文仿宋"), QStringLiteral("STFangsong")},
        {QStringLiteral("华文行楷"), QStringLiteral("STXingkai")},
        {QStringLiteral("华文琥珀"), QStringLiteral("STHupo")},
        {QStringLiteral("华文楷体"), QStringLiteral("STKaiti")},
        {QStringLiteral("华文隶书"), QStringLiteral("STLiti")},
        {QStringLiteral("华文宋体"), QStringLiteral("STSong")},
        {QStringLiteral("华文细黑"), QStringLiteral("STXihei")},
        {QStringLiteral("华文新魏"), QStringLiteral("STXinwei")},
        {QStringLiteral("华文中宋"), QStringLiteral("STZhongsong")},
        {QStringLiteral("楷体"), QStringLiteral("KaiTi")},
        {QStringLiteral("隶书"), QStringLiteral("LiSu")},
        {QStringLiteral("宋体"), QStringLiteral("SimSun")},
        {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")},
        {QStringLiteral("微软雅黑 Light"), QStringLiteral("Microsoft YaHei")},
        {QStringLiteral("新宋体"), QStringLiteral("NSimSun")},
        {QStringLiteral("幼圆"), QStringLiteral("YouYuan")},
    };
    if (name.isEmpty()) {
        return QStringLiteral("Alibaba PuHuiTi 2.0");
    }
    return families.value(name, name);
}

QString RichTextPaginator::paginate(const QString& paragraphs, const QString& attributes, int width,
                                    int height) {
    LOG_INFO("QmlCallQtCommon::jsonToXml in");
    const QString none = QStringLiteral("null");
    // Width divides in the Pager, so a non-positive width returns null before anything is parsed;
    // height is not checked.
    if (width <= 0) {
        LOG_ERROR("QmlCallQtCommon::jsonToXml width must be above 0, width:{}", width);
        return none;
    }
    try {
        const std::vector<ParagraphInfo> paragraphList =
            readParagraphs(json::parse(paragraphs.toStdString()));
        // Not const: operator[] in the loop inserts a default format for a key the object does not
        // define, rather than throwing.
        std::map<int, TextAttributeInfo> attributeMap =
            readAttributes(json::parse(attributes.toStdString()));
        if (paragraphList.empty()) {
            LOG_INFO("QmlCallQtCommon::jsonToXml out");
            return none;
        }
        Pager pager(width, height);
        for (const ParagraphInfo& p : paragraphList) {
            const QString head = paragraphHead(p);
            for (const std::vector<SegmentInfo>& line : p.lines) {
                if (line.empty()) {
                    continue;  // a line without segments has nothing to show
                }
                const SegmentInfo& seg = line.front();
                pager.addLine(head, attributeMap[seg.attributeKey], seg.content);
            }
        }
        pager.finishPage();
        json result = json::array();
        for (const QString& page : pager.pages()) {
            result.push_back({{"htmltext", page.toStdString()}});
        }
        LOG_INFO("QmlCallQtCommon::jsonToXml out");
        // Strict error handling makes dump throw on invalid UTF-8, which the catch below turns
        // into null.
        return QString::fromStdString(result.dump(-1, ' ', false, json::error_handler_t::strict));
    } catch (const std::exception& e) {
        LOG_ERROR("QmlCallQtCommon::jsonToXml exception: {}", e.what());
        return none;
    }
}

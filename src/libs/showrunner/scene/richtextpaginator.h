#pragma once

// Turns a rich text (paragraphs of lines of segments, and a table of character formats, both
// JSON text) into pages of HTML that fit a box: each line becomes one HTML paragraph in its
// segment's format; lines are measured in their font and stacked until the box is full; the
// line that crosses the bottom of a page is split between two pages at the last character
// that still fits.

#include <QString>

class RichTextPaginator {
public:
    // `paragraphs`: a JSON array of paragraphs; `attributes`: a JSON object whose members "1"
    // to "N" are the character formats. Answers a JSON array of {"htmltext": page}, or "null"
    // when there is no paragraph, when the box is not wider than 0, or when either text is not
    // JSON or lacks a required member (the error is logged).
    static QString paginate(const QString& paragraphs, const QString& attributes, int width,
                            int height);

    // The family written into the HTML for a font name of a format record: the few names the
    // programme tools use for Chinese and vendor fonts become their family names, an empty
    // name becomes "Alibaba PuHuiTi 2.0", any other name is kept.
    static QString htmlFontFamily(const QString& name);
};

#pragma once

// HTML from the network (the titles and descriptions of RSS feeds) as the plain text the rich-
// text engine would show for it: tags stripped, a block's bounds and each <br> a line feed,
// runs of white space one space, entities decoded, a picture the object replacement character
// U+FFFC, the content of script, style and title elements left out. One pass over the text:
// the work grows with its length only, whatever its markup (an unclosed tag, quote or comment
// ends the text there).

#include <QString>
#include <QStringView>

QString htmlToPlainText(QStringView html);

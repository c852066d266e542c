#pragma once

// The presentation settings a host gives as JSON text: the boot colour of the window, the
// external fonts of the scene and the captions of the preview's programme bar. A text that
// cannot be read counts as the record's defaults.

#include <string>

namespace presentation {

// The colour of {"color": …} when it is "#RGB" or "#RRGGBB", else black ("#000000").
std::string bootColour(const std::string& bootJson);

// Loads each font file of {"externalFontMap": [{"key", "font"}]} into the application's font
// database and maps its key to the file's first family. A key keeps the family it got first;
// a file that gives no family is logged and tried again by a later call.
void loadExternalFonts(const std::string& fontJson);

// Sets each caption of the programme bar whose text is not empty.
void setProgramBarCaptions(const std::string& barJson);

}  // namespace presentation

#pragma once

// Reads an RSS feed into the rich-text content the scene's text displays show: the title,
// publication time and description of each item of "rss"/"channel", as the switches choose,
// each a paragraph in its own look, as plain text.
//
// The work is bounded whatever the feed holds: at most kMaxItems items are read, at most
// kMaxElementCharacters of an element's text are shown, and reading ends once the paragraphs
// hold kMaxFeedCharacters characters or kMaxFeedLines lines; what was left out is logged once
// per feed. The reader keeps no state between feeds and may run on any thread.

#include <string>

#include "playerbase/jsonserializer/model/richtext.h"

class RssFeedReader {
public:
    struct Switches {
        bool title = false;
        bool pubTime = false;
        bool body = true;
    };

    static constexpr int kMaxItems = 300;
    static constexpr int kMaxElementCharacters = 32 * 1024;
    static constexpr int kMaxFeedCharacters = 256 * 1024;
    static constexpr int kMaxFeedLines = 4096;

    // The content of `feed` (UTF-8, read up to its first zero byte). A reader error ends the
    // reading; what came before it is kept.
    static lw::RichTextContent read(const std::string& feed, const Switches& switches);
};

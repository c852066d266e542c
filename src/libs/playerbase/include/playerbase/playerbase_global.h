#pragma once

// playerbase is built with hidden visibility; only what carries this mark is exported.
#define PLAYERBASE_EXPORT __attribute__((visibility("default")))

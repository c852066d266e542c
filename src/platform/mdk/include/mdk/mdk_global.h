#pragma once

// The media kit is built with hidden visibility; only what carries this mark is exported.
#define MDK_EXPORT __attribute__((visibility("default")))

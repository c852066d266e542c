#pragma once

// lumoplayer is built with hidden visibility; only what carries this mark is exported.
#define LUMOPLAYER_EXPORT __attribute__((visibility("default")))

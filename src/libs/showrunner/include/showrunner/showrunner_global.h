#pragma once

// showrunner is built with hidden visibility; only what carries this mark is exported.
#define SHOWRUNNER_EXPORT __attribute__((visibility("default")))

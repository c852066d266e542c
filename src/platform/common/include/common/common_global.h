#pragma once

// The common library is built with hidden visibility; only what carries this mark is exported.
#define COMMON_EXPORT __attribute__((visibility("default")))

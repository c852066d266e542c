#include "jsonserializer/kit/jsonkeysinternal.h"

// Each key is a file-local text object; the named constant is a reference bound to it. The
// references are bound at load, before any code of the library runs, and never rebind.
#define PLAYERBASE_DEFINE_KEY(name, text)    \
    static const std::string s_##name{text}; \
    const std::string& name = s_##name;

PLAYERBASE_JSON_KEYS(PLAYERBASE_DEFINE_KEY, PLAYERBASE_DEFINE_KEY)
PLAYERBASE_TASK_TYPES(PLAYERBASE_DEFINE_KEY)

#undef PLAYERBASE_DEFINE_KEY

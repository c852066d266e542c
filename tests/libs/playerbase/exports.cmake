# The playerbase shared library exports exactly its public face; see exports_check.cmake.
add_test(NAME playerbase_exports
         COMMAND ${CMAKE_COMMAND}
                 -DNM=${CMAKE_NM}
                 -DLIBRARY=$<TARGET_FILE:playerbase>
                 -DKEYS_HEADER=${PROJECT_SOURCE_DIR}/src/libs/playerbase/jsonserializer/kit/jsonkeysinternal.h
                 -DTABLES_HEADER=${PROJECT_SOURCE_DIR}/src/libs/playerbase/jsonserializer/kit/enumtables.h
                 -DPATHS_HEADER=${PROJECT_SOURCE_DIR}/src/libs/playerbase/include/playerbase/session/restpaths.h
                 -P ${CMAKE_CURRENT_LIST_DIR}/exports_check.cmake)

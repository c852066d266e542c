# Runs qmllint on every QML file of the scene's resource collection, with every analysis
# category off: a file fails only when it does not parse. Many bundled files import modules
# that only their own platform provides, so import and type checks cannot pass here.
# Usage: cmake -DQMLLINT=<qmllint> -DQRC=<qml.qrc> -P qmllint_check.cmake
file(READ "${QRC}" qrc)
get_filename_component(qrc_dir "${QRC}" DIRECTORY)
string(REGEX MATCHALL ">[^<>]+\\.qml</file>" entries "${qrc}")
if(NOT entries)
  message(FATAL_ERROR "no QML file listed in ${QRC}")
endif()
set(categories alias compiler controls-sanity deferred-property-id deprecated import
    inheritance-cycle multiline-strings multiple-attached-objects plugin property required
    signal type unqualified unused-imports with)
set(options --ignore-settings)
foreach(category IN LISTS categories)
  list(APPEND options --${category} disable)
endforeach()
set(failed "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^>(.*)</file>$" "\\1" path "${entry}")
  execute_process(COMMAND "${QMLLINT}" ${options} "${qrc_dir}/${path}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    list(APPEND failed "${path}")
    message("${path}: ${out}")
  endif()
endforeach()
list(LENGTH entries count)
if(failed)
  message(FATAL_ERROR "QML files that do not parse: ${failed}")
endif()
message("${count} QML files parse")

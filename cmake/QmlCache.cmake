# kinora_compile_qml_resources(<target> <qrc>): builds into <target> the compiled form of every
# .qml, .js and .mjs file that the resource file <qrc> lists, so that the QML engine neither
# compiles them from source at a start (every first start, and every start whose cache folder is
# new or cannot be written) nor keeps copies of them in the user's cache folder. The files stay
# in the resource under their own paths ("qrc:/qml/main.qml" …); a loader built into <target>
# hands the engine the compiled unit for such a path, and the engine falls back to the source
# when the unit does not suit the Qt it runs with. The list of files comes from <qrc> itself: a
# file added there is compiled with nothing else to change.
#
# The units hold byte code only, the same the engine would make from the source: the files are
# not a QML module, so the compiler knows none of the types they use and could turn only a few
# small functions into C++.
if(TARGET Qt6::qmlcachegen)
  set(KINORA_QMLCACHEGEN $<TARGET_FILE:Qt6::qmlcachegen>)
else()
  find_program(KINORA_QMLCACHEGEN qmlcachegen PATHS /usr/lib/qt6/libexec NO_DEFAULT_PATH REQUIRED)
endif()

function(kinora_compile_qml_resources target qrc)
  get_filename_component(qrc "${qrc}" ABSOLUTE)
  get_filename_component(qrc_dir "${qrc}" DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${qrc}")
  file(READ "${qrc}" content)
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" content "${content}")
  # The resource's prefix tags and file entries, in their order.
  string(REGEX MATCHALL "<qresource[^>]*>|<file[^>]*>[^<]*</file>" entries "${content}")

  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/qmlcache/${target}")
  set(prefix "/")
  set(resource_paths "")
  set(units "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^<qresource")
      set(prefix "/")
      if(entry MATCHES "prefix=\"([^\"]*)\"")
        set(prefix "/${CMAKE_MATCH_1}/")
      endif()
      continue()
    endif()
    string(REGEX REPLACE "^<file[^>]*>[ \t\r\n]*([^<]*[^< \t\r\n])[ \t\r\n]*</file>$" "\\1" file
                         "${entry}")
    if(NOT file MATCHES "\\.(qml|js|mjs)$")
      continue()
    endif()
    set(name "${file}")
    if(entry MATCHES "alias=\"([^\"]*)\"")
      set(name "${CMAKE_MATCH_1}")
    endif()
    string(REGEX REPLACE "/+" "/" resource_path "${prefix}${name}")
    list(APPEND resource_paths "${resource_path}")

    string(MAKE_C_IDENTIFIER "${resource_path}" unit_name)
    set(unit_cpp "${out_dir}/${unit_name}.cpp")
    add_custom_command(
      OUTPUT "${unit_cpp}"
      COMMAND ${KINORA_QMLCACHEGEN} --bare --only-bytecode --resource-path "${resource_path}"
              --resource "${qrc}" -o "${unit_cpp}" "${qrc_dir}/${file}"
      DEPENDS ${KINORA_QMLCACHEGEN} "${qrc_dir}/${file}" "${qrc}"
      COMMENT "Compiling QML ${resource_path}"
      VERBATIM)
    list(APPEND units "${unit_cpp}")
  endforeach()
  if(NOT resource_paths)
    message(FATAL_ERROR "${qrc} lists no QML or JavaScript file to compile")
  endif()

  # qmlcachegen writes the loader, rather than a unit, for an output named *qmlcache_loader.cpp.
  set(list_file "${out_dir}/files.rsp")
  set(loader_cpp "${out_dir}/${target}_qmlcache_loader.cpp")
  list(JOIN resource_paths "\n" list_content)
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${list_content}\n" @ONLY)
  add_custom_command(
    OUTPUT "${loader_cpp}"
    COMMAND ${KINORA_QMLCACHEGEN} --resource-name qmlcache_${target} --resource "${qrc}"
            -o "${loader_cpp}" "@${list_file}"
    DEPENDS ${KINORA_QMLCACHEGEN} "${list_file}" "${qrc}"
    COMMENT "Writing the loader of ${target}'s compiled QML"
    VERBATIM)

  # The units hold only data, each in a namespace of its own: they are compiled as one source,
  # which parses the Qt headers they include once instead of once per file (nearly all of a
  # unit's compile time).
  set(units_cpp "${out_dir}/${target}_qmlcache_units.cpp")
  set(units_content "")
  foreach(unit_cpp IN LISTS units)
    get_filename_component(unit_file "${unit_cpp}" NAME)
    string(APPEND units_content "#include \"${unit_file}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${units_cpp}" CONTENT "${units_content}" @ONLY)
  set_source_files_properties(${units} PROPERTIES HEADER_FILE_ONLY ON SKIP_AUTOGEN ON)
  set_source_files_properties("${units_cpp}" PROPERTIES OBJECT_DEPENDS "${units}")

  # Generated sources: no moc, no batching with the target's own sources, no shared headers.
  # They use only Qt QML's public headers (qqmlprivate.h is one): Qt6::QmlPrivate, which Qt's own
  # build links, would need Qt's private headers installed for nothing.
  set_source_files_properties("${units_cpp}" "${loader_cpp}" PROPERTIES SKIP_AUTOGEN ON
                              SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${units} "${units_cpp}" "${loader_cpp}")
  target_link_libraries(${target} PRIVATE Qt6::Qml)
endfunction()

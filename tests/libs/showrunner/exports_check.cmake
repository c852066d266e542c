# Checks the dynamic symbol table of the showrunner shared library: the player manager, the
# watermark registry and the start record's writer and readers are exported; the readers of
# the configuration record and the rectangle, the global player configuration and the play
# information are not.
#
#   cmake -DNM=<nm> -DLIBRARY=<libshowrunner.so> -P exports_check.cmake

foreach(var NM LIBRARY)
  if(NOT ${var})
    message(FATAL_ERROR "exports_check: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${NM}" -DC --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE symbols
                ERROR_VARIABLE nm_error
                RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "exports_check: ${NM} failed on ${LIBRARY}: ${nm_error}")
endif()

set(failures "")
foreach(wanted
    " LumoPlayerManager::createPlayer()\n"
    " LumoPlayerManager::staticMetaObject\n"
    " AiWatermarkRegistry::showMedia(QString const&)\n"
    " AiWatermarkRegistry::staticMetaObject\n")
  string(FIND "${symbols}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "missing:${wanted}")
  endif()
endforeach()
if(NOT symbols MATCHES " lw::to_json\\([^\n]*, lw::PlayDataInfo const&\\)\n")
  string(APPEND failures "missing: lw::to_json(..., lw::PlayDataInfo const&)\n")
endif()
if(NOT symbols MATCHES " lw::from_json\\([^\n]*, lw::PlayDataInfo&\\)\n")
  string(APPEND failures "missing: lw::from_json(..., lw::PlayDataInfo&)\n")
endif()
if(NOT symbols MATCHES " lw::from_json\\([^\n]*std::vector<lw::PlayDataInfo[^\n]*&\\)\n")
  string(APPEND failures "missing: lw::from_json(..., std::vector<lw::PlayDataInfo>&)\n")
endif()
foreach(unwanted
    " lw::from_json\\([^\n]*lw::(PlayerCfgInfo|LayoutRect)&"
    " GlobalPlayerCfg::"
    " PlayInfo::")
  if(symbols MATCHES "${unwanted}")
    string(APPEND failures "exported: ${CMAKE_MATCH_0}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "exports_check:\n${failures}")
endif()

# Checks the dynamic symbol table of the showrunner shared library: the player manager, the
# watermark registry, the start record's writer and readers, the application object, the
# command event, the player agent and the fifteen C functions (by their plain names, not
# mangled) are exported; the readers of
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
    " AiWatermarkRegistry::staticMetaObject\n"
    " GlobalApplication::staticMetaObject\n"
    " PlayerAgent::getInstance()\n"
    " VEvent::eventType\n")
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
# The C face: each name is a function of its own, with nothing after it (a C++ function would
# show its parameters, demangled).
foreach(function
    createPlayer destoryPlayer init pausePlay resumePlay setGroupId setRect setSpotType
    setSyncPlay startPlay startSpot stopPlay stopSpot updateMultiPart writeNativeLog)
  if(NOT symbols MATCHES "\n[0-9a-f]+ T ${function}\n")
    string(APPEND failures "missing C function: ${function}\n")
  endif()
endforeach()
foreach(unwanted
    " lw::from_json\\([^\n]*lw::(PlayerCfgInfo|LayoutRect)&"
    " GlobalPlayerCfg::"
    " FontFamilyMap::"
    " playercommand::"
    " PlayInfo::")
  if(symbols MATCHES "${unwanted}")
    string(APPEND failures "exported: ${CMAKE_MATCH_0}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "exports_check:\n${failures}")
endif()

# Checks the dynamic symbol table of the playerbase shared library: the exported key constants
# and the enum-name lookup are there, the enum-name tables and the internal keys are not.
#
#   cmake -DNM=<nm> -DLIBRARY=<libplayerbase.so> -DKEYS_HEADER=<jsonkeysinternal.h>
#         -P exports_check.cmake
#
# The key lists come from KEYS_HEADER: every E(name, ...) entry must be exported and every
# K(name, ...) entry must not be.

foreach(var NM LIBRARY KEYS_HEADER)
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

# Each line of the listing is "<address> <type> <name>"; surround it with line ends so that a
# name can be matched whole.
set(symbols "\n${symbols}\n")

file(READ "${KEYS_HEADER}" keys_text)
string(REGEX MATCHALL "[EK]\\(g_[jt][A-Za-z0-9_]+," key_entries "${keys_text}")
set(must_export GetEnumIndex GetEnumName)
set(must_hide WidgetTypeNames TopTypeNames ContainerPickPolicyNames)
foreach(entry IN LISTS key_entries)
  string(REGEX REPLACE "^([EK])\\((.+),$" "\\2" name "${entry}")
  if(entry MATCHES "^E")
    list(APPEND must_export "${name}")
  else()
    list(APPEND must_hide "${name}")
  endif()
endforeach()

list(LENGTH must_export export_count)
list(LENGTH must_hide hide_count)
if(export_count LESS 3 OR hide_count LESS 4)
  message(FATAL_ERROR "exports_check: no key lists found in ${KEYS_HEADER}")
endif()

# A variable is listed by its name, a function by its name and parameter list; either may carry
# an ABI tag ("g_jAccessid[abi:cxx11]").
set(failures)
foreach(name IN LISTS must_export)
  if(NOT symbols MATCHES "\n[0-9a-fA-F]* *[A-Za-z] ${name}(\n|\\(|\\[abi:)")
    list(APPEND failures "not exported: ${name}")
  endif()
endforeach()
foreach(name IN LISTS must_hide)
  if(symbols MATCHES "\n[0-9a-fA-F]* *[A-Za-z] ${name}(\n|\\[abi:)")
    list(APPEND failures "exported but internal: ${name}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "exports_check: ${LIBRARY}\n  ${report}")
endif()
message(STATUS "exports_check: ${export_count} exported and ${hide_count} internal names as expected")

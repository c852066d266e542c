# Checks the dynamic symbol table of the playerbase shared library: the exported key constants
# and the enum-name lookup are there, the enum-name tables and the internal keys are not; the
# scene-tree node records and the message envelope bases export their default and copy
# constructors, copy assignment, destructor and vtable, but not their moves, which each library
# makes for itself.
#
#   cmake -DNM=<nm> -DLIBRARY=<libplayerbase.so> -DKEYS_HEADER=<jsonkeysinternal.h>
#         -DTABLES_HEADER=<enumtables.h> -DPATHS_HEADER=<restpaths.h> -P exports_check.cmake
#
# The key lists come from KEYS_HEADER: every E(name, ...) entry must be exported and every
# K(name, ...) entry must not be. Every table declared in TABLES_HEADER must stay internal, and
# every REST path and marker text declared in PATHS_HEADER must be exported.

foreach(var NM LIBRARY KEYS_HEADER TABLES_HEADER PATHS_HEADER)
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
set(must_hide)
foreach(entry IN LISTS key_entries)
  string(REGEX REPLACE "^([EK])\\((.+),$" "\\2" name "${entry}")
  if(entry MATCHES "^E")
    list(APPEND must_export "${name}")
  else()
    list(APPEND must_hide "${name}")
  endif()
endforeach()

file(READ "${PATHS_HEADER}" paths_text)
# (Without the closing ';', which would split the list.)
string(REGEX MATCHALL "extern const std::string& g_[tu][A-Za-z0-9_]+" path_entries "${paths_text}")
list(LENGTH path_entries path_count)
if(NOT path_count EQUAL 48)
  message(FATAL_ERROR "exports_check: ${path_count} REST paths found in ${PATHS_HEADER}, "
                      "expected 48")
endif()
foreach(entry IN LISTS path_entries)
  string(REGEX REPLACE "^.*& (g_[tu][A-Za-z0-9_]+)$" "\\1" name "${entry}")
  list(APPEND must_export "${name}")
endforeach()

list(LENGTH must_export export_count)
list(LENGTH must_hide hide_count)
if(export_count LESS 3 OR hide_count LESS 4)
  message(FATAL_ERROR "exports_check: no key lists found in ${KEYS_HEADER}")
endif()

file(READ "${TABLES_HEADER}" tables_text)
# (Without the closing ';', which would split the list.)
string(REGEX MATCHALL "extern const std::vector<std::string> [A-Za-z]+Names" table_entries
       "${tables_text}")
list(LENGTH table_entries table_count)
if(NOT table_count EQUAL 22)
  message(FATAL_ERROR "exports_check: ${table_count} enum-name tables found in ${TABLES_HEADER}, "
                      "expected 22")
endif()
foreach(entry IN LISTS table_entries)
  string(REGEX REPLACE "^.* ([A-Za-z]+Names)$" "\\1" name "${entry}")
  list(APPEND must_hide "${name}")
endforeach()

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

# Special members, as nm prints them ("lw::Scene::Scene(lw::Scene const&)").
set(records lw::DispatchData lw::Widget lw::ScheduleWidgetContainer lw::Scene lw::PlayList
            lw::BaseBody lw::BindingBody lw::BaseRequestContent lw::BindingContent lw::BaseRequest
            lw::DeviceTypeBody lw::IdentifierBody lw::TokenBody lw::VersionBody
            lw::ReportMediaDiskBody lw::DeviceTypeContent lw::IdentifierContent
            lw::ReportMediaDiskContent lw::TokenContent lw::VersionContent lw::BindingRequest
            lw::DeviceTypeRequest lw::ReportMediaDiskRequest lw::VersionRequest lw::WindowRequest)
foreach(record IN LISTS records)
  string(REGEX REPLACE "^lw::" "" class "${record}")
  foreach(member "${record}::${class}()" "${record}::${class}(${record} const&)"
                 "${record}::operator=(${record} const&)" "${record}::~${class}()"
                 "vtable for ${record}")
    string(FIND "${symbols}" " ${member}\n" at)
    if(at EQUAL -1)
      list(APPEND failures "not exported: ${member}")
    endif()
  endforeach()
  foreach(member "${record}::${class}(${record}&&)" "${record}::operator=(${record}&&)")
    string(FIND "${symbols}" " ${member}\n" at)
    if(NOT at EQUAL -1)
      list(APPEND failures "exported but inline: ${member}")
    endif()
  endforeach()
endforeach()
# The control session's classes.
foreach(member "WebSocketSession::SendPacket(" "WebSocketSession::OnDataReceived(QByteArray const&)"
               "RequestHandler::Handle(" "PushHandler::handle(" "RequestQueue::getInstance()"
               "ResponseQueue::getInstance()" "RequestWrapper::RequestWrapper(long long, int, "
               "TAesClass::setDefaultKey("
               # The cipher's signatures as its outside callers declare them.
               "TAesClass::InitializePrivateKey(unsigned long, unsigned char const*)"
               "TAesClass::OnAesEncrypt(void const*, unsigned long, void*)"
               "TAesClass::OnAesUncrypt(void const*, unsigned long, void*)")
  string(FIND "${symbols}" " ${member}" at)
  if(at EQUAL -1)
    list(APPEND failures "not exported: ${member}")
  endif()
endforeach()

# The page record exports nothing of its own.
if(symbols MATCHES "lw::SchedulePage::")
  list(APPEND failures "exported but internal: special members of lw::SchedulePage")
endif()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "exports_check: ${LIBRARY}\n  ${report}")
endif()
list(LENGTH must_hide hide_count)
list(LENGTH records record_count)
message(STATUS "exports_check: ${export_count} exported and ${hide_count} internal names, "
               "${record_count} records' special members as expected")

# `cmake --install` into a scratch prefix: every file in its place, the desktop entry and the
# AppStream metadata valid, the man page naming every option, and the binary running from another
# folder after the whole prefix moved.
include(${CMAKE_CURRENT_LIST_DIR}/run_installed.cmake)

set(prefix ${WORK_DIR}/first)
set(moved ${WORK_DIR}/moved)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with status ${status}")
endif()
require_files(${prefix} ${installed_files})

execute_process(COMMAND desktop-file-validate ${prefix}/share/applications/quillmere.desktop
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (${status}): ${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --explain ${prefix}/share/metainfo/quillmere.metainfo.xml
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate (${status}): ${out}")
endif()
file(READ ${prefix}/share/metainfo/quillmere.metainfo.xml metainfo)
string(REGEX MATCHALL "<caption xml:lang=\"zh_CN\">" chinese "${metainfo}")
string(REGEX MATCHALL "<caption>" english "${metainfo}")
list(LENGTH chinese chinese_count)
list(LENGTH english english_count)
if(english_count EQUAL 0 OR NOT chinese_count EQUAL english_count)
  message(FATAL_ERROR "every screenshot caption needs its Chinese one (${english_count} English, ${chinese_count} Chinese)")
endif()

# The man page names every option the program's own help lists.
execute_process(COMMAND ${prefix}/games/quillmere --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
file(READ ${prefix}/share/man/man6/quillmere.6 manual)
string(REPLACE "\\-" "-" manual "${manual}")
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
list(LENGTH options option_count)
if(NOT status EQUAL 0 OR option_count LESS 5)
  message(FATAL_ERROR "quillmere --help (${status}) lists too few options: ${help}")
endif()
foreach(option ${options})
  string(FIND "${manual}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the man page does not describe ${option}")
  endif()
endforeach()

# A prefix moved as a whole still runs: the binary finds the assets relative to itself.
file(RENAME ${prefix} ${moved})
run_installed(${moved}/games/quillmere ${SCRIPT} ${WORK_DIR})

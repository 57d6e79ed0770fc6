# Runs an installed binary PROGRAM headless on SCRIPT from a folder of its own (not the build
# folder, not the prefix), with a fresh data folder, and fails when the run fails.
function(run_installed program script work)
  file(REMOVE_RECURSE ${work}/elsewhere)
  file(MAKE_DIRECTORY ${work}/elsewhere)
  execute_process(COMMAND ${program} --headless --data-dir ${work}/elsewhere/data --script ${script}
                  WORKING_DIRECTORY ${work}/elsewhere RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message("${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} failed with status ${status}")
  endif()
endfunction()

function(require_files root)
  foreach(file ${ARGN})
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "missing ${root}/${file}")
    endif()
  endforeach()
endfunction()

# What an installed prefix holds, relative to it.
set(installed_files
  games/quillmere
  share/games/quillmere/assets/mainMenu.plist
  share/games/quillmere/assets/icons/quillmere_64.png
  share/applications/quillmere.desktop
  share/metainfo/quillmere.metainfo.xml
  share/man/man6/quillmere.6
  share/icons/hicolor/scalable/apps/quillmere.svg)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/quillmere.png)
endforeach()

# The audio tool speaks a line of its own voice with HOME in an empty folder and no
# XDG_RUNTIME_DIR (as on a build machine without a desktop session): the sound is made, and the
# folder is still empty afterwards.
#   cmake -DTOOL=<MakeAudio> -DWORK=<scratch folder> -P SpeechHome.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/out)
file(WRITE ${WORK}/Speech.txt ":Voice Test en 50 165\nhello = Hello!\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR --unset=PULSE_SERVER
                        HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config
                        ${TOOL} speech ${WORK}/Speech.txt Test ${WORK}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/out/Speech/Test/hello.caf)
  message(FATAL_ERROR "the tool made no speech (${rc}): ${out} ${err}")
endif()
file(GLOB_RECURSE written LIST_DIRECTORIES true ${WORK}/home/*)
if(written)
  message(FATAL_ERROR "speaking wrote into the home folder: ${written}")
endif()
file(REMOVE_RECURSE ${WORK})

# Empties the tests' scratch home (HOME_DIR) and makes its data and state folders, and empties
# their temporary folder (TMP_DIR).
if(NOT HOME_DIR)
  message(FATAL_ERROR "HOME_DIR is not set")
endif()
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR}/.local/share ${HOME_DIR}/.local/state)
if(TMP_DIR)
  file(REMOVE_RECURSE ${TMP_DIR})
  file(MAKE_DIRECTORY ${TMP_DIR})
endif()

# Empties the tests' scratch home (HOME_DIR) and makes its data, state and temporary folders.
if(NOT HOME_DIR)
  message(FATAL_ERROR "HOME_DIR is not set")
endif()
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR}/.local/share ${HOME_DIR}/.local/state ${HOME_DIR}/tmp)

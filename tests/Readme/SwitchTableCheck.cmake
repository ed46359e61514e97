# Every switch the program reads has a row of the README's switch table, and every switch the
# table names is one the program reads.
#   cmake -DSOURCE_DIR=<tree> [-DREADME=<file>] -P SwitchTableCheck.cmake
# The switches are gathered from their readers' string literals: the command line's and the
# match's ("/KEY:" or "/KEY" in capitals), the link file's (lower case, compared in any case) and
# the project settings' ("/Social...:"). The table is the one under "## Switches"; a row's first
# cell names its switches in backticks (`/KEY:value`). Names compare without case or value.
if(NOT README)
  set(README ${SOURCE_DIR}/README.md)
endif()

set(readers
    "Main/Src/VunksiPhoneZIZ/Classes/main.cpp|\"/[A-Z]+:?\""
    "Main/Src/VunksVUD/App/MatchSwitches.cpp|\"/[A-Z]+:?\""
    "Main/Src/VunksiPhoneZIZ/Classes/ExternalLinks.cpp|\"/[a-z]+\""
    "Main/Src/VunksiPhoneZIZ/Classes/SocialNetworkViewManager.cpp|\"/Social[A-Za-z]+:\"")

set(read "")
foreach(reader IN LISTS readers)
  string(REPLACE "|" ";" parts "${reader}")
  list(GET parts 0 file)
  list(GET parts 1 pattern)
  if(NOT EXISTS ${SOURCE_DIR}/${file})
    message(FATAL_ERROR "no switch reader at ${file}: the check names the files that read switches")
  endif()
  file(READ ${SOURCE_DIR}/${file} text)
  # A comment may quote a switch's form ("/KEY:") without reading one.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "${pattern}" literals "${text}")
  if(NOT literals)
    message(FATAL_ERROR "${file} holds no switch the check knows how to find")
  endif()
  foreach(literal IN LISTS literals)
    string(REGEX REPLACE "^\"/([A-Za-z]+):?\"$" "\\1" name "${literal}")
    string(TOLOWER "${name}" name)
    list(APPEND read ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES read)

# The README's lines as a list: its semicolons and brackets would split or join list items.
file(READ ${README} text)
string(REGEX REPLACE "[][;]" "," text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(listed "")
set(state before)
foreach(line IN LISTS lines)
  if(state STREQUAL "before")
    if(line STREQUAL "## Switches")
      set(state heading)
    endif()
  elseif(line MATCHES "^\\|")
    set(state table)
    string(REGEX REPLACE "^\\|([^|]*)\\|.*" "\\1" cell "${line}")
    string(REGEX MATCHALL "`/[A-Za-z]+" names "${cell}")
    foreach(name IN LISTS names)
      string(SUBSTRING "${name}" 2 -1 name)
      string(TOLOWER "${name}" name)
      list(APPEND listed ${name})
    endforeach()
  elseif(state STREQUAL "table")
    break()
  elseif(line MATCHES "^## ")
    break()
  endif()
endforeach()
if(NOT state STREQUAL "table")
  message(FATAL_ERROR "${README} has no table under \"## Switches\"")
endif()
list(REMOVE_DUPLICATES listed)

set(missing ${read})
list(REMOVE_ITEM missing ${listed})
set(stale ${listed})
list(REMOVE_ITEM stale ${read})
if(missing OR stale)
  list(TRANSFORM missing PREPEND "/")
  list(TRANSFORM stale PREPEND "/")
  list(JOIN missing " " missingText)
  list(JOIN stale " " staleText)
  message(FATAL_ERROR "the README's switch table and the program's switches differ (names in lower case):\n"
                      "  read by the program, no row: ${missingText}\n"
                      "  in the table, read nowhere: ${staleText}")
endif()
list(LENGTH read count)
message(STATUS "the switch table has a row for each of the ${count} switches the program reads")

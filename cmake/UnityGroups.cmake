# Unity batches by folder, so that adding, removing or changing a source
# recompiles only the batch of its folder and leaves every other batch as it
# is (batches of a fixed size in name order would shift at every new file).
#
# A target's batches, from its deepest folders up:
# - a folder whose parent's sources (its whole subtree) are at most
#   BRIMEL_UNITY_MAX_BATCH passes its sources up, so a small subtree is one batch;
# - otherwise a folder with at least BRIMEL_UNITY_MIN_BATCH sources (its own
#   and those passed up to it) keeps them;
# - a folder with fewer passes them up to its parent;
# - the highest folder holding all of the target's sources keeps what reaches it.
# A folder that keeps more than BRIMEL_UNITY_MAX_BATCH sources splits them by a
# hash of each file's path into ceil(count / BRIMEL_UNITY_MAX_BATCH) batches: a
# new file joins one of them and leaves the others alone (only a change of
# their number, once in BRIMEL_UNITY_MAX_BATCH new files, deals them anew).
set(BRIMEL_UNITY_MIN_BATCH 4 CACHE STRING "Fewest sources of a folder's own unity batch")

# The folder above path (a folder of the checkout).
function(_brimel_parent_folder path out)
  get_filename_component(parent "${path}" DIRECTORY)
  set(${out} "${parent}" PARENT_SCOPE)
endfunction()

# Gives every C++ source of target a UNITY_GROUP by the rules above.
function(brimel_unity_groups target)
  get_target_property(target_sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(files)
  foreach(source IN LISTS target_sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(file "${source}" ABSOLUTE BASE_DIR "${target_dir}")
    # A source with flags of its own compiles alone.
    set(alone FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${file}" TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
    if(NOT alone)
      list(APPEND files "${file}")
    endif()
  endforeach()
  list(LENGTH files total)
  if(total EQUAL 0)
    return()
  endif()

  # Sources per folder, own and in the whole subtree, up to the highest
  # folder holding all of them.
  set(folders)
  foreach(file IN LISTS files)
    _brimel_parent_folder("${file}" folder)
    list(APPEND "own_${folder}" "${file}")
    while(TRUE)
      if(NOT DEFINED "subtree_${folder}")
        set("subtree_${folder}" 0)
        list(APPEND folders "${folder}")
      endif()
      math(EXPR "subtree_${folder}" "${subtree_${folder}} + 1")
      _brimel_parent_folder("${folder}" parent)
      if(parent STREQUAL folder OR NOT parent MATCHES "/")
        break()
      endif()
      set(folder "${parent}")
    endwhile()
  endforeach()
  # The top: the deepest folder holding every source.
  list(GET files 0 top)
  _brimel_parent_folder("${top}" top)
  while(subtree_${top} LESS total)
    _brimel_parent_folder("${top}" top)
  endwhile()

  # Deepest folders first (by the count of slashes), each passing up or keeping.
  set(by_depth)
  foreach(folder IN LISTS folders)
    string(FIND "${folder}/" "${top}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    string(REGEX REPLACE "[^/]" "" slashes "${folder}")
    string(LENGTH "${slashes}" depth)
    math(EXPR depth "1000 + ${depth}")
    list(APPEND by_depth "${depth}|${folder}")
  endforeach()
  list(SORT by_depth ORDER DESCENDING)
  set(keepers)
  foreach(entry IN LISTS by_depth)
    string(REGEX REPLACE "^[0-9]+\\|" "" folder "${entry}")
    set(pool ${own_${folder}} ${passed_${folder}})
    list(LENGTH pool count)
    if(count EQUAL 0)
      continue()
    endif()
    _brimel_parent_folder("${folder}" parent)
    if(folder STREQUAL top)
      set(keep TRUE)
    elseif(subtree_${parent} LESS_EQUAL BRIMEL_UNITY_MAX_BATCH)
      set(keep FALSE)
    elseif(count GREATER_EQUAL BRIMEL_UNITY_MIN_BATCH)
      set(keep TRUE)
    else()
      set(keep FALSE)
    endif()
    if(keep)
      set("kept_${folder}" ${pool})
      list(APPEND keepers "${folder}")
    else()
      list(APPEND "passed_${parent}" ${pool})
    endif()
  endforeach()

  # Each keeping folder's batches, named after the folder.
  foreach(folder IN LISTS keepers)
    list(LENGTH kept_${folder} count)
    math(EXPR batches "(${count} + ${BRIMEL_UNITY_MAX_BATCH} - 1) / ${BRIMEL_UNITY_MAX_BATCH}")
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${folder}")
    if(name STREQUAL "")
      set(name "top")
    endif()
    string(MAKE_C_IDENTIFIER "${name}" name)
    foreach(file IN LISTS kept_${folder})
      set(group "${name}")
      if(batches GREATER 1)
        file(RELATIVE_PATH key "${folder}" "${file}")
        string(MD5 hash "${key}")
        string(SUBSTRING "${hash}" 0 7 hash)
        math(EXPR part "0x${hash} % ${batches}")
        set(group "${name}_${part}")
      endif()
      set_source_files_properties("${file}" TARGET_DIRECTORY ${target}
        PROPERTIES UNITY_GROUP "${group}")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Every target of folder and the folders below it.
function(brimel_unity_groups_in folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      brimel_unity_groups(${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    brimel_unity_groups_in("${subfolder}")
  endforeach()
endfunction()

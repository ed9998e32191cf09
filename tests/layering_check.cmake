# Holds every folder of sources to the layers by what its files include: each include of one
# of our headers ("solutions/comparison.h") must reach the including folder itself or a layer
# below it. A folder of sources with no rule here is a fault too, so a new target is given its
# place before it builds. Tests may include what the folder they test may include, that
# folder, and their own fixtures (tests/...).
# Run as: cmake -DSOURCE_DIR=<project root> -P layering_check.cmake
cmake_minimum_required(VERSION 3.25)

# What each folder may include besides itself.
set(below_engine "")
set(below_solutions engine)
# How figures are worded, formatted and coloured, for the windows, the page and the reports.
# Raw data read from files, and the factor analysis of each group of it.
set(below_data engine solutions)
set(below_factoring engine solutions data)
set(below_presentation engine solutions)
set(below_requests engine solutions data factoring)
set(below_reports engine solutions data factoring presentation)
set(below_cli engine solutions data factoring requests presentation reports)
set(below_tiff "")
set(below_help "")  # the help text, standard library only
set(below_ui/shared engine solutions data factoring requests presentation tiff)
set(windows ui/main ui/help ui/about ui/compare ui/groups)  # none reaches another
foreach(window IN LISTS windows)
  set(below_${window} engine solutions data factoring requests presentation ui/shared)
endforeach()
list(APPEND below_ui/compare reports)  # its exports are the command line's reports
list(APPEND below_ui/help help)
list(APPEND below_ui/groups reports)
set(below_app engine solutions data factoring requests presentation ui/shared ${windows})
set(below_web engine solutions data factoring requests presentation reports help)  # no header of a window
set(below_fuzz engine solutions data factoring requests tiff)
set(below_bench engine solutions data factoring requests presentation reports ui/shared ${windows})
set(below_resources ui/shared)  # the program that draws the pictures in the form's colours
set(layers engine solutions data factoring presentation requests reports help cli tiff ui/shared ${windows} app web fuzz bench resources)

# The layer a path from the project root lies in ("ui/compare/x.h" -> ui/compare), or "".
function(layer_of path out)
  set(found "")
  foreach(layer IN LISTS layers)
    if(path MATCHES "^${layer}/")
      set(found ${layer})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB children LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(child IN LISTS children)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${child} OR child MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${child}/*.h ${SOURCE_DIR}/${child}/*.cpp ${SOURCE_DIR}/${child}/*.c)
  foreach(source IN LISTS sources)
    set(tested ${source})
    set(fixtures "")
    if(source MATCHES "^tests/(.*)$")
      set(tested ${CMAKE_MATCH_1})
      set(fixtures tests)
    endif()
    layer_of(${tested} layer)
    if(NOT layer)
      string(APPEND faults "  ${source} lies in no layer\n")
      continue()
    endif()
    set(allowed ${layer} ${below_${layer}} ${fixtures})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]*/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(included MATCHES "^tests/")
        set(reached tests)
      else()
        layer_of(${included} reached)
      endif()
      if(NOT reached OR NOT reached IN_LIST allowed)
        string(APPEND faults "  ${source} includes ${included}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes across the layers, or sources in no layer:\n${faults}")
endif()

# One set of compiler warnings for every target of ours, and the switch that makes them errors.
option(TANDELO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (scripts/test.sh turns it on)" OFF)

add_library(tandelo_warnings INTERFACE)
target_compile_options(tandelo_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Woverloaded-virtual
  -Wformat=2 -Wcast-qual
  # Designated initializers leave the fields they skip at their defaults on purpose.
  -Wno-missing-field-initializers
  $<$<BOOL:${TANDELO_WARNINGS_AS_ERRORS}>:-Werror>)

# Links the warnings into every target that compiles our sources, below the given folder,
# including targets added later in the tree: a new library gets them without asking.
function(tandelo_link_warnings_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE tandelo_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tandelo_link_warnings_below(${subdir})
  endforeach()
endfunction()

# Every file includes our headers by their path from the project root ("solutions/comparison.h"),
# so that an include names the layer it reaches into. A library exports only its own folder:
# its include directory holds one link, named by that path, to the folder's sources; a target
# that does not link the library cannot reach its headers. A program reaches its own folder
# the same way, and nothing else of the project: no target has the project root on its path.
function(tandelo_export_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

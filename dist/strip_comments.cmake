# Run by CPack after it has installed the package's files into its staging
# folder: CPack's strip keeps the compilers' ".comment" notes, which
# Debian's own tools remove from packaged programs as well.
find_program(OBJCOPY NAMES objcopy REQUIRED)
foreach(program pitmaze pitmaze-tool)
  set(file "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/${program}")
  if(EXISTS "${file}")
    execute_process(COMMAND ${OBJCOPY} --remove-section=.comment "${file}" COMMAND_ERROR_IS_FATAL ANY)
  else()
    message(FATAL_ERROR "strip_comments: no ${file}")
  endif()
endforeach()

# CLI11, the header-only command-line library of the tool, as the target
# CLI11::CLI11. Cross-building, the host's CMake package cannot be used: it
# puts the host's /usr/include on the compiler's path, whose headers then
# hide the target system's own. Its headers are copied into the build
# folder and used from there instead.
if(CMAKE_CROSSCOMPILING)
  find_path(PITMAZE_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${PITMAZE_CLI11_INCLUDE}/CLI DESTINATION ${PROJECT_BINARY_DIR}/cli11)
  add_library(pitmaze_cli11 INTERFACE)
  target_include_directories(pitmaze_cli11 SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/cli11)
  add_library(CLI11::CLI11 ALIAS pitmaze_cli11)
else()
  find_package(CLI11 CONFIG REQUIRED)
endif()

# Imported targets for the toolkit, taken from wx-config:
#   wx::base - the non-GUI base library (files, strings, configuration)
#   wx::core - the GUI library plus base
# Every target is compiled with the GUI flags so that code shared by the
# console and GUI builds sees the same declarations; only linking differs.
find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(_pitmaze_wx_config out)
  execute_process(COMMAND ${WX_CONFIG} ${ARGN}
                  OUTPUT_VARIABLE _v OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "wx-config ${ARGN} failed")
  endif()
  separate_arguments(_v UNIX_COMMAND "${_v}")
  set(${out} ${_v} PARENT_SCOPE)
endfunction()

# A cross build's toolkit is built into a prefix of its own together with
# the libpng it uses (scripts/windows-toolkit.sh); find_package(PNG) looks
# there as well as in the compiler's tree.
if(CMAKE_CROSSCOMPILING)
  _pitmaze_wx_config(WX_PREFIX --prefix)
  list(APPEND CMAKE_FIND_ROOT_PATH ${WX_PREFIX})
endif()

_pitmaze_wx_config(WX_CXXFLAGS --cxxflags core,base)
_pitmaze_wx_config(WX_BASE_LIBS --libs base)
_pitmaze_wx_config(WX_CORE_LIBS --libs core,base)

# On Windows the toolkit's flags make every program a window program; the
# editor says so itself (WIN32_EXECUTABLE), the tool and the tests are
# console programs.
list(FILTER WX_BASE_LIBS EXCLUDE REGEX "^(-mwindows|-Wl,--subsystem,windows)$")
list(FILTER WX_CORE_LIBS EXCLUDE REGEX "^(-mwindows|-Wl,--subsystem,windows)$")

# Windows resources (the editor's icon and manifest) include the toolkit's
# wx.rc: the resource compiler takes its include folders and definitions.
set(WX_RCFLAGS ${WX_CXXFLAGS})
list(FILTER WX_RCFLAGS INCLUDE REGEX "^-[ID]")

add_library(wx_base INTERFACE)
target_compile_options(wx_base INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${WX_CXXFLAGS}>
                       $<$<COMPILE_LANGUAGE:RC>:${WX_RCFLAGS}>)
target_link_libraries(wx_base INTERFACE ${WX_BASE_LIBS})
add_library(wx::base ALIAS wx_base)

add_library(wx_core INTERFACE)
target_compile_options(wx_core INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${WX_CXXFLAGS}>
                       $<$<COMPILE_LANGUAGE:RC>:${WX_RCFLAGS}>)
target_link_libraries(wx_core INTERFACE ${WX_CORE_LIBS})
add_library(wx::core ALIAS wx_core)

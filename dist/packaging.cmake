# The Debian package, made by `cpack -G DEB` in a build folder (see
# scripts/package.sh, which builds a Release tree for it). Included from the
# top CMakeLists.txt, since CPack reads its settings from the top folder.
set(PITMAZE_PACKAGE_MAINTAINER "The Pitmaze authors <pitmaze@pitmaze.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME pitmaze)
set(CPACK_PACKAGE_VENDOR "The Pitmaze authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level editor for the 50 levels of an NES maze game ROM")
# One string: set() with several strings would join them with ";".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Pitmaze edits the levels stored inside the ROM image of an NES maze game.\n"
    "Open a ROM, confirm where its levels, tile graphics and palette lie, move\n"
    "through the 50 levels and paint cells with the mouse using the game's own\n"
    "tile graphics. Saving compresses the levels again and writes them back in\n"
    "place; a save that would not fit is refused. Single levels can be exported\n"
    "to and imported from small files.\n"
    "\n"
    "The package also holds pitmaze-tool, which does the same work from the\n"
    "command line and carries whole level packs: bit counts, levels as text\n"
    "both ways, all 50 level files at once, copies and swaps of levels, checks,\n"
    "differences between two ROMs, and IPS patches to share the result.")
set(CPACK_PACKAGE_CONTACT "${PITMAZE_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_comments.cmake)
# Only our own files, with the permissions Debian expects whatever the
# packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PITMAZE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # pitmaze_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pitmaze.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dependencies from the programs' libraries
# The toolkit's own translations (its buttons and standard dialogs), for
# the languages of our catalogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wx3.2-i18n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# Makes the translation template with xgettext: run by the pitmaze-pot
# target (cmake -P) with XGETTEXT, SOURCE_DIR, FOLDERS, OUTPUT, VERSION.
#
# The keywords: _() and wxTRANSLATE() (texts translated where they are
# shown), wxPLURAL (singular, plural), TranslatedUtf8() (texts written in
# UTF-8 in the source) and Translatable() (level/, below the toolkit).
# Comments that begin with "TRANSLATORS:" go into the template.

# Every source of the folders, whatever this build configures (the
# Windows twins included): the template is one for all builds.
set(sources)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

execute_process(
  COMMAND ${XGETTEXT}
          --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
          --keyword=_ --keyword=wxTRANSLATE --keyword=wxPLURAL:1,2
          --keyword=wxGETTEXT_IN_CONTEXT:1c,2 --keyword=TranslatedUtf8 --keyword=Translatable
          --package-name=Pitmaze --package-version=${VERSION}
          --msgid-bugs-address=https://pitmaze.org/
          --copyright-holder=The\ Pitmaze\ authors
          --sort-by-file --no-wrap
          --output=${OUTPUT}
          ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed (${status})")
endif()

# The desktop entry's names and comment, and the AppStream metadata's
# texts (by gettext's own rules for metainfo files), joined to the same
# template: msgfmt --desktop and --xml write them back translated.
execute_process(
  COMMAND ${XGETTEXT} --join-existing --from-code=UTF-8 --sort-by-file --no-wrap
          --language=Desktop -k -kName -kGenericName -kComment
          --output=${OUTPUT} dist/org.pitmaze.Pitmaze.desktop
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed on the desktop entry (${status})")
endif()
execute_process(
  COMMAND ${XGETTEXT} --join-existing --from-code=UTF-8 --sort-by-file --no-wrap
          --output=${OUTPUT} dist/org.pitmaze.Pitmaze.metainfo.xml
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed on the metadata (${status})")
endif()

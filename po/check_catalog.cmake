# Checks one catalog against the template: run by ctest (cmake -P) with
# MSGMERGE, MSGFMT, POT, PO. Fails when the catalog, brought up to the
# template, has an untranslated or fuzzy entry (a text added to the
# sources since it was translated is untranslated there), or when msgfmt
# --check finds a format string that does not match its original.

get_filename_component(language ${PO} NAME_WE)
set(merged ${CMAKE_CURRENT_BINARY_DIR}/check-${language}.po)
execute_process(COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching -o ${merged} ${PO} ${POT}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${language}: msgmerge failed: ${errors}")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${merged}
                RESULT_VARIABLE status ERROR_VARIABLE report)
file(REMOVE ${merged})
string(STRIP "${report}" report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${language}: msgfmt --check failed:\n${report}")
endif()
if(report MATCHES "untranslated|fuzzy")
  message(FATAL_ERROR "${language}: the catalog is incomplete: ${report}")
endif()
message(STATUS "${language}: ${report}")

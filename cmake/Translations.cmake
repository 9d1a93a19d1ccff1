# The translations of the texts on screen: po/<lang>.po (GNU gettext sources) compiled by msgfmt
# into <build>/locale/<lang>/LC_MESSAGES/playband.mo, installed under share/locale.
#   cmake --build build/debug --target pot   extracts po/playband.pot from the sources (xgettext)
#   cmake --build build/debug --target update-po   merges it into every po/<lang>.po (msgmerge)

set(PLAYBAND_LANGUAGES fr de es)
find_program(MSGFMT msgfmt)
find_program(XGETTEXT xgettext)
find_program(MSGMERGE msgmerge)
find_program(MSGGREP msggrep)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install the gettext package (tools/packages.txt)")
endif()

set(playband_mo_files)
foreach(lang ${PLAYBAND_LANGUAGES})
  set(po ${PROJECT_SOURCE_DIR}/po/${lang}.po)
  set(mo ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES/playband.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check-format -o ${mo} ${po}
    DEPENDS ${po} COMMENT "Compiling the ${lang} catalog" VERBATIM)
  list(APPEND playband_mo_files ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${playband_mo_files})

# The texts to translate: labels given to UiKit's builders (their third argument), Tr("...") at
# run time and N_("...") in tables and constants; texts without a letter ("0", "+") are left out.
if(XGETTEXT AND MSGGREP)
  # Relative to the source folder, so the .pot's references do not name the checkout's place.
  file(GLOB_RECURSE playband_text_sources RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/app/*.cpp
       ${PROJECT_SOURCE_DIR}/app/*.h)
  list(SORT playband_text_sources)
  set(pot ${PROJECT_SOURCE_DIR}/po/playband.pot)
  add_custom_target(pot
    COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --sort-by-file --add-comments=TRANSLATORS:
            --package-name=Playband --package-version=${PROJECT_VERSION}
            --keyword=Tr --keyword=N_ --keyword=Label:3 --keyword=BigButton:3 --keyword=RoundButton:3
            -o ${PROJECT_BINARY_DIR}/playband-all.pot ${playband_text_sources}
    COMMAND ${MSGGREP} --msgid -E -e "[A-Za-z]" -o ${pot} ${PROJECT_BINARY_DIR}/playband-all.pot
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Extracting po/playband.pot" VERBATIM)
  if(MSGMERGE)
    set(merges)
    foreach(lang ${PLAYBAND_LANGUAGES})
      list(APPEND merges COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching
           ${PROJECT_SOURCE_DIR}/po/${lang}.po ${pot})
    endforeach()
    add_custom_target(update-po ${merges} DEPENDS pot COMMENT "Merging po/playband.pot into the catalogs" VERBATIM)
  endif()
endif()

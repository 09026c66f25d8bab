# Installation (`cmake --install`), man pages and the Debian package (`cpack -G DEB`).
#
# Programs go to bin/, the read-only data to share/lettergrove (the programs find it beside their
# bin folder, see platform/base/ProgramInfo.h), the desktop entry, icons and AppStream metadata to
# their conventional folders under share/. Writable data stays in the XDG data folder.
if(LG_CORE_ONLY)
  return()
endif()
include(GNUInstallDirs)
set(LG_PROGRAMS lettergrove wsgen lexbuild stwdump lettergrove-api)
set(LG_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/lettergrove)
set(LG_RELEASE_DATE 2027-01-05)  # the date of this version's release in the AppStream metadata

install(TARGETS ${LG_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LG_ROOT}/data/Lex DESTINATION ${LG_SHARE_DIR}
        PATTERN "*.txt" EXCLUDE PATTERN "*.md" EXCLUDE)
install(FILES ${LG_ROOT}/data/ThemesData.json ${LG_ROOT}/data/RemoteConfigDefaults.json
        DESTINATION ${LG_SHARE_DIR})
install(FILES ${LG_ROOT}/data/icons/lettergrove-64.png DESTINATION ${LG_SHARE_DIR}/icons)
install(DIRECTORY ${LG_ROOT}/apps/lettergrove-api/example-data/ DESTINATION ${LG_SHARE_DIR}/api-example)

install(FILES ${LG_ROOT}/packaging/lettergrove.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${LG_ROOT}/data/icons/lettergrove-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lettergrove.png)
endforeach()
install(FILES ${LG_ROOT}/data/icons/lettergrove.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${LG_ROOT}/packaging/lettergrove.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/org.lettergrove.lettergrove.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.lettergrove.lettergrove.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages from each program's --help and --version, made by help2man at build time and
# installed compressed, as Debian keeps them.
find_program(LG_HELP2MAN help2man)
find_program(LG_GZIP gzip)
if(LG_HELP2MAN AND LG_GZIP)
  set(LG_MAN_NAME_lettergrove "word-search puzzle game")
  set(LG_MAN_NAME_wsgen "print word-search puzzles, or the words of a pattern, from a lexicon")
  set(LG_MAN_NAME_lexbuild "build a Lettergrove lexicon from a word list")
  set(LG_MAN_NAME_stwdump "print a Lettergrove save file as JSON")
  set(LG_MAN_NAME_lettergrove-api "development server of the game's API")
  set(pages "")
  foreach(program ${LG_PROGRAMS})
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    set(include_args "")
    set(include_file ${LG_ROOT}/packaging/man/${program}.h2m)
    if(EXISTS ${include_file})
      set(include_args --include=${include_file})
    else()
      set(include_file "")
    endif()
    add_custom_command(OUTPUT ${page} ${page}.gz
      COMMAND ${LG_HELP2MAN} --no-info --section=1 "--name=${LG_MAN_NAME_${program}}"
              ${include_args} --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${LG_GZIP} -9nfk ${page}
      DEPENDS ${program} ${include_file}
      COMMENT "Man page of ${program}"
      VERBATIM)
    list(APPEND pages ${page}.gz)
  endforeach()
  add_custom_target(lg_man_pages ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no man pages (tools/deps.sh installs it)")
endif()

# The Debian package. Its dependencies come from the shared libraries the programs link
# (dpkg-shlibdeps), plus the fonts the game draws with. The version is read from the build's
# version.txt when cpack runs, so a package made after a new commit carries that commit.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lettergrove)
set(CPACK_PACKAGE_VENDOR "The Lettergrove developers")
set(CPACK_PACKAGE_CONTACT "The Lettergrove developers <maintainers@lettergrove.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-search puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Words of eight languages hidden in a grid of letters in eight directions, found by dragging
across the letters. With the puzzle generator wsgen, the lexicon builder lexbuild, the save-file
reader stwdump and the development API server lettergrove-api.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackVersion.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
"# Read by cpack: the build's version as the package's (Debian's form: no '.dirty' meaning).
file(STRINGS \"${LG_VERSION_FILE}\" lg_version LIMIT_COUNT 1)
set(CPACK_PACKAGE_VERSION \"\${lg_version}\")
set(CPACK_DEBIAN_PACKAGE_VERSION \"\${lg_version}\")
")
include(CPack)

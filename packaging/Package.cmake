# What a desktop needs beyond the executable and the help files: the menu entry, the theme icons, the AppStream
# metainfo and the manual page, and the Debian package built from them with `cpack -G DEB`.
# The portable folder of scripts/run gets none of it.
if(PLODVEX_PORTABLE)
    return()
endif()

set(plodvex_desktop_id org.example.plodvex)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${plodvex_desktop_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${plodvex_desktop_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}x${size}/plodvex.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page in English and in Russian (`man -L ru plodvex`), both UTF-8.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/plodvex.1.gz
                   COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/plodvex.1 > ${CMAKE_BINARY_DIR}/plodvex.1.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/plodvex.1 VERBATIM)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/ru)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/ru/plodvex.1.gz
                   COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/plodvex.ru.1 > ${CMAKE_BINARY_DIR}/ru/plodvex.1.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/plodvex.ru.1 VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/plodvex.1.gz ${CMAKE_BINARY_DIR}/ru/plodvex.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/plodvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/ru/plodvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# The copyright file and the changelog that every Debian package carries in its documentation folder.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
                   COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian > ${CMAKE_BINARY_DIR}/changelog.Debian.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/plodvex)

# The library dependencies come from dpkg-shlibdeps (dpkg-dev); the rest is what the program starts or loads
# by name. The menu and icon caches need no maintainer scripts: desktop-file-utils and the hicolor theme
# refresh them through their dpkg triggers on share/applications and share/icons/hicolor.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plodvex)
set(CPACK_PACKAGE_VENDOR Temarko)
set(CPACK_PACKAGE_CONTACT "Temarko <plodvex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "forecast of a future child's sex and conception planner")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plodvex forecasts the most probable sex of a future child from the birth
dates of the parents and the date of conception by the blood-renewal rule,
with the estimated birth date and its zodiac sign, and finds the coming
conception periods that favour a wished sex. Every result can be kept in a
journal, exported to HTML and RTF, printed and sent by mail.

The interface is in English and in Russian, chosen by the language of the
desktop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://plodvex.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-liberation")
# Qt's Russian translation: Qt's own dialogs (file, print) and buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)

# The Debian package (scripts/package.sh): both programs, the browser module, the desktop entry
# with its icon, the manual pages and the package's own documents, built by CPack.
include(GNUInstallDirs)
install(TARGETS varlokken varlokken-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The embedded browser's module, where the installed program looks for it
# (src/tools/browser); without Qt WebEngine there is none and the browser window says so.
if(TARGET varlokken_browser)
  install(TARGETS varlokken_browser LIBRARY DESTINATION ${VARLOKKEN_BROWSER_MODULE_DIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/varlokken.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/varlokken.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog are installed compressed, without a time stamp (gzip -n),
# as Debian's packages carry them.
set(package_docs ${CMAKE_BINARY_DIR}/package-docs)
file(MAKE_DIRECTORY ${package_docs})
set(compressed)
foreach(source varlokken.1 varlokken-admin.1 changelog)
  add_custom_command(OUTPUT ${package_docs}/${source}.gz
                     COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${source} > ${package_docs}/${source}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND compressed ${package_docs}/${source}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${compressed})
install(FILES ${package_docs}/varlokken.1.gz ${package_docs}/varlokken-admin.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_docs}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varlokken)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varlokken)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Sevrante)
set(CPACK_PACKAGE_CONTACT "Sevrante <post@sevrante.no>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.sevrante.no/varlokken")
# The shared libraries the programs link (Qt, Connector/C, libcurl, zint) become the
# dependencies; a workstation on a shared server needs no database server of its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mariadb-server (>= 1:10.5), mariadb-client (>= 1:10.5), fonts-dejavu-core, cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "galera-4, rsync")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "business-management suite for small companies")
# The synopsis is the summary above; CPack indents the text and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Varlokken SQL 6 holds companies and contacts, offers, orders, invoices and
purchase orders with stock, products, calendar, hours and projects, accounts,
printing with preview and PDF, EHF invoices and e-mail. All data lives in one
shared MariaDB or MySQL database (or a MariaDB Galera cluster); every
workstation runs the program with its own database account. The program
speaks Norwegian.

varlokken-admin creates, upgrades, backs up and fills the database from the
command line.")
include(CPack)

# The Debian package: `cpack -G DEB` in the build folder writes tandelo_<version>_<arch>.deb
# with everything `cmake --install` puts in place, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandelo)
set(CPACK_PACKAGE_VENDOR "The Tandelo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "compare one factor across two samples: congruence, chi-square fit and salience")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tandelo tells whether a factor came out the same in two samples. Given two"
  "columns of loadings, the number of variables, the two sample sizes and a"
  "salience cut-off, it computes the coefficient of congruence rc, a chi-square"
  "goodness-of-fit test with its p level, and Cattell's salient variable"
  "similarity index s. The package holds the desktop program tandelo and the"
  "command-line companion tandelo-calc, which also compares whole factor"
  "solutions.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tandelo developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link come from dpkg-shlibdeps. The program reads its own
# uncompressed TIFF picture itself; Qt's TIFF plug-in, loaded at run time, only reads one
# replaced by a compressed TIFF, so it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-image-formats-plugins)

# Debian wants the copyright notice with the documentation.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tandelo RENAME copyright)

include(CPack)

# Read by cpack once per package it makes. The .tar.gz is made of what `make install`
# installs; the .deb adds what only Debian's tools read (the lintian overrides, in the
# install component "debian"), all components in the one package.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
endif()

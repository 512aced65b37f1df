# SPDX-License-Identifier: GPL-3.0-or-later
# The Maintainer field of the Debian package. cpack includes this file when it builds the
# package (CPACK_PROJECT_CONFIG_FILE), not when CMake configures, so the field names
# whoever builds the package then, from the variables Debian's own tools (dch, dh_make)
# read: DEBFULLNAME for the name and DEBEMAIL for the address; DEBEMAIL may also be
# "Name <address>", whose name counts when DEBFULLNAME is not set.
#
# Without either, a default under .invalid, the top-level domain reserved never to exist
# (RFC 2606), so the package names no address that someone might own. Lintian accepts it:
# it asks for a name and a syntactically valid host that is not localhost.
set(ONDROVA_DEFAULT_MAINTAINER "Ondrova maintainers <maintainers@ondrova.invalid>")

set(_name "$ENV{DEBFULLNAME}")
set(_email "$ENV{DEBEMAIL}")
string(STRIP "${_name}" _name)
string(STRIP "${_email}" _email)
if(_email MATCHES "^([^<>]*)<([^<>]*)>$")
  string(STRIP "${CMAKE_MATCH_1}" _email_name)
  string(STRIP "${CMAKE_MATCH_2}" _email)
  if(_name STREQUAL "")
    set(_name "${_email_name}")
  endif()
endif()

# Half an identity is refused rather than completed with a guess.
if(_name STREQUAL "" AND _email STREQUAL "")
  set(_maintainer "${ONDROVA_DEFAULT_MAINTAINER}")
elseif(_email STREQUAL "")
  message(FATAL_ERROR "DEBFULLNAME is set but DEBEMAIL is not: the package's Maintainer "
                      "field needs an address too (DEBEMAIL=address)")
elseif(_name STREQUAL "")
  message(FATAL_ERROR "DEBEMAIL gives the address ${_email} but no name: set DEBFULLNAME "
                      "too, or DEBEMAIL=\"Name <address>\"")
elseif(NOT _email MATCHES "^[^@ \t]+@[^@ \t]+$")
  message(FATAL_ERROR "DEBEMAIL: \"${_email}\" is not an e-mail address (user@host)")
else()
  set(_maintainer "${_name} <${_email}>")
endif()

set(CPACK_PACKAGE_CONTACT "${_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${_maintainer}")
unset(_name)
unset(_email)
unset(_email_name)
unset(_maintainer)

# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (stack protector, FORTIFY, format checks, RELRO, BIND_NOW) as
# dpkg-buildflags gives them, on the optimised builds that make the package. The optimisation
# and debug flags stay CMake's own; the sanitizer and fuzzing builds keep theirs.
option(TESSAVO_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

find_program(TESSAVO_DPKG_BUILDFLAGS dpkg-buildflags)
if(TESSAVO_HARDENING AND TESSAVO_DPKG_BUILDFLAGS AND NOT TESSAVO_SANITIZE AND NOT TESSAVO_FUZZ)
  set(ottimizzata "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  foreach(variabile CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TESSAVO_DPKG_BUILDFLAGS} --get ${variabile}
      OUTPUT_VARIABLE valori OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(valori UNIX_COMMAND "${valori}")
    list(FILTER valori EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    foreach(valore IN LISTS valori)
      if(variabile STREQUAL "LDFLAGS")
        add_link_options("$<${ottimizzata}:${valore}>")
      else()
        add_compile_options("$<${ottimizzata}:${valore}>")
      endif()
    endforeach()
  endforeach()
  # Newer dpkg-buildflags add it as well (feature stackclash). Their control-flow protection
  # (-fcf-protection) is left out: Debian 12's C start files carry no CET note, so the linked
  # program would not be marked and the protection would never be enforced.
  include(CheckCXXCompilerFlag)
  foreach(valore -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "TESSAVO_FLAG${valore}" disponibile)
    check_cxx_compiler_flag(${valore} ${disponibile})
    if(${disponibile})
      add_compile_options("$<${ottimizzata}:${valore}>")
    endif()
  endforeach()
endif()

# The distribution's hardening flags for every target: fortified string functions, the stack protector,
# read-only relocations bound at load (bind now). From dpkg-buildflags where it is installed, the same
# flags by hand elsewhere. The build type still picks -O and -g.
set(mg_cflags "-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security")
set(mg_cppflags "-D_FORTIFY_SOURCE=2")
set(mg_ldflags "-Wl,-z,relro -Wl,-z,now")
find_program(MG_DPKG_BUILDFLAGS dpkg-buildflags)
if(MG_DPKG_BUILDFLAGS)
  foreach(kind CXXFLAGS CPPFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${MG_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE mg_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endforeach()
  # Only what hardens: the build type owns optimisation and debug information, and the file-prefix map
  # would only name dpkg's idea of the source folder.
  separate_arguments(mg_words UNIX_COMMAND "${mg_CXXFLAGS}")
  list(FILTER mg_words EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*)$")
  list(JOIN mg_words " " mg_cflags)
  set(mg_cppflags "${mg_CPPFLAGS}")
  set(mg_ldflags "${mg_LDFLAGS}")
endif()
separate_arguments(mg_cflags UNIX_COMMAND "${mg_cflags}")
separate_arguments(mg_cppflags UNIX_COMMAND "${mg_cppflags}")
separate_arguments(mg_ldflags UNIX_COMMAND "${mg_ldflags}")
add_compile_options(${mg_cflags} ${mg_cppflags})
add_link_options(${mg_ldflags})
message(STATUS "Hardening: ${mg_cflags} ${mg_cppflags} ${mg_ldflags}")

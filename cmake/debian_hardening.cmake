# Debian's hardening for the native Linux build, whose program the Debian
# package carries: the flags dpkg-buildflags gives every package by default,
# and bind-now on top, as lintian asks. The tests and tools are built the
# same way, so that they test what is shipped.
#   - the stack protector on functions with arrays or addresses taken;
#   - format strings checked;
#   - glibc's checked string, memory and print functions (_FORTIFY_SOURCE);
#   - relocations read-only after start-up (RELRO), and all of them bound
#     at start-up (bind-now), so none is left writable for later.
# Debian's compiler makes position-independent programs by default; the
# package test checks that the program is one.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# glibc checks only in optimised code, and warns without it. AddressSanitizer
# does not intercept the checked memory functions, so a sanitizer build,
# which its preset says by CORVAPLEXINE_SANITIZED, would check less with
# them. CORVAPLEXINE_FORTIFIED tells the package's tests whether to expect
# them.
option(CORVAPLEXINE_SANITIZED "Built with the sanitizers (the native-sanitize preset)" OFF)
set(CORVAPLEXINE_FORTIFIED OFF)
if(NOT CORVAPLEXINE_SANITIZED AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(_FORTIFY_SOURCE=2)
  set(CORVAPLEXINE_FORTIFIED ON)
endif()

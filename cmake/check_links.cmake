# The project's web and mail addresses are checked where they are given, so
# that every place that names them (the About box's links, the installer,
# the Debian package's control and copyright files, the zip's README) gets
# the same text whole: characters that a CMake list, a shell, a resource or
# C string, wixl or a Debian field would cut, expand or refuse never get in.
# Included by the top CMakeLists.txt; also a script:
#   cmake -DCORVAPLEXINE_WEB_LINK=<url> -DCORVAPLEXINE_MAIL_LINK=<mailto:address> -P check_links.cmake
set(host_name "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+")
# Each refusal is one line (a message that begins with a space is not
# wrapped) naming the variable and the rule.
if(NOT CORVAPLEXINE_WEB_LINK MATCHES "^https?://${host_name}(:[0-9]+)?(/[A-Za-z0-9._~%/+=,-]*)?$")
  message(FATAL_ERROR " CORVAPLEXINE_WEB_LINK must be http(s)://host.name[:port][/path], "
    "the path of letters, digits and -._~%/+=, only")
endif()
if(NOT CORVAPLEXINE_MAIL_LINK MATCHES "^mailto:[A-Za-z0-9._%+-]+@${host_name}$")
  message(FATAL_ERROR " CORVAPLEXINE_MAIL_LINK must be mailto:name@host.name, the name of letters, digits and ._%+- only")
endif()

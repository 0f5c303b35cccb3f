# A program, a loadable module and a man page installed as Debian ships
# them, for the packages (deb/).
include(GNUInstallDirs)

# Installs the program into the folder under the prefix, stripped as
# Debian strips it: after CPack's strip of the symbols, the compilers'
# notes in .comment too. A last argument names the install component (the
# package) when it is not the default one.
function(install_stripped_program target folder)
  if(ARGN)
    set(component COMPONENT ${ARGN})
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${folder} ${component})
  strip_notes(${target} ${folder} ${component})
endfunction()

# The same for a module that a program loads (a QML plugin), into the
# component named last.
function(install_stripped_module target folder component)
  install(TARGETS ${target} LIBRARY DESTINATION ${folder} COMPONENT ${component})
  strip_notes(${target} ${folder} COMPONENT ${component})
endfunction()

function(strip_notes target folder)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" ${ARGN})
endfunction()

# Installs the man page of this folder (corvaplexine.6x) into its section's
# folder (man6), carrying the version (@PROJECT_VERSION@) and compressed, by
# a target of the given name that every build makes; into the component
# named last, if one is.
function(install_man_page page section target)
  if(ARGN)
    set(component COMPONENT ${ARGN})
  endif()
  set(built ${CMAKE_CURRENT_BINARY_DIR}/man/${page})
  configure_file(${page} ${built} @ONLY)
  add_custom_command(OUTPUT ${built}.gz
    COMMAND gzip -9n -c ${page} > ${page}.gz
    DEPENDS ${built}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
  add_custom_target(${target} ALL DEPENDS ${built}.gz)
  install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section} ${component})
endfunction()

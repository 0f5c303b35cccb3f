# Builds the Windows Installer package of the saver:
#   cmake -DWXS=<corvaplexine.wxs> -DSAVER=<Corvaplexine.scr> -DICON=<.ico> -DLICENSE=<LICENSE.txt>
#         -DVERSION=<package version> -DFILE_VERSION=<the saver's own version>
#         -DPRODUCT_CODE=<GUID> -DUPGRADE_CODE=<GUID> -DWEB_LINK=<url> -DMAIL_LINK=<url>
#         -DSOURCE_DIR=<the project> -DWORK_DIR=<scratch folder> -DOUTPUT=<.msi>
#         -P build_msi.cmake
# wixl writes the tables; msibuild then sets what wixl cannot: the database
# code page, the saver's file version and language, and the Chinese template.
# wixl stamps the package with the clock and the cabinet with the files'
# times, so both are pinned to the source date (source_date.cmake), and the
# package code is derived from the inputs: the same sources give the same bytes.
foreach(var WXS SAVER ICON LICENSE VERSION FILE_VERSION PRODUCT_CODE UPGRADE_CODE WEB_LINK MAIL_LINK SOURCE_DIR WORK_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_msi.cmake: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date.cmake)

find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(FAKETIME faketime REQUIRED)
find_program(TOUCH touch REQUIRED)

# wixl finds sources only by relative names: stage them in a scratch folder.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY_FILE ${SAVER} ${WORK_DIR}/Corvaplexine.scr)
file(COPY_FILE ${ICON} ${WORK_DIR}/corvaplexine.ico)
file(COPY_FILE ${LICENSE} ${WORK_DIR}/LICENSE.txt)
execute_process(COMMAND ${TOUCH} -d @${SOURCE_DATE} Corvaplexine.scr corvaplexine.ico LICENSE.txt
  WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)

function(run_or_fail)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "build_msi.cmake: failed (${result}): ${command}\n${output}")
  endif()
endfunction()

# faketime takes a date, read in the time zone TZ names.
set(ENV{TZ} UTC)
execute_process(COMMAND date -u -d @${SOURCE_DATE} "+%Y-%m-%d %H:%M:%S"
  OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
run_or_fail(${FAKETIME} -f "@${stamp}" ${WIXL} --arch x86
  -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE} -D UpgradeCode=${UPGRADE_CODE}
  -D SaverFile=Corvaplexine.scr -D IconFile=corvaplexine.ico -D LicenseFile=LICENSE.txt
  -D WebLink=${WEB_LINK} -D MailLink=${MAIL_LINK}
  -o package.msi ${WXS})

# Chinese (PRC) strings: the database code page, 936.
file(WRITE ${WORK_DIR}/_ForceCodepage.idt "\r\n\r\n936\t_ForceCodepage\r\n")
run_or_fail(${MSIBUILD} package.msi -i _ForceCodepage.idt)

# The saver carries a version resource: Windows Installer then replaces it by
# version, and needs no hash of it.
run_or_fail(${MSIBUILD} package.msi -q
  "UPDATE `File` SET `Version` = '${FILE_VERSION}', `Language` = '2052' WHERE `File` = 'Corvaplexine.scr'")
run_or_fail(${MSIBUILD} package.msi -q "DELETE FROM `MsiFileHash` WHERE `File_` = 'Corvaplexine.scr'")

# The package code names this exact package: a hash of everything it is
# built from (wixl's own is random).
file(SHA256 ${WXS} wxs_hash)
file(SHA256 ${SAVER} saver_hash)
file(SHA256 ${ICON} icon_hash)
file(SHA256 ${LICENSE} license_hash)
string(UUID package_code NAMESPACE ${PRODUCT_CODE} TYPE SHA1 UPPER
  NAME "${wxs_hash} ${saver_hash} ${icon_hash} ${license_hash} ${VERSION} ${FILE_VERSION} ${WEB_LINK} ${MAIL_LINK} ${SOURCE_DATE}")
# Not through run_or_fail: the template's semicolon would split it into two arguments.
execute_process(
  COMMAND ${MSIBUILD} package.msi -s "Corvaplexine screen saver" Corvaplexine "Intel;2052" "{${package_code}}"
  WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(COPY_FILE ${WORK_DIR}/package.msi ${OUTPUT})

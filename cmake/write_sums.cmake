# Writes the SHA-256 sums of FILES (a list of paths), one "<sum>  <name>"
# line each as sha256sum writes them, to OUTPUT: check with sha256sum -c.
#   cmake "-DFILES=<a;b>" -DOUTPUT=<SHA256SUMS> -P write_sums.cmake
set(lines "")
foreach(path IN LISTS FILES)
  file(SHA256 ${path} sum)
  get_filename_component(name ${path} NAME)
  string(APPEND lines "${sum}  ${name}\n")
endforeach()
file(WRITE ${OUTPUT} "${lines}")

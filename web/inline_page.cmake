# Puts the page's style, the module (its WebAssembly embedded) and the page's
# bundled script into the page, so that one index.html opens from a file or
# a server.
#   cmake -DTEMPLATE=page.html -DSTYLE=page.css -DMODULE=module.js -DSCRIPT=script.js -DOUTPUT=index.html -P inline_page.cmake
file(READ ${TEMPLATE} page)
foreach(part STYLE MODULE SCRIPT)
  file(READ ${${part}} text)
  # A script may not hold its own end tag.
  string(REPLACE "</script" "<\\/script" text "${text}")
  string(REPLACE "@PAGE_${part}@" "${text}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")

# The browser site: the core and the web host as WebAssembly, with the page,
# its glue and the code page 865 font, in ${CMAKE_BINARY_DIR}/site. Included
# from the top-level CMakeLists.txt when the toolchain is emscripten.

set(ZIRPO_WEB_FONT /usr/share/consolefonts/cp865-8x16.psf.gz CACHE FILEPATH
  "The code page 865 8x16 PSF font (Debian console-data)")
set(ZIRPO_WEB_FONT_LICENCE /usr/share/common-licenses/GPL-2 CACHE FILEPATH
  "The licence text shipped beside the font")
if(NOT EXISTS "${ZIRPO_WEB_FONT}")
  message(FATAL_ERROR "No font at ${ZIRPO_WEB_FONT}: install Debian's console-data "
    "(apt-get install console-data) or set ZIRPO_WEB_FONT")
endif()
if(NOT EXISTS "${ZIRPO_WEB_FONT_LICENCE}")
  message(FATAL_ERROR "No licence text at ${ZIRPO_WEB_FONT_LICENCE}: set ZIRPO_WEB_FONT_LICENCE")
endif()
find_program(ZIRPO_GZIP gzip REQUIRED)
# emscripten itself runs on node; the last step of the site's build does too.
find_program(ZIRPO_NODE NAMES node nodejs REQUIRED)

set(ZIRPO_SITE ${CMAKE_BINARY_DIR}/site)
set(ZIRPO_WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)

# Debian's emcc runs its JavaScript optimiser under node at link time and
# finds that optimiser's modules only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

file(GLOB ZIRPO_WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/*.cpp)
add_executable(zirpo_web ${ZIRPO_WEB_HOST_SOURCES} ${CMAKE_SOURCE_DIR}/src/host/posix_file_system.cpp
  ${CMAKE_SOURCE_DIR}/src/host/long_path.cpp)
target_link_libraries(zirpo_web PRIVATE zirpo_core zirpo_warnings)
target_include_directories(zirpo_web PRIVATE ${ZIRPO_INCLUDE_ROOTS}/host)
foreach(library IN LISTS ZIRPO_CORE_LIBRARIES)
  # The program is suspended while it waits (see the engine's Run loop).
  target_compile_definitions(${library} PRIVATE ZIRPO_HOST_SUSPENDS)
  target_compile_options(${library} PRIVATE -O3 -flto -fwhole-program-vtables -fvisibility=hidden -fno-exceptions -fno-rtti)
endforeach()
target_compile_options(zirpo_web PRIVATE -O3 -flto -fwhole-program-vtables -fvisibility=hidden -fno-exceptions -fno-rtti)

# The program suspends itself (ASYNCIFY) wherever it waits: for a key, for
# the browser's event loop during Run, for the stored files, and for the
# restart button after Afslut.
set(ZIRPO_ASYNC_IMPORTS
  zirpo_page_wait_key zirpo_page_wait_key_for zirpo_page_yield zirpo_page_load_files zirpo_page_store_files zirpo_page_sync_files
  zirpo_page_wait_restart)
list(TRANSFORM ZIRPO_ASYNC_IMPORTS PREPEND "env.")
list(JOIN ZIRPO_ASYNC_IMPORTS "," ZIRPO_ASYNC_IMPORT_LIST)
set(ZIRPO_WEB_JS_LIBRARY ${CMAKE_SOURCE_DIR}/src/host/web/page_imports.js)
# ASYNCIFY instruments every function that may reach an indirect call, and
# so would slow down the drawing behind every instruction of Run. Link-time
# optimisation with whole-program vtables turns the calls of the one Host
# into direct calls, so only the real ways to a wait are instrumented; the
# new-handler call of operator new, which never suspends, is left out too.
set(ZIRPO_ASYNCIFY_REMOVE ${ZIRPO_WEB_SOURCE}/asyncify-remove.txt)
target_link_options(zirpo_web PRIVATE
  -O3
  -flto
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=[${ZIRPO_ASYNC_IMPORT_LIST}]"
  -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_REMOVE=@${ZIRPO_ASYNCIFY_REMOVE}
  # Binaryen would inline every function with one caller, the steps of
  # Run that never wait too, into the waiting loop around them.
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=0
  -sMODULARIZE -sEXPORT_NAME=createZirpo
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=16777216 -sALLOW_MEMORY_GROWTH=0
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,HEAPU8]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_zirpo_web_text_modified,_zirpo_web_current_directory_path,_zirpo_web_current_file_path,_zirpo_web_unicode_to_cp865,_zirpo_web_cp865_to_unicode,_zirpo_web_polls,_zirpo_web_program_text,_zirpo_web_current_file_name,_zirpo_web_answer_length,_zirpo_web_set_start_text,_zirpo_web_set_speed,_zirpo_web_set_stop,_zirpo_web_panel_start,_zirpo_web_back_possible,_zirpo_web_stop_reached]"
  --js-library ${ZIRPO_WEB_JS_LIBRARY})
set_target_properties(zirpo_web PROPERTIES
  OUTPUT_NAME zirpo
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${ZIRPO_SITE}
  LINK_DEPENDS "${ZIRPO_WEB_JS_LIBRARY};${ZIRPO_ASYNCIFY_REMOVE}")

include(${ZIRPO_WEB_SOURCE}/check_site.cmake)

# The page's own files, copied as they are.
set(ZIRPO_PAGE_FILES index.html page.js screen.js keyboard.js storage.js printing.js style.css
  scaling.js touch_input.js screen_reader.js page_files.js offline.js manifest.webmanifest
  icons/zirpo-192.png icons/zirpo-512.png
  drive_page.js upload.js text_files.js share.js run_controls.js ${ZIRPO_CHECK_PAGE_FILES})
set(ZIRPO_PAGE_OUTPUTS)
foreach(f IN LISTS ZIRPO_PAGE_FILES)
  add_custom_command(OUTPUT ${ZIRPO_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZIRPO_WEB_SOURCE}/${f} ${ZIRPO_SITE}/${f}
    DEPENDS ${ZIRPO_WEB_SOURCE}/${f})
  list(APPEND ZIRPO_PAGE_OUTPUTS ${ZIRPO_SITE}/${f})
endforeach()

# The font stays a file of its own, under its own licence, loaded at run time.
add_custom_command(OUTPUT ${ZIRPO_SITE}/cp865-8x16.psf
  COMMAND ${ZIRPO_GZIP} -dc ${ZIRPO_WEB_FONT} > ${ZIRPO_SITE}/cp865-8x16.psf
  DEPENDS ${ZIRPO_WEB_FONT})
add_custom_command(OUTPUT ${ZIRPO_SITE}/FONT-NOTICE.txt ${ZIRPO_SITE}/GPL-2.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${ZIRPO_WEB_SOURCE}/FONT-NOTICE.txt ${ZIRPO_SITE}/FONT-NOTICE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${ZIRPO_WEB_FONT_LICENCE} ${ZIRPO_SITE}/GPL-2.txt
  DEPENDS ${ZIRPO_WEB_SOURCE}/FONT-NOTICE.txt ${ZIRPO_WEB_FONT_LICENCE})

add_custom_command(OUTPUT ${ZIRPO_SITE}/icons/zirpo.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/zirpo.svg ${ZIRPO_SITE}/icons/zirpo.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/zirpo.svg)

# The service worker with the site's version and files; zirpo.html, the
# whole program in one file for use from a disk, and zirpo-check.html, the
# teacher's check so.
set(ZIRPO_SITE_INPUTS ${ZIRPO_PAGE_OUTPUTS} ${ZIRPO_SITE}/cp865-8x16.psf ${ZIRPO_SITE}/FONT-NOTICE.txt
  ${ZIRPO_SITE}/GPL-2.txt ${ZIRPO_SITE}/icons/zirpo.svg)
add_custom_command(OUTPUT ${ZIRPO_SITE}/service_worker.js ${ZIRPO_SITE}/zirpo.html ${ZIRPO_SITE}/zirpo-check.html
  COMMAND ${ZIRPO_NODE} ${ZIRPO_WEB_SOURCE}/make_site.mjs ${ZIRPO_WEB_SOURCE} ${ZIRPO_SITE}
  DEPENDS ${ZIRPO_WEB_SOURCE}/make_site.mjs ${ZIRPO_WEB_SOURCE}/service_worker.js ${ZIRPO_SITE_INPUTS}
    zirpo_web zirpo_check $<TARGET_FILE:zirpo_web> $<TARGET_FILE:zirpo_check>)

add_custom_target(zirpo_site ALL DEPENDS ${ZIRPO_SITE_INPUTS} ${ZIRPO_SITE}/service_worker.js ${ZIRPO_SITE}/zirpo.html
  ${ZIRPO_SITE}/zirpo-check.html)
add_dependencies(zirpo_site zirpo_web zirpo_check)

# The teacher's check page (check.html): the check's core as WebAssembly of
# its own, without the screen or ASYNCIFY, run by the page and by its web
# workers. Included from site.cmake.

set(ZIRPO_CHECK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/host/web/check/check_exports.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/cases.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/grading.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/grade_report.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/machine_run.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/program_file.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/result_codec.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/visible_names.cpp
  ${CMAKE_SOURCE_DIR}/src/host/visible_text.cpp
  ${CMAKE_SOURCE_DIR}/src/host/long_path.cpp)
add_executable(zirpo_check ${ZIRPO_CHECK_SOURCES})
target_link_libraries(zirpo_check PRIVATE zirpo_core zirpo_warnings)
zirpo_include_root(cli)
target_include_directories(zirpo_check PRIVATE ${ZIRPO_INCLUDE_ROOTS}/cli ${ZIRPO_INCLUDE_ROOTS}/host)
target_compile_options(zirpo_check PRIVATE -O3)
target_link_options(zirpo_check PRIVATE
  -O3
  -sMODULARIZE -sEXPORT_NAME=createZirpoCheck
  -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_zirpo_check_set_cases,_zirpo_check_select,_zirpo_check_pupils,_zirpo_check_file_source,_zirpo_check_file_shown,_zirpo_check_file,_zirpo_check_unreadable,_zirpo_check_put_result,_zirpo_check_report,_zirpo_check_passed,_zirpo_check_data,_zirpo_check_text]")
set_target_properties(zirpo_check PROPERTIES
  OUTPUT_NAME zirpo_check
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${ZIRPO_SITE})

# The page's files, copied with the main page's.
set(ZIRPO_CHECK_PAGE_FILES check.html check_page.js check_worker.js check_files.js)

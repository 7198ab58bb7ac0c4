# The text table and the two opponent tables are committed as they ship: copy them.
foreach(f string_ko.dat lvl.dat char.dat)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/data/${f})
  set(dst ${GOSTOP_RES_DIR}/${f})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GOSTOP_RES_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    DEPENDS ${src} COMMENT "data ${f}")
  list(APPEND GOSTOP_ASSET_OUTPUTS ${dst})
endforeach()

# Every ID, placeholder and row the game needs, checked on the copies the game reads.
add_test(NAME data_files
  COMMAND ${GOSTOP_PYTHON} ${CMAKE_SOURCE_DIR}/tools/check_texts.py --res ${GOSTOP_RES_DIR})
add_test(NAME data_checker
  COMMAND ${GOSTOP_PYTHON} ${CMAKE_SOURCE_DIR}/tools/check_texts_test.py)

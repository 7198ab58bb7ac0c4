# The sprite sheet "paes" (card faces + UI frames) and the separate UI pictures
# (img/*.png, fonts/score_num.png). Cards, UI frames and UI files are drawn by three
# independent commands so Ninja runs them side by side; the packer waits for the two
# frame folders. Each folder is emptied first so a renamed picture never lingers.
set(TOOLS_DIR ${CMAKE_SOURCE_DIR}/tools)
set(SHEET_GEN ${CMAKE_BINARY_DIR}/gen)
file(GLOB CARD_TOOLS CONFIGURE_DEPENDS ${TOOLS_DIR}/cards*.py)
file(GLOB UI_TOOLS CONFIGURE_DEPENDS ${TOOLS_DIR}/ui_*.py)

add_custom_command(OUTPUT ${SHEET_GEN}/cards.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SHEET_GEN}/cards
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/cards.py --out ${SHEET_GEN}/cards
  COMMAND ${CMAKE_COMMAND} -E touch ${SHEET_GEN}/cards.stamp
  DEPENDS ${CARD_TOOLS} COMMENT "card faces")

add_custom_command(OUTPUT ${SHEET_GEN}/ui_frames.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SHEET_GEN}/ui_frames
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/ui_art.py --sheet-dir ${SHEET_GEN}/ui_frames
          --stamp ${SHEET_GEN}/ui_frames.stamp
  DEPENDS ${UI_TOOLS} COMMENT "UI sheet frames")

# The separate pictures are named by the generator itself.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UI_TOOLS})
execute_process(COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/ui_art.py --list
  OUTPUT_VARIABLE UI_LIST RESULT_VARIABLE UI_LIST_RC OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT UI_LIST_RC EQUAL 0)
  message(FATAL_ERROR "tools/ui_art.py --list failed")
endif()
string(REPLACE "\n" ";" UI_LIST "${UI_LIST}")
set(UI_FILE_OUTPUTS)
foreach(entry ${UI_LIST})
  if(entry MATCHES "^file (.+)$")
    list(APPEND UI_FILE_OUTPUTS ${GOSTOP_RES_DIR}/${CMAKE_MATCH_1})
  endif()
endforeach()
add_custom_command(OUTPUT ${UI_FILE_OUTPUTS}
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/ui_art.py --res-dir ${GOSTOP_RES_DIR}
  DEPENDS ${UI_TOOLS} COMMENT "UI pictures (img/, fonts/score_num.png)")

add_custom_command(OUTPUT ${GOSTOP_RES_DIR}/paes.png ${GOSTOP_RES_DIR}/paes.plist
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/pack_sheet.py --name paes --out ${GOSTOP_RES_DIR}
          ${SHEET_GEN}/cards ${SHEET_GEN}/ui_frames
  DEPENDS ${TOOLS_DIR}/pack_sheet.py ${SHEET_GEN}/cards.stamp ${SHEET_GEN}/ui_frames.stamp
  COMMENT "sprite sheet paes")

list(APPEND GOSTOP_ASSET_OUTPUTS ${GOSTOP_RES_DIR}/paes.png ${GOSTOP_RES_DIR}/paes.plist
     ${UI_FILE_OUTPUTS})

# Every resource the game names exists, every frame lies in its sheet, and every
# picture or sound literal in the game's sources is a known resource.
set(GAME_SOURCE_DIRS app state data util rules match dialogs scenes ui bridge)
add_test(NAME assets_exist
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/check_assets.py --res ${GOSTOP_RES_DIR}
          --manifest ${CMAKE_SOURCE_DIR}/assets/manifest.txt --sources ${GAME_SOURCE_DIRS}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(assets_exist PROPERTIES
  REQUIRED_FILES "${GOSTOP_RES_DIR}/paes.png;${GOSTOP_RES_DIR}/paes.plist")
add_test(NAME assets_checker
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/check_assets_test.py
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME ui_art_fit
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/ui_art_test.py
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME ui_faces_names
  COMMAND ${GOSTOP_PYTHON} ${TOOLS_DIR}/ui_faces_test.py
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

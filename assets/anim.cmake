# The eight skeletal animations: one command per animation (Ninja runs them in parallel).
# Each writes its layer pictures under anim/NAME/ and then anim/NAME.arm, which stands for the set.
set(ANIM_TOOLS
  ${CMAKE_CURRENT_LIST_DIR}/../tools/anim.py
  ${CMAKE_CURRENT_LIST_DIR}/../tools/anim_draw.py
  ${CMAKE_CURRENT_LIST_DIR}/../tools/anim_sets.py)
foreach(arm go_eff_re mission loser shop logo me god medal)
  set(dst ${GOSTOP_RES_DIR}/anim/${arm}.arm)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${GOSTOP_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../tools/anim.py ${arm} ${GOSTOP_RES_DIR}
    DEPENDS ${ANIM_TOOLS}
    COMMENT "animation ${arm}")
  list(APPEND GOSTOP_ASSET_OUTPUTS ${dst})
endforeach()

# The sounds play and the animations are sound: audible, sensible lengths, valid keys, and
# every movement but the shop glitter completes (the game waits for it).
add_test(NAME media_check
  COMMAND ${GOSTOP_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../tools/check_media.py --res ${GOSTOP_RES_DIR}
          --manifest ${CMAKE_CURRENT_LIST_DIR}/manifest.txt --voices ${CMAKE_CURRENT_LIST_DIR}/sound/voices.txt --repeat)
set_tests_properties(media_check PROPERTIES
  REQUIRED_FILES "${GOSTOP_RES_DIR}/anim/go_eff_re.arm;${GOSTOP_RES_DIR}/bgm/bgm_main.mp3")

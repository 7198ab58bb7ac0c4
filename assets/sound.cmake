# Music, effects and announcer voices: one command per file so Ninja encodes them in parallel.
# The list of files comes from the generator itself (its effect recipes and voices.txt).
set(SOUND_TOOL ${CMAKE_CURRENT_LIST_DIR}/../tools/sounds.py)
set(SOUND_VOICES ${CMAKE_CURRENT_LIST_DIR}/sound/voices.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_TOOL} ${SOUND_VOICES})
execute_process(COMMAND ${GOSTOP_PYTHON} ${SOUND_TOOL} --list ${SOUND_VOICES}
  OUTPUT_VARIABLE SOUND_NAMES RESULT_VARIABLE SOUND_LIST_RC OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT SOUND_LIST_RC EQUAL 0)
  message(FATAL_ERROR "tools/sounds.py --list failed")
endif()
string(REPLACE "\n" ";" SOUND_NAMES "${SOUND_NAMES}")

foreach(snd ${SOUND_NAMES})
  if(snd MATCHES "^bgm_")
    set(dst ${GOSTOP_RES_DIR}/bgm/${snd}.mp3)
  else()
    set(dst ${GOSTOP_RES_DIR}/fx/${snd}.mp3)
  endif()
  add_custom_command(OUTPUT ${dst}
    COMMAND ${GOSTOP_PYTHON} ${SOUND_TOOL} ${snd} ${dst} ${SOUND_VOICES}
    DEPENDS ${SOUND_TOOL} ${SOUND_VOICES}
    COMMENT "sound ${snd}")
  list(APPEND GOSTOP_ASSET_OUTPUTS ${dst})
endforeach()

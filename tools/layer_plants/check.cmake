# Builds the planted files (cmake -DBUILD=<build dir> -P check.cmake): the upward include and the
# upward call must fail, each for its own reason, and the allowed file must build.
function(build target expect_ok pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${target} should build:\n${out}")
  endif()
  if(NOT expect_ok)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${target} built, though it crosses a layer line")
    endif()
    if(NOT out MATCHES "${pattern}")
      message(FATAL_ERROR "${target} failed, but not with \"${pattern}\":\n${out}")
    endif()
  endif()
  message(STATUS "${target}: as expected")
endfunction()

build(layer_plant_allowed TRUE "")
build(layer_plant_upward_include FALSE "match/game_run.h: No such file or directory")
build(layer_plant_upward_call FALSE "undefined reference to `useCardViews")

# Runs PROGRAM's disabled tests of SUITE, which leak static events on purpose, and checks that the
# leak check failed the run and printed every line of EXPECTED ("|"-separated).
execute_process(COMMAND "${PROGRAM}" --gtest_also_run_disabled_tests "--gtest_filter=${SUITE}.*"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the leaking tests of ${SUITE} passed; the leak check did not fail them")
endif()
string(REPLACE "|" ";" expected "${EXPECTED}")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${line}")
  endif()
endforeach()

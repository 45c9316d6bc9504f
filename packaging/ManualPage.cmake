# Writes the compressed manual page: the game's --help piped through the manual writer.
#   cmake -DGAME=... -DMANUAL=... -DVERSION=... -DOUT=.../hopbrawl.6.gz -P ManualPage.cmake
get_filename_component(out_dir ${OUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" page ${OUT})
execute_process(COMMAND ${GAME} --help
                COMMAND ${MANUAL} ${VERSION}
                OUTPUT_FILE ${page}
                RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the manual page could not be written (${results})")
    endif()
endforeach()
# -n: no name or time stamp inside, so the same page compresses to the same bytes.
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${page}")
endif()

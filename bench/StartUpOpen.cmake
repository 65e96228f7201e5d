mrza_add_bench(bench_startup_open ${CMAKE_CURRENT_SOURCE_DIR}/StartUpOpen.cpp PLAIN DEPS mrza_shell mrza_search mrza_editor mrza_foundation mrza_platform mrza_identity64)
# The program starts as the shipped one does: with the default settings files beside it.
add_custom_command(TARGET bench_startup_open POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources $<TARGET_FILE_DIR:bench_startup_open>)

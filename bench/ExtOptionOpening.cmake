mrza_add_bench(bench_ext_option_opening ${CMAKE_CURRENT_SOURCE_DIR}/ExtOptionOpening.cpp PLAIN DEPS mrza_shell mrza_settings mrza_search mrza_editor mrza_foundation mrza_platform mrza_identity64)
# The program starts as the shipped one does: with the default settings files beside it.
add_custom_command(TARGET bench_ext_option_opening POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources $<TARGET_FILE_DIR:bench_ext_option_opening>)

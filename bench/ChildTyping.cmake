mrza_add_bench(bench_child_typing ${CMAKE_CURRENT_SOURCE_DIR}/ChildTyping.cpp DEPS mrza_shell mrza_settings mrza_search mrza_editor mrza_foundation mrza_platform mrza_identity64)
# The program copies its factory option files from beside itself into its data folder on its first start.
foreach(sub Init)
  add_custom_command(TARGET bench_child_typing POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/${sub} $<TARGET_FILE_DIR:bench_child_typing>/${sub})
endforeach()

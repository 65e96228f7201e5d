mrza_add_bench(bench_search_commands ${CMAKE_CURRENT_SOURCE_DIR}/SearchCommands.cpp DEPS mrza_shell mrza_settings mrza_search mrza_editor mrza_foundation mrza_platform mrza_identity64 Qt6::Test)

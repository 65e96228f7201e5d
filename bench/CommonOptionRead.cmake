mrza_add_bench(bench_common_option_read ${CMAKE_CURRENT_SOURCE_DIR}/CommonOptionRead.cpp PLAIN DEPS mrza_shell mrza_identity64)

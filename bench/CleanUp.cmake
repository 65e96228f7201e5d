mrza_add_bench(bench_clean_up ${CMAKE_CURRENT_SOURCE_DIR}/CleanUp.cpp PLAIN DEPS mrza_cleanup mrza_identity64)

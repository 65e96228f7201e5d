mrza_add_bench(bench_bookmark_refill ${CMAKE_CURRENT_SOURCE_DIR}/BookMarkRefill.cpp PLAIN DEPS mrza_shell mrza_identity64)

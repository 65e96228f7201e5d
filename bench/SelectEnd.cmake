mrza_add_bench(bench_select_end ${CMAKE_CURRENT_SOURCE_DIR}/SelectEnd.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

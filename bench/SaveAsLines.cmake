mrza_add_bench(bench_save_as_lines ${CMAKE_CURRENT_SOURCE_DIR}/SaveAsLines.cpp DEPS mrza_store mrza_foundation mrza_identity64)

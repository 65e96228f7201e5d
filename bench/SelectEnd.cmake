mrza_add_bench(bench_select_end ${CMAKE_CURRENT_SOURCE_DIR}/SelectEnd.cpp DEPS mrza_editing mrza_view mrza_store mrza_foundation mrza_identity64)

mrza_add_bench(bench_view_select ${CMAKE_CURRENT_SOURCE_DIR}/ViewSelect.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

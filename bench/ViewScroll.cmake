mrza_add_bench(bench_view_scroll ${CMAKE_CURRENT_SOURCE_DIR}/ViewScroll.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

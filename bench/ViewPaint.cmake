mrza_add_bench(bench_view_paint ${CMAKE_CURRENT_SOURCE_DIR}/ViewPaint.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

mrza_add_bench(bench_view_walk ${CMAKE_CURRENT_SOURCE_DIR}/ViewWalk.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

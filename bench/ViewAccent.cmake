mrza_add_bench(bench_view_accent ${CMAKE_CURRENT_SOURCE_DIR}/ViewAccent.cpp DEPS mrza_editor mrza_search mrza_foundation mrza_identity64)

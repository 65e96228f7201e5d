mrza_add_bench(bench_edit_panes ${CMAKE_CURRENT_SOURCE_DIR}/EditPanes.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

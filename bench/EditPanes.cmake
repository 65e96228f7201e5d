mrza_add_bench(bench_edit_panes ${CMAKE_CURRENT_SOURCE_DIR}/EditPanes.cpp DEPS mrza_editing mrza_view mrza_store mrza_foundation mrza_identity64)

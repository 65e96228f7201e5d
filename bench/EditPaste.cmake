mrza_add_bench(bench_edit_paste ${CMAKE_CURRENT_SOURCE_DIR}/EditPaste.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

mrza_add_bench(bench_edit_keys ${CMAKE_CURRENT_SOURCE_DIR}/EditKeys.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

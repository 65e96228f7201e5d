mrza_add_bench(bench_store_save ${CMAKE_CURRENT_SOURCE_DIR}/StoreSave.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

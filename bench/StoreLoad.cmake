mrza_add_bench(bench_store_load ${CMAKE_CURRENT_SOURCE_DIR}/StoreLoad.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

mrza_add_bench(bench_store_load ${CMAKE_CURRENT_SOURCE_DIR}/StoreLoad.cpp DEPS mrza_store mrza_foundation mrza_identity64)

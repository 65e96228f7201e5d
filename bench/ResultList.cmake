mrza_add_bench(bench_result_list ${CMAKE_CURRENT_SOURCE_DIR}/ResultList.cpp DEPS mrza_editing mrza_view mrza_store mrza_foundation mrza_identity64)

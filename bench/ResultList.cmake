mrza_add_bench(bench_result_list ${CMAKE_CURRENT_SOURCE_DIR}/ResultList.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

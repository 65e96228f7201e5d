mrza_add_bench(bench_search_data_list ${CMAKE_CURRENT_SOURCE_DIR}/SearchDataList.cpp DEPS mrza_shell mrza_identity64)

mrza_add_bench(bench_search_form ${CMAKE_CURRENT_SOURCE_DIR}/SearchFormShowing.cpp DEPS mrza_shell mrza_identity64)

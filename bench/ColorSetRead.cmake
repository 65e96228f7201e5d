mrza_add_bench(bench_color_set_read ${CMAKE_CURRENT_SOURCE_DIR}/ColorSetRead.cpp PLAIN DEPS mrza_settings mrza_identity64)

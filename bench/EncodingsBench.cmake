mrza_add_bench(bench_encodings ${CMAKE_CURRENT_SOURCE_DIR}/EncodingsBench.cpp DEPS mrza_foundation mrza_identity32)

mrza_add_bench(bench_regex ${CMAKE_CURRENT_SOURCE_DIR}/RegexBench.cpp DEPS mrza_regex mrza_identity32 PkgConfig::PCRE2)

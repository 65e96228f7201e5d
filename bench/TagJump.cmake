mrza_add_bench(bench_tag_jump ${CMAKE_CURRENT_SOURCE_DIR}/TagJump.cpp DEPS mrza_search mrza_editor mrza_foundation mrza_identity64)

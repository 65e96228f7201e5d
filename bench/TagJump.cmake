mrza_add_bench(bench_tag_jump ${CMAKE_CURRENT_SOURCE_DIR}/TagJump.cpp DEPS mrza_editing mrza_view mrza_store mrza_foundation mrza_identity64)

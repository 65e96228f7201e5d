mrza_add_bench(bench_edit_typing ${CMAKE_CURRENT_SOURCE_DIR}/EditTyping.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

mrza_add_bench(bench_serial_files ${CMAKE_CURRENT_SOURCE_DIR}/SerialFiles.cpp DEPS mrza_editor mrza_foundation mrza_identity64)

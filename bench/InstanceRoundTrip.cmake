mrza_add_bench(bench_instance_round_trip ${CMAKE_CURRENT_SOURCE_DIR}/InstanceRoundTrip.cpp DEPS Qt6::Network mrza_shell mrza_editing mrza_view mrza_store mrza_foundation mrza_identity64)

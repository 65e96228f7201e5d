mrza_add_bench(bench_open_dialog_list ${CMAKE_CURRENT_SOURCE_DIR}/OpenDialogList.cpp DEPS mrza_platform Qt6::Widgets)

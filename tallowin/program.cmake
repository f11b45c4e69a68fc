# The comparer's heap for small blocks in place of the global operator new and delete.
# Objects, not a library: each program (and test program) that wants it names it, and
# its operators then come before the C++ library's for certain.
add_library(tw_small_block_heap OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/shell/program/SmallBlockHeap.cpp)
target_link_libraries(tw_small_block_heap PRIVATE tw_options)

# Tallowin.exe: the comparer itself, a windowed program with its resources, version and
# manifest; Dunmarrow.dll goes beside it.
add_executable(Tallowin
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/program/TheApp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/Tallowin.rc
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/program/TallowinProgram.rc)
tw_ui_program(Tallowin)
# 4 GB of address space instead of 2 on 64-bit Windows, for listings of a million lines.
target_link_options(Tallowin PRIVATE -Wl,--large-address-aware)
target_include_directories(Tallowin PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resources)
target_link_libraries(Tallowin PRIVATE tw_small_block_heap tw_reporting_at_start tw_shell tw_view tw_saving tw_controls tw_reporting tw_records tw_ui tw_core Dunmarrow)

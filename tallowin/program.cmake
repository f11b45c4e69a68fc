# Tallowin.exe: the comparer itself, a windowed program with its resources, version and
# manifest; Dunmarrow.dll goes beside it.
add_executable(Tallowin
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/program/TheApp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/Tallowin.rc
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/program/TallowinProgram.rc)
tw_ui_program(Tallowin)
target_include_directories(Tallowin PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resources)
target_link_libraries(Tallowin PRIVATE tw_shell tw_view tw_saving tw_controls tw_reporting tw_records tw_ui tw_core Dunmarrow)

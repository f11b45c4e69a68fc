# Compile and link settings shared by every target of the project. Targets link
# tw_options; nothing sets global flags.
add_library(tw_options INTERFACE)
target_compile_definitions(tw_options INTERFACE
  UNICODE _UNICODE
  WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800
  NOMINMAX
  TW_VERSION_TEXT="${PROJECT_VERSION}"
  TW_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  TW_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  TW_VERSION_PATCH=${PROJECT_VERSION_PATCH})
target_compile_options(tw_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers>)
# libgcc, libstdc++ and winpthread are linked in, so the shipped files need only
# Windows' own DLLs (and Dunmarrow.dll).
target_link_options(tw_options INTERFACE -static -static-libgcc -static-libstdc++)

# A windowed program: wWinMain entry point, no console.
function(tw_windows_program target)
  target_link_options(${target} PRIVATE -municode -mwindows)
endfunction()

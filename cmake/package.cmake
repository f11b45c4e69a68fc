# The release: what a Windows user unzips into a folder of their choice and runs from
# there. `cmake --install` lays it out; the `package` target (CPack) zips it as
# Tallowin-<version>-win32.zip with one top folder of the same name:
#   Tallowin.exe  Tallowin.com  Brisquet.exe  Dunmarrow.dll  README.txt  examples/left.txt  examples/right.txt
# Only the release component is installed, so test programs never reach the zip.

set(TW_RELEASE_NAME "Tallowin-${PROJECT_VERSION}-win32")

# The resource compiler reads each manifest through a line of its .rc, which the build
# does not follow: say so, so that a changed manifest reaches the shipped file.
set_source_files_properties(${PROJECT_SOURCE_DIR}/tallowin/shell/program/TallowinProgram.rc TARGET_DIRECTORY Tallowin
  PROPERTIES OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/tallowin/shell/program/Tallowin.exe.manifest)
set_source_files_properties(${PROJECT_SOURCE_DIR}/brisquet/Brisquet.rc TARGET_DIRECTORY Brisquet
  PROPERTIES OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/brisquet/Brisquet.manifest)
set_source_files_properties(${PROJECT_SOURCE_DIR}/dunmarrow/Dunmarrow.rc TARGET_DIRECTORY Dunmarrow
  PROPERTIES OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/dunmarrow/Dunmarrow.manifest)

install(TARGETS Tallowin TallowinConsole Brisquet Dunmarrow
  RUNTIME DESTINATION . COMPONENT release)
install(FILES
    ${PROJECT_SOURCE_DIR}/examples/left.txt
    ${PROJECT_SOURCE_DIR}/examples/right.txt
  DESTINATION examples COMPONENT release)

# The short read-me for Windows users, with CR LF line ends so that every Notepad shows
# its lines.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/release/README.txt NEWLINE_STYLE CRLF @ONLY CONTENT [[
Tallowin @PROJECT_VERSION@ - compares two Windows environment listings

Tallowin shows two environment listings (the NAME=VALUE lines that "set" prints in a
command prompt) side by side, row beside row by variable name, in black where both
sides have the same value, red where the values differ and blue where only one side
has the variable. You can step through the differences, edit either side and write a
side back to its file or into the registry's environment.

The folder holds:
  Tallowin.exe    the comparer
  Tallowin.com    the comparer from a console: "Tallowin compare LEFT RIGHT" prints
                  the differences and exits with 0 (same), 1 (different) or
                  2 (an error), for scripts; "Tallowin matrix FOLDER" shows how
                  many machines' listings differ; "Tallowin /?" tells the rest
  Brisquet.exe    a notification-area program that shows Tallowin's messages as
                  balloon tips; optional
  Dunmarrow.dll   the log library; it must stay beside Tallowin.exe
  examples\       two example listings, left.txt and right.txt

Getting started
  1. Unzip the whole folder anywhere you may write, for example into your Documents.
     Nothing is installed; delete the folder to remove Tallowin.
  2. Optionally start Brisquet.exe first: its icon appears in the notification area,
     and Tallowin's messages then show as balloons there.
  3. Start Tallowin.exe, type a listing's path into the left or right box and press
     the box's Load button; or compare two listings from a command prompt in this
     folder:
         Tallowin.exe examples\left.txt examples\right.txt
     (exactly two paths, left then right; quote a path that holds spaces)
  To make a listing of your own environment:  set > C:\somewhere\mine.txt

Files and settings Tallowin writes
  EnvAppLogInfo.txt              beside Tallowin.exe: one time-stamped line per
                                 failure or refused operation (appended, never emptied)
  _YYYYMMDDhhmmssmmm.txt         beside Tallowin.exe: one file per unexpected error,
                                 with its details
  KeyVar__<time>.txt,            beside Tallowin.exe: written when you save a side
  KeyVarVal__<time>.txt          while it shows variable names only or values only
  C:\SysEnvBackUp.txt            at every start: a "set" listing of the environment
                                 Tallowin started with, as a backup (needs the right to
                                 write to C:\; Tallowin says once when it could not)
  C:\SysEnvBackUp.previous.txt   the backup a start replaced, kept when the
                                 environment has changed since (so the one from before
                                 a registry save and restart survives)
  the listing files you save     rewritten whole when you save a side to its file
  Compare Info, Path editor      where you choose, when you save from those dialogs
  text files
  HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Environment
                                 the system's environment variables (needs an
                                 administrator): written when you save a side or a
                                 selected variable into the registry, add a new
                                 variable as "System", or save the system's Path in
                                 the Path editor
  HKEY_CURRENT_USER\Environment  your user's environment variables: written only when
                                 you add a new variable as "User" or save the user's
                                 Path in the Path editor; saving a side or a selected
                                 variable never writes here
                                 Running programs are not told of a change to either:
                                 programs started after you log on again or restart
                                 Windows see it
  HKEY_CURRENT_USER\Software\Local AppWizard-Generated Applications\Tallowin
  (and ...\Brisquet)             made empty at start by each program, which keeps
                                 nothing there; Brisquet writes nothing else

Tallowin and Brisquet run on Windows 7, 8, 8.1, 10 and 11 (32-bit programs; they
run on 64-bit Windows too).
]])
install(FILES ${CMAKE_BINARY_DIR}/release/README.txt DESTINATION . COMPONENT release)

set(CPACK_PACKAGE_NAME Tallowin)
set(CPACK_PACKAGE_VENDOR Tallowin)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compares two Windows environment listings")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${TW_RELEASE_NAME})
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENTS_ALL release)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
# The debugging information of the tested build stays in the build folder; the zip
# gets the same code without it.
set(CPACK_STRIP_FILES TRUE)
include(CPack)

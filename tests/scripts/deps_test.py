#!/usr/bin/env python3
# scripts/deps on small trees laid out as ours: it passes a one-way graph and names each
# fault it must refuse.
import os
import subprocess
import sys
import tempfile
import unittest

DEPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "deps")

# A tree that keeps every rule: folder -> its CMakeLists.txt.
GOOD = {
    "platform/core": "add_library(tw_core STATIC CString.cpp)\n",
    "platform/ui": "add_library(tw_ui STATIC CWnd.cpp)\ntarget_link_libraries(tw_ui PUBLIC tw_core comctl32)\n",
    "tallowin/model": "add_library(tw_model STATIC Side.cpp)\ntarget_link_libraries(tw_model PUBLIC tw_core)\n",
    "tallowin/controls": "set(SOURCES List.cpp Box.cpp)\nadd_library(tw_controls STATIC ${SOURCES})\n"
    "target_link_libraries(tw_controls PUBLIC tw_model tw_ui)\n",
    "tallowin/view": "add_library(tw_view STATIC View.cpp)\ntarget_link_libraries(tw_view PUBLIC tw_controls)\n",
    "tests/model": "tw_add_test(NAME model_tests NO_WINDOWS SOURCES SideTest.cpp LIBS tw_model)\n",
}

# Each case: what changes in the good tree, and the fault the script must name.
CASES = [
    ("a cycle", {"tallowin/model": GOOD["tallowin/model"] + "target_link_libraries(tw_model PUBLIC tw_view)\n"},
     "cycle: tw_model and tw_view need each other"),
    ("the model reaching the window library through the records",
     {"tallowin/model": GOOD["tallowin/model"] + "target_link_libraries(tw_model PUBLIC tw_records)\n",
      "tallowin/records": "add_library(tw_records STATIC Records.cpp)\n"
      "target_link_libraries(tw_records PUBLIC tw_core tw_reporting)\n",
      "tallowin/reporting": "add_library(tw_reporting STATIC Report.cpp)\n"
      "target_link_libraries(tw_reporting PUBLIC tw_ui Dunmarrow)\n"},
     "forbidden: tw_model reaches tw_ui"),
    ("the records linking comctl32", {"tallowin/records": "add_library(tw_records STATIC Records.cpp)\n"
                                      "target_link_libraries(tw_records PRIVATE tw_core comctl32)\n"},
     "forbidden: tw_records reaches comctl32"),
    ("the controls reaching the view through another library",
     {"tallowin/controls": GOOD["tallowin/controls"] + "target_link_libraries(tw_controls PUBLIC tw_glue)\n",
      "tallowin/glue": "add_library(tw_glue STATIC Glue.cpp)\ntarget_link_libraries(tw_glue PUBLIC tw_view)\n"},
     "forbidden: tw_controls reaches tw_view"),
    ("a source in a library and a program",
     {"tallowin/shell": "add_library(tw_shell STATIC App.cpp)\nadd_executable(Program App.cpp Program.rc)\n"},
     "twice: tallowin/shell/App.cpp is compiled into Program and tw_shell"),
    ("a test program compiling a library's source",
     {"tests/model": "tw_add_test(NAME model_tests SOURCES SideTest.cpp ${PROJECT_SOURCE_DIR}/tallowin/model/Side.cpp)\n"},
     "twice: tallowin/model/Side.cpp is compiled into model_tests and tw_model"),
]


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for folder, text in tree.items():
            os.makedirs(os.path.join(root, folder))
            with open(os.path.join(root, folder, "CMakeLists.txt"), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, DEPS, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stderr


class Deps(unittest.TestCase):
    def test_a_tree_that_keeps_every_rule_passes(self):
        code, errors = run(GOOD)
        self.assertEqual((0, ""), (code, errors))

    def test_each_fault_fails_and_is_named(self):
        for what, change, fault in CASES:
            with self.subTest(what):
                code, errors = run({**GOOD, **change})
                self.assertEqual(1, code)
                self.assertIn(fault, errors.splitlines())

    def test_the_project_keeps_every_rule(self):
        done = subprocess.run([sys.executable, DEPS], capture_output=True, text=True)
        self.assertEqual((0, ""), (done.returncode, done.stderr))


if __name__ == "__main__":
    unittest.main()

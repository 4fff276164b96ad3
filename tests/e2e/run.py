#!/usr/bin/env python3
"""Runs end-to-end tests: `run.py FILE::FUNCTION ...`, or `run.py --list FILE...` to name them.

Each test function takes a fresh Desktop. A failing test leaves a screenshot of the screen, the
program's output and the settings file in ARTIFACTS/<file>.<function>/ (SCRIBORA_E2E_ARTIFACTS,
default build/e2e-artifacts). The program comes from --program or SCRIBORA_PROGRAM; the drag
source from --drag-tool or SCRIBORA_DRAG_TOOL.
"""

import argparse
import importlib.util
import inspect
import os
import sys
import time
import traceback
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import e2e  # noqa: E402


def load(path):
    path = Path(path).resolve()
    spec = importlib.util.spec_from_file_location(path.stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def tests_in(path):
    module = load(path)
    return [name for name, fn in inspect.getmembers(module, inspect.isfunction)
            if name.startswith("test_") and fn.__module__ == module.__name__]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--program", default=os.environ.get("SCRIBORA_PROGRAM"))
    parser.add_argument("--drag-tool", default=os.environ.get("SCRIBORA_DRAG_TOOL"))
    parser.add_argument("--artifacts", default=os.environ.get("SCRIBORA_E2E_ARTIFACTS", "build/e2e-artifacts"))
    parser.add_argument("tests", nargs="+")
    args = parser.parse_args()

    if args.list:
        for path in args.tests:
            for name in tests_in(path):
                print(f"{Path(path).stem[len('test_'):]}.{name[len('test_'):]} {path}::{name}")
        return 0

    if not args.program:
        parser.error("name the program with --program or SCRIBORA_PROGRAM")
    program = Path(args.program).resolve()
    drag_tool = Path(args.drag_tool).resolve() if args.drag_tool else None
    passed = failed = 0
    for target in args.tests:
        path, _, name = target.partition("::")
        module = load(path)
        names = [name] if name else tests_in(path)
        for n in names:
            label = f"{Path(path).stem}.{n}"
            started = time.monotonic()
            d = e2e.Desktop(program, drag_tool)
            ok = False
            try:
                getattr(module, n)(d)
                ok = True
            except Exception:
                traceback.print_exc()
                for app in d.apps:
                    print(f"--- the program (pid {app.pid}) printed:\n{app.output()}", file=sys.stderr)
            finally:
                keep = None if ok else Path(args.artifacts) / label
                d.close(keep=keep)
            took = time.monotonic() - started
            if ok:
                passed += 1
                print(f"PASS {label} ({took:.1f} s)")
            else:
                failed += 1
                print(f"FAIL {label} ({took:.1f} s); screenshot and logs in {keep}")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
